/*
 * Listens to the log for as long as the object lives, picks out four messages by their opening
 * words and records the rest of the line with an empty path, which the report lists as found
 * nowhere. Every message is still passed on to the sink set before, if there was one.
 */
#include "missing_asks.h"

namespace {
// The line that starts with what, and the name after it.
bool after(const std::string& text, const std::string& what, std::string& name) {
    if (text.rfind(what, 0) != 0) return false;
    name = text.substr(what.size());
    return true;
}
} // namespace

MissingAsks::MissingAsks(UsedArt& used) : used_(used) {
    // The sink captures this, so it must not outlive the object; nested sinks have to be put back
    // in reverse order.
    previous_ = kestrel::log::setSink(
        [this](kestrel::log::Level level, const std::string& tag, const std::string& text) {
            read(tag, text);
            if (previous_) previous_(level, tag, text);
        });
}

MissingAsks::~MissingAsks() { kestrel::log::setSink(previous_); }

void MissingAsks::read(const std::string& tag, const std::string& text) {
    using Kind = UsedArt::Kind;
    std::string name;
    if (tag == "pictures" && after(text, "missing picture: ", name))
        used_.add(Kind::Picture, name, "");
    else if (after(text, "picture missing, drawn as placeholders: ", name))
        used_.add(Kind::Picture, name, "");
    else if (tag == "armature" && after(text, "missing sprite frame: ", name))
        used_.add(Kind::Picture, name, "");
    else if (tag == "armature" && after(text, "unknown armature: ", name))
        used_.add(Kind::Rig, name + " (no loaded file has it)", "");
}
