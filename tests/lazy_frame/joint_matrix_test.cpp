// A node given a whole matrix must read back, and transform, exactly as one given the split of that
// matrix through its setters: a skeleton's joints take the matrix and split it only when read.
#include "kestrel/node.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

namespace {

using namespace kestrel;

// Equality of bit patterns is stricter than float equality in one way and looser in another: 0 and
// -0 differ, while a NaN matches a NaN with the same bits. The zero and NaN cases below depend on
// both.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The split as a joint used to be given it, one setter after another.
void placeBySetters(Node& n, const Affine& m) {
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    n.setPosition(m.tx, m.ty);
    // These lengths carry no sign, so a mirror shows up in the angles instead. For {-1, 0, 0, 1}
    // both scales are 1 and skew y takes the half turn. hypot also copes with the huge and tiny
    // cases, where squaring 1e30 would overflow a float and squaring 1e-30 would vanish.
    n.setScale(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Negating b turns 0 into -0, and atan2(-0, -1) is -180 degrees rather than 180. Rewriting the
    // expression in an equal-looking form can therefore change the bits.
    n.setRotationSkewY(std::atan2(-m.b, m.a) * kDeg);
    n.setRotationSkewX(std::atan2(m.c, m.d) * kDeg);
}

void expectSameBits(const Affine& x, const Affine& y) {
    EXPECT_EQ(bits(x.a), bits(y.a));
    EXPECT_EQ(bits(x.b), bits(y.b));
    EXPECT_EQ(bits(x.c), bits(y.c));
    EXPECT_EQ(bits(x.d), bits(y.d));
    EXPECT_EQ(bits(x.tx), bits(y.tx));
    EXPECT_EQ(bits(x.ty), bits(y.ty));
}

// The parts are read before the transform, so the transform is compared once the split has been
// asked for. The opposite order is covered by a separate test.
void expectSameReadings(const Node& lazy, const Node& eager) {
    EXPECT_EQ(bits(lazy.getPositionX()), bits(eager.getPositionX()));
    EXPECT_EQ(bits(lazy.getPositionY()), bits(eager.getPositionY()));
    EXPECT_EQ(bits(lazy.getScaleX()), bits(eager.getScaleX()));
    EXPECT_EQ(bits(lazy.getScaleY()), bits(eager.getScaleY()));
    EXPECT_EQ(bits(lazy.getRotationSkewX()), bits(eager.getRotationSkewX()));
    EXPECT_EQ(bits(lazy.getRotationSkewY()), bits(eager.getRotationSkewY()));
    expectSameBits(lazy.toParentTransform(), eager.toParentTransform());
}

struct Case {
    const char* what;
    Affine m;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Values run a, b, c, d, tx, ty. ALaterMatrixReplacesOneNotYetRead picks entries 5, 8 and 9 by
// index (turned and scaled, mirrored and turned, skewed), so add new cases at the end.
const Case kCases[] = {
    {"identity", {1, 0, 0, 1, 0, 0}},
    {"moved", {1, 0, 0, 1, 12.5f, -3.25f}},
    {"quarter turn", {0, -1, 1, 0, 4, 5}},
    {"half turn", {-1, 0, 0, -1, 0, 0}},
    {"a small turn", {0.99984771f, -0.017452406f, 0.017452406f, 0.99984771f, 1, 2}},
    {"turned and scaled", {1.2990381f, -0.75f, 0.5f, 0.8660254f, -7, 9}},
    {"mirrored left-right", {-1, 0, 0, 1, 30, 0}},
    {"mirrored up-down", {1, 0, 0, -1, 0, 30}},
    {"mirrored and turned", {-0.70710678f, -0.70710678f, -0.70710678f, 0.70710678f, 3, 3}},
    {"skewed", {1, 0, 0.5f, 1, 0, 0}},
    {"zero scale", {0, 0, 0, 0, 5, 6}},
    {"zero scale x only", {0, 0, 0, 2, 0, 0}},
    {"negative zeros", {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f}},
    {"negative zero off the diagonal", {1, -0.0f, -0.0f, 1, 0, -0.0f}},
    {"tiny", {1e-30f, 1e-30f, -1e-30f, 1e-30f, 1e-30f, 0}},
    {"huge", {1e30f, -1e30f, 1e30f, 1e30f, -1e30f, 1e30f}},
    {"infinite", {kInf, 0, 0, -kInf, 0, 0}},
    {"not a number", {kNaN, 0, 0, 1, kNaN, 0}},
};

class JointMatrix : public ::testing::Test {
protected:
    void SetUp() override { Stage::shared().reset(); }
    void TearDown() override { Stage::shared().reset(); }
};

// Both nodes start from the same unrelated placement, so a part that the matrix failed to replace
// would show as a leftover -1, 3, 4 or 33. Size and pivot are not part of the matrix and must
// survive it.
TEST_F(JointMatrix, ReadsBackAsTheSplitGivenThroughSetters) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A pivot and a size too, since the transform pivots on the anchor.
        for (bool pivoted : {false, true}) {
            auto lazy = Node::create(), eager = Node::create();
            for (Node* n : {lazy.get(), eager.get()}) {
                n->setSize({40, 20});
                if (pivoted) n->setPivot({0.5f, 0.25f});
                // Something to overwrite: the whole split replaces it.
                n->setPosition(-1, -1);
                n->setScale(3, 4);
                n->setRotation(33);
            }
            lazy->setMatrix(c.m);
            placeBySetters(*eager, c.m);
            expectSameReadings(*lazy, *eager);
        }
    }
}

TEST_F(JointMatrix, TheTransformComesFirstOrASetterChangesPartOfIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto lazy = Node::create(), eager = Node::create();
        lazy->setMatrix(c.m);
        placeBySetters(*eager, c.m);
        // The transform read before anything else, then one part changed: the rest stays as split.
        expectSameBits(lazy->toParentTransform(), eager->toParentTransform());
        // Each round hands over the matrix again so that the setter is the first call to meet it.
        // If the split were taken after the setter instead of before, it would wipe out the new
        // value; if it were skipped, the other parts would be stale.
        lazy->setMatrix(c.m);
        placeBySetters(*eager, c.m);
        lazy->setScaleY(2);
        eager->setScaleY(2);
        expectSameReadings(*lazy, *eager);
        lazy->setMatrix(c.m);
        placeBySetters(*eager, c.m);
        lazy->setPositionX(8);
        eager->setPositionX(8);
        expectSameReadings(*lazy, *eager);
        lazy->setMatrix(c.m);
        placeBySetters(*eager, c.m);
        lazy->setRotationSkewX(10);
        eager->setRotationSkewX(10);
        expectSameReadings(*lazy, *eager);
    }
}

// The first matrix is dropped unread and must leave no trace in the second. The parent's offset
// must not leak into these readings either, since they are all relative to the parent.
TEST_F(JointMatrix, ALaterMatrixReplacesOneNotYetRead) {
    auto lazy = Node::create(), eager = Node::create();
    auto parent = Node::create();
    parent->addChild(lazy);
    parent->setPosition(10, 20);
    lazy->setMatrix(kCases[5].m);
    lazy->setMatrix(kCases[8].m);
    placeBySetters(*eager, kCases[8].m);
    expectSameReadings(*lazy, *eager);
    // Read through a child's world transform as well.
    auto kid = Node::create();
    lazy->addChild(kid);
    // A new matrix is set and lazy itself is not read again, so the child's world transform has to
    // pick it up on its own.
    lazy->setMatrix(kCases[9].m);
    placeBySetters(*eager, kCases[9].m);
    // The eager node has neither parent nor child, so the chain is multiplied by hand. The
    // brackets matter: float products grouped differently can round differently, and the
    // comparison is by bits.
    expectSameBits(kid->toWorldTransform(),
                   parent->toParentTransform() * (eager->toParentTransform() * kid->toParentTransform()));
}

} // namespace
