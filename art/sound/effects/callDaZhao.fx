# Calling the fighter: radio squelch and a two-tone call sign.
layer: synth 0.12 whitenoise bandpass 1800 1q fade p 0 0.12 0.1
layer at 0.14: synth 0.18 square 1000 lowpass 3000 highpass 400 fade 0.005 0.18 0.02
layer at 0.34: synth 0.18 square 1333 lowpass 3000 highpass 400 fade 0.005 0.18 0.02
layer at 0.54: synth 0.3 square 1000 lowpass 3000 highpass 400 fade 0.005 0.3 0.05
layer at 0.86 gain -3: synth 0.1 whitenoise bandpass 1800 1q fade p 0 0.1 0.09
post: overdrive 5
loudness: -20
