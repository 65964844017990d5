# Gun unit 1: a click tuned to the unit.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer gain -2: synth 0.15 triangle 950 fade 0 0.15 0.14
layer at 0.05 gain -4: synth 0.15 triangle 1425 fade 0 0.15 0.14
loudness: -20
