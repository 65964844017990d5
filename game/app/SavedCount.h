#pragma once
// Raising a saved count or total (money, bombs, health packs, spins) by a reward: a damaged negative
// value counts from 0 and the sum stops at the end of int.
#include "kestrel/settings.h"

void addToSaved(kestrel::Settings& st, const char* key, int n);
