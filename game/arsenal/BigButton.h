#pragma once
// The arsenal's large buttons (upgrade, buy, done, repair): a plate with its caption drawn twice,
// the top copy faint, the caption pulsing; the buy button adds two blinking sparkles.
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

#include <string>

namespace arsenal {

kestrel::Ptr<kestrel::ui::Button> addBTN(const std::string& picture, kestrel::Vec2 position,
                                         const std::string& caption, bool sparkles);

} // namespace arsenal
