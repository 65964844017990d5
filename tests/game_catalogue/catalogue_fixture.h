#pragma once
// The infantry battle of the catalogue tests, with a sturdier vehicle for long fights and ways to
// watch what a kind does to it frame by frame.
#include "../game_infantry/infantry_fixture.h"

#include "enemies/EnemyKinds.h"
#include "kestrel/ref.h"

#include <functional>
#include <vector>

class CatalogueFixture : public InfantryFixture {
protected:
    // Health enough to take minutes of fire; the armour still keeps 40 % off every hit.
    static constexpr int kToughVehicle = 100000;
    // Where the vehicle stands once it has driven in.
    static constexpr kestrel::Vec2 kParked{500, 155};

    // The vehicle parked where it fights, with that much health.
    MainCar& toughVehicle() {
        MainCar& car = vehicle();
        car.maxBlood = kToughVehicle;
        car.nowBlood = kToughVehicle;
        car.removeTimer("move");
        car.setPosition(kParked);
        return car;
    }
    // A kind spawned by class name through its registry row, as the level script and the driver do.
    kestrel::Ptr<Enemy_Armature> spawn(const char* className, SpawnDef at = {-100, 300, 150}) {
        const EnemyKindRow* row = findEnemyKind(kEnemyKinds, className);
        EXPECT_NE(row, nullptr) << className;
        if (!row || !row->spawn) {
            ADD_FAILURE() << className << " has no spawn";
            return nullptr;
        }
        return row->spawn(at);
    }
    // The frames (1-based, counted from now) on which the vehicle lost health, and how much each time.
    struct Hit {
        int frame;
        int loss;
        bool operator==(const Hit&) const = default;
    };
    std::vector<Hit> hitsOver(int frames) {
        std::vector<Hit> hits;
        MainCar& car = vehicle();
        for (int f = 1; f <= frames; ++f) {
            const int before = car.nowBlood;
            ticks(1);
            if (car.nowBlood != before) hits.push_back({f, before - car.nowBlood});
        }
        return hits;
    }
    // The frames on which children of type T first appeared in the battle, over the next frames.
    template <class T>
    std::vector<int> arrivalsOver(int frames, std::vector<kestrel::Weak<T>>* seen = nullptr) {
        std::vector<kestrel::Weak<T>> local;
        std::vector<kestrel::Weak<T>>& known = seen ? *seen : local;
        for (const auto& c : scene_->getChildren())
            if (T* t = dynamic_cast<T*>(c.get())) known.emplace_back(t);
        std::vector<int> arrivals;
        for (int f = 1; f <= frames; ++f) {
            ticks(1);
            for (const auto& c : scene_->getChildren()) {
                T* t = dynamic_cast<T*>(c.get());
                if (!t) continue;
                bool old = false;
                for (const auto& k : known)
                    old = old || k.get() == t;
                if (old) continue;
                known.emplace_back(t);
                arrivals.push_back(f);
            }
        }
        return arrivals;
    }
};
