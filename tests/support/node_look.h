/*
 * Copies a node's readable state into a plain struct and compares two such copies field by field.
 * A reuse test can spoil a node, hand it back, take it out again and compare its look with that of
 * a new node. The copy is a snapshot, so later changes to the node do not reach it.
 */
#pragma once
// NodeLook: what can be seen of a node from outside (place, look, tree position, running work), to
// check that a node handed out again looks and behaves exactly like a newly built one.
#include "kestrel/node.h"
#include "kestrel/sprite.h"

#include <gtest/gtest.h>

#include <string>

struct NodeLook {
    kestrel::Vec2 position, pivot;
    kestrel::Size size;
    float scaleX = 0, scaleY = 0, skewX = 0, skewY = 0;
    int opacity = 0;
    bool visible = false, paused = false;
    kestrel::Color3 color;
    int tag = 0, z = 0;
    std::string name, picture;
    // Compared by address, so two looks match just when both nodes hang on the same parent or on
    // none.
    const kestrel::Node* parent = nullptr;
    std::size_t children = 0, actions = 0;

    static NodeLook of(const kestrel::Node& n) {
        NodeLook l;
        l.position = n.getPosition();
        l.pivot = n.pivot();
        l.size = n.size();
        l.scaleX = n.getScaleX();
        l.scaleY = n.getScaleY();
        l.skewX = n.getRotationSkewX();
        l.skewY = n.getRotationSkewY();
        l.opacity = n.getOpacity();
        l.visible = n.isVisible();
        l.paused = n.isPaused();
        l.color = n.getColor();
        l.tag = n.getTag();
        l.z = n.zOrder();
        l.name = n.getName();
        // For a node that is no Sprite the picture stays empty, so a Sprite with a named picture
        // never matches a plain node.
        if (auto* s = dynamic_cast<const kestrel::Sprite*>(&n)) l.picture = s->getPictureName();
        l.parent = n.getParent();
        l.children = n.childCount();
        l.actions = n.actionCount();
        return l;
    }
};

inline void expectSameLook(const NodeLook& a, const NodeLook& b) {
    // EXPECT rather than ASSERT lets one run list all differing fields. Scale and skew allow for
    // float rounding; the rest must be equal.
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.pivot, b.pivot);
    EXPECT_EQ(a.size.width, b.size.width);
    EXPECT_EQ(a.size.height, b.size.height);
    EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
    EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
    EXPECT_FLOAT_EQ(a.skewX, b.skewX);
    EXPECT_FLOAT_EQ(a.skewY, b.skewY);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.paused, b.paused);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.parent, b.parent);
    EXPECT_EQ(a.children, b.children);
    EXPECT_EQ(a.actions, b.actions);
}

// Spoils everything a reuse must put back.
inline void spoil(kestrel::Node& n) {
    n.setPosition(-77, 913);
    // The two axes differ in size and sign, so a reset that restores just one of them, or copies
    // one to the other, still shows.
    n.setScale(4, -2);
    n.setRotationSkewX(33);
    n.setRotationSkewY(180);
    n.setOpacity(9);
    n.setVisible(false);
    n.setColor(kestrel::Color3{1, 2, 3});
    n.setTag(4242);
    n.setName("spoilt");
    n.pause();
}
