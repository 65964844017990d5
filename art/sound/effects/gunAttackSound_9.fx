# Heavy cannon: a deep thump, a blast of air and a long rumble.
layer: synth 0.9 brownnoise lowpass 500 fade p 0 0.9 0.85 overdrive 15
layer gain -2: synth 0.35 sine 70:28 fade 0 0.35 0.3
layer gain -8: synth 0.12 whitenoise lowpass 3000 fade p 0 0.12 0.11
post: reverb 50 50 70
