# The loading curtain opens: a heavy metal door slides and thuds home.
layer: synth 0.7 brownnoise bandpass 400 1q tremolo 40 40 fade 0.05 0.7 0.1
layer gain -6: synth 0.7 pinknoise bandpass 2500 3q tremolo 23 70 fade 0.05 0.7 0.1
layer at 0.7: synth 0.3 brownnoise lowpass 400 fade p 0 0.3 0.28
layer at 0.7 gain -6: synth 0.4 sine 260 sine mix 610 fade p 0 0.4 0.38
post: reverb 30 50 40
