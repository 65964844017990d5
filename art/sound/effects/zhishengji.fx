# Helicopter rotor, looping: low noise chopped by the blades, with the engine whine underneath.
layer: synth 2 brownnoise lowpass 400 tremolo 11 95
layer gain -6: synth 2 pinknoise bandpass 900 1q tremolo 11 85
layer gain -14: synth 2 sawtooth 220 lowpass 900
loudness: -20
