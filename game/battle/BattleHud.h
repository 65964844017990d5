#pragma once
// BattleHud: the widgets of the battle's HUD layer and what they show — health, enemies left, money,
// magazine and reserve, the kill counters, the wave timer and survival countdown, the six buttons,
// the reload ring and the low-health overlay. The battle scene owns one; the widgets themselves
// belong to the HUD layer, so every handle here is weak.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <string>

struct BattleHud {
    // The red low-health overlay is on; a boss has arrived (the bomb button pulses).
    bool lowHealthShown = false;
    bool bossPresent = false;
    // Kills counted by kind (body, weak spot, blast, turret) and their counters.
    std::array<int, 4> killTypeCounts{};
    std::array<kestrel::Weak<kestrel::ui::DigitLabel>, 4> killTypeAtlas;

    kestrel::Weak<kestrel::ui::ProgressBar> bloodBar;
    kestrel::Weak<kestrel::ui::DigitLabel> bloodAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> maxBloodAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> enemiesLeftAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> moneyAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> clipAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> reserveAtlas;
    kestrel::Weak<kestrel::Node> unlimitedSign;
    // The reload ring, segments 1..8.
    std::array<kestrel::Weak<kestrel::Node>, 8> reloadSegments;
    kestrel::Weak<kestrel::Sprite> hongSprite;

    // The wave timer's four widgets, and the survival countdown with what it shows (also without its
    // labels).
    std::array<kestrel::Weak<kestrel::Node>, 4> waveTimerWidgets;
    kestrel::Weak<kestrel::ui::DigitLabel> timerMinutesAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> timerSecondsAtlas;
    std::string timerMinutesText;
    std::string timerSecondsText;

    // The six buttons (widget names: pauseButton, gunButton, fireBtn, boomBtn, bloodBtn, reloadBtn),
    // the gun's name on the gun button and the consumables' counts.
    kestrel::Weak<kestrel::ui::Button> pauseButton;
    kestrel::Weak<kestrel::ui::Button> gunButton;
    kestrel::Weak<kestrel::Sprite> gunNameSprite;
    kestrel::Weak<kestrel::ui::HoldButton> fireButton;
    kestrel::Weak<kestrel::ui::HoldButton> boomButton;
    kestrel::Weak<kestrel::ui::Button> bloodButton;
    kestrel::Weak<kestrel::ui::Button> reloadButton;
    kestrel::Weak<kestrel::ui::DigitLabel> boomNumAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> bloodNumAtlas;
};
