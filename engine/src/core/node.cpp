#include "kestrel/node.h"

#include "kestrel/action.h"
#include "kestrel/log.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <type_traits>

namespace kestrel {
namespace {
unsigned nextArrival = 0;
constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;

// Exact values for the quarter turns the game uses (mirroring by 180), so x maps to exactly w - x.
float snapUnit(float v) {
    if (std::fabs(v) < 1e-6f) return 0;
    if (std::fabs(v - 1) < 1e-6f) return 1;
    if (std::fabs(v + 1) < 1e-6f) return -1;
    return v;
}

} // namespace

Ptr<Node> Node::create() { return Ptr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
    // Children may outlive us (someone else holds them): they must not point back at a dead parent.
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
    auto& st = Stage::shared();
    if (awaitingSort_) st.forgetSort(this);
    st.scheduler().removeAllTimers(this);
    // Not removeAllFrom: an action's own stop() could call into the half-destroyed node.
    st.actionRunner().dropTarget(this);
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : kNoTag); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log::warnOnce("kestrel", "addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log::warnOnce("kestrel", "addChild: " + child->className() + " already has a parent; ignored");
        return;
    }
    for (const Node* n = this; n; n = n->parent_)
        if (n == child) {
            log::warnOnce("kestrel", "addChild: a node cannot become its own descendant; ignored");
            return;
        }
    treeChanging();
    if (child->isBone()) child->settlePlacement(); // a bone's joint is its parent
    // Appending in arrival order keeps the list sorted unless the newcomer sits below the last one. (The
    // last slot's key may be an empty slot's: that is at most a needless sort.)
    const bool inOrder = keys_.empty() || keys_.back().z <= z;
    if (!inOrder) childrenMisplaced();
    if (inOrder && sortedKeys_ == keys_.size()) ++sortedKeys_;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    child->parent_ = this;
    children_.emplace_back(child);
    keys_.push_back({z, child->arrival_});
    // A parent on its way out takes no newcomers into the running tree: nobody would exit them.
    if (running_ && !exiting_) {
        Ptr<Node> keep(child); // its onEnter may remove it again
        child->enterTree();
        // Inside our own onEnter the child waits for our onEntered, which covers it.
        if (entered_ && child->parent_ == this) child->finishEnterTree();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    const std::size_t n = children_.size();
    std::size_t at = n;
    // The sorted keys are searched by halves (z, then arrival, which is unique among siblings), so that
    // a crowd of siblings leaving at once is not a walk over the crowd for each of them. A child
    // re-z'd since is not found there (its key changed) and is walked to.
    auto sortedEnd = keys_.begin() + static_cast<std::ptrdiff_t>(sortedKeys_);
    auto k = std::lower_bound(keys_.begin(), sortedEnd, child, [](const SlotKey& a, const Node* b) {
        return a.z != b->z_ ? a.z < b->z_ : a.arrival < b->arrival_;
    });
    if (k != sortedEnd) {
        const auto i = static_cast<std::size_t>(k - keys_.begin());
        if (children_[i].get() == child) at = i;
    }
    for (std::size_t i = sortedKeys_; i < n && at == n; ++i)
        if (children_[i].get() == child) at = i;
    for (std::size_t i = 0; i < sortedKeys_ && at == n; ++i)
        if (children_[i].get() == child) at = i;
    // Not listed while getParent() still names us: it is being removed already (from its onExit).
    if (at == n) return;
    treeChanging();
    if (child->isBone()) child->settlePlacement(); // a bone's joint is its parent
    // Numbering the draw order owed (just above) sorts the list and closes its slots: look again.
    if (at >= children_.size() || children_[at].get() != child)
        at = static_cast<std::size_t>(std::find_if(children_.begin(), children_.end(),
                                                   [child](const Ptr<Node>& c) { return c.get() == child; }) -
                                      children_.begin());
    if (at == children_.size()) return;
    Ptr<Node> keep = std::move(children_[at]);
    ++holes_;
    if (holes_ * 2 > children_.size()) closeHoles();
    detach(child, cleanupChild);
}

void Node::detach(Node* child, bool cleanupChild) {
    // The caller may be the child itself (its own timer, action or touch): keep it alive to frame end.
    Stage::shared().keepForFrame(child);
    child->exitTree();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChildTagged(int tag, bool cleanupChild) {
    if (Node* c = childTagged(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    closeHoles();
    if (!children_.empty()) treeChanging();
    for (auto& c : children_)
        if (c->isBone()) c->settlePlacement();
    auto old = std::move(children_);
    children_.clear();
    keys_.clear();
    sortedKeys_ = 0;
    childrenDirty_ = false;
    for (auto& c : old)
        if (c->parent_ == this) detach(c.get(), cleanupChild);
}

void Node::closeHoles() const {
    if (holes_ == 0) return;
    std::size_t out = 0, sorted = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]) continue;
        if (i < sortedKeys_) ++sorted;
        if (out != i) {
            children_[out] = std::move(children_[i]);
            keys_[out] = keys_[i];
        }
        ++out;
    }
    children_.resize(out);
    keys_.resize(out);
    sortedKeys_ = sorted;
    holes_ = 0;
}

// The look-ups step over empty slots rather than close them: a removal by tag looks up first.
Node* Node::childTagged(int tag) const {
    for (auto& c : children_)
        if (c && c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childNamed(const std::string& name) const {
    for (auto& c : children_)
        if (c && c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    // Nearest first: a direct child wins over a deeper namesake.
    for (auto& c : children_)
        if (c && c->name_ == name) return c.get();
    for (auto& c : children_)
        if (c)
            if (Node* n = c->findByName(name)) return n;
    return nullptr;
}

void Node::setZOrder(int z) {
    if (z_ == z) return;
    treeChanging();
    z_ = z;
    arrival_ = ++nextArrival;
    if (parent_) parent_->childrenMisplaced();
}

void Node::childrenMisplaced() {
    childrenDirty_ = true;
    if (awaitingSort_) return;
    awaitingSort_ = true;
    Stage::shared().awaitSort(this);
}

void Node::numberDueOrder() { Stage::shared().numberOrder(); }

void Node::sortChildren() {
    closeHoles();
    if (!childrenDirty_) return;
    childrenDirty_ = false;
    auto before = [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    };
    // Usually a few newcomers or re-z'd nodes are out of place: those are lifted out, sorted and merged
    // back into the rest, which stays in order. (z, arrival) is unique among siblings, so this is the
    // one sorted order whichever nodes are lifted.
    static std::vector<Ptr<Node>> lifted; // reused: sorting is busy on crowded frames
    std::vector<Ptr<Node>>& c = children_;
    const std::size_t n = c.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool lift = kept > 0 && before(c[i], c[kept - 1]);
        // Of a pair out of order, the one that does not fit after the kept run is lifted: a node
        // raised above its neighbours goes, not everything after it.
        if (!lift && i + 1 < n && before(c[i + 1], c[i]) && (kept == 0 || !before(c[i + 1], c[kept - 1])))
            lift = true;
        if (lift)
            lifted.push_back(std::move(c[i]));
        else if (kept++ != i)
            c[kept - 1] = std::move(c[i]);
    }
    if (!lifted.empty()) {
        std::sort(lifted.begin(), lifted.end(), before);
        // Merged from the back into the slots the lifted nodes left.
        std::size_t k = n, j = lifted.size();
        while (j > 0) {
            if (kept > 0 && before(lifted[j - 1], c[kept - 1]))
                c[--k] = std::move(c[--kept]);
            else
                c[--k] = std::move(lifted[--j]);
        }
        lifted.clear();
    }
    for (std::size_t i = 0; i < n; ++i)
        keys_[i] = {c[i]->z_, c[i]->arrival_};
    sortedKeys_ = n;
}

// ---- geometry ----

void Node::setMatrix(const Affine& m) {
    transform_ = m;
    matrixPending_ = true;
    markTransformDirty();
}

void Node::splitMatrix() const {
    matrixPending_ = false;
    const Affine& m = transform_;
    position_ = Vec2(m.tx, m.ty);
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    rotY_ = std::atan2(-m.b, m.a) * kDeg;
    rotX_ = std::atan2(m.c, m.d) * kDeg;
}

void Node::setPosition(Vec2 p) {
    settleForChange();
    position_ = p;
    markTransformDirty();
}
void Node::setPivot(Vec2 a) {
    settleForChange();
    anchor_ = a;
    markTransformDirty();
}
void Node::setPlacedByCorner(bool v) {
    settleForChange();
    ignoreAnchor_ = v;
    markTransformDirty();
}
void Node::setSize(Size s) {
    settleForChange();
    size_ = s;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    settleForChange();
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) { setScale(s, getScaleY()); }
void Node::setScaleY(float s) { setScale(getScaleX(), s); }
void Node::setRotation(float deg) {
    settleForChange();
    rotX_ = rotY_ = deg;
    markTransformDirty();
}
void Node::setRotationSkewX(float deg) {
    settleForChange();
    rotX_ = deg;
    markTransformDirty();
}
void Node::setRotationSkewY(float deg) {
    settleForChange();
    rotY_ = deg;
    markTransformDirty();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    if (placementsDue_) placeDue_(nullptr);
    float o = 1.0f;
    for (const Node* n = this; n; n = n->parent_)
        o *= n->opacity_ / 255.0f;
    return static_cast<std::uint8_t>(std::lround(o * 255.0f));
}

Affine Node::toParentTransform() const {
    if (placedBy_ == PlacedBy::Joint && placementsDue_) placeDue_(this);
    if (!transformDirty_) return transform_;
    if (matrixPending_) splitMatrix();
    // Clockwise degrees with y up: the x axis turns by skew y, the y axis by skew x.
    float cy = 1, sy = 0, cx = 1, sx = 0;
    if (rotY_ != 0) {
        cy = snapUnit(std::cos(rotY_ * kRad));
        sy = snapUnit(std::sin(rotY_ * kRad));
    }
    if (rotX_ != 0) {
        cx = snapUnit(std::cos(rotX_ * kRad));
        sx = snapUnit(std::sin(rotX_ * kRad));
    }
    Affine m;
    m.a = cy * scaleX_;
    m.b = -sy * scaleX_;
    m.c = sx * scaleY_;
    m.d = cx * scaleY_;
    Vec2 ap = pivotInPoints();
    // Pivot on the anchor; the position names the anchor, or the bottom-left corner when ignored.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    m.tx = pos.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pos.y - (m.b * ap.x + m.d * ap.y);
    transform_ = m;
    transformDirty_ = false;
    return m;
}

Affine Node::toWorldTransform() const {
    Affine m = toParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->toParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    return toParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

// ---- lifecycle ----

void Node::enterTree() {
    if (running_) return;
    running_ = true;
    onEnter();
}

void Node::finishEnterTree() {
    if (!running_ || entered_) return;
    entered_ = true;
    onEntered();
}

void Node::exitTree() {
    if (!running_ || exiting_) return;
    exiting_ = true;
    onExit();
    exiting_ = false;
    running_ = false;
    entered_ = false;
}

void Node::onEnter() {
    running_ = true;
    sortChildren();
    auto kids = children_; // a child's onEnter may add or remove siblings
    for (auto& c : kids)
        if (c->parent_ == this) c->enterTree();
}

void Node::onEntered() {
    entered_ = true;
    closeHoles();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->finishEnterTree();
}

void Node::onExit() {
    closeHoles();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->exitTree();
    running_ = false;
    entered_ = false;
}

void Node::cleanup() {
    auto& st = Stage::shared();
    st.actionRunner().removeAllFrom(this);
    st.scheduler().removeAllTimers(this);
    closeHoles();
    if (children_.empty()) return;
    auto kids = children_;
    for (auto& c : kids)
        c->cleanup();
}

// ---- timers and actions ----

void Node::startUpdates(int priority) { Stage::shared().scheduler().startUpdates(this, priority); }
void Node::stopUpdates() { Stage::shared().scheduler().stopUpdates(this); }
void Node::update(float) {}

void Node::addTimer(TimerFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    Stage::shared().scheduler().addTimer(this, std::move(fn), key, interval, repeat, delay);
}
void Node::addTimerOnce(TimerFn fn, float delay, const std::string& key) {
    Stage::shared().scheduler().addTimer(this, std::move(fn), key, 0, 0, delay);
}
void Node::removeTimer(const std::string& key) { Stage::shared().scheduler().removeTimer(this, key); }
void Node::removeAllTimers() { Stage::shared().scheduler().removeAllTimers(this); }
bool Node::hasTimer(const std::string& key) const { return Stage::shared().scheduler().hasTimer(this, key); }

Action* Node::perform(Action* action) {
    if (!action) return nullptr;
    Stage::shared().actionRunner().add(action, this);
    return action;
}
void Node::haltAction(Action* action) { Stage::shared().actionRunner().remove(action); }
void Node::haltActions() { Stage::shared().actionRunner().removeAllFrom(this); }
void Node::haltActionTagged(int tag) { Stage::shared().actionRunner().removeByTag(this, tag); }
Action* Node::actionTagged(int tag) const { return Stage::shared().actionRunner().getByTag(this, tag); }
std::size_t Node::actionCount() const { return Stage::shared().actionRunner().countFor(this); }

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ---- drawing ----

void Node::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, unsigned& order) {
    if (!visible_) return;
    sortChildren();
    Affine world = parentWorld * toParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    beforeChildren(r, world);
    std::size_t i = 0;
    // Index loops holding each child: drawing must not change the tree, but if it does, no child
    // is freed under its own visit.
    // A removal meanwhile leaves an empty slot.
    for (; i < children_.size() && (!children_[i] || children_[i]->z_ < 0); ++i)
        if (Ptr<Node> c = children_[i]) c->visit(r, world, opacity, order);
    drawOrder_ = ++order;
    draw(r, world, opacity);
    for (; i < children_.size(); ++i)
        if (Ptr<Node> c = children_[i]) c->visit(r, world, opacity, order);
    afterChildren(r, world);
}

void Node::visitOrder(unsigned& order) {
    if (!visible_) return;
    sortChildren();
    // Most nodes are leaves (pictures): numbered here rather than through a call each.
    auto visitChild = [&order](Node& c) {
        if (!c.children_.empty())
            c.visitOrder(order);
        else if (c.visible_)
            c.drawOrder_ = ++order;
    };
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        visitChild(*children_[i]);
    drawOrder_ = ++order;
    for (; i < children_.size(); ++i)
        visitChild(*children_[i]);
}

void Node::draw(Renderer&, const Affine&, float) {}

// ---- screen-level nodes ----

Ptr<Scene> Scene::create() { return Ptr<Scene>(new Scene()); }
Scene::Scene() {
    setSize(Stage::shared().designSize());
    setPivot({0.5f, 0.5f});
    setPlacedByCorner(true);
}

Ptr<Layer> Layer::create() { return Ptr<Layer>(new Layer()); }
Layer::Layer() {
    setSize(Stage::shared().designSize());
    setPivot({0.5f, 0.5f});
    setPlacedByCorner(true);
}

Ptr<ColorLayer> ColorLayer::create(Color4 c) { return Ptr<ColorLayer>(new ColorLayer(c)); }
Ptr<ColorLayer> ColorLayer::create(Color4 c, float w, float h) {
    Ptr<ColorLayer> l(new ColorLayer(c));
    l->setSize({w, h});
    return l;
}
ColorLayer::ColorLayer(Color4 c) {
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

void ColorLayer::draw(Renderer& r, const Affine& world, float opacity) {
    DrawQuad q;
    const Size& s = size();
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    q.color = {getColor().r, getColor().g, getColor().b,
               static_cast<std::uint8_t>(std::lround(opacity * 255))};
    q.declaredSize = s;
    q.label = getName();
    r.drawQuad(q);
}

} // namespace kestrel
