# Vehicle tab: a click and a short engine rev.
layer: synth 0.03 whitenoise bandpass 2500 3q fade p 0 0.03 0.028
layer at 0.03 gain -2: synth 0.35 sawtooth 60:95 lowpass 700 tremolo 30 60 fade 0.02 0.35 0.15
loudness: -20
