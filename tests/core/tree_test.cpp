// The node tree: adding and removing (by pointer, tag, all), lookups, lifecycle hooks while the
// tree changes under them, cleanup, and the global draw order with z changed at run time.
#include "core_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace core_test {
namespace {

// Writes "+name" when entering (before its children), "*name" when entered, "-name" when it has
// exited (after its children) into a shared journal; optional hooks run inside onEnter / onExit.
class Hooked : public Node {
public:
    // The node keeps a reference to the journal, so the string must outlive every node that writes
    // to it, including those still in the scene at teardown.
    static Ptr<Hooked> create(const std::string& name, std::string& journal) {
        Ptr<Hooked> h(new Hooked(journal));
        h->setName(name);
        return h;
    }
    void onEnter() override {
        journal_ += "+" + getName() + " ";
        // The base call enters the children, so this node's mark must be written before it. The
        // hook comes after, when the existing children have entered and a child added by the hook
        // is entered by addChild itself.
        Node::onEnter();
        if (whileEntering) whileEntering(this);
    }
    void onEntered() override {
        journal_ += "*" + getName() + " ";
        Node::onEntered();
    }
    void onExit() override {
        // Runs before the base call, while the children have not yet exited. The mark is written
        // last, which puts it behind those of the children.
        if (whileExiting) whileExiting(this);
        Node::onExit();
        journal_ += "-" + getName() + " ";
    }
    std::function<void(Hooked*)> whileEntering, whileExiting;

private:
    explicit Hooked(std::string& j) : journal_(j) {}
    std::string& journal_;
};

class TreeTest : public CoreTest {
protected:
    std::string j; // the hooks' journal; outlives the scene's exit in TearDown
};

TEST_F(TreeTest, TagZeroIsARealTagAndLookupsFindTheRightNode) {
    Node* untagged = addNode();
    auto zero = Node::create();
    // The arguments after the node are z and tag. Tag 0 must stay distinct from kNoTag, or looking
    // it up would find the untagged node added first.
    scene->addChild(zero, 0, 0);
    auto seven = Node::create();
    scene->addChild(seven, 3, 7);
    EXPECT_EQ(untagged->getTag(), kNoTag);
    EXPECT_EQ(scene->childTagged(0), zero.get());
    EXPECT_EQ(scene->childTagged(7), seven.get());
    EXPECT_EQ(seven->zOrder(), 3);
    scene->removeChildTagged(0);
    EXPECT_EQ(scene->childTagged(0), nullptr);
    // The test's own pointer keeps the removed node alive, so its parent can still be read.
    EXPECT_EQ(zero->getParent(), nullptr);
    scene->removeChildTagged(12345); // absent: harmless
    EXPECT_EQ(scene->childCount(), 2u);
}

TEST_F(TreeTest, NamesFindNearestFirstAndAcrossTheSubtree) {
    Node* a = addNode();
    a->setName("a");
    // An unnamed node sits between a and deep, and this branch is added before shallow. A
    // depth-first search would meet deep first, so the result below holds only if the search goes
    // level by level.
    Node* deep = addNode(addNode(a));
    deep->setName("target");
    Node* shallow = addNode(a);
    shallow->setName("target");
    EXPECT_EQ(scene->findByName("target"), shallow); // a direct child of a beats the deeper one
    // childNamed looks at direct children only, and both targets are further down.
    EXPECT_EQ(scene->childNamed("target"), nullptr);
    EXPECT_EQ(scene->childNamed("a"), a);
    shallow->removeFromParent();
    EXPECT_EQ(scene->findByName("target"), deep);
    EXPECT_EQ(scene->findByName("nobody"), nullptr);
}

TEST_F(TreeTest, InvalidAddsAreIgnored) {
    Node* a = addNode();
    Node* b = addNode(a);
    Node* c = addNode(b);
    scene->addChild(nullptr);
    a->addChild(a);     // itself
    c->addChild(a);     // an ancestor: would make a cycle
    scene->addChild(c); // already has a parent
    // The tree is still scene, a, b, c in one line: a rejected add must leave the node's old
    // parent and both child lists untouched.
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(a->getParent(), scene.get());
    EXPECT_EQ(c->childCount(), 0u);
    EXPECT_EQ(scene->childCount(), 1u);
}

TEST_F(TreeTest, RemovalWithAndWithoutCleanup) {
    std::vector<int> log;
    auto keep = Node::create();
    Node* grandchild = addNode(keep);
    scene->addChild(keep);
    keep->addTimer(noteFrame(log), "k", 1.0f / 60);
    grandchild->addTimer(noteFrame(log), "g", 1.0f / 60);
    // Without cleanup the timers stay registered but are held while the node is out of the tree,
    // so the two ticks below log nothing.
    keep->removeFromParent(false);
    EXPECT_TRUE(keep->hasTimer("k"));
    EXPECT_FALSE(keep->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    ticks(2);
    EXPECT_TRUE(log.empty());
    scene->addChild(keep);
    ticks(1);
    // One entry from each timer: they resume, and the two ticks spent outside the tree are not
    // made up for.
    EXPECT_EQ(log.size(), 2u);
    keep->removeFromParent(); // with cleanup: the whole subtree's timers go
    EXPECT_FALSE(keep->hasTimer("k"));
    EXPECT_FALSE(grandchild->hasTimer("g"));
    scene->addChild(keep);
    ticks(2);
    // Adding the node back does not revive timers that cleanup removed, so the count stays at 2.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TreeTest, HooksRunParentsFirstOnEnterAndChildrenFirstOnExit) {
    auto a = Hooked::create("a", j);
    auto b = Hooked::create("b", j);
    a->addChild(b);
    b->addChild(Hooked::create("c", j));
    scene->addChild(a);
    // Entering takes two passes. The whole subtree is entered from the top down, and only then
    // does each node get onEntered, in the same order.
    EXPECT_EQ(j, "+a +b +c *a *b *c ");
    j.clear();
    a->removeFromParent();
    EXPECT_EQ(j, "-c -b -a ");
    EXPECT_FALSE(b->isRunning());
}

TEST_F(TreeTest, ChildrenAddedAndRemovedDuringOnEnter) {
    auto parent = Hooked::create("p", j);
    auto first = Hooked::create("first", j);
    auto doomed = Hooked::create("doomed", j);
    parent->addChild(first);
    parent->addChild(doomed);
    // This runs while the parent is still walking its children, so the list loses one entry and
    // gains another in the middle of the walk.
    first->whileEntering = [&](Hooked*) {
        parent->removeChild(doomed); // a later sibling, not yet entered
        parent->addChild(Hooked::create("late", j));
    };
    scene->addChild(parent);
    // doomed never enters; late enters once, at once, and is finished once, with the others.
    EXPECT_EQ(j, "+p +first +late *p *first *late ");
    EXPECT_FALSE(doomed->isRunning());
    EXPECT_EQ(parent->childCount(), 2u);
    j.clear();
    parent->removeFromParent();
    EXPECT_EQ(j, "-first -late -p ");
}

TEST_F(TreeTest, ChildAddedInsideOnEnterIsFinishedOnce) {
    auto p = Hooked::create("p", j);
    // By now p is running, so addChild enters the kid at once. Its onEntered must then come from a
    // single place, or "*kid" would appear twice.
    p->whileEntering = [&](Hooked* self) { self->addChild(Hooked::create("kid", j)); };
    scene->addChild(p);
    EXPECT_EQ(j, "+p +kid *p *kid ");
}

TEST_F(TreeTest, NodeRemovingItselfFromItsOnExitExitsOnce) {
    auto outer = Hooked::create("outer", j);
    auto inner = Hooked::create("inner", j);
    outer->addChild(inner);
    scene->addChild(outer);
    Weak<Node> w = inner;
    // The removal of outer is already exiting inner when this asks for inner to be removed. That
    // nested call must take it out of the child list without a second exit.
    inner->whileExiting = [](Hooked* self) { self->removeFromParent(); };
    // Drops the test's own reference, so that the weak pointer can tell whether the tree let go of
    // the node. It is checked only after a tick, which leaves room for a delayed release.
    inner.reset();
    j.clear();
    outer->removeFromParent();
    EXPECT_EQ(j, "-inner -outer ");
    EXPECT_EQ(outer->childCount(), 0u);
    ticks(1);
    EXPECT_FALSE(w);
}

TEST_F(TreeTest, ChildAddedDuringExitDoesNotStayRunning) {
    auto p = Hooked::create("p", j);
    auto kid = Hooked::create("kid", j);
    p->addChild(kid);
    scene->addChild(p);
    auto straggler = Hooked::create("straggler", j);
    // The straggler joins p while p is in the middle of exiting. It must end up as a child that is
    // not running, or it would go on as if it were still in the scene.
    kid->whileExiting = [&](Hooked*) { p->addChild(straggler); };
    p->removeFromParent();
    EXPECT_FALSE(straggler->isRunning());
    EXPECT_EQ(straggler->getParent(), p.get());
}

TEST_F(TreeTest, ReAddedNodeEntersAgain) {
    auto n = Hooked::create("n", j);
    scene->addChild(n);
    n->removeFromParent(false);
    scene->addChild(n);
    EXPECT_EQ(j, "+n *n -n +n *n ");
}

// ---- draw order ----

std::string drawnLabels(const HeadlessRenderer& r) {
    std::string s;
    // Quads are listed in the order they were drawn, so the string reads from back to front.
    for (auto& q : r.quads())
        s += q.label;
    return s;
}

// The node's name ends up as the label of its quad, which is how the expected strings below
// identify nodes.
Ptr<ColorLayer> labelled(const std::string& name) {
    auto l = ColorLayer::create({255, 255, 255, 255}, 10, 10);
    l->setName(name);
    return l;
}

// Marks its part of the draw walk with "[" and "]" quads at its world origin.
class Bracketed : public ColorLayer {
public:
    static Ptr<Bracketed> create(const std::string& name) {
        Ptr<Bracketed> b(new Bracketed());
        b->setName(name);
        b->setSize({10, 10});
        return b;
    }

protected:
    Bracketed() : ColorLayer({255, 255, 255, 255}) {}
    void beforeChildren(Renderer& r, const Affine& world) override { mark(r, world, "["); }
    void afterChildren(Renderer& r, const Affine& world) override { mark(r, world, "]"); }

private:
    static void mark(Renderer& r, const Affine& world, const char* label) {
        DrawQuad q;
        q.label = label;
        // Only the first corner is filled in. It holds the node's origin in world space, which is
        // all that the test on the hooks reads.
        q.corners[0] = world.apply({0, 0});
        r.drawQuad(q);
    }
};

TEST_F(TreeTest, VisitHooksBracketTheNodesWholePartOfTheWalk) {
    auto box = Bracketed::create("p");
    box->addChild(labelled("u"), -1);
    box->addChild(labelled("o"), 1);
    auto inner = Bracketed::create("i");
    box->addChild(inner, 2);
    inner->setPosition(1, 2);
    auto holder = labelled("h");
    holder->setPosition(30, 40);
    holder->addChild(box);
    box->setPosition(5, 0);
    scene->addChild(labelled("a"), -1);
    scene->addChild(holder);
    scene->addChild(labelled("b"));
    ticks(1);
    // The opening bracket comes before the child with negative z and the closing one after the
    // last child, so u, p, o and the nested pair all fall between them. The siblings a and b stay
    // outside.
    EXPECT_EQ(drawnLabels(renderer), "ah[upo[i]]b");
    EXPECT_EQ(box->childCount(), 3u); // nothing of the hooks among the children
    std::vector<Vec2> marks;
    for (const DrawQuad& q : renderer.quads())
        if (q.label == "[" || q.label == "]") marks.push_back(q.corners[0]);
    // The box's origin is (30 + 5, 40 + 0) and the inner node's is (35 + 1, 40 + 2). The inner
    // pair is nested, hence the order outer, inner, inner, outer.
    EXPECT_EQ(marks, (std::vector<Vec2>{{35, 40}, {36, 42}, {36, 42}, {35, 40}}));
    // A hidden node's hooks are skipped along with its own quad, so no empty pair of brackets
    // remains.
    inner->setVisible(false);
    ticks(1);
    EXPECT_EQ(drawnLabels(renderer), "ah[upo]b");
    box->setVisible(false);
    ticks(1);
    EXPECT_EQ(drawnLabels(renderer), "ahb");
}

TEST_F(TreeTest, DrawOrderFollowsZThenArrivalAndChangesAtRunTime) {
    auto a = labelled("a"), b = labelled("b"), c = labelled("c");
    auto under = labelled("u");
    scene->addChild(a, 1);
    scene->addChild(b, 1);
    scene->addChild(c, 0);
    a->addChild(under, -1); // below its parent
    ticks(1);
    // c has the lowest z. a and b share z 1 and keep their order of arrival, and u comes just
    // before its parent a, since its z of -1 counts only among a's children.
    EXPECT_EQ(drawnLabels(renderer), "cuab");
    c->setZOrder(5);
    ticks(1);
    EXPECT_EQ(drawnLabels(renderer), "uabc");
    // Moving to an equal z puts the node on top of the ones already there.
    a->setZOrder(5);
    ticks(1);
    // a now follows c at z 5 and takes u with it. The checks below compare nodes under different
    // parents, so draw order numbers must hold across the whole tree.
    EXPECT_EQ(drawnLabels(renderer), "bcua");
    EXPECT_LT(b->getDrawOrder(), c->getDrawOrder());
    EXPECT_LT(under->getDrawOrder(), a->getDrawOrder());
    EXPECT_LT(c->getDrawOrder(), under->getDrawOrder());
}

TEST_F(TreeTest, AddingBelowExistingChildrenSortsThem) {
    scene->addChild(labelled("a"), 2);
    scene->addChild(labelled("b"), 2);
    scene->addChild(labelled("c"), -3);
    scene->addChild(labelled("d"), 2);
    ticks(1);
    // c arrives third but has to move in front of a and b, while the three nodes at z 2 keep their
    // order.
    EXPECT_EQ(drawnLabels(renderer), "cabd");
}

TEST_F(TreeTest, DrawOrderIsAStableSortByZWhateverTheMix) {
    // Few and many out-of-place children take different sorting paths; both must agree with the rule.
    for (int mix : {1, 7}) {
        auto group = Node::create();
        scene->addChild(group);
        std::vector<std::pair<int, std::string>> want;
        for (int i = 0; i < 30; ++i) {
            // Mix 1 leaves all but two children at z 0, so M and Z move to the front. Mix 7
            // spreads z evenly from -2 to 2: the first five values are -2, 0, 2, -1, 1.
            int z = mix == 1 ? (i == 12 || i == 25 ? -1 : 0) : (i * mix) % 5 - 2;
            std::string name(1, static_cast<char>('A' + i));
            group->addChild(labelled(name), z);
            want.emplace_back(z, name);
        }
        // The sort must be stable, as children with equal z are expected in the order they were
        // added.
        std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::string expected;
        for (auto& w : want)
            expected += w.second;
        ticks(1);
        EXPECT_EQ(drawnLabels(renderer), expected) << "mix " << mix;
        // Clears the scene, so that the next round draws its own group alone.
        group->removeFromParent();
    }
}

TEST_F(TreeTest, HiddenSubtreesAreNotDrawn) {
    auto a = labelled("a");
    a->addChild(labelled("k"));
    scene->addChild(a);
    scene->addChild(labelled("b"));
    a->setVisible(false);
    ticks(1);
    EXPECT_EQ(drawnLabels(renderer), "b");
    // The child's own flag stays set, and only the check that includes its ancestors reports it as
    // hidden.
    EXPECT_FALSE(a->getChildren()[0]->isVisibleInTree());
    EXPECT_TRUE(a->getChildren()[0]->isVisible());
}

TEST_F(TreeTest, OpacityCascadesAndTintIsOwn) {
    auto outer = labelled("o");
    outer->setOpacity(128);
    outer->setColor({10, 20, 30});
    auto inner = labelled("i");
    inner->setOpacity(128);
    outer->addChild(inner);
    scene->addChild(outer);
    ticks(1);
    ASSERT_EQ(renderer.quads().size(), 2u);
    EXPECT_EQ(renderer.quads()[0].color, (Color4{10, 20, 30, 128}));
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64. The colour stays white,
    // because the parent's tint is not passed on.
    EXPECT_EQ(renderer.quads()[1].color, (Color4{255, 255, 255, 64}));
    EXPECT_EQ(inner->getDisplayedOpacity(), 64);
    // Opacity 0 on the scene reaches both levels. The check reads the second quad, so it relies on
    // transparent nodes still being drawn, unlike hidden ones.
    scene->setOpacity(0);
    ticks(1);
    EXPECT_EQ(renderer.quads()[1].color.a, 0);
    EXPECT_EQ(inner->getDisplayedOpacity(), 0);
}

} // namespace
} // namespace core_test
