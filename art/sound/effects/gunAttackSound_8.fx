# Heavy machine gun: two deep rounds with a thudding body.
layer: synth 0.13 brownnoise lowpass 1500 fade p 0 0.13 0.12 overdrive 12
layer at 0.11 gain -1: synth 0.2 brownnoise lowpass 1400 fade p 0 0.2 0.19 overdrive 12
layer gain -4: synth 0.06 whitenoise highpass 1500 fade p 0 0.06 0.055
layer gain -3: synth 0.32 sine 80:40 tremolo 9 70 fade 0 0.32 0.15
post: reverb 20 40 30
