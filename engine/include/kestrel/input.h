#pragma once
// Touch and key input: one-by-one touch listeners with claims and swallowing, key listeners, and the
// InputDispatcher that orders them and delivers injected events (all in design points, y up).
//
// Order of delivery, first to last:
//   1. fixed-priority listeners with a negative priority, lowest first;
//   2. node-owned listeners, topmost owner first (Node::getDrawOrder() as of the last Stage::tick);
//   3. fixed-priority listeners with priority 0 or more, lowest first.
// Ties (same priority, or same draw order, e.g. one owner) go to the later added listener first.
//
// A node-owned listener hears nothing while its owner is not running, is paused (Node::pause) or has a
// hidden node on its way to the root; it is dropped once its owner is destroyed. Engine pause
// (Stage::pause) does not stop input. Listeners added during a dispatch miss that event; listeners
// removed during it are not called later in it. Owner and listener are kept alive for each call.
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kestrel {

enum class Key { Unknown, Back, Menu, Enter, Space, Left, Right, Up, Down };

// One finger from down to up. The same object is passed to every event of that finger.
class Touch : public Object {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationIn(const Node* n) const { return n ? n->toLocal(location_) : location_; }
    Vec2 getPreviousLocationIn(const Node* n) const { return n ? n->toLocal(previous_) : previous_; }
    Vec2 getStartLocationIn(const Node* n) const { return n ? n->toLocal(start_) : start_; }
    // True when the touch lies on the node's content rectangle (edges included).
    bool isInside(const Node* n) const;

private:
    friend class InputDispatcher;
    Touch(int id, Vec2 p) : id_(id), location_(p), previous_(p), start_(p) {}
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }
    int id_;
    Vec2 location_, previous_, start_;
};

// What touch and key listeners share: the owner or fixed priority they were added with.
class InputListener : public Object {
public:
    // A disabled listener is skipped as if its owner were hidden.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // Null for fixed-priority listeners and once the owner is gone.
    Node* getOwner() const { return owner_.get(); }
    bool hasFixedPriority() const { return !ownedByNode_; }
    int getFixedPriority() const { return fixedPriority_; }

private:
    friend class InputDispatcher;
    Weak<Node> owner_;
    bool ownedByNode_ = false;
    int fixedPriority_ = 0;
    std::uint64_t serial_ = 0;
    bool registered_ = false;
    bool enabled_ = true;
};

// Gets every touch's began; returning true claims the touch, and only claimers hear its later events.
// A swallowing listener that claims hides the began from the listeners after it.
class TouchListener : public InputListener {
public:
    static Ptr<TouchListener> create() { return Ptr<TouchListener>(new TouchListener()); }
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    TouchListener() = default;
    bool swallow_ = false;
};

// Key presses and releases go to every eligible key listener; nothing swallows them.
class KeyListener : public InputListener {
public:
    static Ptr<KeyListener> create() { return Ptr<KeyListener>(new KeyListener()); }
    std::function<void(Key)> onKeyPressed;
    std::function<void(Key)> onKeyReleased;

private:
    KeyListener() = default;
};

// Holds the registered listeners and the fingers that are down; one per process, main thread only.
class InputDispatcher {
public:
    static InputDispatcher& shared();

    // A listener is registered once; adding it again while registered is ignored.
    void addTouchListener(TouchListener* l, Node* owner);
    void addTouchListener(TouchListener* l, int fixedPriority);
    void addKeyListener(KeyListener* l, Node* owner);
    void addKeyListener(KeyListener* l, int fixedPriority);
    void removeListener(InputListener* l);
    // Drops the listeners owned by the node (and, when asked, by anything below it).
    void removeListenersFor(Node* owner, bool withDescendants = false);
    // Registered listeners whose owners still exist.
    std::size_t touchListenerCount() const;
    std::size_t keyListenerCount() const;
    // Fingers currently down.
    std::size_t activeTouchCount() const { return touches_.size(); }

    // Queued for the input phase of the next Stage::tick (locations in design points).
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id, Vec2 p);
    void keyDown(Key k);
    void keyUp(Key k);
    // Dispatched at once. A down on an id that is already down cancels the old touch first; moves and
    // ups of unknown ids are ignored.
    void touchDownNow(int id, Vec2 p);
    void touchMoveNow(int id, Vec2 p);
    void touchUpNow(int id, Vec2 p);
    void touchCancelNow(int id, Vec2 p);
    void keyDownNow(Key k);
    void keyUpNow(Key k);
    // Cancels every finger that is down (hosts call it when the application goes to the background).
    void cancelAllTouchesNow();

    // Drops every listener, claim and finger; events queued before it are discarded.
    void reset();

private:
    InputDispatcher() = default;
    struct Finger {
        Ptr<Touch> touch;
        std::vector<Ptr<TouchListener>> claimers;
    };
    // A listener as it was when a dispatch began; a changed serial means it was removed (and maybe
    // added again) since, so it must not hear the rest of that dispatch.
    template <class L> struct Pick {
        Ptr<L> listener;
        std::uint64_t serial;
    };
    bool attach(InputListener* l, Node* owner, int fixedPriority, bool ownedByNode);
    void unregister(InputListener* l);
    void dropDeadOwners();
    void finish(int id, Vec2 p, bool cancelled);
    void post(std::function<void()> fn);
    // Delivery order and eligibility (engine/src/input/order.*).
    static bool before(const InputListener& a, const InputListener& b);
    static bool canHear(const InputListener& l);
    template <class L> static bool stillHears(const Pick<L>& p) {
        return p.listener->serial_ == p.serial && canHear(*p.listener);
    }
    template <class L> static std::vector<Pick<L>> ordered(const std::vector<Ptr<L>>& list);

    std::vector<Ptr<TouchListener>> touchListeners_;
    std::vector<Ptr<KeyListener>> keyListeners_;
    std::map<int, Finger> touches_;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace kestrel
