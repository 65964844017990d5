# Battle rifle: heavier crack with more low body.
layer: synth 0.06 whitenoise highpass 2000 fade p 0 0.06 0.055
layer gain -2: synth 0.34 pinknoise lowpass 1400 fade p 0 0.34 0.32
layer gain -6: synth 0.14 sine 130:45 fade 0 0.14 0.13
post: reverb 25 50 35 overdrive 5
