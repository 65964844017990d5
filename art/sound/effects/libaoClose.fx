# An offer closes: a quick falling swish and a low click.
layer: synth 0.22 pinknoise bandpass 1200 2q fade p 0.01 0.22 0.18
layer at 0.02 gain -2: synth 0.18 sine 700:350 fade 0 0.18 0.12
layer at 0.16: synth 0.04 whitenoise lowpass 900 fade p 0 0.04 0.035
loudness: -20
