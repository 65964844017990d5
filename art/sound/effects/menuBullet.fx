# Ammunition button: a click and a rattle of rounds.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer at 0.05: synth 0.03 whitenoise bandpass 4000 6q fade p 0 0.03 0.028
layer at 0.1: synth 0.03 whitenoise bandpass 3600 6q fade p 0 0.03 0.028
layer at 0.15: synth 0.03 whitenoise bandpass 4200 6q fade p 0 0.03 0.028
loudness: -20
