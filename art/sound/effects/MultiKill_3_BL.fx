# Kill chain 3: a stinger a whole tone above the one before, longer and fuller with each step.
layer: synth 0.59 sawtooth 493.89 lowpass 3500 fade 0.005 0.59 0.41
layer at 0.06: synth 0.59 sawtooth 622.25 lowpass 3500 fade 0.005 0.59 0.41
layer at 0.12: synth 0.59 sawtooth 740.0 lowpass 3500 fade 0.005 0.59 0.41
layer gain -6: synth 0.12 whitenoise highpass 3000 fade p 0 0.12 0.11
post: chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 30 50 50
loudness: -19
