# Pistol: a dry crack with a short body.
layer: synth 0.12 whitenoise highpass 1500 fade p 0 0.12 0.11
layer gain -4: synth 0.18 pinknoise lowpass 1200 fade p 0 0.18 0.17
layer gain -8: synth 0.08 sine 180:60 fade 0 0.08 0.07
