# Near death: a slow heartbeat under an urgent low alarm.
layer: synth 0.12 sine 60 fade 0 0.12 0.1
layer at 0.18 gain -3: synth 0.12 sine 55 fade 0 0.12 0.1
layer at 0.8: synth 0.12 sine 60 fade 0 0.12 0.1
layer at 0.98 gain -3: synth 0.12 sine 55 fade 0 0.12 0.1
layer gain -10: synth 0.3 square 440 lowpass 1500 fade 0.01 0.3 0.05
layer at 0.8 gain -10: synth 0.3 square 440 lowpass 1500 fade 0.01 0.3 0.05
post: pad 0 0.2
