// Layout files: the widget tree built from any text, then drawn and ticked once on a headless stage.
#include "fuzz_support.h"

#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "kestrel/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    using namespace kestrel;
    std::string text(fuzz::asText(data, size));
    Ptr<ui::Widget> root = ui::LayoutReader::shared().loadFromText(text, "fuzz.ExportJson");
    if (!root) return 0;
    static HeadlessRenderer renderer;
    Ptr<Scene> scene = Scene::create();
    Stage::shared().start(scene);
    Stage::shared().setRenderer(&renderer);
    scene->addChild(root);
    Stage::shared().tick();
    Stage::shared().setRenderer(nullptr);
    Stage::shared().reset();
    return 0;
}
