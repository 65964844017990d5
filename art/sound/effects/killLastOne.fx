# Last enemy down: a heavy hit and a rising brass-like call.
layer: synth 0.4 brownnoise lowpass 500 fade p 0 0.4 0.38
layer at 0.1: synth 0.25 sawtooth 392 lowpass 2500 fade 0.01 0.25 0.03
layer at 0.35: synth 0.25 sawtooth 523.25 lowpass 2500 fade 0.01 0.25 0.03
layer at 0.6: synth 0.8 sawtooth 783.99 lowpass 2500 fade 0.01 0.8 0.5
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 40 50 60
loudness: -19
