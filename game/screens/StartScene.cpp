/*
 * Plays the story by making a hidden label for each character up front and revealing them in order
 * from a timer. After the last one the timer stops and a picture fades in, whose action chain ends
 * in leave. The skip button calls the same leave early, and leaving_ makes whichever comes second
 * do nothing.
 */
#include "screens/StartScene.h"
#include "app/Pictures.h"

#include "app/MyData.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/sprite.h"
#include "screens/ScreenKit.h"

using namespace kestrel;

namespace {
// Four lines, 22 points a character: the first indented, the last shorter.
Vec2 characterPlace(int i) {
    // The lines hold 26, 28, 28 and 19 characters. Character 30 is the fifth on the second line: x
    // = 100 + 22 x 4 = 188, y = 310.
    if (i < 26) return {144.0f + 22.0f * static_cast<float>(i), 340};
    if (i < 54) return {100.0f + 22.0f * static_cast<float>(i - 26), 310};
    if (i < 82) return {100.0f + 22.0f * static_cast<float>(i - 54), 280};
    return {100.0f + 22.0f * static_cast<float>(i - 82), 250};
}
} // namespace

Ptr<StartScene> StartScene::create() {
    Ptr<StartScene> s(new StartScene());
    s->build();
    return s;
}

std::string StartScene::characterText(int i) {
    const MyData* data = MyData::sharedMyData();
    if (i < 0 || i >= data->size()) return "";
    std::string zi = data->getString(i, "zi");
    if (zi == "null") return std::to_string(data->getInt(i, "shu"));
    return zi;
}

void StartScene::build() {
    // Has to come before the loop, because characterText reads from the parsed data.
    MyData::sharedMyData()->parse(kTextFile);
    for (int i = 0; i < kCharacters; ++i) {
        auto label = ui::TextLabel::create(characterText(i), "DejaVu Sans", 22);
        label->setTag(i);
        label->setVisible(false);
        label->setPosition(characterPlace(i));
        addChild(label, 1);
    }
    addTimer([this](float) { updateText(); }, "updateText", 0.06f);
    auto skip = ui::Button::create("djtg.png");
    skip->setName("skipBtn");
    skip->setPosition(655, 48);
    skip->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    addChild(skip, 2);
    skipBtn = skip;
}

void StartScene::updateText() {
    if (leaving_) return;
    if (Node* label = childTagged(shownCount_)) label->setVisible(true);
    // At 0.06 seconds a character, 101 of them take about 6 seconds. Removing the timer below
    // keeps the picture from being added a second time.
    if (++shownCount_ < kCharacters) return;
    removeTimer("updateText");
    auto picture = pictures::sprite("help/help_25.png");
    picture->setName("help_25");
    picture->setPosition(400, 150);
    picture->setOpacity(0);
    addChild(picture, 1);
    picture->perform(
        actions::series({actions::fade(2.0f, 255), actions::wait(2.0f), actions::call([this] { leave(); })}));
}

void StartScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (sender != skipBtn.get()) return;
    if (event == ui::TouchEvent::Began) Audio::shared().playSound("sound1/sound/menu.ogg");
    if (event == ui::TouchEvent::Ended) leave();
}

void StartScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    removeTimer("updateText");
    screens::go(ScreenId::Loading, ScreenArgs{kLoadingBattle});
}
