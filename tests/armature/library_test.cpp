// The animation library: loading entries (again), contour lookup, and descriptions that are wrong.
#include "armature_fixture.h"

#include "hostile_input.h"
#include "kestrel/log.h"

#include <cfloat>
#include <filesystem>
#include <unistd.h>

namespace armature_test {
namespace {

// Adds nothing to the shared fixture but the suite name, and serves as the base of LibraryLog
// below.
class Library : public ArmatureTest {};

TEST_F(Library, AddingTheSameFileAgainIsHarmlessAndSheetsAdd) {
    auto& lib = ArmatureLibrary::shared();
    // SetUp added the description twice, once with each sheet: frames of both sheets are there.
    EXPECT_TRUE(FrameSheets::shared().find("rig_body.png"));
    EXPECT_TRUE(FrameSheets::shared().find("rig_head_hit.png"));
    EXPECT_TRUE(lib.isLoaded("TestRig.ExportJson"));
    auto data = lib.findArmature("TestRig");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->movements.size(), 5u);
    EXPECT_EQ(lib.getContours("rig_body").size(), 2u);

    // This is the third time the description is added, now with a sheet that is already in. The
    // call still succeeds, and armatures made from the data afterwards have the same movements and
    // bones.
    EXPECT_TRUE(lib.addEntry("TestRig0.png", "TestRig0.plist", "TestRig.ExportJson"));
    EXPECT_EQ(lib.findArmature("TestRig"), data); // not read again
    // Filing the same displays a second time would make this 4, so the count shows that contours
    // are not appended again.
    EXPECT_EQ(lib.getContours("rig_body").size(), 2u);
    auto a = spawn();
    EXPECT_EQ(a->movements()->getMovementCount(), 5);
    EXPECT_EQ(a->getBones().size(), 4u);
}

TEST_F(Library, ContoursAreFoundByTextureNameInSkeletonSpace) {
    auto& lib = ArmatureLibrary::shared();
    auto body = lib.getContours("rig_body");
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0], (Contour{{-30, -20}, {30, 20}}));
    // Contours of one texture come back in file order, each keeping its own number of points.
    EXPECT_EQ(body[1], (Contour{{-10, 20}, {10, 28}, {0, 35}}));
    // A display may file its contours under a texture name of its own.
    EXPECT_EQ(lib.getContours("4/rig_gun"), (std::vector<Contour>{{{0, 0}, {20, 6}}}));
    EXPECT_TRUE(lib.hasContours("4/rig_gun"));
    // The name given in the display replaces the one derived from its frame, so the contour is not
    // filed under both. An unknown or empty name yields an empty list rather than a failure.
    EXPECT_TRUE(lib.getContours("rig_gun").empty());
    EXPECT_TRUE(lib.getContours("rig_head").empty());
    EXPECT_TRUE(lib.getContours("").empty());
}

TEST_F(Library, TexturesAndArmaturesOfLaterFilesDoNotReplaceEarlierOnes) {
    auto& lib = ArmatureLibrary::shared();
    // This file clashes with the loaded one twice: it defines TestRig again with a 1 x 1 box, and
    // its bone files a contour for rig_body. The load as a whole still succeeds, and what is new
    // in it is taken.
    ASSERT_TRUE(lib.addDescriptionText("Other.ExportJson", R"({
        "format": "kestrel-armature",
        "armatures": [
            {"name": "TestRig", "box": [0, 0, 1, 1]},
            {"name": "Other", "box": [0, 0, 10, 20],
             "bones": [{"name": "b", "displays": [
                 {"frame": "rig_body.png", "contours": [[[1, 1], [2, 2]]]},
                 {"frame": "other_0.png", "contours": [[[5, 6], [7, 9]]]}]}]}
        ]})"));
    // The count would be 3 if the new contour were appended and 1 if it replaced the old ones.
    EXPECT_EQ(lib.getContours("rig_body").size(), 2u);
    // Contours are filed by the frame name without its extension. The display before this one was
    // ignored as a duplicate, which must not make the reader skip the rest of the bone.
    EXPECT_EQ(lib.getContours("other_0"), (std::vector<Contour>{{{5, 6}, {7, 9}}}));
    EXPECT_EQ(Armature::create("TestRig")->size(), Size(80, 60));
    EXPECT_EQ(Armature::create("Other")->size(), Size(10, 20));
}

TEST_F(Library, ArmaturesNameTheFileTheyCameFromAndWhereItWasFound) {
    auto& lib = ArmatureLibrary::shared();
    auto data = lib.findArmature("TestRig");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->file, "TestRig.ExportJson");
    // The path is the search root that held the file joined with the name it was asked for by,
    // while file keeps only that name.
    EXPECT_EQ(data->path, TRAVUN_FIXTURES_DIR "/armature/TestRig.ExportJson");

    // A copy in an earlier root is the one read, and the data says so.
    namespace fs = std::filesystem;
    // mkdtemp writes the real directory name over the X's in place, so the string must be writable
    // and the path may only be built from it afterwards.
    std::string tmpl = (fs::temp_directory_path() / "travun-rig-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path first(tmpl);
    fs::copy_file(TRAVUN_FIXTURES_DIR "/armature/TestRig.ExportJson", first / "TestRig.ExportJson");
    // Without this the file would count as loaded already, and the copy in the new root would not
    // be read.
    lib.removeAll();
    // Roots are searched in the order given. Both hold a file of this name, so only the order
    // decides which is read.
    files::setSearchRoots({first.string(), TRAVUN_FIXTURES_DIR "/armature"});
    ASSERT_TRUE(lib.addDescription("TestRig.ExportJson"));
    EXPECT_EQ(lib.findArmature("TestRig")->path, (first / "TestRig.ExportJson").string());
    fs::remove_all(first);

    // Text given in memory was found nowhere.
    ASSERT_TRUE(lib.addDescriptionText("Memory.ExportJson", R"({"format": "kestrel-armature",
        "armatures": [{"name": "InMemory", "box": [0, 0, 1, 1]}]})"));
    auto memory = lib.findArmature("InMemory");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->file, "Memory.ExportJson");
    EXPECT_EQ(memory->path, "");
}

TEST_F(Library, CreatedArmaturesOutliveTheLibrary) {
    auto a = spawn();
    // The armature has to keep its own hold on the data: the library forgets it here, so creating
    // another one fails, yet the existing one still plays its six frames to the end.
    ArmatureLibrary::shared().removeAll();
    EXPECT_EQ(Armature::create("TestRig"), nullptr);
    a->movements()->play("attack");
    ticks(6);
    EXPECT_TRUE(a->movements()->isComplete());
}

// One line per file and fault, collected from the armature reader.
class LibraryLog : public Library {
protected:
    void SetUp() override {
        Library::SetUp();
        // The sink is installed after the base SetUp, so lines logged while the fixture loads are
        // not counted. It captures this, and therefore must be taken out again before the test
        // object goes.
        previous = log::setSink([this](log::Level, const std::string& tag, const std::string& text) {
            // Other parts of the engine log through the same sink, so their tags are left out of
            // the counts.
            if (tag == "armature") lines.push_back(text);
        });
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so what the base TearDown logs goes to the earlier sink.
        log::setSink(previous);
        Library::TearDown();
    }
    log::Sink previous;
    std::vector<std::string> lines;
};

TEST_F(LibraryLog, ADescriptionNestedAMillionDeepLoadsNothingWithOneLine) {
    auto& lib = ArmatureLibrary::shared();
    // The nesting starts at the root in the first text and inside a bone list in the second. The
    // second text never closes its outer objects, but the depth limit must be what is reported.
    const std::pair<const char*, std::string> cases[] = {
        {"Deep.ExportJson", hostile::deeplyNested()},
        {"DeepBone.ExportJson", R"({"format": "kestrel-armature", "armatures": [{"name": "Deep", "bones": )" +
                                    hostile::deeplyNested()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        lines.clear();
        EXPECT_FALSE(lib.addDescriptionText(name, text));
        // The repeated attempt must fail as well, but without logging: the check below wants one
        // line for both calls.
        EXPECT_FALSE(lib.addDescriptionText(name, text));
        EXPECT_FALSE(lib.isLoaded(name));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nested deeper than 64 levels"), std::string::npos) << lines[0];
    }
    // The second text had already named this armature when the nesting began, so nothing of a
    // half-read file may be kept.
    EXPECT_FALSE(lib.findArmature("Deep"));
    // A file on disk goes the same way, as a missing one does.
    hostile::TempFile file("Deep.ExportJson", hostile::deeplyNested());
    // The sheet itself is good, so the false result comes from the description alone.
    EXPECT_FALSE(lib.addEntry("TestRig0.png", "TestRig0.plist", file.path()));
}

// FLT_MAX is about 3.4e38. 1e39 is just beyond it, and 1e300 fits a double but not a float, so
// converting either without a clamp would not give a usable finite value.
TEST_F(LibraryLog, NumbersBeyondAFloatAreClampedToItAndLoggedOnce) {
    ASSERT_TRUE(
        ArmatureLibrary::shared().addDescriptionText("Huge.ExportJson", R"({"format": "kestrel-armature",
        "armatures": [{"name": "Huge", "box": [0, -1e39, 1e39, 10],
                       "bones": [{"name": "a", "x": 1e300, "y": -1e39, "scaleX": 2},
                                 {"name": "b", "x": 1e300}]}]})"));
    auto data = ArmatureLibrary::shared().findArmature("Huge");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->box, Rect(0, -FLT_MAX, FLT_MAX, 10));
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[0].setup.x, FLT_MAX);
    EXPECT_EQ(data->bones[0].setup.y, -FLT_MAX);
    // A value in range next to the clamped ones is kept as written.
    EXPECT_EQ(data->bones[0].setup.scaleX, 2);
    EXPECT_EQ(data->bones[1].setup.x, FLT_MAX);
    // One line per member: the box's two and bone b's x add none.
    ASSERT_EQ(lines.size(), 3u);
    // The quotes are part of the search: a bare x would also match the line about the box.
    for (const char* member : {"\"box\"", "\"x\"", "\"y\""}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find(member) != std::string::npos &&
                                           l.find("out of range") != std::string::npos &&
                                           l.find("Huge.ExportJson") != std::string::npos;
                                }),
                  1)
            << member;
    }
}

TEST_F(Library, BadDescriptionsNeverCrash) {
    auto& lib = ArmatureLibrary::shared();
    // The faulty texts below would fill the test output with log lines, so they are swallowed
    // until the earlier sink is put back by hand.
    auto previous = log::setSink([](log::Level, const std::string&, const std::string&) {});
    EXPECT_FALSE(lib.addEntry("Missing0.png", "Missing0.plist", "Missing.ExportJson"));
    EXPECT_FALSE(lib.isLoaded("Missing.ExportJson"));

    struct Case {
        const char* what;
        const char* json;
        // False where the document as a whole is unusable, true where only members inside it are
        // wrong and the rest can be kept.
        bool loads;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": ", false},
        {"not an object", "[1, 2]", false},
        {"another format", R"({"format": "kestrel-sheet", "armatures": []})", false},
        {"no armatures", R"({"format": "kestrel-armature"})", false},
        {"armatures of the wrong type", R"({"format": "kestrel-armature", "armatures": 3})", false},
        {"members of the wrong types", R"({"format": "kestrel-armature", "armatures": [
            {"name": "Bad", "box": "wide", "bones": [
                {"name": 5}, {"name": "a", "z": "top", "x": [], "displays": [7, {"frame": 3}], "display": 9},
                {"name": "a"}, {"name": "b", "parent": "nobody", "displays": "none"},
                {"name": "c", "parent": "d"}, {"name": "d", "parent": "c"}],
             "movements": [
                {"name": "m", "duration": -4, "loop": "yes", "speed": -1, "tracks": [
                    {"bone": "ghost", "keys": [{"frame": 1}]},
                    {"bone": "a", "keys": [3, {"frame": "x", "display": 12, "event": 4, "tween": 1}]},
                    {"bone": "a", "keys": [{"frame": 2}]},
                    {"bone": "b", "keys": "none"}]},
                {"name": "m"}, {"duration": 3}, 12]},
            {"name": "Bad"}, 42, {"box": [0, 0, 1, 1]}]})",
         true},
        {"contours of the wrong shape", R"({"format": "kestrel-armature", "armatures": [
            {"name": "Shapes", "box": [0, 0, 1, 1], "bones": [{"name": "a", "displays": [
                {"frame": "s0.png", "contours": [[[1]], [["x", 2]], 5, [[1, 2], [3, 4]]]},
                {"frame": "", "contours": [[[1, 2]]]}]}]}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The description of the case doubles as the file name, so the library sees each text as a
        // different file.
        EXPECT_EQ(lib.addDescriptionText(c.what, c.json), c.loads);
    }
    log::setSink(previous);

    // What could be read is usable.
    auto bad = spawn("Bad");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->size(), Size());
    // Six bones are listed. The one whose name is a number and the second "a" are dropped, while c
    // and d stay although each names the other as its parent.
    EXPECT_EQ(bad->getBones().size(), 4u); // a, b, c, d
    EXPECT_EQ(bad->getBone("b")->getParentBone(), nullptr);
    // The file asks for display 9, which the bone does not have, and the result is no display.
    EXPECT_EQ(bad->getBone("a")->getDisplayIndex(), -1);
    auto* anim = bad->movements();
    // Of four entries only the first "m" counts: the others are a duplicate, one without a name
    // and a bare number.
    EXPECT_EQ(anim->getMovementCount(), 1);
    anim->play("m");
    // With a duration of -4 and a speed of -1 the movement must still come to an end instead of
    // running backwards or forever.
    ticks(5);
    EXPECT_TRUE(anim->isComplete());
    // Malformed contours keep their places in the list, so the one good contour is still found at
    // index 3.
    EXPECT_EQ(lib.getContours("s0").size(), 4u);
    EXPECT_EQ(lib.getContours("s0")[3], (Contour{{1, 2}, {3, 4}}));
}

} // namespace
} // namespace armature_test
