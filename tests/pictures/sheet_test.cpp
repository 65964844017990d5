/*
 * Loads sheet files from the fixture directory into the shared FrameSheets and checks the frames
 * that come out, the warnings logged, and what stays after unloading. Frames are looked up by name
 * across the loaded sheets, so a later sheet can take over a name from an earlier one. The base
 * fixture empties the registry and collects the "pictures" warnings, which is what lets the tests
 * compare exact frame and warning counts. Warnings add up through a test and are not cleared
 * between loads.
 */
#include "pictures_fixture.h"

#include "hostile_input.h"

#include <cfloat>

using namespace kestrel;

class SheetTest : public PicturesTest {
protected:
    // Refers to the same shared registry that the base fixture empties before and after each test,
    // and that Sprite looks in.
    FrameSheets& frames = FrameSheets::shared();
};

TEST_F(SheetTest, LoadsFramesWithTheirGeometry) {
    ASSERT_TRUE(frames.load("sheets/units.plist"));
    EXPECT_TRUE(frames.isLoaded("sheets/units.plist"));
    EXPECT_EQ(frames.frameCount(), 5u);

    SheetFrame* hero = frames.find("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "hero.png");
    EXPECT_EQ(hero->texture, "sheets/units.png"); // named inside the sheet, beside it
    EXPECT_EQ(hero->rect, Rect(0, 0, 7, 9));
    EXPECT_EQ(hero->originalSize, Size(7, 9));

    SheetFrame* run = frames.find("run_1.png");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->originalSize, Size(6, 6)) << "without a source size the frame is untrimmed";
    EXPECT_FALSE(run->rotated);

    SheetFrame* turned = frames.find("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->rect, Rect(32, 0, 4, 10));
    // The stored region is 4 wide and 10 high because the frame is turned in the sheet;
    // trimmedSize swaps the sides back to give the size as shown.
    EXPECT_EQ(turned->trimmedSize(), Size(10, 4));
    EXPECT_EQ(turned->offset, Vec2(1, -2));
    EXPECT_EQ(turned->originalSize, Size(14, 8));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SheetTest, AddingTwiceIsHarmlessAndLaterSheetsReplaceSameNamedFrames) {
    ASSERT_TRUE(frames.load("sheets/units.plist"));
    SheetFrame* first = frames.find("run_2.png");
    ASSERT_TRUE(frames.load("sheets/units.plist"));
    // The same pointer shows that the second load kept the existing frame object instead of
    // building a new one, so pointers obtained earlier stay current.
    EXPECT_EQ(frames.find("run_2.png"), first);
    EXPECT_EQ(frames.frameCount(), 5u);

    ASSERT_TRUE(frames.load("sheets/override.plist"));
    SheetFrame* later = frames.find("run_2.png");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->rect, Rect(0, 16, 12, 12));
    EXPECT_EQ(later->texture, "sheets/override.png") << "no texture member: the sheet's own name";

    // Dropping the first sheet keeps the frame that replaced one of its own.
    frames.unload("sheets/units.plist");
    // Unloading goes by which sheet supplied the current frame, not by the names the sheet lists:
    // run_1.png goes, while run_2.png now belongs to override.plist and stays.
    EXPECT_EQ(frames.find("run_1.png"), nullptr);
    EXPECT_EQ(frames.find("run_2.png"), later);
    frames.unload("sheets/override.plist");
    EXPECT_EQ(frames.frameCount(), 0u);
    // Once removed, the sheet loads again.
    EXPECT_TRUE(frames.load("sheets/units.plist"));
    EXPECT_NE(frames.find("run_1.png"), nullptr);
}

TEST_F(SheetTest, AGivenTextureWinsOverTheSheetsOwn) {
    ASSERT_TRUE(frames.load("sheets/override.plist", "sheets/units.png"));
    EXPECT_EQ(frames.find("run_2.png")->texture, "sheets/units.png");
    // Loading a sheet that is already loaded keeps its frames, so without this the next load would
    // leave the old texture name in place and the check after it would prove nothing.
    frames.removeAll();

    // Needs no null check of its own: with a null texture the sheet would fall back to
    // sheets/override.png and the comparison below would fail.
    Texture* tex = PictureCache::shared().load("sheets/units.png");
    ASSERT_TRUE(frames.load("sheets/override.plist", tex));
    EXPECT_EQ(frames.find("run_2.png")->texture, "sheets/units.png");
    frames.removeAll();

    // A failed async load hands over null: the default picture is used.
    ASSERT_TRUE(frames.load("sheets/override.plist", static_cast<Texture*>(nullptr)));
    EXPECT_EQ(frames.find("run_2.png")->texture, "sheets/override.png");
}

TEST_F(SheetTest, FramesLoadWithoutTheirPictureAndBadMembersReadAsZero) {
    ASSERT_TRUE(frames.load("sheets/lost_picture.plist"));
    SheetFrame* ghost = frames.find("ghost.png");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->texture, "sheets/gone.png");
    // The size comes from the sheet's own data, since the picture it names cannot be loaded.
    EXPECT_EQ(ghost->originalSize, Size(30, 40));

    SheetFrame* odd = frames.find("odd.png");
    ASSERT_NE(odd, nullptr);
    // One bad member does not discard the frame: x and width become 0 while the valid height of 8
    // is kept.
    EXPECT_EQ(odd->rect, Rect(0, 0, 0, 8)) << "a string x and a negative width read as 0";
    EXPECT_FALSE(odd->rotated) << "a string is not a bool";

    EXPECT_EQ(frames.find("broken.png"), nullptr) << "a frame that is not an object is skipped";
    EXPECT_EQ(warningsMentioning("gone.png"), 1);
    EXPECT_EQ(warningsMentioning("broken.png"), 1);
    EXPECT_EQ(warningsMentioning("lost_picture.plist: member \"x\""), 1);
    EXPECT_EQ(warningsMentioning("lost_picture.plist: member \"rotated\""), 1);
}

TEST_F(SheetTest, WronglyTypedOrOutOfRangeMembersAreLoggedOncePerSheetAndMember) {
    ASSERT_TRUE(frames.load("sheets/wrong_types.plist"));
    SheetFrame* a = frames.find("a.png");
    SheetFrame* b = frames.find("b.png");
    // Stops the test here if either frame is absent, because both pointers are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect, Rect(0, 0, 0, 8));
    EXPECT_FALSE(a->rotated);
    EXPECT_EQ(b->rect, Rect(0, 0, 0, FLT_MAX)) << "clamped to the largest float";
    EXPECT_EQ(b->offset, Vec2());
    // A well-formed frame in the same sheet is read in full despite the faults in its neighbours.
    EXPECT_EQ(frames.find("c.png")->rect, Rect(2, 3, 4, 5));

    // Two frames share each fault; each member is named once.
    for (const char* member : {"\"w\" is not a number", "\"rotated\" is not true or false",
                               "\"offsetX\" is not a number", "\"h\" is out of range"})
        EXPECT_EQ(warningsMentioning(std::string("wrong_types.plist: member ") + member), 1) << member;
    // The total matches the four members named above, so a repeated fault adds no line and no
    // other warning slips in.
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(SheetTest, ASheetNestedAMillionDeepLoadsNothingWithOneLine) {
    hostile::TempFile deep("deep.plist", hostile::deeplyNested());
    // The text opens the sheet, its frames and one frame name before the deep part begins, so the
    // depth limit is met inside a frame's value and not at the top of the file.
    hostile::TempFile deepFrame("deep_frame.plist", R"({"format": "kestrel-sheet", "frames": {"a.png": )" +
                                                        hostile::deeplyNested());
    for (const auto* f : {&deep, &deepFrame}) {
        SCOPED_TRACE(f->path());
        EXPECT_FALSE(frames.load(f->path()));
        EXPECT_FALSE(frames.load(f->path()));
        EXPECT_FALSE(frames.isLoaded(f->path()));
        EXPECT_EQ(warningsMentioning(f->path()), 1);
        // Warnings from the first file are still in the list when the second is checked, so the
        // expected count grows from 1 to 2, while the count per path stays at 1.
        EXPECT_EQ(warningsMentioning("nested deeper than 64 levels"), f == &deep ? 1 : 2);
    }
    // The frame name was read before the limit was hit, yet no partly built frame is left behind.
    EXPECT_EQ(frames.find("a.png"), nullptr);
}

TEST_F(SheetTest, MissingOrMalformedSheetsFailAndAreLoggedOnce) {
    for (const char* sheet : {"sheets/nowhere.plist", "sheets/broken.plist", "sheets/foreign.plist"}) {
        SCOPED_TRACE(sheet);
        EXPECT_FALSE(frames.load(sheet));
        // The second attempt must fail as well: a failed sheet is not remembered as loaded, and
        // the repeat adds no second warning.
        EXPECT_FALSE(frames.load(sheet));
        EXPECT_FALSE(frames.isLoaded(sheet));
        EXPECT_EQ(warningsMentioning(sheet), 1);
    }
    EXPECT_EQ(frames.frameCount(), 0u);
    EXPECT_EQ(frames.find("a.png"), nullptr);
}

TEST_F(SheetTest, HandAddedFramesAreKeptByName) {
    auto f = make<SheetFrame>();
    f->texture = "hero.png";
    f->rect = Rect(0, 0, 10, 20);
    f->originalSize = Size(10, 20);
    frames.addFrame(f, "custom");
    frames.addFrame(nullptr, "nothing");
    // The registry hands back the very object that was added, not a copy, so changes made through
    // either pointer are seen by both.
    EXPECT_EQ(frames.find("custom"), f.get());
    EXPECT_EQ(frames.find("nothing"), nullptr);
    frames.unload("custom"); // not a sheet: nothing happens
    EXPECT_EQ(frames.find("custom"), f.get());
}
