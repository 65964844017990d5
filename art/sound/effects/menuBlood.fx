# Repair button: a click and a ratchet turning.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer at 0.04: synth 0.3 whitenoise bandpass 3000 2q tremolo 25 100 fade 0 0.3 0.05
loudness: -20
