# Reload: the magazine drops out, a new one clacks in, the bolt is worked.
layer: synth 0.05 whitenoise bandpass 2400 4q fade p 0 0.05 0.045
layer gain -6: synth 0.08 sine 4800 fade 0 0.08 0.075
layer at 0.32: synth 0.06 whitenoise bandpass 1600 3q fade p 0 0.06 0.055
layer at 0.32 gain -8: synth 0.12 square 533 lowpass 2000 fade 0 0.12 0.11
layer at 0.66 gain -2: synth 0.09 pinknoise bandpass 3000 2q fade p 0 0.09 0.08
layer at .76 gain -1: synth 0.05 whitenoise bandpass 6000 5q fade p 0 0.05 0.045
post: reverb 10 50 20
loudness: -21
