#pragma once
// Pictures and sprite sheets: the texture cache (picture files, their real pixel size read from the
// PNG/WebP header, synchronous and asynchronous loading) and the sprite-frame cache (named frames of
// loaded sheets). One picture namespace: a name is a sheet frame when one is loaded, else a file.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel {

// A picture file known to the engine. Headless, it carries only its name and size; back ends
// upload pixels by name when they draw.
class Texture : public Object {
public:
    const std::string& name() const { return name_; } // asset name as given
    const std::string& path() const { return path_; } // resolved path, "" when the file is missing
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    bool exists() const { return !path_.empty(); }

    Texture(std::string name, std::string path, int w, int h)
        : name_(std::move(name)), path_(std::move(path)), width_(w), height_(h) {}

private:
    std::string name_, path_;
    int width_ = 0, height_ = 0;
};

// The longest side a picture may have; a header claiming more is not read as a picture.
constexpr int kMaxPictureSide = 16384;

// Reads the pixel size from a PNG or WebP header without decoding; false when not a picture or
// larger than kMaxPictureSide a side.
bool readImageSize(const std::string& bytes, int& w, int& h);

class PictureCache {
public:
    static PictureCache& shared();
    PictureCache();
    ~PictureCache(); // joins the loader thread
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null when the file is missing or is not a picture (logged once).
    Texture* load(const std::string& name);
    Texture* get(const std::string& name) const;
    // Every picture file known so far, in no particular order.
    std::vector<std::string> names() const;
    // Loads on a worker thread; the callback runs on the main thread in a later tick (with null when
    // the load failed). Requests are read one at a time, in the order made.
    void loadAsync(const std::string& name, std::function<void(Texture*)> done);
    // Blocks until every asynchronous request made so far has been read and its completion posted
    // (the completions still run in a later tick). For tests and orderly shutdown.
    void waitUntilIdle();
    // Forgets every texture; finishes the queued asynchronous reads and stops the loader thread.
    void removeAll();

private:
    struct Loader;
    // Keeps a texture read on the loader thread, unless one of that name is already known.
    Texture* adopt(Ptr<Texture> texture);
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::unique_ptr<Loader> loader_;
    // Completions still queued on the stage check this before touching a cache that is gone.
    std::shared_ptr<PictureCache*> self_;
};

// A rectangle of a texture with the frame's untrimmed size.
class SheetFrame : public Object {
public:
    // A frame covering a whole picture, named after it.
    static Ptr<SheetFrame> wholePicture(const Texture& texture);

    std::string name;
    std::string texture; // texture name
    Rect rect;           // pixels within the texture (y down)
    bool rotated = false;
    Vec2 offset;       // trim offset of the rect's centre from the original's centre
    Size originalSize; // untrimmed size in points (the sprite's content size)
    std::string sheet; // sheet that added the frame, "" when added by hand

    // The frame's size as shown (rect with width and height swapped back when rotated).
    Size trimmedSize() const { return rotated ? Size(rect.size.height, rect.size.width) : rect.size; }
};

class FrameSheets {
public:
    static FrameSheets& shared();
    // Loads a sheet description (our own format, see assets/FORMATS.md). The picture is the one
    // given, else the sheet's "texture" member, else the sheet's name with ".png". Frames load even
    // when the picture is missing. Loading the same sheet again is harmless (the first load stays);
    // frames of a later sheet replace same-named ones. False when missing or malformed (logged once).
    bool load(const std::string& sheet);
    bool load(const std::string& sheet, const std::string& texture);
    // With a texture handed over by the asynchronous loader; null falls back to the default picture.
    bool load(const std::string& sheet, Texture* texture);
    bool isLoaded(const std::string& sheet) const { return bySheet_.count(sheet) != 0; }
    std::size_t frameCount() const { return frames_.size(); }
    SheetFrame* find(const std::string& name) const;
    // The pictures the known frames are cut from, each once, in no particular order.
    std::vector<std::string> textureNames() const;
    void addFrame(SheetFrame* frame, const std::string& name);
    void unload(const std::string& sheet);
    void removeAll();

private:
    std::unordered_map<std::string, Ptr<SheetFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> bySheet_;
};

} // namespace kestrel
