#include "projectile_fixture.h"
#include <cstdio>
using namespace kestrel;
class Dbg : public ProjectileFixture {};
TEST_F(Dbg, X) {
    printf("battle running %d parent %p root %p carparent %p battle %p\n", battle->isRunning(), (void*)battle->getParent(), (void*)root.get(), (void*)car->getParent(), (void*)battle.get());
    printf("car %p mainCar %p\n", (void*)car.get(), (void*)battle->mainCar.get());
    for (const auto& c : battle->getChildren()) if (c->className()=="MainCar") printf("child car %p x %f\n", (void*)c.get(), c->getPositionX());
}
