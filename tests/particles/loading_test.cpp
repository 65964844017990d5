// Reading particle files: every member, defaults, lookup folders, bad files and bad members.
#include "particles_fixture.h"

#include "hostile_input.h"

#include <cfloat>

namespace particles_test {
namespace {

using LoadingTest = ParticlesTest;

// The file named here resolves against the particle fixtures folder, the only search root SetUp
// leaves. The loaded values are read back through getConfig, while the removal flag and position
// type are checked through the system itself, which shows that they were passed on from the file
// as well as parsed.
TEST_F(LoadingTest, ReadsEveryMemberOfAFullFile) {
    auto ps = ParticleSystem::create("steady.plist");
    ASSERT_TRUE(ps);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.texture, "dot.png");
    EXPECT_EQ(c.totalParticles, 25);
    EXPECT_FLOAT_EQ(c.emissionRate, 30);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speed, 12);
    EXPECT_EQ(c.gravity, Vec2(0, -10));
    EXPECT_FLOAT_EQ(c.startSize, 8);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_EQ(c.startColor, (ColorF{1, 0.5f, 0, 1}));
    EXPECT_EQ(c.endColor, (ColorF{1, 0.5f, 0, 0}));
    EXPECT_EQ(c.positionVar, Vec2(3, 4));
    EXPECT_TRUE(c.blendAdditive);
    EXPECT_TRUE(ps->removesWhenDone());
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Relative);
    EXPECT_TRUE(ps->isActive());
    // The fixture's sink keeps only lines tagged "particles", so this proves that neither the
    // members nor the picture drew a complaint from the loader.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LoadingTest, LeftOutMembersTakeTheirDefaults) {
    auto ps = ParticleSystem::create("minimal.plist");
    ASSERT_TRUE(ps);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_FLOAT_EQ(c.duration, ParticleSystem::kForever);
    // No rate: the pool refills as it empties, total / life particles a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 10);
    EXPECT_FLOAT_EQ(c.endSize, 5);
    EXPECT_EQ(c.startColor, ColorF{});
    // With no start colour in play, both ends come out as the plain ColorF default.
    EXPECT_EQ(c.endColor, c.startColor);
    EXPECT_EQ(c.positionType, ParticlePositionType::Free);
    EXPECT_FALSE(c.blendAdditive);
    EXPECT_FALSE(c.autoRemoveOnFinish);
    EXPECT_TRUE(c.texture.empty());
    EXPECT_TRUE(warnings.empty());
}

// A wrong type costs only the member that has it: create still returns a system, and the emission
// rate of 10 survives beside the zeroed members.
TEST_F(LoadingTest, WronglyTypedMembersReadAsZeroAndAreReportedOnce) {
    auto ps = ParticleSystem::create("wrong_types.plist");
    ASSERT_TRUE(ps);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.totalParticles, 0);
    EXPECT_FLOAT_EQ(c.emissionRate, 10);
    EXPECT_FLOAT_EQ(c.life, 0);
    EXPECT_FLOAT_EQ(c.angle, 0);
    EXPECT_EQ(c.gravity, Vec2());
    // The colour is reported below yet keeps its 1 and 0.5, so a fault inside it does not throw
    // away the whole colour.
    EXPECT_EQ(c.startColor, (ColorF{1, 0, 0.5f, 1}));
    EXPECT_FALSE(c.blendAdditive);
    EXPECT_EQ(c.positionType, ParticlePositionType::Free);
    EXPECT_TRUE(c.texture.empty());
    // The quotes are part of the search text, so "life" cannot be matched by a warning about a
    // longer name such as "lifeVar".
    for (const char* key :
         {"totalParticles", "life", "angle", "gravity", "startColor", "blendAdditive", "texture"})
        EXPECT_EQ(warningsMentioning(std::string("\"") + key + "\""), 1) << key;
    EXPECT_EQ(warningsMentioning("sideways"), 1);

    // A second load says nothing new, and the system runs without particles.
    std::size_t before = warnings.size();
    // Which complaints were already made is remembered between loads, hence the comparison with
    // the earlier count and not with zero. Thirty frames then run the update with a pool of 0 and
    // a life of 0.
    scene->addChild(ParticleSystem::create("wrong_types.plist"));
    tick(30);
    EXPECT_EQ(warnings.size(), before);
}

TEST_F(LoadingTest, NumbersBeyondAFloatAreClampedToItAndReportedOnce) {
    auto ps = ParticleSystem::create("out_of_range.plist");
    ASSERT_TRUE(ps);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.totalParticles, 10000) << "at most 10000 alive at once";
    // The sign is kept when clamping. The comparison has to be exact: infinity is the next step
    // after FLT_MAX, and EXPECT_FLOAT_EQ, which allows four steps, would accept it.
    EXPECT_EQ(c.speed, -FLT_MAX);
    // Each component is clamped on its own, so the y of 2 is left as it was.
    EXPECT_EQ(c.gravity, Vec2(FLT_MAX, 2));
    for (const char* key : {"totalParticles", "speed", "gravity"})
        EXPECT_EQ(warningsMentioning(std::string("\"") + key + "\" is out of range"), 1) << key;
    // Three in total means that clamping one member raises no further complaint about another.
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(LoadingTest, AFileNestedAMillionDeepGivesNullWithOneLine) {
    hostile::TempFile deep("deep.plist", hostile::deeplyNested());
    // Here the nesting starts inside a member, after a correct format name, so the depth limit
    // must hold there as well as at the top of a file.
    hostile::TempFile deepMember("deep_member.plist", "{\"format\": \"kestrel-particles\", \"gravity\": " +
                                                          hostile::deeplyNested());
    // The list holds addresses because a braced list of the objects themselves would copy each
    // TempFile.
    for (const auto* f : {&deep, &deepMember}) {
        SCOPED_TRACE(f->path());
        // Clearing the collected lines makes the count of 1 belong to this file alone. It does not
        // clear the loader's own memory of what it reported, which is what keeps the second create
        // silent.
        warnings.clear();
        EXPECT_FALSE(ParticleSystem::create(f->path()));
        EXPECT_FALSE(ParticleSystem::create(f->path()));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("nested deeper than 64 levels"), std::string::npos) << warnings[0];
    }
}

TEST_F(LoadingTest, BadFilesGiveNullAndAreReportedOnce) {
    struct Case {
        const char* file;
        const char* complaint;
    };
    // A file whose top level is not an object gets the same complaint as one that cannot be
    // parsed; a wrong format name has its own.
    for (const Case& c :
         {Case{"absent.plist", "missing particle file"}, Case{"truncated.plist", "not valid JSON"},
          Case{"not_an_object.plist", "not valid JSON"},
          Case{"other_format.plist", "not a kestrel particle file"}, Case{"", "missing"}}) {
        SCOPED_TRACE(c.file);
        warnings.clear();
        EXPECT_FALSE(ParticleSystem::create(c.file));
        EXPECT_FALSE(ParticleSystem::create(c.file));
        // ASSERT, not EXPECT, because the next line indexes warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.complaint), std::string::npos) << warnings[0];
    }
}

TEST_F(LoadingTest, AFileNotFoundAsNamedIsLookedForUnderTheParticleFolder) {
    auto ps = ParticleSystem::create("tucked.plist");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->getTotalParticles(), 4);
    // Its picture is nowhere: still drawn, as placeholders under the picture's name.
    EXPECT_EQ(warningsMentioning("nowhere.png"), 1);
    scene->addChild(ps);
    tick(2);
    ASSERT_EQ(renderer.quads().size(), 2u);
    EXPECT_EQ(renderer.quads()[0].texture, "nowhere.png");
    // A placeholder is recognised in the recorded quads by an empty source together with the name
    // that was asked for.
    EXPECT_EQ(renderer.quads()[0].source, Rect());
}

TEST_F(LoadingTest, PicturesComeFromBesideTheFileFromSheetFramesOrFromFiles) {
    auto ps = ParticleSystem::create("steady.plist");
    ASSERT_TRUE(ps);
    scene->addChild(ps);
    // At 30 a second each frame adds half a particle, so the first one appears in the second
    // frame; a single tick would leave nothing to draw.
    tick(2);
    ASSERT_FALSE(renderer.quads().empty());
    EXPECT_EQ(renderer.quads()[0].texture, "dot.png");
    EXPECT_EQ(renderer.quads()[0].source, Rect(0, 0, 4, 6));

    auto frame = make<SheetFrame>();
    frame->texture = "atlas.png";
    frame->rect = Rect(10, 20, 6, 4);
    frame->rotated = true;
    FrameSheets::shared().addFrame(frame, "spark");
    // The name is that of the sheet frame, but the quads carry the frame's texture, atlas.png. The
    // third frame emits nothing at this rate, so the quad checked is a particle born under
    // dot.png: a new picture also reaches those already alive.
    EXPECT_TRUE(ps->setTexture("spark"));
    tick();
    ASSERT_FALSE(renderer.quads().empty());
    EXPECT_EQ(renderer.quads()[0].texture, "atlas.png");
    // The rectangle is handed on unswapped, 6 by 4, and the rotation travels separately in
    // sourceRotated.
    EXPECT_EQ(renderer.quads()[0].source, Rect(10, 20, 6, 4));
    EXPECT_TRUE(renderer.quads()[0].sourceRotated);

    // False only tells that the picture was not found; the name is taken over all the same.
    EXPECT_FALSE(ps->setTexture("gone.png"));
    EXPECT_EQ(ps->getTexture(), "gone.png");
    EXPECT_TRUE(ps->setTexture(""));
    tick();
    ASSERT_FALSE(renderer.quads().empty());
    EXPECT_EQ(renderer.quads()[0].texture, "");
}

// The effects the game names, looked up from the game's asset root exactly as the game names them.
TEST_F(LoadingTest, TheGamesParticleFilesLoadWithTheirPictures) {
    // Replaces the fixture folder for this test; TearDown puts back the roots that stood before
    // SetUp.
    files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
    for (const char* name : {"jiaxue.plist", "yanwu_1.plist", "yanwu_2.plist", "huoxing_1.plist",
                             "gunFire.plist", "award/shaluzhi.plist"}) {
        SCOPED_TRACE(name);
        auto ps = ParticleSystem::create(name);
        ASSERT_TRUE(ps);
        EXPECT_GT(ps->getTotalParticles(), 0);
        EXPECT_GT(ps->getEmissionRate(), 0);
        EXPECT_GT(ps->getConfig().life, 0);
        scene->addChild(ps);
        // Twenty frames are a third of a second, so an effect needs a rate of about 3 a second or
        // more to have a particle out by now.
        tick(20);
        EXPECT_GT(ps->getParticleCount(), 0u);
        ps->removeFromParent();
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto streak = Trail::create(1, 17, 34, {255, 127, 0}, "quad_dot.png");
    EXPECT_TRUE(warnings.empty());
}

} // namespace
} // namespace particles_test
