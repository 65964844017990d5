# Rifle: a sharp supersonic crack over a mid-range boom with a short room tail.
layer: synth 0.06 whitenoise highpass 2500 fade p 0 0.06 0.055
layer gain -3: synth 0.3 pinknoise lowpass 1800 fade p 0 0.3 0.28
layer gain -9: synth 0.1 sine 160:55 fade 0 0.1 0.09
post: reverb 20 50 30 overdrive 4
