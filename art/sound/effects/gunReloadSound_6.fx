# Reload: the magazine drops out, a new one clacks in, the bolt is worked.
layer: synth 0.05 whitenoise bandpass 1800 4q fade p 0 0.05 0.045
layer gain -6: synth 0.08 sine 3600 fade 0 0.08 0.075
layer at 0.32: synth 0.06 whitenoise bandpass 1200 3q fade p 0 0.06 0.055
layer at 0.32 gain -8: synth 0.12 square 400 lowpass 2000 fade 0 0.12 0.11
layer at 0.7 gain -2: synth 0.09 pinknoise bandpass 2200 2q fade p 0 0.09 0.08
layer at .8 gain -1: synth 0.05 whitenoise bandpass 4400 5q fade p 0 0.05 0.045
post: reverb 10 50 20
loudness: -21
