# Start: an upward whoosh and a bright hit.
layer: synth 0.4 pinknoise highpass 700 fade q 0.3 0.4 0.1
layer gain -6: synth 0.4 sine 300:2400 fade q 0.3 0.4 0.1
layer at 0.3: synth 0.3 square 784 lowpass 4000 fade 0 0.3 0.25
layer at 0.3 gain -4: synth 0.3 square 1175 lowpass 4000 fade 0 0.3 0.25
post: reverb 30 50 40
