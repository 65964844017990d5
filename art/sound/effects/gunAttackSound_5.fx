# Machine gun: a short dense burst of three rounds.
layer: synth 0.09 pinknoise lowpass 2000 fade p 0 0.09 0.08 overdrive 8
layer at 0.08 gain -1: synth 0.09 pinknoise lowpass 1900 fade p 0 0.09 0.08 overdrive 8
layer at 0.16 gain -2: synth 0.14 pinknoise lowpass 1800 fade p 0 0.14 0.13 overdrive 8
layer gain -6: synth 0.3 sine 110:50 tremolo 12.5 80 fade 0 0.3 0.1
post: reverb 15 40 25
