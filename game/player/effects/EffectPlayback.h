#pragma once
// The life of a one-shot armature effect: play one movement once, then leave the parent.
#include "kestrel/armature.h"

#include <functional>

// Plays movement `index` of the effect once; on its completion onDone runs and the effect removes
// itself from its parent. An effect that cannot play it (its file is not loaded, no such movement)
// does the same on its first frame in the tree, so no effect is ever left behind.
void playOnceThenRemove(kestrel::Armature* effect, int index, std::function<void()> onDone = {});
// The same, and once the played movement has removed the effect, afterRemoval gets it (to park it for
// reuse); not called for an effect that could not play.
void playOnceThenRemove(kestrel::Armature* effect, int index, std::function<void()> onDone,
                        std::function<void(kestrel::Armature*)> afterRemoval);
