# The vehicle is destroyed: a falling groan and a heavy explosion.
layer: synth 0.7 sawtooth 330/80 lowpass 1200 fade 0.02 0.7 0.3
layer at 0.45: synth 1.3 brownnoise lowpass 600 fade p 0 1.3 1.2 overdrive 18
layer at 0.45 gain -3: synth 0.9 sine 50:25 fade 0 0.9 0.8
post: reverb 50 50 60
loudness: -16
