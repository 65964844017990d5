# Prize won: a rising bell arpeggio over a short shimmer.
layer: synth 0.18 sine 784 fade 0 0.18 0.12
layer at 0.1: synth 0.18 sine 988 fade 0 0.18 0.12
layer at 0.2: synth 0.18 sine 1175 fade 0 0.18 0.12
layer at 0.3: synth 0.5 sine 1568 fade 0 0.5 0.4
layer at 0.3 gain -10: synth 0.5 pinknoise highpass 4000 fade q 0.05 0.5 0.4
post: reverb 40 50 60
