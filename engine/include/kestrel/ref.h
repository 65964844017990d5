#pragma once
// Intrusive reference counting: Object (the counted base), Ptr (strong), Weak (reads null once the
// object is gone, immune to address reuse) and RefList (a counted list that keeps its members alive).
#include <algorithm>
#include <climits>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {

namespace detail {
// Shared between an object and its weak handles; outlives the object while handles exist, so a
// handle never has to look at memory the object used to occupy.
struct WeakBlock {
    int handles = 0;
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ != 0) return;
        // Weak handles read null from here on, before any destructor body runs. A destructor that
        // briefly takes and drops a reference to its own object must not delete it a second time.
        // The dying object holds a handle of its own, so a Weak dropped by a member's destructor
        // never frees the block that ~Object is about to touch.
        if (weak_) {
            weak_->alive = false;
            ++weak_->handles;
        }
        refs_ = kDying;
        delete this;
    }
    int refCount() const { return refs_ == kDying ? 0 : refs_; }

    detail::WeakBlock* weakBlock() {
        if (!weak_) weak_ = new detail::WeakBlock();
        return weak_;
    }

protected:
    virtual ~Object() {
        if (weak_) {
            weak_->alive = false;
            if (refs_ == kDying) --weak_->handles;
            if (weak_->handles == 0) delete weak_;
        }
    }

private:
    static constexpr int kDying = INT_MAX / 2;
    int refs_ = 0;
    detail::WeakBlock* weak_ = nullptr;
};

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() { reset(); }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Builds a counted object; the returned Ptr holds the first reference.
template <class T, class... A> Ptr<T> make(A&&... args) { return Ptr<T>(new T(std::forward<A>(args)...)); }

template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* p) { assign(p); }
    Weak(const Ptr<T>& p) { assign(p.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Weak(const Ptr<U>& p) {
        assign(p.get());
    }
    Weak(const Weak& o) { copyFrom(o.p_, o.block_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Weak(const Weak<U>& o) {
        copyFrom(o.p_, o.block_);
    }
    Weak& operator=(const Weak& o) {
        if (this != &o) {
            // Take the new block before dropping the old one: they may be the same block.
            Weak keep(o);
            drop();
            copyFrom(keep.p_, keep.block_);
        }
        return *this;
    }
    Weak& operator=(T* p) {
        Weak keep(p);
        drop();
        copyFrom(keep.p_, keep.block_);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak& operator=(const Ptr<U>& p) {
        return *this = static_cast<T*>(p.get());
    }
    ~Weak() { drop(); }

    T* get() const { return (block_ && block_->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A strong reference for as long as the caller needs the object (null when it is gone).
    Ptr<T> lock() const { return Ptr<T>(get()); }
    void reset() { drop(); }

private:
    template <class U> friend class Weak;
    void assign(T* p) {
        if (!p) return;
        copyFrom(p, static_cast<Object*>(p)->weakBlock());
    }
    // GCC 12's -Wuse-after-free (on with -Wall) does not follow the handle count: where one function
    // copies or drops several handles of the same block, it takes one handle's conditional delete for a
    // free that the next handle then reads. That delete only runs for the block's last handle, so nothing
    // reads the block after it; the suppression is kept to the two functions that touch the count.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void copyFrom(T* p, detail::WeakBlock* block) {
        p_ = p;
        block_ = block;
        if (block_) ++block_->handles;
    }
    void drop() {
        if (block_ && --block_->handles == 0 && !block_->alive) delete block_;
        block_ = nullptr;
        p_ = nullptr;
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
    T* p_ = nullptr;
    detail::WeakBlock* block_ = nullptr;
};

// Ordered list holding one reference per member (a member may appear more than once). Iterate a
// snapshot() when the loop body may change the list.
template <class T> class RefList {
public:
    void append(T* p) {
        if (p) items_.emplace_back(p);
    }
    // Removes the first occurrence; false when p is not a member.
    bool erase(T* p) {
        auto it = std::find_if(items_.begin(), items_.end(), [p](const Ptr<T>& q) { return q.get() == p; });
        if (it == items_.end()) return false;
        // Out of the list before the reference goes: the member's destructor may look at the list.
        Ptr<T> gone = std::move(*it);
        items_.erase(it);
        return true;
    }
    bool eraseAt(std::size_t i) {
        if (i >= items_.size()) return false;
        Ptr<T> gone = std::move(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    bool contains(T* p) const { return indexOf(p) != npos; }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t indexOf(T* p) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == p) return i;
        return npos;
    }
    std::vector<Ptr<T>> snapshot() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    void clear() {
        auto gone = std::move(items_);
        items_.clear();
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Ptr<T>> items_;
};

} // namespace kestrel
