#pragma once
// Reads the engine's log while a session runs and notes the pictures, frames and rigs the game asked
// for that no search root holds: those show nothing, so no drawing or tree walk can see them.
#include "used_art.h"

#include "kestrel/log.h"

class MissingAsks {
public:
    explicit MissingAsks(UsedArt& used);
    ~MissingAsks(); // puts the previous sink back
    MissingAsks(const MissingAsks&) = delete;
    MissingAsks& operator=(const MissingAsks&) = delete;

private:
    void read(const std::string& tag, const std::string& text);
    UsedArt& used_;
    kestrel::log::Sink previous_;
};
