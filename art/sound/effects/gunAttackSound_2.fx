# Carbine: the rifle's crack, a little higher and shorter.
layer: synth 0.05 whitenoise highpass 3000 fade p 0 0.05 0.045
layer gain -3: synth 0.24 pinknoise lowpass 2200 highpass 200 fade p 0 0.24 0.22
layer gain -10: synth 0.08 sine 200:70 fade 0 0.08 0.07
post: reverb 15 50 25 overdrive 4
