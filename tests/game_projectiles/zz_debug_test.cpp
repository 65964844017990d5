/*
 * Prints whether the fixture's car and battle nodes are running and the sizes of three node types;
 * it asserts nothing.
 */
#include "projectile_fixture.h"
#include <cstdio>
using namespace kestrel;
class Dbg : public ProjectileFixture {};
TEST_F(Dbg, X) {
    Node* n = car.get();
    printf("node running %d car running %d sizeofNode %zu sizeofArm %zu sizeofCar %zu\n", n->isRunning(), car->isRunning(), sizeof(Node), sizeof(Armature), sizeof(MainCar));
    printf("battle running %d\n", static_cast<Node*>(battle.get())->isRunning());
}
