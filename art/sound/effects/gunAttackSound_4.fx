# Submachine gun: a quick snappy pop, short enough to repeat fast.
layer: synth 0.04 whitenoise highpass 1800 fade p 0 0.04 0.035
layer gain -4: synth 0.12 pinknoise bandpass 900 1.2q fade p 0 0.12 0.11
layer gain -10: synth 0.05 sine 240:90 fade 0 0.05 0.045
post: overdrive 6
