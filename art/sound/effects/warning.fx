# Warning: a two-tone siren, three rounds.
layer: synth 0.25 square 880 lowpass 3000 fade 0.01 0.25 0.01
layer at 0.25: synth 0.25 square 660 lowpass 3000 fade 0.01 0.25 0.01
layer at 0.5: synth 0.25 square 880 lowpass 3000 fade 0.01 0.25 0.01
layer at 0.75: synth 0.25 square 660 lowpass 3000 fade 0.01 0.25 0.01
layer at 1.0: synth 0.25 square 880 lowpass 3000 fade 0.01 0.25 0.01
layer at 1.25: synth 0.25 square 660 lowpass 3000 fade 0.01 0.25 0.05
post: reverb 20 50 30
loudness: -21
