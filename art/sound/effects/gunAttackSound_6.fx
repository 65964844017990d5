# Shotgun: a broad low boom with a rattle of pellets.
layer: synth 0.45 brownnoise lowpass 1200 fade p 0 0.45 0.42 overdrive 10
layer gain -3: synth 0.08 whitenoise highpass 1200 fade p 0 0.08 0.075
layer gain -4: synth 0.2 sine 90:40 fade 0 0.2 0.18
post: reverb 30 50 40
