#pragma once
// MainScene: the battle. One layer holding the battlefield, the player's vehicle and gun, every enemy
// and projectile; the HUD lives in its own layer on the root scene.
#include "kestrel/node.h"
#include "kestrel/ref.h"

class MainScene : public kestrel::Layer {
public:
    static kestrel::Ptr<MainScene> create();
    std::string className() const override { return "MainScene"; }

    int passIndex = 0;
    int littlePassIndex = 0;
    bool isMirror = false;
    int battleFrames = 0;
    int shotsFired = 0;
    int carsEscaped = 0;

protected:
    MainScene();
    bool init();
};
