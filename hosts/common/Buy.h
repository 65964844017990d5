#pragma once
// The driver's `buy` line: a purchase made with the arsenal's rules, as its screen would make it.
#include "Script.h"

#include <string>

namespace hostkit {

// Makes the purchase a Buy command names; a refused one (too little money, nothing offered) changes
// nothing. Returns the line as it is recorded.
std::string buy(const Command& c);

} // namespace hostkit
