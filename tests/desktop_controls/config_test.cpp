// The player's key file and the remembered window: bad lines are reported once each by line and
// leave the defaults, and nothing in either file can make the program misbehave.
#include "KeyMap.h"
#include "WindowState.h"
#include "kestrel/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using desktop::Action;
using desktop::KeyMap;
using Strings = std::vector<std::string>;

TEST(KeyFile, BadLinesAreNamedAndIgnored) {
    KeyMap keys;
    const Strings bad = keys.parse("# my keys\n"
                                   "\n"
                                   "reload = F   # the left hand\n"
                                   "fire Space\n"
                                   "jump = Space\n"
                                   "bomb = NoSuchKey\n"
                                   "health =\n"
                                   " = H\n"
                                   "pause = Return\r\n"
                                   "\x01\xff = \xfe\n");
    EXPECT_EQ(bad, (Strings{"line 4: expected 'action = key'", "line 5: unknown action 'jump'",
                            "line 6: unknown key 'NoSuchKey'", "line 7: unknown key ''",
                            "line 8: unknown action ''", "line 10: unknown action '\x01\xff'"}));
    EXPECT_EQ(keys.keyFor(Action::Reload), SDLK_f);
    EXPECT_EQ(keys.keyFor(Action::Pause), SDLK_RETURN);
    // Two bad lines could have disturbed this one: 'fire Space' has no equals sign, and 'jump =
    // Space' names no action, so it cannot take the key away.
    EXPECT_EQ(keys.keyFor(Action::Fire), SDLK_SPACE) << "kept from the defaults";
    EXPECT_EQ(keys.keyFor(Action::Bomb), SDLK_b);
    EXPECT_EQ(keys.actionFor(SDLK_f), Action::Reload);
    // Action::Count is the answer for a key that is bound to nothing.
    EXPECT_EQ(keys.actionFor(SDLK_r), Action::Count) << "the old reload key is free";
}

TEST(KeyFile, EachBadLineIsLoggedOnceAndAMissingFileIsNoError) {
    const auto dir = std::filesystem::temp_directory_path() / ("travun-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "keys.conf").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(path) << "fire = Nope\nfire = Nope\ngun = Tab\n";
    Strings logged;
    // The sink holds a reference to logged, so the old sink must go back before that list leaves
    // scope.
    auto old = kestrel::log::setSink(
        [&](kestrel::log::Level, const std::string&, const std::string& text) { logged.push_back(text); });
    KeyMap keys;
    keys.load(path);
    keys.load(path); // read again, as a second window would: nothing new to say
    keys.load((dir / "none.conf").string());
    kestrel::log::setSink(old);
    std::filesystem::remove_all(dir);
    // Equal text on two lines makes two reports, since each has its own number. The size is
    // asserted because the indexing below needs both entries.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("line 1: unknown key 'Nope'"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("line 2: unknown key 'Nope'"), std::string::npos) << logged[1];
    EXPECT_EQ(keys.keyFor(Action::NextGun), SDLK_TAB);
}

TEST(KeyFile, HelpShowsTheKeysInUse) {
    KeyMap keys;
    keys.parse("fire = Left Ctrl\n");
    const std::string help = keys.helpText();
    // Names are padded to twelve columns: 'fire', eight spaces, then the key.
    EXPECT_NE(help.find("fire        Left Ctrl"), std::string::npos) << help;
    EXPECT_NE(help.find("back        Escape"), std::string::npos) << help;
}

TEST(WindowFile, RoundTripsAndRefusesNonsense) {
    desktop::WindowState s;
    s.width = 1280;
    s.height = 720;
    s.fullscreen = true;
    s.keepAspect = true;
    desktop::WindowState back;
    // All four values differ from the defaults (800, 480, false, false), so a parse that did
    // nothing would fail here.
    back.parse(s.text());
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 720);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_TRUE(back.keepAspect);

    desktop::WindowState junk;
    // Refused in turn: a negative size, a number too large for 64 bits, a flag of 2, a word for a
    // flag, an extra value, a missing value and stray bytes.
    junk.parse("width -5\nheight 99999999999999999999\nfullscreen 2\nkeep_aspect yes\nwidth 900 1\n"
               "height\n\x80\x81\n");
    EXPECT_EQ(junk.width, 800);
    EXPECT_EQ(junk.height, 480);
    EXPECT_FALSE(junk.fullscreen);
    EXPECT_FALSE(junk.keepAspect);
}

TEST(WindowFile, SavedWhereTheConfigFolderSays) {
    const auto dir = std::filesystem::temp_directory_path() / ("travun-cfg-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(desktop::configDir(), (dir / "travun").string());
    desktop::WindowState s;
    s.width = 1024;
    // The test never creates this folder, so success also means that it was made on the way.
    ASSERT_TRUE(s.save(desktop::configDir() + "/window.conf"));
    desktop::WindowState back;
    back.load(desktop::configDir() + "/window.conf");
    EXPECT_EQ(back.width, 1024);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}
