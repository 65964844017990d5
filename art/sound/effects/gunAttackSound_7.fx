# Sniper rifle: a long whip crack with an echo rolling off the hills.
layer: synth 0.05 whitenoise highpass 3500 fade p 0 0.05 0.045
layer gain -2: synth 0.5 pinknoise lowpass 1500 fade p 0 0.5 0.48
layer gain -8: synth 0.16 sine 120:40 fade 0 0.16 0.15
post: overdrive 5 echo 0.8 0.7 180 0.35 reverb 40 50 60
