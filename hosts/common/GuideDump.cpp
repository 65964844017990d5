/*
 * Finds the running tutorial among the current scene's children and writes its state as one JSON
 * value. The first child of a known tutorial type decides the shape of the object, and the search
 * ends there. Each path writes exactly one value, so a caller can use this straight after a key.
 */
#include "GuideDump.h"

#include "kestrel/stage.h"
#include "tutorial/HelpGunScene.h"
#include "tutorial/HelpMainScene.h"
#include "tutorial/HelpSelectScene.h"

using namespace kestrel;

namespace hostkit {

namespace {
// The lit step's name, or null while none is lit.
template <class Step, class Name> void writeShown(JsonOut& j, Step shown, Step none, Name name) {
    // none is the marker for no lit step, so name is not called with it.
    if (shown == none)
        j.null();
    else
        j.value(name(shown));
}
} // namespace

void writeGuide(JsonOut& j) {
    Scene* root = Stage::shared().scene();
    if (root) {
        // Looks at direct children only; a tutorial nested deeper would come out as null.
        for (const auto& c : root->getChildren()) {
            if (auto* b = dynamic_cast<HelpMainScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpMainScene").key("shown");
                writeShown(j, b->shownGuide(), HelpMainScene::kGuideCount, &HelpMainScene::guideName);
                j.key("guideStep").value(b->guideStep).key("watcher").value(b->watcher());
                j.key("aimEnabled").value(b->aimEnabled).endObject();
                return;
            }
            if (auto* s = dynamic_cast<HelpSelectScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpSelectScene").key("shown");
                writeShown(j, s->shownGuide(), HelpSelectScene::kGuideCount, &HelpSelectScene::guideName);
                j.endObject();
                return;
            }
            if (auto* a = dynamic_cast<HelpGunScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpGunScene").key("shown");
                writeShown(j, a->shownStep(), HelpGunScene::kStepCount, &HelpGunScene::stepName);
                j.key("guideStep").value(a->guideStep()).key("pageIndex").value(a->pageIndex).endObject();
                return;
            }
        }
    }
    // Also reached when there is no current scene.
    j.null();
}

} // namespace hostkit
