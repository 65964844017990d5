// Movement playback: completion, loops, frame events, handlers that take over, pause and time scale.
#include "armature_fixture.h"

namespace armature_test {
namespace {

using Names = std::vector<std::string>;

// The numbers in these tests rest on the fixture's movements: "attack" has 6 frames and "dead" 3,
// both played once, "run" loops over 10, and "slow" has 4 at half speed. At normal scales one tick
// advances one frame.
class Playback : public ArmatureTest {};

TEST_F(Playback, NonLoopingMovementCompletesOnceOnItsLastFrame) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->play("attack");
    EXPECT_TRUE(a->movements()->isPlaying());
    ticks(5);
    EXPECT_EQ(rec.count("Complete attack"), 0);
    ticks(1);
    ASSERT_EQ(rec.count("Complete attack"), 1);
    EXPECT_EQ(rec.find("Complete attack")->tick, 6u);
    EXPECT_EQ(a->movements()->getCurrentFrame(), 6);
    // Running on well past the end shows that completion is reported once and that the player
    // stays on the finished movement.
    ticks(30);
    EXPECT_EQ(rec.count("Complete attack"), 1);
    EXPECT_FALSE(a->movements()->isPlaying());
    EXPECT_TRUE(a->movements()->isComplete());
    EXPECT_EQ(a->movements()->getCurrentMovementName(), "attack");
}

TEST_F(Playback, FrameEventsArriveOnTheirFramesInKeyThenBoneOrder) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->play("attack");
    ticks(8);
    // Each event is written with the frame of its key. The two on frame 2 belong to different
    // bones, head before gun, and an event on the last frame comes before Complete.
    EXPECT_EQ(rec.names(),
              (Names{"Start attack", "1_1@2", "R_1@2", "1_D_1@4", "1_D_2@6", "Complete attack"}));
    std::vector<std::uint64_t> at;
    for (auto& e : rec.entries)
        at.push_back(e.tick);
    // Start is reported by the first step, not by play() itself, hence tick 1.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 2, 2, 4, 6, 6}));
}

TEST_F(Playback, LargeStepsFireEveryKeyCrossedInOrder) {
    const Names all{"Start attack", "1_1@2", "R_1@2", "1_D_1@4", "1_D_2@6", "Complete attack"};
    struct Case {
        const char* what;
        float speedScale, timeScale;
        std::vector<std::uint64_t> ticks;
    };
    // The two scales multiply. At 3 frames a tick the steps end on 3 and 6, so the keys on 2 fire
    // in tick 1 and those on 4 and 6 in tick 2. At 2 x 2 = 4 the first step already reaches the
    // key on 4, and the second stops at 6 instead of 8.
    for (const Case& c : {Case{"whole movement in one step", 10, 1, {1, 1, 1, 1, 1, 1}},
                          Case{"time scale 3", 1, 3, {1, 1, 1, 2, 2, 2}},
                          Case{"speed 2 x time scale 2", 2, 2, {1, 1, 1, 1, 2, 2}}}) {
        SCOPED_TRACE(c.what);
        // Run again for each case, so that the expected ticks count from 1 every time.
        SetUp();
        auto a = spawn();
        Recorder rec;
        rec.attach(a);
        Stage::shared().setTimeScale(c.timeScale);
        a->movements()->setSpeedScale(c.speedScale);
        a->movements()->play("attack");
        // More ticks than any case needs, so an event fired twice would show up.
        ticks(4);
        EXPECT_EQ(rec.names(), all);
        std::vector<std::uint64_t> at;
        for (auto& e : rec.entries)
            at.push_back(e.tick);
        EXPECT_EQ(at, c.ticks);
    }
}

TEST_F(Playback, LoopWrapFiresLastKeysThenLoopCompleteThenFirstKeys) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->setSpeedScale(4);
    a->movements()->play("run");
    ticks(3); // frames 4, 8, then 12 = a wrap to 2
    EXPECT_EQ(rec.names(), (Names{"Start run", "start@0", "end@10", "LoopComplete run", "start@0"}));
    EXPECT_EQ(rec.entries.back().tick, 3u);
    // A handler is told the frame the step ends on, 2 here, and not the frame of the key, which is
    // 0.
    EXPECT_EQ(rec.entries.back().currentFrame, 2);
    EXPECT_EQ(a->movements()->getCurrentFrame(), 2);
    // One step over several loops reports each of them.
    rec.entries.clear();
    a->movements()->setSpeedScale(25); // 2 -> 27: wraps at 10 and 20
    ticks(1);
    EXPECT_EQ(rec.names(),
              (Names{"end@10", "LoopComplete run", "start@0", "end@10", "LoopComplete run", "start@0"}));
    // 27 less two loops of 10 leaves 7.
    EXPECT_EQ(a->movements()->getCurrentFrame(), 7);
    EXPECT_EQ(rec.count("Complete run"), 0);
}

TEST_F(Playback, LoopArgumentOverridesTheFile) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    // The second argument decides over the file's loop flag: 1 forces looping, 0 forces a single
    // run, and leaving it out uses the file. Looping over 6 frames, 13 ticks wrap at 6 and 12.
    a->movements()->play("attack", 1);
    ticks(13);
    EXPECT_EQ(rec.count("LoopComplete attack"), 2);
    EXPECT_EQ(rec.count("Complete attack"), 0);
    EXPECT_TRUE(a->movements()->isPlaying());

    rec.entries.clear();
    // The ten frames of "run" now end in Complete on the tenth tick, with no LoopComplete for the
    // same end.
    a->movements()->play("run", 0);
    ticks(9);
    EXPECT_EQ(rec.count("Complete run"), 0);
    ticks(1);
    EXPECT_EQ(rec.count("Complete run"), 1);
    EXPECT_EQ(rec.count("LoopComplete run"), 0);
}

TEST_F(Playback, InterruptedOrStoppedMovementNeverCompletes) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->play("attack");
    ticks(3);
    // Taking over at frame 3 comes before the key on frame 4, so neither that key nor the
    // completion of "attack" may arrive later.
    a->movements()->play("run");
    ticks(20);
    EXPECT_EQ(rec.count("Complete attack"), 0);
    EXPECT_EQ(rec.count("1_D_1@4"), 0);

    a->movements()->play("attack");
    ticks(3);
    a->movements()->stop();
    ticks(20);
    EXPECT_EQ(rec.count("Complete attack"), 0);
    EXPECT_FALSE(a->movements()->isPlaying());
    // A stopped movement is neither playing nor complete, so callers can tell it from one that ran
    // to its end.
    EXPECT_FALSE(a->movements()->isComplete());

    // Stopped by the handler of a key on the very last frame.
    a->movements()->setFrameHandler([](Bone* b, const std::string& e, int, int) {
        // This holds even for the key on frame 6: the player counts as playing until the events of
        // the last frame are delivered, which is what lets the handler still cancel completion.
        EXPECT_TRUE(b->getArmature()->movements()->isPlaying());
        if (e == "1_D_2") b->getArmature()->movements()->stop();
    });
    a->movements()->play("attack");
    ticks(10);
    EXPECT_EQ(rec.count("Complete attack"), 0);
    EXPECT_FALSE(a->movements()->isComplete());
}

TEST_F(Playback, ReplayingRestartsFromTheFirstFrame) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->play("attack");
    ticks(3);
    // Playing the movement that already runs is not ignored. It goes back to frame 0 at once, and
    // completion moves to tick 3 + 6 = 9.
    a->movements()->play("attack");
    EXPECT_EQ(a->movements()->getCurrentFrame(), 0);
    ticks(6);
    EXPECT_EQ(rec.count("Start attack"), 2);
    ASSERT_EQ(rec.count("Complete attack"), 1);
    EXPECT_EQ(rec.find("Complete attack")->tick, 9u);
    EXPECT_EQ(rec.count("1_1@2"), 2);
}

TEST_F(Playback, CompletionHandlerCanPlayTheNextMovementAndReplaceItself) {
    auto a = spawn();
    Recorder first, second;
    auto* anim = a->movements();
    // The label makes the closure too big to live inside the std::function: replacing the handler
    // frees it on the heap while it runs, which the sanitizer sees if the player does not hold a copy.
    std::string label = "first handler, with a label long enough to need the heap";
    anim->setMovementHandler([&, label](Armature* arm, MovementEventType t, const std::string& m) {
        first.movement(t, m);
        if (t == MovementEventType::Complete && m == "attack") {
            arm->movements()->play("dead");
            arm->movements()->setMovementHandler(
                [&](Armature*, MovementEventType t2, const std::string& m2) { second.movement(t2, m2); });
            // Reads the captured copy of the label after the handler has been replaced, so the
            // closure must still be alive here.
            first.entries.push_back({label, 0});
        }
    });
    anim->play("attack");
    ticks(6);
    EXPECT_EQ(anim->getCurrentMovementName(), "dead");
    // What was left of the step that ended "attack" is not carried over. "dead" starts on the next
    // tick, 7, and its three frames end on 9, both seen by the new handler.
    EXPECT_EQ(anim->getCurrentFrame(), 0);
    ticks(5);
    EXPECT_EQ(first.names(), (Names{"Start attack", "Complete attack", label}));
    EXPECT_EQ(second.names(), (Names{"Start dead", "Complete dead"}));
    EXPECT_EQ(second.find("Start dead")->tick, 7u);
    EXPECT_EQ(second.find("Complete dead")->tick, 9u);
}

TEST_F(Playback, FrameEventHandlerThatPlaysAnotherMovementDropsTheRestOfTheStep) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->setFrameHandler([&](Bone* bone, const std::string& e, int origin, int current) {
        rec.frame(e, origin, current);
        EXPECT_EQ(bone->getName(), e == "R_1" ? "gun" : "head");
        if (e == "1_1") bone->getArmature()->movements()->play("dead");
    });
    // At this speed one step crosses all of "attack", so every later event is still pending when
    // the first handler call switches movements. Even R_1, on the same frame, must be dropped.
    a->movements()->setSpeedScale(10);
    a->movements()->play("attack");
    ticks(1);
    EXPECT_EQ(rec.names(), (Names{"Start attack", "1_1@2"}));
    // The speed scale outlasts the change of movement, so the three frames of "dead" also pass in
    // a single step.
    ticks(1);
    EXPECT_EQ(rec.count("Complete dead"), 1);
    EXPECT_EQ(rec.count("Complete attack"), 0);
}

TEST_F(Playback, HandlerMayRemoveAndReleaseTheArmature) {
    auto a = spawn();
    Weak<Armature> watch(a);
    int completes = 0;
    a->movements()->setMovementHandler([&](Armature* arm, MovementEventType t, const std::string&) {
        if (t != MovementEventType::Complete) return;
        ++completes;
        arm->removeFromParent();
        a.reset(); // the last reference outside the engine
        // Uses the armature after its last outside reference is gone and clears the handler that
        // is running. The player must therefore hold both until the call returns.
        arm->movements()->setMovementHandler(nullptr);
    });
    a->movements()->setFrameHandler([](Bone*, const std::string&, int, int) {});
    a->movements()->setSpeedScale(10);
    a->movements()->play("attack");
    ticks(1);
    EXPECT_EQ(completes, 1);
    // Whatever kept the armature alive during the step has to be let go by its end, or it would
    // leak.
    EXPECT_FALSE(watch);
    EXPECT_EQ(scene->childCount(), 0u);
    ticks(3);
}

TEST_F(Playback, PlayerPauseAndNodePauseBothHoldPlayback) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    auto* anim = a->movements();
    anim->play("attack");
    ticks(2);

    // The two pauses are separate states. Pausing the player leaves the movement playing and the
    // node running, and pausing the node does not mark the player as paused.
    anim->pause();
    ticks(10);
    EXPECT_EQ(anim->getCurrentFrame(), 2);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(a->isRunning());
    anim->resume();
    ticks(1);
    EXPECT_EQ(anim->getCurrentFrame(), 3);

    a->pause();
    ticks(10);
    EXPECT_EQ(anim->getCurrentFrame(), 3);
    EXPECT_FALSE(anim->isPaused());
    a->resume();
    ticks(3);
    EXPECT_EQ(rec.count("Complete attack"), 1);
    // Ticks go on counting during both pauses, while the movement needs only its 2 + 1 + 3 = 6
    // frames.
    EXPECT_EQ(rec.find("Complete attack")->tick, 2u + 10 + 1 + 10 + 3);
}

TEST_F(Playback, StageTimeScaleAndMovementSpeedScalePlayback) {
    auto a = spawn();
    auto* anim = a->movements();
    anim->play("run");
    Stage::shared().setTimeScale(0);
    ticks(5);
    EXPECT_EQ(anim->getCurrentFrame(), 0);
    Stage::shared().setTimeScale(2);
    ticks(2);
    EXPECT_EQ(anim->getCurrentFrame(), 4);
    // Back to normal, so that the next part measures the movement's own speed alone.
    Stage::shared().setTimeScale(1);

    // "slow" plays its 4 frames at half speed: 8 Stage frames.
    Recorder rec;
    rec.attach(a);
    anim->play("slow");
    ticks(7);
    EXPECT_EQ(rec.count("Complete slow"), 0);
    ticks(1);
    EXPECT_EQ(rec.count("Complete slow"), 1);
}

TEST_F(Playback, ArmatureOutsideTheRunningTreeDoesNotAdvance) {
    // Created but never added to the scene, so no tick reaches it.
    Ptr<Armature> a = Armature::create("TestRig");
    ASSERT_TRUE(a);
    a->movements()->play("attack");
    ticks(10);
    EXPECT_EQ(a->movements()->getCurrentFrame(), 0);
    // Stepping by hand works without a Stage, also when a handler lets go of the last reference.
    int events = 0;
    a->movements()->setFrameHandler([&](Bone*, const std::string&, int, int) {
        ++events;
        // Already the first of the four events drops the reference, and the other three must still
        // arrive.
        a.reset();
    });
    // Has to be taken before the step, since a is empty afterwards.
    Weak<Armature> watch(a);
    a->movements()->advance(6);
    EXPECT_EQ(events, 4); // the step ends before the armature goes
    EXPECT_FALSE(watch);
}

TEST_F(Playback, KeysInterpolateLinearly) {
    auto a = spawn();
    a->movements()->play("run");
    ticks(5);
    Bone* body = a->getBone("body");
    Bone* head = a->getBone("head");
    EXPECT_FLOAT_EQ(body->getPositionInArmature().x, 5);
    // A child bone follows its parent.
    EXPECT_FLOAT_EQ(head->getPositionInArmature().x, 5);
    EXPECT_FLOAT_EQ(head->getPositionInArmature().y, 20);

    a->movements()->play("slow");
    ticks(4); // file frame 2 of 4: halfway to 90 degrees
    Vec2 deadly = a->getBone("deadly")->getPositionInArmature();
    // deadly sits at (5, 6) on the head, turned 45 degrees clockwise about the head at (0, 20).
    const float r = 0.70710678f;
    // Turning (5, 6) by 45 degrees clockwise gives (11r, r), so about (7.78, 20.71) with the
    // head's height added. The x of 5 that "run" had given the body is gone, so poses do not carry
    // over between movements.
    EXPECT_NEAR(deadly.x, 5 * r + 6 * r, 1e-4);
    EXPECT_NEAR(deadly.y, 20 - 5 * r + 6 * r, 1e-4);
}

TEST_F(Playback, SingleFrameLoopHoldsItsPose) {
    auto a = spawn();
    Recorder rec;
    rec.attach(a);
    a->movements()->play("hold");
    // play() applies the first pose at once, before any tick.
    EXPECT_FLOAT_EQ(a->getBone("body")->getPositionInArmature().y, 4);
    ticks(5);
    // A loop without length has nothing to wrap, so its key fires once and no LoopComplete follows
    // on later ticks.
    EXPECT_EQ(rec.names(), (Names{"Start hold", "pose@0"}));
    EXPECT_TRUE(a->movements()->isPlaying());
}

TEST_F(Playback, MovementsByIndexAndUnknownNames) {
    auto a = spawn();
    auto* anim = a->movements();
    EXPECT_EQ(anim->getMovementCount(), 5);
    EXPECT_EQ(anim->getMovementNames(), (Names{"run", "attack", "dead", "hold", "slow"}));
    EXPECT_EQ(anim->getCurrentMovementName(), "");
    anim->playByIndex(1);
    EXPECT_EQ(anim->getCurrentMovementName(), "attack");
    EXPECT_EQ(anim->getCurrentMovementIndex(), 1);
    EXPECT_FALSE(anim->isLooping());
    anim->playByIndex(0);
    EXPECT_TRUE(anim->isLooping());
    ticks(2);
    // Unknown names and indexes outside 0 to 4 are ignored: "run" stays current, on the frame it
    // had reached.
    anim->play("nope");
    anim->playByIndex(5);
    anim->playByIndex(-1);
    EXPECT_EQ(anim->getCurrentMovementName(), "run");
    EXPECT_EQ(anim->getCurrentFrame(), 2);
}

} // namespace
} // namespace armature_test
