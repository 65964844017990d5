# Health restored: a warm rising chime of three notes.
layer: synth 0.5 sine 523.25 fade 0.005 0.5 0.45
layer at 0.09: synth 0.5 sine 659.25 fade 0.005 0.5 0.45
layer at 0.18: synth 0.7 sine 783.99 fade 0.005 0.7 0.6
layer at 0.18 gain -8: synth 0.7 sine 1567.98 fade 0.005 0.7 0.65
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 40 50 60
loudness: -20
