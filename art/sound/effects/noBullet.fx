# Empty gun: a dry hollow click.
layer: synth 0.03 whitenoise bandpass 1500 5q fade p 0 0.03 0.028
layer at 0.05 gain -3: synth 0.04 whitenoise bandpass 1100 5q fade p 0 0.04 0.035
loudness: -22
