// Layout files: widget trees found by name, their properties, the containers, the cache, bad files.
#include "ui_fixture.h"

#include "hostile_input.h"

#include <cfloat>

namespace ui_test {
namespace {

using LayoutTest = UiTest;
// The same string serves as the path to load and as the key the cache is asked about.
constexpr const char* kScreen = "screens/reward.ExportJson";

// The table holds what all the listed widgets share, checked in one loop; the lines after it check
// properties that belong to single types.
TEST_F(LayoutTest, WidgetsAreFoundByNameAtAnyDepthWithTheirProperties) {
    Ptr<Widget> root = LayoutReader::shared().load(kScreen);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "Root");
    struct Row {
        const char* name;
        const char* type;
        Vec2 position;
        Size size;
        bool visible;
    };
    // The type column is the class name that className() gives, not the spelling used in the file,
    // where a page view is "pageView". Positions are relative to the parent: isGeted at (32, 32)
    // is the middle of the 64 by 64 perDay_1, and Page_1 starts one 300-wide page into Pages.
    const Row rows[] = {
        {"Dialog", "Panel", {100, 40}, {600, 400}, true},
        {"Button_get", "Button", {300, 60}, {100, 40}, true}, // sized by its picture
        {"Button_back", "Button", {500, 60}, {80, 30}, false},
        {"perDay_1", "Image", {80, 300}, {64, 64}, true},
        {"isGeted", "Image", {32, 32}, {16, 16}, false}, // a sheet frame's size
        {"Money", "DigitLabel", {200, 350}, {42, 20}, true},
        {"Health", "ProgressBar", {300, 200}, {200, 20}, true},
        {"Caption", "TextLabel", {300, 380}, {60, 20}, true},
        {"Fire", "HoldButton", {520, 200}, {140, 131}, true},
        {"List", "ScrollView", {10, 10}, {80, 100}, true},
        {"Row_0", "Button", {40, 250}, {60, 40}, true},
        {"Pages", "PageView", {100, 0}, {300, 40}, true},
        {"Page_1", "Panel", {300, 0}, {300, 40}, true},
        {"Map_1", "Image", {0, 0}, {0, 0}, true},
        {"Mask", "Widget", {400, 240}, {800, 480}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Widget* w = root->findWidget(r.name);
        // A missing name ends the whole test here, because the next lines dereference w.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->className(), r.type);
        EXPECT_EQ(w->getPosition(), r.position);
        EXPECT_EQ(w->size(), r.size);
        EXPECT_EQ(w->isVisible(), r.visible);
    }
    EXPECT_EQ(root->findWidget("Nowhere"), nullptr);
    EXPECT_EQ(root->findWidget("Root"), nullptr) << "the search covers the subtree only";
    // A search skips the node it starts from, so the root needs a parent before it can be found
    // itself. The free function starts from a plain node such as this layer and gives null for a
    // null start.
    Ptr<Layer> screen = Layer::create();
    screen->addChild(root);
    EXPECT_EQ(ui::findWidget(screen, "Root"), root.get()) << "and from any node";
    EXPECT_EQ(ui::findWidget(nullptr, "Root"), nullptr);

    // The nested lookup the daily-reward style screens make: a child found below a found widget.
    auto* day = root->findWidgetAs<Image>("perDay_1");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->findWidget("isGeted")->getParent(), day);
    // Scale is kept apart from size: the table above still reads 64 by 64 for this image.
    EXPECT_EQ(day->getScaleX(), 1.5f);
    EXPECT_EQ(day->getScaleY(), 0.5f);

    auto* get = root->findWidgetAs<Button>("Button_get");
    EXPECT_EQ(get->getTag(), 7);
    EXPECT_TRUE(get->isTouchEnabled());
    EXPECT_EQ(get->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(root->findWidgetAs<DigitLabel>("Money")->getString(), "250");
    EXPECT_EQ(root->findWidget("Money")->pivot(), Vec2(0, 0.5f));
    auto* health = root->findWidgetAs<ProgressBar>("Health");
    EXPECT_EQ(health->getPercent(), 40);
    EXPECT_EQ(health->getDirection(), BarDirection::FromRight);
    auto* caption = root->findWidgetAs<TextLabel>("Caption");
    EXPECT_EQ(caption->getFontName(), "Sans");
    EXPECT_EQ(caption->getColor(), (Color3{255, 200, 0}));
    EXPECT_EQ(root->findWidget("Fire")->zOrder(), -1);
    EXPECT_EQ(root->findWidget("Dialog")->zOrder(), 2);
    EXPECT_TRUE(root->findWidget("Dialog")->clipsChildren());
    EXPECT_TRUE(root->findWidget("Mask")->isTouchEnabled());
    // Transparent is not the same as hidden: the mask is visible in the table, covers 800 by 480
    // and takes touches while its opacity is 0.
    EXPECT_EQ(root->findWidget("Mask")->getOpacity(), 0);
    EXPECT_FALSE(root->findWidget("perDay_1")->isTouchEnabled());
}

// Children listed under a scroll view or page view in the file do not all become its direct
// children; these checks fix where they end up.
TEST_F(LayoutTest, ScrollAndPageViewsTakeTheirChildrenAsContentAndPages) {
    Ptr<Widget> root = LayoutReader::shared().load(kScreen);
    ASSERT_TRUE(root);
    auto* list = root->findWidgetAs<ScrollView>("List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->innerSize(), Size(80, 300));
    // The row belongs to the inner container, which is what moves when the list scrolls, and is
    // still found by name from the root.
    EXPECT_EQ(root->findWidget("Row_0")->getParent(), list->inner());
    // With a view 100 high and content 300 high, scroll y runs from 100 - 300 = -200 at the top to
    // 0 at the bottom.
    EXPECT_EQ(list->getScrollY(), 0) << "scrolledTo bottom";

    auto* pages = root->findWidgetAs<PageView>("Pages");
    ASSERT_NE(pages, nullptr);
    // Asserted rather than expected, since the lines below index both pages.
    ASSERT_EQ(pages->getPageCount(), 2);
    EXPECT_EQ(pages->getPage(0)->getName(), "Page_0");
    EXPECT_EQ(pages->getPage(1)->getName(), "Page_1");
    EXPECT_EQ(pages->currentPage(), 0);
}

// Two loads must share no widgets, while the cache holds one entry for the file. The count of 1
// relies on the fixture having emptied the cache beforehand.
TEST_F(LayoutTest, EachLoadBuildsAFreshTreeFromOneCachedParse) {
    LayoutReader& reader = LayoutReader::shared();
    Ptr<Widget> a = reader.load(kScreen);
    Ptr<Widget> b = reader.load(kScreen);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->findWidget("Button_get"), b->findWidget("Button_get"));
    EXPECT_TRUE(reader.isCached(kScreen));
    EXPECT_EQ(reader.cachedCount(), 1u);

    // Releasing drops the cached parse only; the trees in a and b own their widgets.
    reader.release(kScreen);
    EXPECT_FALSE(reader.isCached(kScreen));
    EXPECT_NE(a->findWidget("Button_get"), nullptr) << "trees built earlier are unaffected";
    // This load also fills the cache again, which gives releaseAll below an entry to drop.
    EXPECT_TRUE(reader.load(kScreen)) << "and the file loads again";
    reader.releaseAll();
    EXPECT_EQ(reader.cachedCount(), 0u);
}

// The fixture removes all frame sheets before the test, so a sheet found here can only have come
// from loading the layout.
TEST_F(LayoutTest, LoadingListedSheetsMakesTheirFramesAvailable) {
    ASSERT_TRUE(LayoutReader::shared().load(kScreen));
    EXPECT_TRUE(FrameSheets::shared().isLoaded("sheets/hud.plist"));
    EXPECT_NE(FrameSheets::shared().find("hud/num.png"), nullptr);
}

TEST_F(LayoutTest, MissingOrMalformedFilesReadAsNullAndAreReportedOnce) {
    const char* files[] = {"absent.json", "broken.json", "wrong_format.json", "no_root.json",
                           "not_object.json"};
    // The list mixes a file that is not there with files that exist but cannot be used; all must
    // end the same way, with null and no cache entry.
    for (const char* f : files) {
        SCOPED_TRACE(f);
        warnings.clear();
        EXPECT_FALSE(LayoutReader::shared().load(f));
        // The second load fails like the first but must stay silent: the count below covers both
        // calls.
        EXPECT_FALSE(LayoutReader::shared().load(f));
        EXPECT_EQ(warningsMentioning(f), 1);
        EXPECT_FALSE(LayoutReader::shared().isCached(f));
    }
    EXPECT_FALSE(LayoutReader::shared().loadFromText("", "empty text"));
    // Text handed over directly has no path, so the label passed with it is what the warning
    // names.
    EXPECT_EQ(warningsMentioning("empty text"), 1);
}

TEST_F(LayoutTest, ALayoutNestedAMillionDeepReadsAsNullWithOneLine) {
    // This opens three levels: the file object, the root object and its children array. Each of
    // the forty panels adds an object and an array, so 3 + 80 = 83, beyond the limit of 64.
    // Nothing is closed again, so the depth message also shows that the limit is hit before the
    // missing brackets are noticed.
    std::string deepWidgets = R"({"format": "kestrel-layout", "root": {"type": "panel", "children": [)";
    for (int i = 0; i < 40; ++i)
        deepWidgets += R"({"type": "panel", "children": [)";
    // The three cases go too deep in different places: from the first character, inside the root
    // member, and through well-formed nested widgets.
    const std::pair<const char*, std::string> cases[] = {
        {"deep text", hostile::deeplyNested()},
        {"deep root", R"({"format": "kestrel-layout", "root": )" + hostile::deeplyNested()},
        {"deep widgets", deepWidgets}, // forty panels, one inside the next: 83 levels
    };
    for (const auto& [source, text] : cases) {
        SCOPED_TRACE(source);
        warnings.clear();
        EXPECT_FALSE(LayoutReader::shared().loadFromText(text, source));
        EXPECT_FALSE(LayoutReader::shared().loadFromText(text, source));
        // One warning in all for two loads of the same source; asserted because warnings[0] is
        // read next.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(source), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("nested deeper than 64 levels"), std::string::npos) << warnings[0];
    }
    // The same text through the path-based load. The temporary file is a local so that it outlives
    // both calls below.
    hostile::TempFile file("deep.json", hostile::deeplyNested());
    EXPECT_FALSE(LayoutReader::shared().load(file.path()));
    EXPECT_FALSE(LayoutReader::shared().isCached(file.path()));
}

// 1e39 and -1e300 fit a double but not a float, whose largest value is about 3.4e38. They must be
// clamped before they are narrowed, as the language leaves an out-of-range conversion undefined.
TEST_F(LayoutTest, NumbersBeyondAFloatReadAsTheLargestFloatOfTheirSign) {
    Ptr<Widget> root = LayoutReader::shared().loadFromText(
        R"({"format": "kestrel-layout", "root": {"type": "panel", "children": [
            {"name": "Far", "size": [1e39, 10], "position": [-1e300, 5], "rotation": 1e39}]}})",
        "far layout");
    ASSERT_TRUE(root);
    Widget* far = root->findWidget("Far");
    ASSERT_NE(far, nullptr);
    // Each component is clamped by itself, so the ordinary 10 and 5 beside the huge numbers come
    // through unchanged.
    EXPECT_EQ(far->size(), Size(FLT_MAX, 10));
    EXPECT_EQ(far->getPosition(), Vec2(-FLT_MAX, 5));
    EXPECT_EQ(far->getRotation(), FLT_MAX);
}

// Faults inside a single member cost a warning and a default value, while the rest of the tree is
// still built. Compare the malformed files above, which give no tree at all.
TEST_F(LayoutTest, OddMembersFallBackInsteadOfFailingTheFile) {
    Ptr<Widget> root = LayoutReader::shared().load("odd.json");
    ASSERT_TRUE(root);
    Widget* strange = root->findWidget("Strange");
    ASSERT_NE(strange, nullptr) << "an unknown type is built as a plain widget";
    EXPECT_EQ(strange->className(), "Widget");
    EXPECT_EQ(strange->size(), Size());
    EXPECT_EQ(warningsMentioning("slider"), 1);
    EXPECT_EQ(warningsMentioning("not an object"), 1) << "the bare number among the children";
    Widget* plain = root->findWidget("Plain");
    ASSERT_NE(plain, nullptr);
    // Plain shows the defaults: no tag and visible.
    EXPECT_EQ(plain->getTag(), kNoTag);
    EXPECT_TRUE(plain->isVisible());
    // Strange and Plain remain; the bare number is skipped and leaves no empty child behind.
    EXPECT_EQ(root->childCount(), 2u);
    // Known types are asked for by their spelling in the file, with a small first letter.
    EXPECT_TRUE(LayoutReader::isKnownType("pageView"));
    EXPECT_FALSE(LayoutReader::isKnownType("slider"));
}

} // namespace
} // namespace ui_test
