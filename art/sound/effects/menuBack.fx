# Back button: the click, then a lower tick.
layer: synth 0.03 whitenoise bandpass 2000 3q fade p 0 0.03 0.028
layer gain -4: synth 0.05 sine 1400 fade 0 0.05 0.045
layer at 0.06 gain -2: synth 0.06 sine 900 fade 0 0.06 0.055
loudness: -20
