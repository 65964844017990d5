#pragma once
// NodePool: finished effect nodes of one class, parked off the tree so that the next effect of that
// class takes one instead of being built. A node parked during a frame is handed out only from the
// next frame on, when its removal has fully settled; the pool never holds more than its cap.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/stage.h"

#include <cstddef>
#include <cstdint>
#include <deque>

template <class T> class NodePool {
public:
    explicit NodePool(std::size_t cap) : cap_(cap) {}

    // A parked node, or null when none is ready; the caller restores it to a fresh node's state.
    kestrel::Ptr<T> take() {
        if (parked_.empty() || parked_.front().frame == kestrel::Stage::shared().tickCount()) return nullptr;
        kestrel::Ptr<T> n = std::move(parked_.front().node);
        parked_.pop_front();
        return n;
    }
    // Takes a node that has left the tree, its actions and timers gone; dropped when the pool is full.
    void park(T* n) {
        if (!n || n->getParent() || parked_.size() >= cap_) return;
        parked_.push_back({kestrel::Ptr<T>(n), kestrel::Stage::shared().tickCount()});
    }
    void clear() { parked_.clear(); }
    std::size_t size() const { return parked_.size(); }
    std::size_t cap() const { return cap_; }

private:
    struct Parked {
        kestrel::Ptr<T> node;
        std::uint64_t frame;
    };
    std::deque<Parked> parked_;
    std::size_t cap_;
};
