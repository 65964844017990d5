#pragma once
// The driver's --trace-saves: the settings as the store has taken them, printed as they are taken, so
// that a test can kill the process and know what it was told had been saved. Every setter has
// reached the folder before it returns, so whatever a line shows is already in the folder.
#include "Json.h"
#include "kestrel/settings.h"

#include <vector>

namespace hostkit {

class SaveTrace {
public:
    // {"opened":{KEY:VALUE,...}}: every key as the folder was opened.
    void opened();
    // {"saved":{KEY:VALUE,...}}: the keys whose values changed since the last line; nothing when none did.
    void report();

private:
    std::vector<kestrel::Settings::Entry> last_;
};

// A setting's value as the dumps write it: a number, a bool or a string.
void settingValue(JsonOut& j, const kestrel::Settings::Entry& e);

} // namespace hostkit
