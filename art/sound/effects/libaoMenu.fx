# A finger on an offer's button: a soft metallic tap.
layer: synth 0.04 whitenoise bandpass 3200 4q fade p 0 0.04 0.035
layer gain -3: synth 0.07 triangle 1200 fade 0 0.07 0.06
loudness: -20
