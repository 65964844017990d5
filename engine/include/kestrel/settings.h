#pragma once
// The game's only persistent storage: a process-wide typed key-value store. Every write reaches the
// operating system before its setter returns, so killing the process never loses an acknowledged value;
// a background thread keeps the files small. Reading a key as another type converts, never fails.
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

namespace settings_detail {
class Store;
}

class Settings {
public:
    enum class Type { Int, Bool, Float, String };
    // One stored value; only the member matching type is meaningful, the others are zero.
    struct Entry {
        std::string key;
        Type type = Type::Int;
        int i = 0;
        bool b = false;
        float f = 0.f;
        std::string s;
    };

    static Settings& shared();

    // One Settings per folder: two open on the same folder would overwrite each other's files.
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Closes any open store first, creates the folder and recovers every intact value in it.
    // false when the folder cannot be used; values then live in memory only (logged).
    bool open(const std::string& folder);
    // Waits for background work, compacts and closes; nothing touches the folder afterwards.
    // Values stay readable; later writes are kept in memory only.
    void close();
    // Closes and forgets every value: the store of a fresh process (tests).
    void reset();
    bool isOpen() const;
    // The open store's folder, "" when closed.
    const std::string& folder() const;

    // A missing key reads as def; a key stored as another type is converted (a string reads as 0).
    int getInt(const std::string& key, int def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    // A number or bool stored under key reads as its text.
    std::string getString(const std::string& key, const std::string& def = "") const;

    // Each setter has written its record to the journal before it returns; it never waits on the disk.
    void setInt(const std::string& key, int v);
    void setBool(const std::string& key, bool v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);

    bool has(const std::string& key) const;
    // Every key, sorted by key.
    std::vector<Entry> all() const;
    // Folds the journal into the snapshot now and makes it durable (tests, shutdown).
    void flush();

private:
    std::unique_ptr<settings_detail::Store> store_;
};

} // namespace kestrel
