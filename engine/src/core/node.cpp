#include "kestrel/node.h"

#include "kestrel/action.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrel {
namespace {
unsigned nextArrival = 0;
constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
} // namespace

Ptr<Node> Node::create() { return Ptr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing: detach them so they never point back at a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
    auto& st = Stage::shared();
    st.getScheduler().unscheduleAll(this);
    st.getActionManager().removeAllFrom(this);
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : kNoTag); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent_) return;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    child->parent_ = this;
    children_.emplace_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The caller may be the child itself (its own timer, action or touch): keep it alive to frame end.
    Stage::shared().keepForFrame(child);
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    auto old = std::move(children_);
    children_.clear();
    auto& st = Stage::shared();
    for (auto& c : old) {
        st.keepForFrame(c.get());
        if (c->running_) c->onExit();
        if (cleanupChild) c->cleanup();
        c->parent_ = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    for (auto& c : children_)
        if (Node* n = c->findByName(name)) return n;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }
void Node::setContentSize(Size s) { size_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float deg) { rotX_ = rotY_ = deg; }
void Node::setRotationSkewX(float deg) { rotX_ = deg; }
void Node::setRotationSkewY(float deg) { rotY_ = deg; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    float o = 1.0f;
    for (const Node* n = this; n; n = n->parent_) o *= n->opacity_ / 255.0f;
    return static_cast<std::uint8_t>(std::lround(o * 255.0f));
}

Affine Node::nodeToParentTransform() const {
    // Clockwise degrees with y up: the x axis turns by skew y, the y axis by skew x.
    float cy = std::cos(rotY_ * kRad), sy = std::sin(rotY_ * kRad);
    float cx = std::cos(rotX_ * kRad), sx = std::sin(rotX_ * kRad);
    // Exact values for the quarter turns the game uses (mirroring by 180) so x maps to exactly w - x.
    auto snap = [](float& v) {
        if (std::fabs(v) < 1e-6f) v = 0;
        if (std::fabs(v - 1) < 1e-6f) v = 1;
        if (std::fabs(v + 1) < 1e-6f) v = -1;
    };
    snap(cy), snap(sy), snap(cx), snap(sx);
    Affine m;
    m.a = cy * scaleX_;
    m.b = -sy * scaleX_;
    m.c = sx * scaleY_;
    m.d = cx * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    // Pivot on the anchor; the position names the anchor, or the bottom-left corner when ignored.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    m.tx = pos.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pos.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

void Node::onEnter() {
    running_ = true;
    sortChildren();
    auto kids = children_; // a child's onEnter may add or remove siblings
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

void Node::cleanup() {
    auto& st = Stage::shared();
    st.getActionManager().removeAllFrom(this);
    st.getScheduler().unscheduleAll(this);
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

void Node::scheduleUpdate(int priority) { Stage::shared().getScheduler().scheduleUpdate(this, priority); }
void Node::unscheduleUpdate() { Stage::shared().getScheduler().unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(TimerFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    Stage::shared().getScheduler().schedule(this, std::move(fn), key, interval, repeat, delay);
}
void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    Stage::shared().getScheduler().schedule(this, std::move(fn), key, 0, 0, delay);
}
void Node::unschedule(const std::string& key) { Stage::shared().getScheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { Stage::shared().getScheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
    return Stage::shared().getScheduler().isScheduled(this, key);
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Stage::shared().getActionManager().add(action, this);
    return action;
}
void Node::stopAction(Action* action) { Stage::shared().getActionManager().remove(action); }
void Node::stopAllActions() { Stage::shared().getActionManager().removeAllFrom(this); }
void Node::stopActionByTag(int tag) { Stage::shared().getActionManager().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return Stage::shared().getActionManager().getByTag(this, tag); }
std::size_t Node::getNumberOfRunningActions() const {
    return Stage::shared().getActionManager().countFor(this);
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, unsigned& order) {
    if (!visible_) return;
    sortChildren();
    Affine world = parentWorld * nodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    std::size_t i = 0;
    // Index loop: a draw() never changes the tree, but be safe against a child list that does.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world, opacity, order);
    drawOrder_ = ++order;
    draw(r, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world, opacity, order);
}

void Node::draw(Renderer&, const Affine&, float) {}

Ptr<Scene> Scene::create() { return Ptr<Scene>(new Scene()); }
Scene::Scene() {
    setContentSize(Stage::shared().getDesignSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
}

Ptr<Layer> Layer::create() { return Ptr<Layer>(new Layer()); }
Layer::Layer() {
    setContentSize(Stage::shared().getDesignSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
}

Ptr<ColorLayer> ColorLayer::create(Color4 c) { return Ptr<ColorLayer>(new ColorLayer(c)); }
Ptr<ColorLayer> ColorLayer::create(Color4 c, float w, float h) {
    Ptr<ColorLayer> l(new ColorLayer(c));
    l->setContentSize({w, h});
    return l;
}
ColorLayer::ColorLayer(Color4 c) {
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

void ColorLayer::draw(Renderer& r, const Affine& world, float opacity) {
    DrawQuad q;
    const Size& s = getContentSize();
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    q.color = {getColor().r, getColor().g, getColor().b, static_cast<std::uint8_t>(std::lround(opacity * 255))};
    q.declaredSize = s;
    q.label = getName();
    r.drawQuad(q);
}

} // namespace kestrel
