#pragma once
// The tutorials' state in `dump scene`: which guide runs, the overlay it shows and its step.
#include "Json.h"

namespace hostkit {

// {"screen":"HelpMainScene","shown":"guideFire"|null,"guideStep":N,"watcher":N} for the guided battle,
// {"screen":"HelpSelectScene","shown":...} for the guided level select,
// {"screen":"HelpGunScene","shown":"guideBuy"|null,"guideStep":N,"pageIndex":N} for the arsenal's
// walk-through; null when none runs.
void writeGuide(JsonOut& j);

} // namespace hostkit
