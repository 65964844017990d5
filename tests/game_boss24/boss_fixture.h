#pragma once
// A battle for the chain-truck and leaping bosses: the catalogue's battle with a tough parked vehicle,
// a choice of the gun in hand (a weak gun raises every boss's health), and the bosses spawned through
// the registry as the level script and the driver spawn them.
#include "../game_catalogue/catalogue_fixture.h"

#include "app/SaveKeys.h"
#include "enemies/Enemy_New24_Animation.h"
#include "enemies/Enemy_New29_Animation.h"
#include "player/projectiles/DaoDan.h"

#include <typeinfo>
#include <vector>

class BossFixture : public CatalogueFixture {
protected:
    static constexpr int kGuns = 10;
    // The battle with gun `number` (1..10) the only one equipped.
    MainScene& battleWithGun(int pass, int stage, int number) {
        for (int i = 0; i < kGuns; ++i)
            settings().setBool(save::key(save::kGunEquip, i), i == number - 1);
        return battle(pass, stage);
    }
    template <class T> kestrel::Ptr<T> spawnBoss(const char* className, bool flag = false) {
        kestrel::Ptr<Enemy_Armature> e = spawn(className, {-100, 300, 150, 0, flag ? 1 : 0});
        return kestrel::Ptr<T>(dynamic_cast<T*>(e.get()));
    }
    // One frame on: how many missiles of type T joined the battle's shootable missiles in it.
    template <class T> int newMissilesOverAFrame(std::vector<kestrel::Weak<DaoDan>>& seen) {
        auto known = [&](DaoDan* m) {
            for (const auto& w : seen)
                if (w.get() == m) return true;
            return false;
        };
        for (const auto& m : scene_->bossMissiles)
            if (!known(m.get())) seen.emplace_back(m.get());
        ticks(1);
        int n = 0;
        for (const auto& m : scene_->bossMissiles) {
            if (known(m.get())) continue;
            seen.emplace_back(m.get());
            if (typeid(*m) == typeid(T)) ++n;
        }
        return n;
    }
    // Frames until pred holds, at most limit; -1 when it never did.
    template <class F> int framesUntil(F pred, int limit = 2000) {
        for (int f = 1; f <= limit; ++f) {
            ticks(1);
            if (pred()) return f;
        }
        return -1;
    }
};
