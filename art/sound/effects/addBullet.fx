# Ammunition picked up: a box slapped down and a bright double click.
layer: synth 0.1 pinknoise lowpass 1500 fade p 0 0.1 0.09
layer at 0.12: synth 0.04 whitenoise bandpass 3500 4q fade p 0 0.04 0.035
layer at 0.2: synth 0.05 whitenoise bandpass 2800 4q fade p 0 0.05 0.045
layer at 0.2 gain -6: synth 0.12 sine 1400 fade 0 0.12 0.11
post: reverb 10 50 20
