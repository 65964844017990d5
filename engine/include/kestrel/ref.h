#pragma once
// Intrusive reference counting: Object (the counted base), Ptr (strong), Weak (reads null once the
// object is gone, immune to address reuse) and RefList (a counted list that keeps its members alive).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kestrel {

namespace detail {
// Shared between an object and its weak handles; outlives the object while handles exist.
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
        if (--refs_ == 0) delete this;
    }
    int refCount() const { return refs_; }

    detail::WeakBlock* weakBlock() {
        if (!weak_) weak_ = new detail::WeakBlock();
        return weak_;
    }

protected:
    virtual ~Object() {
        if (weak_) {
            weak_->alive = false;
            if (weak_->handles == 0) delete weak_;
        }
    }

private:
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
    Weak(const Weak& o) { copyFrom(o); }
    Weak& operator=(const Weak& o) {
        if (this != &o) {
            drop();
            copyFrom(o);
        }
        return *this;
    }
    Weak& operator=(T* p) {
        drop();
        assign(p);
        return *this;
    }
    ~Weak() { drop(); }

    T* get() const { return (block_ && block_->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { drop(); }

private:
    void assign(T* p) {
        if (!p) return;
        p_ = p;
        block_ = static_cast<Object*>(p)->weakBlock();
        ++block_->handles;
    }
    void copyFrom(const Weak& o) {
        p_ = o.p_;
        block_ = o.block_;
        if (block_) ++block_->handles;
    }
    void drop() {
        if (block_ && --block_->handles == 0 && !block_->alive) delete block_;
        block_ = nullptr;
        p_ = nullptr;
    }
    T* p_ = nullptr;
    detail::WeakBlock* block_ = nullptr;
};

// Ordered list holding one reference per member. Iterate a snapshot() when the loop body may
// change the list.
template <class T> class RefList {
public:
    void append(T* p) {
        if (p) items_.emplace_back(p);
    }
    void pushBack(T* p) { append(p); }
    bool erase(T* p) {
        auto it = std::find_if(items_.begin(), items_.end(), [p](const Ptr<T>& q) { return q.get() == p; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool contains(T* p) const {
        return std::any_of(items_.begin(), items_.end(), [p](const Ptr<T>& q) { return q.get() == p; });
    }
    std::vector<Ptr<T>> snapshot() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    void clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Ptr<T>> items_;
};

} // namespace kestrel
