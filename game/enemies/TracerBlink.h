#pragma once
// The blinking tracer of an enemy's burst, for the infantry's bursts and the kinds that run their own
// fire cycle: shown with the blink (and, for the full look, a width pulse), hidden with its actions
// stopped.
#include "kestrel/sprite.h"

namespace tracer_blink {

// The tracer is drawn at half height; the pulse only widens it.
inline constexpr float kHeightScale = 0.5f;

// Shows the tracer and blinks it forever (opacity 50 and back, 0.1 s each); with pulse it also
// widens to 1.5 and back every 0.3 s. Nothing without a tracer.
void start(kestrel::Sprite* line, bool pulse);
// Hides the tracer and stops its blink.
void stop(kestrel::Sprite* line);

} // namespace tracer_blink
