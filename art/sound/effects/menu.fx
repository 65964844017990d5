# Button click: a short woody tick.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer gain -4: synth 0.05 sine 1800 fade 0 0.05 0.045
loudness: -20
