// Counted objects: strong and weak handles (weak ones survive address reuse) and RefList.
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kestrel;

// Every Cell lives in the same storage, so a new one always reuses the last one's address.
bool cellInUse = false;
alignas(std::max_align_t) unsigned char cellStorage[64];

class Cell : public Object {
public:
    static Ptr<Cell> create(int v) { return Ptr<Cell>(new Cell(v)); }
    static void* operator new(std::size_t n) {
        EXPECT_LE(n, sizeof(cellStorage));
        EXPECT_FALSE(cellInUse);
        cellInUse = true;
        return cellStorage;
    }
    static void operator delete(void*) { cellInUse = false; }
    int value;

private:
    explicit Cell(int v) : value(v) {}
};

TEST(Weak, ReadsNullOnceTheObjectIsGoneEvenWhenItsAddressIsReused) {
    auto first = Cell::create(1);
    Weak<Cell> w = first;
    Weak<Cell> copy = w;
    Cell* address = first.get();
    first.reset();
    EXPECT_FALSE(w);
    EXPECT_EQ(copy.get(), nullptr);
    auto second = Cell::create(2);
    ASSERT_EQ(second.get(), address);
    EXPECT_FALSE(w);
    EXPECT_FALSE(copy.lock());
    Weak<Cell> fresh = second;
    EXPECT_EQ(fresh->value, 2);
    w = second; // re-pointed handles work as new
    EXPECT_EQ(w.get(), second.get());
}

TEST(Weak, HandlesOutliveAndOutnumberTheObject) {
    std::vector<Weak<Node>> handles;
    {
        auto n = Node::create();
        for (int i = 0; i < 10; ++i)
            handles.emplace_back(n);
        handles.emplace_back(handles.front()); // copies share the same block
        EXPECT_EQ(n->refCount(), 1);           // weak handles do not keep it
    }
    for (auto& h : handles)
        EXPECT_FALSE(h);
    handles.erase(handles.begin(), handles.begin() + 5);
    handles.front() = handles.back(); // self-block assignment
    EXPECT_FALSE(handles.front());
}

TEST(Weak, ConvertsFromDerivedAndLocks) {
    auto scene = Scene::create();
    Weak<Node> w(scene);
    Weak<Scene> ws = scene;
    Weak<Node> fromWeak = ws;
    EXPECT_EQ(w.get(), scene.get());
    EXPECT_EQ(fromWeak.get(), scene.get());
    Ptr<Node> strong = w.lock();
    EXPECT_EQ(scene->refCount(), 2);
    strong.reset();
    scene.reset();
    EXPECT_FALSE(w);
    EXPECT_FALSE(fromWeak);
    EXPECT_FALSE(w.lock());
}

// Looks at weak handles to itself, and takes a reference to itself, while being destroyed.
class Introspective : public Object {
public:
    explicit Introspective(Weak<Introspective>& w, bool& sawItself) : self_(w), saw_(sawItself) {}
    ~Introspective() override {
        saw_ = self_.get() != nullptr;
        Ptr<Introspective> again(this); // must not start a second destruction
    }

private:
    Weak<Introspective>& self_;
    bool& saw_;
};

TEST(Object, DestructorSeesWeakNullAndMayRetainItself) {
    Weak<Introspective> w;
    bool sawItself = true;
    {
        auto p = make<Introspective>(w, sawItself);
        w = p;
    }
    EXPECT_FALSE(sawItself);
    EXPECT_FALSE(w);
}

// Holds the only weak handle to itself, so the handle dies inside the object's own destruction.
class SelfWatcher : public Object {
public:
    SelfWatcher() { self_ = this; }

private:
    Weak<SelfWatcher> self_;
};

TEST(Object, OwnWeakHandleDroppedDuringDestruction) {
    auto p = make<SelfWatcher>();
    p.reset(); // under AddressSanitizer: the handle's block must outlive ~Object
}

TEST(Ptr, CopyMoveAndAssignKeepCountsRight) {
    auto n = Node::create();
    Ptr<Node> a = n;
    Ptr<Node> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(n->refCount(), 2);
    b = b; // self-assignment
    EXPECT_EQ(n->refCount(), 2);
    b = nullptr;
    EXPECT_EQ(n->refCount(), 1);
    Ptr<Object> base = n;
    EXPECT_EQ(n->refCount(), 2);
}

// ---- RefList ----

class Member : public Object {
public:
    explicit Member(std::string n, RefList<Member>* list = nullptr) : name(std::move(n)), list_(list) {}
    ~Member() override {
        // The list must be consistent when a member's last reference goes.
        if (list_) listedAtDeath = list_->contains(this);
    }
    std::string name;
    static inline bool listedAtDeath = false;

private:
    RefList<Member>* list_;
};

std::string names(const RefList<Member>& l) {
    std::string s;
    for (const auto& m : l)
        s += m->name;
    return s;
}

TEST(RefList, AppendEraseContainsInOrder) {
    RefList<Member> list;
    auto a = make<Member>("a"), b = make<Member>("b"), c = make<Member>("c");
    list.append(a);
    list.append(nullptr); // ignored
    list.append(b);
    list.append(c);
    list.append(a); // a member may appear twice
    EXPECT_EQ(names(list), "abca");
    EXPECT_EQ(a->refCount(), 3);
    EXPECT_TRUE(list.contains(b));
    EXPECT_EQ(list.indexOf(c), 2u);
    EXPECT_TRUE(list.erase(a)); // first occurrence only
    EXPECT_EQ(names(list), "bca");
    EXPECT_FALSE(list.erase(make<Member>("stranger")));
    EXPECT_TRUE(list.eraseAt(1));
    EXPECT_FALSE(list.eraseAt(9));
    EXPECT_EQ(names(list), "ba");
    EXPECT_EQ(list.at(0), b.get());
    EXPECT_EQ(list.at(7), nullptr);
    EXPECT_EQ(list.indexOf(c), RefList<Member>::npos);
    EXPECT_EQ(c->refCount(), 1);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(a->refCount(), 1);
}

TEST(RefList, KeepsMembersAliveAndSnapshotSurvivesChanges) {
    RefList<Member> list;
    Weak<Member> w;
    {
        auto m = make<Member>("m");
        w = m;
        list.append(m);
        list.append(make<Member>("n"));
    }
    ASSERT_TRUE(w);
    std::string seen;
    for (auto& m : list.snapshot()) {
        list.erase(m); // the loop body changes the list; the snapshot keeps each member alive
        seen += m->name;
    }
    EXPECT_EQ(seen, "mn");
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(w);
}

TEST(RefList, MemberIsOutOfTheListWhenItsLastReferenceGoes) {
    RefList<Member> list;
    list.append(make<Member>("x", &list));
    Member::listedAtDeath = true;
    list.erase(list.at(0));
    EXPECT_FALSE(Member::listedAtDeath);
    list.append(make<Member>("y", &list));
    Member::listedAtDeath = true;
    list.clear();
    EXPECT_FALSE(Member::listedAtDeath);
}

} // namespace
