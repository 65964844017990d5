#pragma once
// BossBloodBar: the large health bar of a boss at the top of the HUD. The health is cut into layers
// drawn one over the other, with the count of layers left beside them; the two-boss form shows the
// combined health of the twin bosses. The HUD layer owns the bar and the bar removes itself once the
// health is gone, so owners hold it through a Weak (or a Ptr: a removed bar ignores further updates).
#include "battle/BattleHandle.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

class BossBloodBar : public kestrel::Sprite {
public:
    // Single-boss form; picture selects the portrait "xuetiao/boss<picture>.png".
    static kestrel::Ptr<BossBloodBar> create(int layers, int picture);
    // Two-boss form over a combined maximum of total.
    static kestrel::Ptr<BossBloodBar> create(int layers, int total, int picture);
    std::string className() const override { return "BossBloodBar"; }

    // Single-boss update.
    void setPercentage(int lost, int max);
    // Two-boss update from the twins' own damage; the argument is not used.
    void setPercentage(int unused);
    bool isRemoved() const { return removed_; }

    BattleHandle battle; // the battle whose boss it shows
    kestrel::Weak<kestrel::Sprite> layerNumber;
    kestrel::Weak<kestrel::Sprite> underLayer;
    kestrel::Weak<kestrel::ui::ProgressBar> fill;
    float percent = 100;
    int layersTotal = 1;
    int layersLeft = 1;
    int totalBlood = 0;

protected:
    BossBloodBar() = default;
    void init(int layers, int picture, bool twins);

private:
    void applyRemaining(long long remaining, int max);
    void showLayers();
    bool removed_ = false;
};
