# The fighter passes overhead: a jet roar that swells, shifts down in pitch and fades.
layer: synth 1.9 pinknoise bandpass 1800 0.7q fade h 0.9 1.9 0.9
layer gain -4: synth 1.9 sawtooth 520:260 lowpass 2000 fade h 0.9 1.9 0.9
layer gain -6: synth 1.9 brownnoise lowpass 300 fade h 0.7 1.9 1.1
post: flanger 0 3 0 70 0.5 sine reverb 30 50 60
loudness: -17
