// The back key and the other key codes.
#include "input_fixture.h"

namespace input_test {
namespace {

using Keys = InputTest;

// Checks the order in which key listeners hear a press or release, when queued keys arrive, and
// what happens as owners hide or leave. keyRecorder writes the name, then v for a press or ^ for a
// release, then the key's number into the string it is given; the listener keeps a reference to
// that string, so the string must outlive its use. The callbacks return nothing, so unlike a touch
// a key is not claimed by the first listener that hears it.
Ptr<KeyListener> keyRecorder(std::string& journal, const std::string& name) {
    auto l = KeyListener::create();
    l->onKeyPressed = [&journal, name](Key k) { journal += name + "v" + std::to_string(int(k)) + " "; };
    l->onKeyReleased = [&journal, name](Key k) { journal += name + "^" + std::to_string(int(k)) + " "; };
    return l;
}

TEST_F(Keys, BackKeyReachesEveryListenerTopmostFirst) {
    in().addKeyListener(keyRecorder(journal, "low"), addNode(0));
    in().addKeyListener(keyRecorder(journal, "top"), addNode(1));
    in().addKeyListener(keyRecorder(journal, "fixed"), -1);
    // A frame gives the nodes their draw order, which decides who is topmost; the fixed priority
    // of -1 comes before both.
    tick();
    in().keyDownNow(Key::Back);
    in().keyUpNow(Key::Back);
    const std::string b = std::to_string(int(Key::Back));
    EXPECT_EQ(journal,
              "fixedv" + b + " topv" + b + " lowv" + b + " fixed^" + b + " top^" + b + " low^" + b + " ");
}

TEST_F(Keys, QueuedReleaseArrivesWhilePaused) {
    Key got = Key::Unknown;
    auto l = KeyListener::create();
    l->onKeyReleased = [&](Key k) { got = k; };
    in().addKeyListener(l, scene);
    Stage::shared().pause();
    in().keyUp(Key::Back);
    EXPECT_EQ(got, Key::Unknown);
    tick();
    EXPECT_EQ(got, Key::Back);
}

// A screen that leaves on the back key and the screen it opens, which listens for the back key too:
// the same release must not also close the new screen.
TEST_F(Keys, ScreenSwitchOnReleaseDoesNotChain) {
    int leftFirst = 0, leftSecond = 0;
    Ptr<KeyListener> second = KeyListener::create();
    second->onKeyReleased = [&](Key) { ++leftSecond; };
    Node* first = addNode(0);
    auto l = KeyListener::create();
    l->onKeyReleased = [&](Key k) {
        if (k != Key::Back) return;
        ++leftFirst;
        first->removeFromParent();
        // Added while the release is being delivered, so it waits for the next event; otherwise a
        // single release would leave both screens.
        in().addKeyListener(second, addNode(0));
    };
    in().addKeyListener(l, first);
    in().keyUpNow(Key::Back);
    EXPECT_EQ(leftFirst, 1);
    EXPECT_EQ(leftSecond, 0);
    in().keyUpNow(Key::Back);
    EXPECT_EQ(leftFirst, 1) << "its owner left the tree";
    EXPECT_EQ(leftSecond, 1);
}

TEST_F(Keys, HiddenOrDestroyedOwnersHearNoKeys) {
    std::string heard;
    Node* hidden = addNode(0);
    auto onHidden = keyRecorder(heard, "H");
    in().addKeyListener(onHidden, hidden);
    hidden->setVisible(false);
    Ptr<Node> doomed = Node::create();
    scene->addChild(doomed);
    in().addKeyListener(keyRecorder(heard, "D"), doomed);
    doomed->removeFromParent();
    doomed.reset();
    tick();
    in().keyUpNow(Key::Back);
    EXPECT_EQ(heard, "");
    // The hidden owner's listener stays registered and is merely passed over; the destroyed
    // owner's is gone.
    EXPECT_EQ(in().keyListenerCount(), 1u);
}

} // namespace
} // namespace input_test
