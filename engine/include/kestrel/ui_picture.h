#pragma once
// Picture: what a widget shows, looked up once by name as a sheet frame or a picture file, and drawn
// stretched over a box. A picture that cannot be found keeps its name and draws a placeholder quad
// (texture = the name, no source rectangle), which back ends show as a labelled box.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/texture.h"

#include <string>

namespace kestrel {
class Renderer;
class Node;
} // namespace kestrel

namespace kestrel::ui {

// Where a picture name is looked up: a sheet frame, a picture file, or (Auto) a loaded sheet frame of
// that name first and the file otherwise.
enum class PictureSource { Auto, File, Frame };

class Picture {
public:
    // False when the name is empty or cannot be found (reported once by the picture caches).
    bool set(const std::string& name, PictureSource source);
    void clear();
    bool empty() const { return name_.empty(); }
    bool found() const { return frame_.get() != nullptr; }
    const std::string& name() const { return name_; }
    // The picture's own (untrimmed) size; zero when not found.
    Size size() const;
    const SheetFrame* frame() const { return frame_.get(); }

    // Draws the part `part` of the picture (in its own pixels, y down, from its top-left corner) over
    // `dest` (node space, y up). Without a found picture a placeholder covers dest, labelled `label`
    // (the picture name when empty).
    void drawPart(Renderer& r, const Affine& world, Rect part, Rect dest, Color4 color,
                  const std::string& label = "") const;
    // The whole picture stretched over dest.
    void draw(Renderer& r, const Affine& world, Rect dest, Color4 color) const;

private:
    std::string name_;
    Ptr<SheetFrame> frame_;
};

// A plain quad over dest (node space), for solid fills and placeholders.
void drawBox(Renderer& r, const Affine& world, Rect dest, Color4 color, const std::string& texture = "",
             const std::string& label = "");
// The node's tint with the drawn opacity (0..1) as alpha.
Color4 tintOf(const Node& n, float opacity);

} // namespace kestrel::ui
