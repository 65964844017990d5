#pragma once
// Node: the element of the scene tree. Owns its children, carries a local transform, opacity and
// tint, and is the target of timers and actions. Scene and Layer are the screen-level nodes.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrel {

class Action;
class Renderer;

// Tags are plain ints and 0 is a real tag; kNoTag marks "none".
inline constexpr int kNoTag = INT_MIN;

class Node : public Object {
public:
    static Ptr<Node> create();

    // ---- tree ----
    // Ignored (and logged once) for null, for a node that already has a parent, and for this node
    // or one of its ancestors. A child joining a running parent enters at once.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const {
        if (holes_ > 0) closeHoles();
        return children_;
    }
    std::size_t childCount() const { return children_.size() - holes_; }
    // With cleanup, the removed subtree's timers and actions are dropped as well.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildTagged(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* childTagged(int tag) const;
    // Depth-first search of the whole subtree (not this node itself).
    Node* findByName(const std::string& name) const;
    Node* childNamed(const std::string& name) const;

    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // Siblings draw in z order, equal z in the order they were added; changing z moves the node
    // to the top of the siblings that share its new z.
    virtual void setZOrder(int z);
    int zOrder() const { return z_; }
    // Position in the last frame's global draw order (higher is drawn later, i.e. on top), as touch
    // delivery reads it: between frames and in a frame's input phase. A frame without a renderer numbers
    // it only when it is first read or the tree is about to change; read later in a frame, after the
    // frame changed the tree, it is the order of the tree as it is then.
    unsigned getDrawOrder() const {
        if (orderDue_ != OrderDue::No) numberDueOrder();
        return drawOrder_;
    }
    // Class name for dumps and debugging; subclasses override.
    virtual std::string className() const { return "Node"; }

    // ---- geometry ----
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual void setPosition(Vec2 p);
    const Vec2& getPosition() const {
        settleForRead();
        return position_;
    }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPositionX(float x) { setPosition(Vec2(x, getPositionY())); }
    void setPositionY(float y) { setPosition(Vec2(getPositionX(), y)); }
    // Virtual so that nodes whose box does not start at their origin (armatures) can translate it.
    virtual void setPivot(Vec2 a);
    virtual const Vec2& pivot() const { return anchor_; }
    Vec2 pivotInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, position names the bottom-left corner while scale and rotation still pivot on the anchor.
    void setPlacedByCorner(bool v);
    bool isPlacedByCorner() const { return ignoreAnchor_; }
    virtual void setSize(Size s);
    const Size& size() const { return size_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return getScaleX(); }
    float getScaleX() const {
        settleForRead();
        return scaleX_;
    }
    float getScaleY() const {
        settleForRead();
        return scaleY_;
    }
    // Degrees, clockwise. setRotation sets both skews; skew y of 180 mirrors left-right.
    void setRotation(float deg);
    float getRotation() const { return getRotationSkewX(); }
    void setRotationSkewX(float deg);
    void setRotationSkewY(float deg);
    float getRotationSkewX() const {
        settleForRead();
        return rotX_;
    }
    float getRotationSkewY() const {
        settleForRead();
        return rotY_;
    }
    // The same as giving position (tx, ty), scale (|(a, b)|, |(c, d)|), skew y atan2(-b, a) and skew x
    // atan2(c, d) in degrees, bit for bit; the split, and the trigonometry it costs, waits until one of
    // them or the transform is read (a skeleton's joints take a matrix every frame, and headless nobody
    // may read it).
    void setMatrix(const Affine& m);

    virtual void setVisible(bool v) {
        if (v != visible_) treeChanging();
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t o) {
        settleForChange();
        opacity_ = o;
    }
    std::uint8_t getOpacity() const {
        settleForRead();
        return opacity_;
    }
    // Opacity after every ancestor's opacity multiplied in.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3 c) { color_ = c; }
    const Color3& getColor() const { return color_; }

    Affine toParentTransform() const;
    Affine toWorldTransform() const;
    Affine toLocalTransform() const { return toWorldTransform().inverse(); }
    Vec2 toWorld(Vec2 p) const { return toWorldTransform().apply(p); }
    Vec2 toLocal(Vec2 p) const { return toLocalTransform().apply(p); }
    // Content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // ---- lifecycle ----
    // onEnter when the node joins a running tree (parents before children), then
    // onEntered once it is fully in (each exactly once per stay), onExit when it
    // leaves (children before parents). Overrides call the base version. During onExit of a removed
    // node its parent no longer lists it but getParent() still names it.
    virtual void onEnter();
    virtual void onEntered();
    virtual void onExit();
    // Drops this subtree's timers and actions (called on removal with cleanup). A node destroyed
    // without it loses them too, but its actions' stop() overrides are not called then.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- timers (see Scheduler for timing rules) ----
    using TimerFn = std::function<void(float)>;
    static constexpr unsigned kEndless = 0xFFFFFFFFu;
    void startUpdates(int priority = 0);
    void stopUpdates();
    virtual void update(float dt);
    // interval 0 = every frame. repeat = extra runs after the first (kEndless for no end).
    void addTimer(TimerFn fn, const std::string& key, float interval = 0, unsigned repeat = kEndless,
                  float delay = 0);
    void addTimerOnce(TimerFn fn, float delay, const std::string& key);
    void removeTimer(const std::string& key);
    void removeAllTimers();
    bool hasTimer(const std::string& key) const;

    // ---- actions ----
    Action* perform(Action* action);
    void haltAction(Action* action);
    void haltActions();
    void haltActionTagged(int tag);
    Action* actionTagged(int tag) const;
    std::size_t actionCount() const;

    // Pauses this node's own timers, actions and update (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // ---- drawing ----
    // Walks the subtree in draw order: children with z < 0, this node, then the rest (the whole walk
    // bracketed by beforeChildren / afterChildren).
    void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, unsigned& order);
    // The same walk for a frame nobody sees: children sorted and draw orders numbered (touches are
    // delivered by them) exactly as visit() would, with nothing transformed or drawn.
    void visitOrder(unsigned& order);
    // Draws this node's own content. world is its node-to-world transform, opacity in [0, 1].
    virtual void draw(Renderer& r, const Affine& world, float opacity);

protected:
    Node();
    ~Node() override;
    // A skeleton may put off placing its bones and joints: this places a bone's skeleton, or for any
    // other node every skeleton due, before its placement is read.
    void settlePlacement() const {
        if (placementsDue_) placeDue_(this);
    }
    void sortChildren();
    // Run around this node's whole part of the draw walk (children below it, its own draw, children
    // above it), always as a pair and only when the node is visible; world is its node-to-world
    // transform. A clipping container pushes its clip in the first and pops it in the second.
    virtual void beforeChildren(Renderer&, const Affine&) {}
    virtual void afterChildren(Renderer&, const Affine&) {}

private:
    // The hooks as the tree calls them: each runs at most once per stay, whatever the overrides do.
    void enterTree();
    void finishEnterTree();
    void exitTree();
    void detach(Node* child, bool cleanupChild);
    void markTransformDirty() { transformDirty_ = true; }
    // Before a read: a joint's placement is what is read. Before a change: a joint's would be
    // overwritten, and a bone's own transform passes on to its child bones. (A bone without child
    // bones is read by nothing in the placement but which joint it hangs from.)
    void settleForRead() const {
        if (placedBy_ == PlacedBy::Joint && placementsDue_) placeDue_(this);
        if (matrixPending_) splitMatrix();
    }
    void settleForChange() const {
        if ((placedBy_ == PlacedBy::Joint || placedBy_ == PlacedBy::ParentBone) && placementsDue_)
            placeDue_(this);
        if (matrixPending_) splitMatrix();
    }
    bool isBone() const { return placedBy_ == PlacedBy::ParentBone || placedBy_ == PlacedBy::LeafBone; }
    void splitMatrix() const;
    void childrenMisplaced();
    // Drops the empty slots that removals leave, keeping the order of the rest.
    void closeHoles() const;

    friend class Stage;
    friend class Armature;
    // What a skeleton places this node as (its joints, and its bones with or without child bones).
    enum class PlacedBy : std::uint8_t { None, Joint, ParentBone, LeafBone };
    // Set while some skeleton's placement is put off; placeDue_ makes it (a bone: its own skeleton's;
    // anything else: every one due).
    static inline bool placementsDue_ = false;
    static inline void (*placeDue_)(const Node*) = nullptr;
    // The headless draw order: numbered when read, or just before the tree changes (No: up to date;
    // Exact: owed as of the last frame's end, the tree unchanged since; Loose: past the frame's input,
    // which nobody reads any more, so the tree may change freely).
    enum class OrderDue : std::uint8_t { No, Exact, Loose };
    static inline OrderDue orderDue_ = OrderDue::No;
    static void numberDueOrder();
    static void treeChanging() {
        if (orderDue_ == OrderDue::Exact) numberDueOrder();
    }

    Node* parent_ = nullptr;
    // A removal empties its slot rather than sliding the rest down (a crowded layer loses hundreds of
    // children in one frame); the slots are closed before anyone reads the list, or once they are half
    // of it. keys_ holds each slot's (z, arrival) as of when it was sorted or added, an empty slot's
    // included, so that the first sortedKeys_ of them stay sorted and a child is found by halves.
    struct SlotKey {
        int z;
        unsigned arrival;
    };
    mutable std::vector<Ptr<Node>> children_;
    mutable std::vector<SlotKey> keys_;
    mutable std::size_t holes_ = 0;
    mutable std::size_t sortedKeys_ = 0;
    bool childrenDirty_ = false;
    int tag_ = kNoTag;
    std::string name_;
    int z_ = 0;
    unsigned arrival_ = 0;
    unsigned drawOrder_ = 0;

    // Mutable for a pending matrix, split on first read.
    mutable Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size size_;
    mutable float scaleX_ = 1, scaleY_ = 1;
    mutable float rotX_ = 0, rotY_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_;

    // Local transform, rebuilt only after a geometry setter ran (trigonometry is the costly part).
    // While a matrix is pending (setMatrix), transform_ holds it instead.
    mutable Affine transform_;
    mutable bool transformDirty_ = true;
    mutable bool matrixPending_ = false;
    bool awaitingSort_ = false; // listed for the frame-end sort
    PlacedBy placedBy_ = PlacedBy::None;

    bool running_ = false;
    bool entered_ = false; // onEntered has run for this stay in the tree
    bool exiting_ = false; // inside onExit, so a removal from there does not exit it twice
    bool paused_ = false;
};

// Root of what is shown; exactly one is run by the Stage.
class Scene : public Node {
public:
    static Ptr<Scene> create();
    std::string className() const override { return "Scene"; }

protected:
    Scene();
};

// Full-screen (800 x 480) node placed by its bottom-left corner, scaled, rotated and mirrored
// about its centre.
class Layer : public Node {
public:
    static Ptr<Layer> create();
    std::string className() const override { return "Layer"; }

protected:
    Layer();
};

// A layer filled with one RGBA colour.
class ColorLayer : public Layer {
public:
    static Ptr<ColorLayer> create(Color4 c);
    static Ptr<ColorLayer> create(Color4 c, float w, float h);
    std::string className() const override { return "ColorLayer"; }
    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    explicit ColorLayer(Color4 c);
};

} // namespace kestrel
