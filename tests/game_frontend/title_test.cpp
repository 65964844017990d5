// The title screen's sound switch and the story screen: its text from the text file (short files
// give empty characters), the picture at its end, and the skip button.
#include "frontend_fixture.h"

#include "app/Global.h"
#include "screens/FirstScene.h"
#include "screens/StartScene.h"

#include <fstream>

namespace frontend_test {
namespace {

using namespace kestrel;

class Title : public Frontend {
protected:
    template <class S> S& openAt(ScreenId id) {
        settings().setBool("isInit", true);
        GameApplication::setFirstScreen(id);
        launch();
        GameApplication::setFirstScreen();
        S* s = find<S>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // A text file of the given objects in a folder searched before the project's assets.
    void textFile(const std::string& json) {
        const std::filesystem::path root = std::filesystem::path(dir_) / "text";
        std::filesystem::create_directories(root);
        std::ofstream(root / StartScene::kTextFile) << json;
        files::setSearchRoots({root.string(), TRAVUN_ASSETS_DIR});
    }
    static std::string labelText(StartScene& s, int i) {
        auto* l = dynamic_cast<ui::TextLabel*>(s.childTagged(i));
        return l ? l->getString() : "<none>";
    }
};

TEST_F(Title, TogglingTheSoundTwiceRestoresFullVolumeAndTheOnPicture) {
    settings().setBool("sound", true);
    FirstScene& t = openAt<FirstScene>(ScreenId::Title);
    EXPECT_EQ(t.soundBtn->getNormalPicture(), FirstScene::kSoundOnPicture);
    t.buttonCallback(t.soundBtn.get(), ui::TouchEvent::Ended);
    EXPECT_FALSE(settings().getBool("sound"));
    EXPECT_FLOAT_EQ(Audio::shared().musicVolume(), 0.0f);
    EXPECT_EQ(t.soundBtn->getNormalPicture(), FirstScene::kSoundOffPicture);
    t.buttonCallback(t.soundBtn.get(), ui::TouchEvent::Ended);
    EXPECT_TRUE(settings().getBool("sound"));
    EXPECT_TRUE(Global::instance()->soundOn);
    EXPECT_FLOAT_EQ(Audio::shared().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio::shared().soundVolume(), 1.0f);
    EXPECT_EQ(t.soundBtn->getNormalPicture(), FirstScene::kSoundOnPicture);
}

TEST_F(Title, TheStoryShowsTheProjectsTextACharacterEveryStepThenLoadsTheFirstBattle) {
    StartScene& s = openAt<StartScene>(ScreenId::Start);
    for (int i = 0; i < StartScene::kCharacters; ++i)
        EXPECT_NE(labelText(s, i), "") << i;
    EXPECT_FALSE(s.childTagged(0)->isVisible());
    frames(4); // 0.06 s a character
    EXPECT_TRUE(s.childTagged(0)->isVisible());
    EXPECT_FALSE(s.childTagged(1)->isVisible());
    // 101 characters, then the picture fades in over 2 s and stays 2 s.
    frames(101 * 4);
    EXPECT_EQ(s.shownCount(), StartScene::kCharacters);
    EXPECT_NE(s.findByName("help_25"), nullptr);
    EXPECT_EQ(screen(), ScreenId::Start);
    EXPECT_GE(runUntil(ScreenId::Loading, 260), 0);
    EXPECT_EQ(find<LoadingScene>()->mode(), kLoadingBattle);
}

TEST_F(Title, AShortTextFileGivesEmptyCharactersAndANullCharacterShowsItsNumber) {
    textFile(R"([{"zi": "G"}, {"zi": "null", "shu": 42}, {"zi": "o"}])");
    StartScene& s = openAt<StartScene>(ScreenId::Start);
    EXPECT_EQ(labelText(s, 0), "G");
    EXPECT_EQ(labelText(s, 1), "42");
    EXPECT_EQ(labelText(s, 2), "o");
    for (int i = 3; i < StartScene::kCharacters; ++i)
        EXPECT_EQ(labelText(s, i), "") << i;
    // A broken file is no text at all, and the story still runs to its end.
    restart(true);
    textFile("[{\"zi\": ");
    StartScene& broken = openAt<StartScene>(ScreenId::Start);
    EXPECT_EQ(labelText(broken, 0), "");
    EXPECT_GE(runUntil(ScreenId::Loading, 700), 0);
}

TEST_F(Title, SkippingLoadsTheBattleAtOnceAndNeverShowsTheEndPicture) {
    StartScene& s = openAt<StartScene>(ScreenId::Start);
    frames(20);
    s.buttonCallback(s.skipBtn.get(), ui::TouchEvent::Began);
    s.buttonCallback(s.skipBtn.get(), ui::TouchEvent::Ended);
    EXPECT_EQ(s.findByName("help_25"), nullptr);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::Loading);
}

} // namespace
} // namespace frontend_test
