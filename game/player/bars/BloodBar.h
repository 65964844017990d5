#pragma once
// BloodBar: the small health bar that follows an ordinary enemy. The battle layer owns it; the enemy
// keeps a handle (a Weak or a Ptr), shows it once hit and removes it when it goes.
#include "battle/BattleHandle.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

class BloodBar : public kestrel::Sprite {
public:
    // Added to the battle layer at z 9999, hidden, following owner + offset every frame.
    static kestrel::Ptr<BloodBar> create(kestrel::Node* owner, float offsetX, float offsetY);
    std::string className() const override { return "BloodBar"; }

    void move(float dt);
    // Fill = the share of max not yet lost; 0 when max is not positive.
    void setPercentage(int lost, int max);
    void setIsVisible(bool visible) { setVisible(visible); }
    void removeSelf();

    kestrel::Weak<kestrel::ui::ProgressBar> fill;
    kestrel::Weak<kestrel::Node> owner;
    kestrel::Weak<kestrel::Node> scene;
    float offsetX = 0, offsetY = 0;

protected:
    BloodBar() = default;
    void init(BattleLink& battle, kestrel::Node* owner, float offsetX, float offsetY);
};
