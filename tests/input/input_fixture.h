#pragma once
// Shared set-up for the input tests: a fresh running scene, a clean dispatcher, and listeners that
// write what they hear into one journal string.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <string>

namespace input_test {

using namespace kestrel;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::shared().reset();
        InputDispatcher::shared().reset();
        scene = Scene::create();
        Stage::shared().start(scene);
    }
    void TearDown() override {
        InputDispatcher::shared().reset();
        Stage::shared().reset();
    }

    // A child of parent (the scene when null) at local z-order z.
    Node* addNode(int z, Node* parent = nullptr) {
        auto n = Node::create();
        (parent ? parent : scene.get())->addChild(n, z);
        return n.get();
    }

    // Records "<name>b" for began, "<name>m", "<name>e", "<name>c" for the others.
    Ptr<TouchListener> recorder(const std::string& name, bool claims, bool swallows = false) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*) {
            journal += name + "b ";
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*) { journal += name + "m "; };
        l->onTouchEnded = [this, name](Touch*) { journal += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*) { journal += name + "c "; };
        return l;
    }

    Ptr<TouchListener> recorderOn(Node* owner, const std::string& name, bool claims, bool swallows = false) {
        auto l = recorder(name, claims, swallows);
        in().addTouchListener(l, owner);
        return l;
    }

    // One full tap with id 0: down, move, up.
    void tap(Vec2 p = {10, 10}) {
        in().touchDownNow(0, p);
        in().touchMoveNow(0, p + Vec2(1, 1));
        in().touchUpNow(0, p + Vec2(1, 1));
    }

    static InputDispatcher& in() { return InputDispatcher::shared(); }
    static void tick() { Stage::shared().tick(); }

    Ptr<Scene> scene;
    std::string journal;
};

} // namespace input_test
