#pragma once
// ClipMark: a childless node that brackets a clipping container's children in the draw walk. The
// begin mark (lowest z) pushes the container's box as the clip, the end mark (highest z) pops it.
#include "kestrel/node.h"

namespace kestrel::ui::detail {

class ClipMark : public Node {
public:
    enum class Kind { Begin, End };
    static Ptr<ClipMark> create(Kind kind);
    std::string className() const override { return "ClipMark"; }
    Kind kind() const { return kind_; }
    // Always drawn, so that pushes and pops stay paired.
    void setVisible(bool) override {}
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    explicit ClipMark(Kind kind) : kind_(kind) {}
    Kind kind_;
};

} // namespace kestrel::ui::detail
