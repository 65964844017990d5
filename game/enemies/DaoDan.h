#pragma once
// The enemy missile base lives with the other projectiles; enemy code reaches it by this path too.
#include "player/DaoDan.h"
