# Big explosion: a cracking blast, a low rumble and a long decay.
layer: synth 1.8 brownnoise lowpass 700 fade p 0.005 1.8 1.7 overdrive 20
layer gain -3: synth 1.2 sine 55:25 fade 0.005 1.2 1.1
layer gain -6: synth 0.25 whitenoise lowpass 4000 fade p 0 0.25 0.24
layer at 0.1 gain -10: synth 1.2 pinknoise lowpass 300 tremolo 7 60 fade p 0 1.2 1.1
post: reverb 60 50 80
loudness: -16
