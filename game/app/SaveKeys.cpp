/*
 * Builds numbered settings keys through fmt: "%d_L" with 3 gives "3_L".
 */
#include "app/SaveKeys.h"

#include "app/Format.h"

namespace save {

std::string key(const char* pattern, int a) { return fmt(pattern, a); }

std::string key(const char* pattern, int a, int b) { return fmt(pattern, a, b); }

} // namespace save
