# Kill chain 7: a stinger a whole tone above the one before, longer and fuller with each step.
layer: synth 0.91 sawtooth 784.0 lowpass 3500 fade 0.005 0.91 0.64
layer at 0.06: synth 0.91 sawtooth 987.76 lowpass 3500 fade 0.005 0.91 0.64
layer at 0.12: synth 0.91 sawtooth 1174.67 lowpass 3500 fade 0.005 0.91 0.64
layer gain -6: synth 0.12 whitenoise highpass 3000 fade p 0 0.12 0.11
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 30 50 50
loudness: -19
