#include "GuideDump.h"

#include "kestrel/stage.h"
#include "tutorial/HelpGunScene.h"
#include "tutorial/HelpMainScene.h"
#include "tutorial/HelpSelectScene.h"

using namespace kestrel;

namespace hostkit {

void writeGuide(JsonOut& j) {
    Scene* root = Stage::shared().scene();
    if (root) {
        for (const auto& c : root->getChildren()) {
            if (auto* b = dynamic_cast<HelpMainScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpMainScene").key("shown");
                const HelpMainScene::Guide g = b->shownGuide();
                if (g == HelpMainScene::kGuideCount)
                    j.null();
                else
                    j.value(HelpMainScene::guideName(g));
                j.key("guideStep").value(b->guideStep).key("watcher").value(b->watcher());
                j.key("aimEnabled").value(b->aimEnabled).endObject();
                return;
            }
            if (auto* s = dynamic_cast<HelpSelectScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpSelectScene").key("shown");
                const HelpSelectScene::Guide g = s->shownGuide();
                if (g == HelpSelectScene::kGuideCount)
                    j.null();
                else
                    j.value(HelpSelectScene::guideName(g));
                j.endObject();
                return;
            }
            if (auto* a = dynamic_cast<HelpGunScene*>(c.get())) {
                j.beginObject().key("screen").value("HelpGunScene").key("shown");
                const HelpGunScene::Step st = a->shownStep();
                if (st == HelpGunScene::kStepCount)
                    j.null();
                else
                    j.value(HelpGunScene::stepName(st));
                j.key("guideStep").value(a->guideStep()).key("pageIndex").value(a->pageIndex).endObject();
                return;
            }
        }
    }
    j.null();
}

} // namespace hostkit
