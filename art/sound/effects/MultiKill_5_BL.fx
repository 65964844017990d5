# Kill chain 5: a stinger a whole tone above the one before, longer and fuller with each step.
layer: synth 0.75 sawtooth 622.26 lowpass 3500 fade 0.005 0.75 0.52
layer at 0.06: synth 0.75 sawtooth 783.99 lowpass 3500 fade 0.005 0.75 0.52
layer at 0.12: synth 0.75 sawtooth 932.33 lowpass 3500 fade 0.005 0.75 0.52
layer gain -6: synth 0.12 whitenoise highpass 3000 fade p 0 0.12 0.11
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 30 50 50
loudness: -19
