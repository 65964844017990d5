# The vehicle is hit: a metallic clang over a dull impact.
layer: synth 0.5 sine 420 sine mix 1130 fade p 0 0.5 0.48
layer gain -2: synth 0.15 brownnoise lowpass 900 fade p 0 0.15 0.14 overdrive 10
layer gain -8: synth 0.35 sine 1717 fade p 0 0.35 0.34
post: reverb 20 50 30
