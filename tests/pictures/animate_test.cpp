#include "pictures_fixture.h"

using namespace kestrel;

class AnimateTest : public PicturesTest {
protected:
    void SetUp() override {
        PicturesTest::SetUp();
        ASSERT_TRUE(FrameSheets::shared().load("sheets/units.plist"));
        sprite = Sprite::create("hero.png");
        scene->addChild(sprite);
    }
    void TearDown() override {
        sprite.reset();
        PicturesTest::TearDown();
    }
    static Ptr<Flipbook> runFrames(float delay, int loops, bool restore = false) {
        auto a = Flipbook::fromFrameNames("run_%d.png", 1, 3, delay, loops);
        a->setRestoresFirstFrame(restore);
        return a;
    }
    // Ticks until the action is gone (or the limit), noting the tick of every change of picture.
    std::vector<int> changeTicks(int limit, int* endTick) {
        std::vector<int> changes;
        std::string shown = sprite->getPictureName();
        for (int t = 1; t <= limit; ++t) {
            tick();
            if (sprite->getPictureName() != shown) {
                shown = sprite->getPictureName();
                changes.push_back(t);
            }
            if (sprite->actionCount() == 0) {
                *endTick = t;
                return changes;
            }
        }
        *endTick = -1;
        return changes;
    }
    Ptr<Sprite> sprite;
};

TEST_F(AnimateTest, FrameKAppearsAtFloorOfKTimesDelayTimes60) {
    struct Case {
        float delay;
        int loops;
        std::vector<int> changes; // ticks at which the picture changes (the first frame shows on tick 1)
        int end;                  // tick on which the action ends
    };
    const Case cases[] = {
        {0.1f, 1, {1, 6, 12}, 18},
        {0.1f, 2, {1, 6, 12, 18, 24, 30}, 36},
        // 0.08 s is 4.8 frames: 0, 4, 9, 14, 19, 24 (0.08f alone is 4.7999999; the 5th still lands on 24).
        {0.08f, 2, {1, 4, 9, 14, 19, 24}, 29},
        // 4.2 frames: 0, 4, 8, then the second pass on 12, 16, 21.
        {0.07f, 2, {1, 4, 8, 12, 16, 21}, 26},
        // One frame each: frame 1 is due at elapsed frame 1, so it replaces frame 0 within the first tick.
        {1.0f / 60, 1, {1, 2}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " loops " << c.loops);
        sprite->setFrame("hero.png");
        auto anim = actions::playFlipbook(runFrames(c.delay, c.loops));
        sprite->perform(anim);
        int end = 0;
        EXPECT_EQ(changeTicks(200, &end), c.changes);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(sprite->getPictureName(), "run_3.png") << "without restore the last frame stays";
    }
}

TEST_F(AnimateTest, FramesShownFollowTheAnimationsOrder) {
    auto anim = actions::playFlipbook(runFrames(0.1f, 1));
    sprite->perform(anim);
    const std::pair<int, const char*> table[] = {{1, "run_1.png"},  {5, "run_1.png"},  {6, "run_2.png"},
                                                 {11, "run_2.png"}, {12, "run_3.png"}, {17, "run_3.png"}};
    int now = 0;
    for (auto [at, picture] : table) {
        tick(at - now);
        now = at;
        EXPECT_EQ(sprite->getPictureName(), picture) << "tick " << at;
        EXPECT_EQ(sprite->size(), Size(6, 6));
    }
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenItEndsOrIsStopped) {
    sprite->perform(actions::playFlipbook(runFrames(0.1f, 1, true)));
    tick(17);
    EXPECT_EQ(sprite->getPictureName(), "run_3.png");
    tick();
    EXPECT_EQ(sprite->getPictureName(), "hero.png");
    EXPECT_EQ(sprite->size(), Size(7, 9));

    Action* running = sprite->perform(actions::playFlipbook(runFrames(0.1f, 1, true)));
    tick(7);
    EXPECT_EQ(sprite->getPictureName(), "run_2.png");
    sprite->haltAction(running);
    EXPECT_EQ(sprite->getPictureName(), "hero.png");

    running = sprite->perform(actions::playFlipbook(runFrames(0.1f, 1, false)));
    tick(7);
    sprite->haltAction(running);
    EXPECT_EQ(sprite->getPictureName(), "run_2.png") << "without restore a stop leaves the frame shown";
}

TEST_F(AnimateTest, AnEmptySpriteIsEmptyAgainAfterARestoringAnimation) {
    auto warn = Sprite::create();
    scene->addChild(warn);
    warn->perform(actions::playFlipbook(runFrames(0.1f, 1, true)));
    tick();
    EXPECT_EQ(warn->getPictureName(), "run_1.png");
    tick(17);
    EXPECT_EQ(warn->getPictureName(), "");
    EXPECT_EQ(warn->frame(), nullptr);
}

TEST_F(AnimateTest, ForeverLoopsUntilStopped) {
    auto anim = actions::playFlipbook(runFrames(0.1f, -1, true));
    sprite->perform(anim);
    tick(6 * 3 * 50 + 6); // fifty passes and one frame into the next
    EXPECT_EQ(sprite->actionCount(), 1u);
    EXPECT_EQ(sprite->getPictureName(), "run_2.png");
    EXPECT_EQ(anim->shownIndex(), 1);
    sprite->haltActions();
    EXPECT_EQ(sprite->getPictureName(), "hero.png");
}

TEST_F(AnimateTest, AnimationsAndClonesReplay) {
    auto animation = runFrames(0.1f, 1);
    auto other = Sprite::create("tiny_3x2.png");
    scene->addChild(other);
    auto first = actions::playFlipbook(animation);
    sprite->perform(first);
    tick(6);
    // The same animation, started later on another sprite, runs on its own clock.
    other->perform(actions::playFlipbook(animation));
    tick(6);
    EXPECT_EQ(sprite->getPictureName(), "run_3.png");
    EXPECT_EQ(other->getPictureName(), "run_2.png");
    tick(6);
    EXPECT_EQ(sprite->actionCount(), 0u);

    // A clone of the finished action starts from its first frame; later changes to the animation
    // do not reach an action already made.
    animation->setSecondsPerFrame(1.0f);
    Ptr<Action> again = first->clone();
    sprite->perform(again);
    tick();
    EXPECT_EQ(sprite->getPictureName(), "run_1.png");
    tick(5);
    EXPECT_EQ(sprite->getPictureName(), "run_2.png");
    tick(12);
    EXPECT_EQ(sprite->actionCount(), 0u);
}

TEST_F(AnimateTest, FramesFromFilesCoverWholePicturesAndSkipMissingOnes) {
    auto anim = Flipbook::fromFiles("blink_%d.png", 1, 3, 0.05f);
    ASSERT_EQ(anim->getFrames().size(), 2u) << "blink_3.png does not exist";
    EXPECT_EQ(anim->getFrames()[1]->rect, Rect(0, 0, 6, 6));
    EXPECT_EQ(anim->getFrames()[1]->texture, "blink_2.png");
    EXPECT_EQ(warningsMentioning("blink_3.png"), 1);

    sprite->perform(actions::playFlipbook(anim));
    tick();
    EXPECT_EQ(sprite->getPictureName(), "blink_1.png");
    EXPECT_EQ(sprite->size(), Size(4, 4));
    tick(3);
    EXPECT_EQ(sprite->getPictureName(), "blink_2.png");
    EXPECT_EQ(sprite->size(), Size(6, 6));
}

TEST_F(AnimateTest, SheetPatternsFallBackToPictureFilesFrameByFrame) {
    // blink_2.png is also a sheet frame (a part of units.png); blink_1.png is only a file, blink_3.png
    // is neither.
    SheetFrame* packed = FrameSheets::shared().find("run_1.png");
    ASSERT_NE(packed, nullptr);
    FrameSheets::shared().addFrame(packed, "blink_2.png");

    auto mixed = Flipbook::fromFrameNames("blink_%d.png", 1, 3, 0.05f);
    ASSERT_EQ(mixed->getFrames().size(), 2u);
    EXPECT_EQ(mixed->getFrames()[0]->texture, "blink_1.png");
    EXPECT_EQ(mixed->getFrames()[0]->rect, Rect(0, 0, 4, 4));
    EXPECT_EQ(mixed->getFrames()[1].get(), packed) << "a loaded sheet frame wins over the file";
    EXPECT_EQ(warningsMentioning("blink_3.png"), 1);

    // Files only: the sheet frame of the same name is not used.
    auto files = Flipbook::fromFiles("blink_%d.png", 1, 2, 0.05f);
    ASSERT_EQ(files->getFrames().size(), 2u);
    EXPECT_EQ(files->getFrames()[1]->texture, "blink_2.png");
    EXPECT_EQ(files->getFrames()[1]->rect, Rect(0, 0, 6, 6));

    // The fallback frame plays like any other.
    sprite->perform(actions::playFlipbook(mixed));
    tick();
    EXPECT_EQ(sprite->getPictureName(), "blink_1.png");
    EXPECT_EQ(sprite->size(), Size(4, 4));
}

TEST_F(AnimateTest, PatternsAndRanges) {
    struct Case {
        const char* pattern;
        int first, last;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"run_%d.png", 2, 2, {"run_2.png"}},
        {"run_%d.png", 3, 1, {"run_3.png", "run_2.png", "run_1.png"}},
        {"run_%d.png", 0, 4, {"run_1.png", "run_2.png", "run_3.png"}}, // 0 and 4 are not in the sheet
        {"run_%1d.png", 1, 1, {"run_1.png"}},
        {"run_%s.png", 1, 3, {}},
        {"run_%d_%d.png", 1, 3, {}},
        {"run_%ld.png", 1, 3, {}},
        {"run_%999d.png", 1, 1, {}},
        {"run.png", 1, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto anim = Flipbook::fromFrameNames(c.pattern, c.first, c.last, 0.1f);
        std::vector<std::string> names;
        for (auto& f : anim->getFrames())
            names.push_back(f->name);
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(warningsMentioning("run_%s.png"), 1);
}

TEST_F(AnimateTest, DegenerateAnimationsAndTargetsDoNoHarm) {
    // No frames: ends on its first step and leaves the picture alone.
    sprite->perform(actions::playFlipbook(Flipbook::fromFrameNames("nothing_%d.png", 1, 2, 0.1f)));
    sprite->perform(actions::playFlipbook(nullptr));
    tick();
    EXPECT_EQ(sprite->actionCount(), 0u);
    EXPECT_EQ(sprite->getPictureName(), "hero.png");

    // Not a sprite: runs its time out, changing nothing.
    auto plain = Node::create();
    scene->addChild(plain);
    plain->perform(actions::playFlipbook(runFrames(0.1f, 1, true)));
    tick(18);
    EXPECT_EQ(plain->actionCount(), 0u);
    EXPECT_EQ(warningsMentioning("not a sprite"), 1);

    // A sprite released mid-animation, without clean-up, while the animation wants to restore.
    auto doomed = Sprite::create("tiny_3x2.png");
    scene->addChild(doomed);
    doomed->perform(actions::playFlipbook(runFrames(0.1f, -1, true)));
    tick(3);
    doomed->removeFromParent(false);
    doomed.reset();
    tick(3);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    auto& cache = Flipbooks::shared();
    auto anim = runFrames(0.1f, 1);
    cache.add(anim, "run");
    cache.add(nullptr, "none");
    EXPECT_EQ(cache.find("run"), anim.get());
    EXPECT_EQ(cache.find("none"), nullptr);
    sprite->perform(actions::playFlipbook(cache.find("run")));
    tick(6);
    EXPECT_EQ(sprite->getPictureName(), "run_2.png");
    cache.remove("run");
    EXPECT_EQ(cache.find("run"), nullptr);
}
