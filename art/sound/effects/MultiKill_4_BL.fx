# Kill chain 4: a stinger a whole tone above the one before, longer and fuller with each step.
layer: synth 0.67 sawtooth 554.37 lowpass 3500 fade 0.005 0.67 0.47
layer at 0.06: synth 0.67 sawtooth 698.45 lowpass 3500 fade 0.005 0.67 0.47
layer at 0.12: synth 0.67 sawtooth 830.61 lowpass 3500 fade 0.005 0.67 0.47
layer gain -6: synth 0.12 whitenoise highpass 3000 fade p 0 0.12 0.11
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 30 50 50
loudness: -19
