# Victory: a short major fanfare.
layer: synth 0.18 sawtooth 523.25 lowpass 3000 fade 0.01 0.18 0.03
layer at 0.18: synth 0.18 sawtooth 659.25 lowpass 3000 fade 0.01 0.18 0.03
layer at 0.36: synth 0.18 sawtooth 783.99 lowpass 3000 fade 0.01 0.18 0.03
layer at 0.54: synth 1.0 sawtooth 1046.5 lowpass 3000 fade 0.01 1.0 0.7
layer at 0.54 gain -4: synth 1.0 sawtooth 659.25 lowpass 3000 fade 0.01 1.0 0.7
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 40 50 60
loudness: -19
