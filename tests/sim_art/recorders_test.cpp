// The recorders on a scene made for them, over a generated folder searched before a placeholder
// folder: what is on the screen or started on the speakers counts, with the folder it came from; what
// is only loaded, hidden, transparent or off the screen does not. A picture found nowhere is named
// once in the log, shows nothing and stops nothing.
#include "art_report.h"
#include "drawn_pictures.h"
#include "missing_asks.h"
#include "played_sounds.h"
#include "shown_files.h"

#include "app/Pictures.h"
#include "kestrel/armature.h"
#include "kestrel/audio.h"
#include "kestrel/files.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kestrel;
namespace fs = std::filesystem;

namespace {

constexpr Size kScreen{800, 480};
// Copied under many names below, so files differ only by name and folder, which is what the
// recorders go by.
const fs::path kPicture = TRAVUN_FIXTURES_DIR "/pictures/tiny_3x2.png";

// An RGBA picture of w x h whose left half is opaque and right half clear.
void writeHalfDrawn(const fs::path& file, int w, int h) {
    std::string rows;
    for (int y = 0; y < h; ++y) {
        // Each PNG row starts with a filter byte; zero means the pixels follow unfiltered.
        rows += '\0';
        for (int x = 0; x < w; ++x)
            rows += x < w / 2 ? std::string("\x40\x80\xc0\xff", 4) : std::string(4, '\0');
    }
    // The size goes in as the room available and comes back as the bytes written, so the buffer is
    // cut to it afterwards.
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    packed.resize(size);
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The checksum covers the type and the data but not the length in front of them, hence the
        // separate body.
        std::string body = type + data;
        png += be(std::uint32_t(data.size())) + body +
               be(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    chunk("IHDR", be(w) + be(h) + std::string("\x08\x06\0\0\0", 5));
    chunk("IDAT", packed);
    chunk("IEND", "");
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(file, std::ios::binary) << png;
}

class Recorders : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's in place, so it needs a writable string, and
        // top may be set only after it.
        std::string tmpl = (fs::temp_directory_path() / "travun-art-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        top = tmpl;
        generated = top / "generated";
        placeholders = top / "assets";
        // The order matters: a name held by both folders resolves to the generated one.
        files::setSearchRoots({generated.string(), placeholders.string()});
        Audio::shared().setBackend(std::make_unique<PlayedSounds>(used));
        scene = Scene::create();
        Stage::shared().setRenderer(&drawn);
        Stage::shared().start(scene);
    }
    void TearDown() override {
        // The stage and the audio hold on to drawn and used, so both let go here, before the
        // fixture's members are destroyed.
        Stage::shared().reset();
        Audio::shared().setBackend(nullptr);
        // With an error code the removal does not throw, so a leftover folder cannot fail a test.
        std::error_code ec;
        fs::remove_all(top, ec);
    }

    // copy_file refuses to overwrite, so a name can be put into each root only once.
    static void put(const fs::path& root, const std::string& name, const fs::path& from = kPicture) {
        fs::create_directories((root / name).parent_path());
        fs::copy_file(from, root / name);
    }
    Ptr<Sprite> show(const std::string& picture, Vec2 at = {400, 240}) {
        Ptr<Sprite> s = pictures::sprite(picture);
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
    // The walk follows each tick, as in a real session: the tick feeds the drawing back end, the
    // walk adds sheet frames and rigs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Stage::shared().tick();
            noteShownFiles(*scene, kScreen, used);
        }
    }

    fs::path top, generated, placeholders;
    // Declared before drawn and asks, which keep references to it; members are destroyed in
    // reverse, so it also outlives them.
    UsedArt used;
    DrawnPictures drawn{used, kScreen};
    MissingAsks asks{used};
    Ptr<Scene> scene;
};

TEST_F(Recorders, OnlyWhatIsShownOrPlayedCountsWithTheFolderItCameFrom) {
    // The same name in both folders: the generated copy must win, which the path check at the end
    // of the test confirms.
    put(generated, "drawn.png");
    put(placeholders, "drawn.png");
    // Of these only boxed.png and the rig's sheet get drawn, so only those two may turn up in the
    // report.
    for (const char* name :
         {"boxed.png", "hidden.png", "faded.png", "offscreen.png", "loaded.png", "rig/Rig0.png"})
        put(placeholders, name);
    put(placeholders, "rig/Rig.ExportJson", TRAVUN_FIXTURES_DIR "/armature/TestRig.ExportJson");
    put(placeholders, "rig/Rig0.plist", TRAVUN_FIXTURES_DIR "/armature/TestRig0.plist");
    for (const char* name : {"sound/played.ogg", "sound/preloaded.ogg"})
        put(placeholders, name);
    put(generated, "sound/rendered.ogg");
    // A sheet cut from a rendered picture, one of its frames drawn and one left empty.
    writeHalfDrawn(generated / "sheet.png", 8, 4);
    // The sheet's description lies in the placeholder folder but its picture in the generated one:
    // frames are judged by their picture, so they are still checked. The frame unshown.png is as
    // clear as blank.png, yet must stay out of the report because no sprite shows it.
    std::ofstream(placeholders / "sheet.plist") << R"({"format": "kestrel-sheet", "texture": "sheet.png",
        "frames": {"full.png": {"x": 0, "y": 0, "w": 4, "h": 4}, "blank.png": {"x": 4, "y": 0, "w": 4, "h": 4},
                   "unshown.png": {"x": 4, "y": 0, "w": 4, "h": 4}}})";
    ASSERT_TRUE(FrameSheets::shared().load("sheet.plist"));

    show("drawn.png");
    show("blank.png", {300, 300});
    show("full.png", {200, 200});
    show("boxed.png", {2, 2}); // a corner on the screen is enough
    // This one and the next two each fail a different test: visibility, opacity, and placement
    // outside the screen.
    show("hidden.png")->setVisible(false);
    show("faded.png")->setOpacity(0);
    show("offscreen.png", {-40, 240});
    // Loaded into the cache but given to no sprite, so it must not count.
    ASSERT_TRUE(PictureCache::shared().load("loaded.png"));
    auto& rigs = ArmatureLibrary::shared();
    ASSERT_TRUE(rigs.addEntry("rig/Rig0.png", "rig/Rig0.plist", "rig/Rig.ExportJson"));
    // A rig that is loaded but never created, the counterpart of loaded.png.
    ASSERT_TRUE(rigs.addDescriptionText("Unshown.ExportJson",
                                        R"({"format": "kestrel-armature", "armatures": [{"name": "Unshown",
                                            "box": [0, 0, 1, 1]}]})"));
    Ptr<Armature> rig = Armature::create("TestRig");
    ASSERT_TRUE(rig);
    rig->setPosition(600, 200);
    scene->addChild(rig);
    // Three sprites ask for the same missing name, yet the report lists it once because files are
    // keyed by name.
    for (int i = 0; i < 3; ++i)
        show("nowhere.png");

    Audio& audio = Audio::shared();
    // Preloading is not playing, so this name must be absent from the report.
    audio.preloadSound("sound/preloaded.ogg");
    audio.playSound("sound/played.ogg");
    audio.playSound("sound/rendered.ogg");
    audio.playSound("sound/nosuch.ogg");
    // Already played as an effect; music shares the same kind, so the name still counts once.
    audio.playMusic("sound/played.ogg");
    frames(3);

    // The rig's second sheet is not loaded: its frame is found nowhere.
    const std::string expected = "pictures still from a placeholder (2):\n"
                                 "  boxed.png\n"
                                 "  rig/Rig0.png\n"
                                 "pictures found nowhere (2):\n"
                                 "  nowhere.png\n"
                                 "  rig_head_hit.png\n"
                                 "rigs still from a placeholder (1):\n"
                                 "  rig/Rig.ExportJson\n"
                                 "sounds still from a placeholder (1):\n"
                                 "  sound/played.ogg\n"
                                 "sounds found nowhere (1):\n"
                                 "  sound/nosuch.ogg\n"
                                 "sheet frames left empty in a rendered picture (1):\n"
                                 "  sheet.png: blank.png\n";
    // Comparing the whole text also proves what is absent: hidden, faded, off-screen and merely
    // loaded files would each add a line.
    EXPECT_EQ(offendingArt(used, generated.string()), expected);
    EXPECT_EQ(used.of(UsedArt::Kind::Picture).at("drawn.png"), (generated / "drawn.png").string());
    // Shows that the rendered sound is missing from the report because it passed, not because it
    // went unrecorded.
    EXPECT_TRUE(used.has(UsedArt::Kind::Sound, "sound/rendered.ogg"));
}

TEST_F(Recorders, AMissingPictureIsLoggedOnceByNameAndShowsNothing) {
    std::vector<std::string> lines;
    // Takes the place of the fixture's sink for a while. The lambda refers to the local lines, so
    // the old sink must be back before the test returns; that is why no ASSERT stands in between.
    kestrel::log::Sink reader = kestrel::log::setSink(
        [&](kestrel::log::Level, const std::string&, const std::string& text) { lines.push_back(text); });
    put(placeholders, "boxed.png");
    Ptr<Sprite> a = show("made_up_picture.png");
    Ptr<Sprite> b = show("boxed.png");
    frames(2);
    // Asked again, by another sprite and as a change of picture, over many frames.
    show("made_up_picture.png");
    // The change must report failure and leave b as it was, which the last check confirms.
    EXPECT_FALSE(pictures::show(b.get(), "made_up_picture.png"));
    frames(60);
    kestrel::log::setSink(reader);

    // Matches on the picture's name alone, so any message that mentions it counts, whatever its
    // wording or tag.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("made_up_picture.png") != std::string::npos; }),
              1);
    ASSERT_TRUE(a);
    // The sprite itself exists and can sit in the tree; it merely has no frame, so the walk passes
    // over it.
    EXPECT_EQ(a->frame(), nullptr);
    EXPECT_EQ(b->getPictureName(), "boxed.png") << "a failed change keeps the picture shown";
}

} // namespace
