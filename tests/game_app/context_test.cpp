/*
 * Checks star ratings, the shake action, the JSON data reader, the debug log and the battle
 * pointer held by Global. The tests act on shared objects such as Stage::shared() and
 * MyData::sharedMyData(), so a test loads or sets what it relies on before it asserts. Shakes
 * advance through explicit stage.tick() calls, which lets a test name the exact frame on which one
 * ends. Log output is caught by swapping the log sink, and the old sink goes back before the
 * captured variables die.
 */
#include "app_fixture.h"
#include "hostile_input.h"

#include "app/MyData.h"
#include "app/Shake.h"
#include "battle/MainScene.h"
#include "kestrel/log.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace {

using kestrel::Node;
using kestrel::Scene;
using kestrel::Stage;

class Context : public AppFixture {};

// Chapter and stage decide which field of the battle result is rated. The lambdas in the test
// below fill in just that field and leave the others at their defaults.
struct StarCase {
    int pass, stage;
    bool tutorial;
    BattleResult battle;
    int stars;
};

TEST_F(Context, StarRatingRules) {
    auto frames = [](int f) {
        BattleResult b;
        b.battleFrames = f;
        return b;
    };
    auto task = [](const char* t) {
        BattleResult b;
        b.taskCountText = t;
        return b;
    };
    auto shots = [](int n) {
        BattleResult b;
        b.shotsFired = n;
        return b;
    };
    auto health = [](int now, int max) {
        BattleResult b;
        b.nowBlood = now;
        b.maxBlood = max;
        return b;
    };
    auto escaped = [](int n) {
        BattleResult b;
        b.carsEscaped = n;
        return b;
    };
    // Rows sit on both sides of a limit: 8999 frames still earn three stars and 9000 earn two,
    // while 10799 earn two and 10800 one. Health has to be above 80 percent, so 801 of 1000 earns
    // three and exactly 800 earns two.
    const StarCase cases[] = {
        {1, 1, true, task("5"), 3}, // the tutorial always earns three
        {1, 3, false, frames(8999), 3},      {1, 3, false, frames(9000), 2},
        {2, 5, false, frames(10799), 2},     {3, 6, false, frames(10800), 1},
        {4, 3, false, frames(0), 3},         {1, 1, false, task("0"), 3},
        {2, 2, false, task("3"), 2},         {3, 4, false, task(""), 2},
        {4, 1, false, shots(599), 3},        {4, 1, false, shots(600), 2},
        {4, 2, false, health(801, 1000), 3}, {4, 2, false, health(800, 1000), 2},
        {4, 2, false, health(50, 0), 2}, // no maximum: never a division by zero
        {4, 4, false, escaped(0), 3},        {4, 4, false, escaped(1), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Global::starLevelFor(c.pass, c.stage, c.tutorial, c.battle), c.stars)
            << "chapter " << c.pass << " stage " << c.stage;
}

// Chapter 4 stage 4 is rated by escaped vehicles, as in the table above, so a count of 0 gives
// three stars.
TEST_F(Context, GetStarLevelReadsTheSavedStageAndStoresIt) {
    settings().setInt("passIndex", 4);
    settings().setInt("littlePassIndex", 4);
    // No battle: every counter reads 0, so no vehicle escaped.
    EXPECT_EQ(Global::instance()->getStarLevel(), 3);
    EXPECT_EQ(Global::instance()->starLevel, 3);
}

TEST_F(Context, ShakeEndsExactlyAtTheOrigin) {
    auto& stage = Stage::shared();
    auto root = Scene::create();
    stage.start(root);
    auto target = Node::create();
    target->setPosition(13, -7);
    root->addChild(target);
    // A fixed seed makes the random offsets, and so the check that the node moved, repeatable.
    srand48(42);
    target->perform(Shake::create(0.2f, 10, true));
    bool moved = false;
    // Eleven frames at 60 per second are about 0.183 s, so the 0.2 s shake is still running after
    // the loop. The flag gathers over the frames, so one frame that happens to land on the start
    // position does not fail the test.
    for (int i = 0; i < 11; ++i) {
        stage.tick();
        moved |= target->getPosition() != kestrel::Vec2(13, -7);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(target->actionCount(), 1u);
    stage.tick(); // the 12th frame ends 0.2 s
    // The shake began at (13, -7); passing true as the last argument makes it finish at (0, 0)
    // instead of going back there.
    EXPECT_EQ(target->getPosition(), kestrel::Vec2(0, 0));
    EXPECT_EQ(target->actionCount(), 0u);
}

TEST_F(Context, ShakeWithoutToOriginReturnsToItsStart) {
    auto& stage = Stage::shared();
    auto root = Scene::create();
    stage.start(root);
    auto target = Node::create();
    target->setPosition(5, 6);
    root->addChild(target);
    target->perform(Shake::createWithStrength(0.1f, 4, 0, false));
    // A 0.1 s shake lasts 6 frames: three are checked while it runs, and the three ticks after
    // them bring it to its end.
    for (int i = 0; i < 3; ++i) {
        stage.tick();
        EXPECT_FLOAT_EQ(target->getPositionY(), 6); // no vertical strength
        EXPECT_LE(std::abs(target->getPositionX() - 5), 4);
    }
    for (int i = 0; i < 3; ++i)
        stage.tick();
    EXPECT_EQ(target->getPosition(), kestrel::Vec2(5, 6));
}

TEST_F(Context, MyDataReadsZeroForAnythingMissing) {
    MyData* d = MyData::sharedMyData();
    std::string bad = dir_ + "/bad.json";
    // The doubled comma and the missing closing bracket make this invalid JSON.
    std::ofstream(bad) << "[{\"HL\": 5,, }";
    std::string good = dir_ + "/good.json";
    // Element 0 holds an integer, a fraction and a text; element 1 is a bare number, so it has no
    // members to look up.
    std::ofstream(good) << "[{\"HL\": 5, \"jingzhun\": 1.5, \"name\": \"x\"}, 7]";

    ASSERT_TRUE(d->parse(good));
    EXPECT_EQ(d->getInt(0, "HL"), 5);
    EXPECT_FLOAT_EQ(d->getFloat(0, "jingzhun"), 1.5f);
    EXPECT_EQ(d->getString(0, "name"), "x");
    EXPECT_EQ(d->getInt(0, "missing"), 0);
    EXPECT_EQ(d->getInt(1, "HL"), 0); // not an object
    EXPECT_EQ(d->getInt(9, "HL"), 0); // past the end
    EXPECT_EQ(d->getInt(-1, "HL"), 0);

    // A failed parse must also drop what was loaded before, or the 5 from the good file would
    // still be read here.
    EXPECT_FALSE(d->parse(bad)); // replaces the good document
    EXPECT_EQ(d->getInt(0, "HL"), 0);
    EXPECT_FALSE(d->parse(dir_ + "/absent.json"));
    EXPECT_EQ(d->size(), 0);
}

// Collects the data reader's lines.
class DataLog : public Context {
protected:
    void SetUp() override {
        Context::SetUp();
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // is destroyed. Lines with other tags are ignored, which lets the tests compare exact line
        // counts.
        previous_ = kestrel::log::setSink(
            [this](kestrel::log::Level, const std::string& tag, const std::string& text) {
                if (tag == "MyData") lines.push_back(text);
            });
    }
    void TearDown() override {
        kestrel::log::setSink(previous_);
        Context::TearDown();
    }
    std::vector<std::string> lines;

private:
    kestrel::log::Sink previous_;
};

// Covers nesting at the top of the file and nesting inside a member of an otherwise normal
// element. Both must fail like an absent file and leave no partial data behind.
TEST_F(DataLog, ADataFileNestedAMillionDeepReadsAsMissingWithOneLine) {
    MyData* d = MyData::sharedMyData();
    std::string good = dir_ + "/good.json";
    std::ofstream(good) << "[{\"HL\": 5}]";
    const std::pair<const char*, std::string> cases[] = {
        {"deep.json", hostile::deeplyNested()},
        {"deep_member.json", "[{\"HL\": 5, \"list\": " + hostile::deeplyNested()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        // Loading a good file first proves that the failing parse clears the document, since
        // size() would otherwise still be 1.
        ASSERT_TRUE(d->parse(good));
        lines.clear();
        EXPECT_FALSE(d->parse(path));
        // The second attempt on the same path must fail again without adding a second log line.
        EXPECT_FALSE(d->parse(path));
        EXPECT_EQ(d->size(), 0) << "as for a missing file";
        EXPECT_EQ(d->getInt(0, "HL"), 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nested deeper than 64 levels"), std::string::npos) << lines[0];
    }
}

// 1e10 is beyond int but fits a float, while 1e39 and -1e300 are beyond both. The value 2147483647
// is exactly INT_MAX and -7.9 is merely cut to -7, so neither of them is reported.
TEST_F(DataLog, NumbersBeyondTheTypeReadAsItsNearestValueWithOneLine) {
    MyData* d = MyData::sharedMyData();
    std::string path = dir_ + "/huge.json";
    std::ofstream(path)
        << R"([{"HL": 1e10, "low": -1e10, "edge": 2147483647, "cut": -7.9, "far": 1e39, "near": -1e300},
                               {"HL": 1e10}])";
    ASSERT_TRUE(d->parse(path));
    struct Case {
        int index;
        const char* member;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {0, "HL", INT_MAX, 1e10f}, {0, "low", INT_MIN, -1e10f},  {0, "edge", INT_MAX, 2147483647.0f},
        {0, "cut", -7, -7.9f},     {0, "far", INT_MAX, FLT_MAX}, {0, "near", INT_MIN, -FLT_MAX},
        {1, "HL", INT_MAX, 1e10f},
    };
    // The second pass repeats the same reads, which must return the same values and log nothing
    // new.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.member);
            EXPECT_EQ(d->getInt(c.index, c.member), c.asInt);
            EXPECT_EQ(d->getFloat(c.index, c.member), c.asFloat);
        }
    }
    // Once for each read that had to clamp: four as int, two as float.
    auto clamped = [&](const std::string& what) {
        // A line counts when it names the file, the given member text and the range problem
        // together.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("huge.json") != std::string::npos && l.find(what) != std::string::npos &&
                   l.find("out of range") != std::string::npos;
        });
    };
    EXPECT_EQ(clamped("element 0 member \"HL\""), 1);
    EXPECT_EQ(clamped("element 1 member \"HL\""), 1);
    EXPECT_EQ(clamped("member \"low\""), 1);
    EXPECT_EQ(clamped("member \"far\""), 2) << "as int and as float";
    EXPECT_EQ(clamped("member \"near\""), 2);
    // Five int reads clamp (HL in both elements, low, far and near) and two float reads do (far
    // and near), which makes 7. A line from edge or cut would raise this total.
    EXPECT_EQ(lines.size(), 7u);
}

TEST_F(Context, AndroidLogAppendsFiftyAsterisks) {
    std::string tag, text;
    auto old = kestrel::log::setSink([&](kestrel::log::Level l, const std::string& t, const std::string& x) {
        if (l == kestrel::log::Level::Debug) {
            tag = t;
            text = x;
        }
    });
    Global::MyAndroidLog("hello");
    // The sink refers to local variables, so it is replaced before they go out of scope.
    kestrel::log::setSink(old);
    EXPECT_EQ(tag, "MYDEBUG*********");
    EXPECT_EQ(text, "hello" + std::string(50, '*'));
}

// The inner block holds the battle's owning pointer. Global sees the battle while that pointer
// lives and must not keep it alive or dangle afterwards.
TEST_F(Context, BattlePointerReadsNullOnceTheBattleIsGone) {
    Global* g = Global::instance();
    {
        auto battle = MainScene::create();
        ASSERT_TRUE(battle);
        EXPECT_EQ(g->mainScene.get(), battle.get());
    }
    EXPECT_EQ(g->mainScene.get(), nullptr);
    EXPECT_EQ(g->winLayer.get(), nullptr);
}

} // namespace
