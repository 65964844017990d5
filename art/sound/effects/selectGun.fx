# A gun is picked: a click and a weapon lifted with a metal rattle.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer at 0.06: synth 0.08 pinknoise bandpass 1600 2q fade p 0 0.08 0.07
layer at 0.16: synth 0.06 whitenoise bandpass 3200 4q fade p 0 0.06 0.055
layer at 0.16 gain -8: synth 0.2 sine 2100 fade 0 0.2 0.19
loudness: -20
