#pragma once
// Sprite: a node showing one picture (a file or a sheet frame), sized by the picture's real size.
#include "kestrel/node.h"
#include "kestrel/texture.h"

#include <string>

namespace kestrel {

class Sprite : public Node {
public:
    // An empty sprite: draws nothing until given a picture.
    static Ptr<Sprite> create();
    // From a picture name: a loaded sheet frame of that name, else the image file. Null when neither.
    static Ptr<Sprite> create(const std::string& name);
    static Ptr<Sprite> fromFrameName(const std::string& frameName); // null when absent
    static Ptr<Sprite> fromFrame(SheetFrame* frame);
    std::string className() const override { return "Sprite"; }

    // Changing the picture later; false (and nothing changes) when it cannot be found.
    bool setTexture(const std::string& file);
    bool setFrame(const std::string& frameName);
    void setFrame(SheetFrame* frame); // null empties the sprite (the content size stays)
    SheetFrame* frame() const { return frame_.get(); }
    // Name of the shown picture (frame or file), "" when empty.
    const std::string& getPictureName() const { return picture_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // One quad of the frame's trimmed rectangle placed in its untrimmed box; flips mirror it in the box.
    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    Sprite();

private:
    Ptr<SheetFrame> frame_;
    std::string picture_;
    bool flipX_ = false, flipY_ = false;
};

} // namespace kestrel
