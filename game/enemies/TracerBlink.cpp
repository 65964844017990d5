/*
 * Shows or hides a tracer together with its endless actions.
 */
#include "enemies/TracerBlink.h"

#include "kestrel/actions.h"

using namespace kestrel;

namespace tracer_blink {

void start(Sprite* line, bool pulse) {
    if (!line) return;
    line->setVisible(true);
    line->perform(actions::forever(actions::series({actions::fade(0.1f, 50), actions::fade(0.1f, 255)})));
    // This runs alongside the blink. A zoom of 0 s jumps, so the line stays wide for 0.3 s, then
    // normal for 0.3 s.
    if (pulse)
        line->perform(
            actions::forever(actions::series({actions::zoom(0, 1.5f, kHeightScale), actions::wait(0.3f),
                                              actions::zoom(0, 1.0f, kHeightScale), actions::wait(0.3f)})));
}

void stop(Sprite* line) {
    if (!line) return;
    line->setVisible(false);
    line->haltActions();
}

} // namespace tracer_blink
