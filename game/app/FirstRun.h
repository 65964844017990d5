#pragma once
// The saved progress a new player starts from. It only ever fills in keys that hold no value, so a
// first run cut short, or progress recovered without its "isInit", keeps everything it still has.
namespace kestrel {
class Settings;
}

namespace first_run {

// Fills every missing key with its starting value, gun and vehicle statistics from the data files.
// A data file that cannot be used is logged and none of its statistics are written; "isInit" is then
// left unset, so a later start with good files completes the first run. Returns whether it did.
bool fillDefaults(kestrel::Settings& st);

} // namespace first_run
