#pragma once
// NullBattleLink: the battle link of no battle. Queries read as nothing (null, empty, 0, false),
// commands do nothing; objects built or left without a battle use it instead of checking.
#include "battle/BattleLink.h"

class NullBattleLink final : public BattleLink {
public:
    // The one instance; its lists stay empty.
    static NullBattleLink& shared();

    kestrel::Node* battleLayer() override { return nullptr; }
    kestrel::Node* hudLayer() override { return nullptr; }
    MainCar* vehicle() override { return nullptr; }
    BattleVehicleView vehicleView() const override { return {}; }
    bool mirrored() const override { return false; }
    int stageNumber() const override { return 0; }
    kestrel::RefList<Enemy_Armature>& enemyList() override;
    kestrel::RefList<DaoDan>& missileList() override;
    const std::vector<kestrel::Rect>& bodyBoxList(int) const override {
        static const std::vector<kestrel::Rect> none;
        return none;
    }
    float enemyBlood(int) const override { return 0; }
    int missionKind() const override { return 0; }
    kestrel::Vec2 crosshairPoint() const override { return {}; }
    bool victoryStarted() const override { return false; }
    Enemy_Armature* twinBoss(int) override { return nullptr; }
    int chapterNumber() const override { return 1; }
    float bossHealthBase() const override { return 0; }
    BossBloodBar* heldBossBar() override { return nullptr; }
    void setTwinBoss(int, Enemy_Armature*) override {}
    void bossArrived() override {}

    void joinWave() override {}
    void leaveWave() override {}
    void reportKill() override {}
    void minionJoined() override {}
    void reportMinionKill() override {}
    int nextKillChain() override { return 1; }
    void creditCoin(int) override {}

    void collisionWithBomb(kestrel::Rect, int) override {}
    void EnemyHurtOfZDJ() override {}
    void killIconLanded(KillIconType, int) override {}
    void waveBannerShown() override {}
    void waveBannerDone(bool) override {}
    void survivalBannerDone() override {}
    void victoryBannerShown(kestrel::Node*) override {}
    void victoryBannerDone(kestrel::Node*) override {}
    void chainHolds(float) override {}
    void chainLetGo() override {}
    void setSlow() override {}
    void setFast() override {}
    void countOffEnemy() override {}
    void setBombReady() override {}
    void setVehicleInvincible(bool) override {}

    void showVehicleHealth(const std::string&, float) override {}
    void showMaxHealth(int) override {}
    void addHongSpr(bool) override {}
    void scheduleTurret(int, bool) override {}
    void setTurretFlash(kestrel::Sprite*) override {}
    void createCarLaser(kestrel::Vec2) override {}
    void spawnPendingWave() override {}
    void explodeBoss(kestrel::Node*, kestrel::Vec2) override {}
    void showReviveOffer() override {}
    void setBossBar(BossBloodBar*) override {}
    void clearBossBar(BossBloodBar*) override {}

    void vehicleEscaped() override {}
    void missionEvent(int) override {}
    void setLaneCooldown(int, int) override {}
    void propArrived(int) override {}
    void rebuildBodyBoxList(int, const std::string&) override {}

private:
    NullBattleLink() = default;
};
