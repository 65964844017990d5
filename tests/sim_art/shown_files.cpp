/*
 * Goes down the tree carrying placement, opacity and the nearest enclosing armature, and records
 * the sheet frame and rig behind each sprite on the screen. Plain pictures are left to the drawing
 * back end.
 */
#include "shown_files.h"

#include "drawn_pictures.h"

#include "kestrel/armature.h"
#include "kestrel/sprite.h"
#include "kestrel/texture.h"

using namespace kestrel;

namespace {

struct Walk {
    Size screen;
    UsedArt& used;

    void noteRig(const Armature& a) {
        const std::string& name = a.getArmatureName();
        auto data = ArmatureLibrary::shared().findArmature(name);
        if (data)
            used.add(UsedArt::Kind::Rig, data->file, data->path);
        else
            used.add(UsedArt::Kind::Rig, name + " (no loaded file has it)", "");
    }

    void visit(const Node& n, const Affine& parentWorld, float parentOpacity, const Armature* rig) {
        // Hiding a node cuts off its whole subtree here. Zero opacity does not stop the walk: it
        // reaches the children through the product and fails the check on each sprite.
        if (!n.isVisible()) return;
        Affine world = parentWorld * n.toParentTransform();
        float opacity = parentOpacity * (n.getOpacity() / 255.0f);
        // A nested armature replaces the outer one for its own subtree only, since rig is passed
        // by value and siblings keep theirs.
        if (auto* a = dynamic_cast<const Armature*>(&n)) rig = a;
        if (auto* s = dynamic_cast<const Sprite*>(&n); s && s->frame() && opacity > 0) {
            const Size& box = s->frame()->originalSize;
            const Vec2 corners[4] = {world.apply({0, 0}), world.apply({box.width, 0}),
                                     world.apply({box.width, box.height}), world.apply({0, box.height})};
            if (overlapsScreen(corners, screen)) {
                const SheetFrame& f = *s->frame();
                if (!f.sheet.empty()) used.addFrame(f.texture + ": " + f.name, {f.texture, f.rect});
                if (rig) noteRig(*rig);
            }
        }
        for (const auto& c : n.getChildren())
            visit(*c, world, opacity, rig);
    }
};

} // namespace

void noteShownFiles(const Node& root, Size screen, UsedArt& used) {
    Walk{screen, used}.visit(root, Affine::identity(), 1.0f, nullptr);
}
