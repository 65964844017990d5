# An offer pops up: a bright two-note chime over a soft whoosh.
layer: synth 0.25 pinknoise highpass 1500 fade p 0.02 0.25 0.2
layer at 0.03 gain -2: synth 0.3 sine 880 fade 0.005 0.3 0.25
layer at 0.15: synth 0.45 sine 1318.5 fade 0.005 0.45 0.4
post: reverb 30 50 50
loudness: -19
