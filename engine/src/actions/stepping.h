#pragma once
// How composed actions drive their parts: frame counts of a step, zero-length tests and stepping one
// part by a number of frames with its leftover handed back.
#include "kestrel/action.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kestrel::detail {

// Frames in a step of dt seconds. Float noise around a fine grid (1/4096 frame) is removed, so a
// 1/60 s step is exactly one frame and leftovers never creep over a long run.
double framesOf(float dt);

// True when the action takes no time: instant, zero duration, or composed only of such parts.
bool isZeroLength(const Action* a);

// Steps a started part by `frames`; returns its leftover frames when it ended (>= 0), else a negative
// value. A zero-length part hands on all of the frames unless they are the step's own (`fresh`), in
// which case it uses them up.
double stepPart(Action* a, double frames, bool fresh);

// Keeps the finite-time actions of a list (null entries dropped, others warned about once).
std::vector<Ptr<FiniteAction>> finiteParts(Action* const* actions, std::size_t count, const char* owner);
Ptr<FiniteAction> finitePart(Action* a, const char* owner);
// Fresh copies of parts, for clone().
std::vector<Ptr<FiniteAction>> cloneParts(const std::vector<Ptr<FiniteAction>>& parts);
Ptr<FiniteAction> clonePart(const FiniteAction* part);

} // namespace kestrel::detail
