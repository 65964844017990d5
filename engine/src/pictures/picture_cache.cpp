/*
 * Finds out the size of pictures from their first bytes and keeps one Texture per name, either at
 * once through load or in the background through loadAsync. A background request is resolved on
 * the calling side, queued, measured by the loader thread, then posted back to the main thread,
 * where the texture is made, adopted and handed to the callback. The mutex guards the queue and
 * its flags, not the texture table, which the loader thread never touches.
 */
#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace kestrel {
namespace {

// Enough for every header readImageSize understands; the pixels are never read.
constexpr std::size_t kHeaderBytes = 64;

bool readHeaderSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(kHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file sets the stream's fail state but still reports its count. Cutting the buffer to
    // it makes the size reader's bounds checks see the real length instead of zero padding.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return readImageSize(head, w, h);
}

// Main thread: reports a file that could not be used, once per name.
void warnUnusable(const std::string& name, const std::string& path) {
    log::warnOnce("pictures", path.empty() ? "missing picture: " + name
                                           : "not a PNG or WebP picture of at most " +
                                                 std::to_string(kMaxPictureSide) + " pixels a side: " + name);
}

} // namespace

// The single loader thread. It only reads files and posts results; every cache change happens on
// the main thread, so the cache itself needs no lock.
struct PictureCache::Loader {
    struct Job {
        std::string name, path;
        std::function<void(Texture*)> done;
    };

    std::mutex mutex;
    // wake tells the thread of new jobs or a stop; idle tells waitUntilIdle that a job has ended.
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    std::thread thread;

    // Takes one job at a time and reads the file with the mutex released, so queueing never waits
    // for the disk. The cache is held weakly because a posted completion may run after it is gone.
    void run(std::weak_ptr<PictureCache*> cache) {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                // Stopping alone does not end the loop: the thread leaves only once the queue is
                // empty as well.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                // Set under the same lock as the pop, so no waiter can see an empty queue while
                // this job is still unread.
                busy = true;
            }
            int w = 0, h = 0;
            bool ok = !job.path.empty() && readHeaderSize(job.path, w, h);
            Stage::shared().postToMainThread([cache, job = std::move(job), ok, w, h]() mutable {
                Ptr<Texture> tex = ok ? make<Texture>(job.name, job.path, w, h) : nullptr;
                if (!ok) warnUnusable(job.name, job.path);
                // Without a cache to adopt it, the callback gets this texture, which the local Ptr
                // keeps alive for the call; after a failed read it gets null.
                Texture* result = tex.get();
                auto owner = cache.lock();
                if (tex && owner && *owner) result = (*owner)->adopt(tex);
                if (job.done) job.done(result);
            });
            {
                std::lock_guard lock(mutex);
                // Cleared only after the result was posted, so whoever sees the loader idle knows
                // the completion is already in the main thread's queue.
                busy = false;
            }
            idle.notify_all();
        }
    }

    // Lets the queued jobs finish, then ends the thread.
    void finish() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        // Reset once the thread is gone, so that a later loadAsync can start a new one.
        stopping = false;
    }
};

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

PictureCache::PictureCache()
    : loader_(std::make_unique<Loader>()), self_(std::make_shared<PictureCache*>(this)) {}

PictureCache::~PictureCache() {
    *self_ = nullptr;
    {
        // Nobody will tick for the completions of reads not yet started: drop them.
        std::lock_guard lock(loader_->mutex);
        loader_->jobs.clear();
    }
    loader_->finish();
}

// Blocks on the file for a name not yet cached. Failures are not stored, so a later call tries the
// file again.
Texture* PictureCache::load(const std::string& name) {
    if (Texture* t = get(name)) return t;
    std::string path = files::resolve(name);
    int w = 0, h = 0;
    if (path.empty() || !readHeaderSize(path, w, h)) {
        warnUnusable(name, path);
        return nullptr;
    }
    return adopt(make<Texture>(name, path, w, h));
}

Texture* PictureCache::get(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PictureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& [name, texture] : textures_)
        out.push_back(name);
    return out;
}

// The first texture under a name wins. If two requests for "a.png" both finish, the second texture
// is dropped and both callers get the first, so pointers handed out earlier stay valid.
Texture* PictureCache::adopt(Ptr<Texture> texture) {
    auto [it, inserted] = textures_.try_emplace(texture->name(), texture);
    return it->second.get();
}

// Does not look in the cache first: a name already there is read again, and adopt then returns the
// cached texture. The callback runs later from the main thread's queue, not inside this call.
void PictureCache::loadAsync(const std::string& name, std::function<void(Texture*)> done) {
    // Resolved here: the search roots belong to the main thread.
    Loader::Job job{name, files::resolve(name), std::move(done)};
    {
        std::lock_guard lock(loader_->mutex);
        loader_->jobs.push_back(std::move(job));
    }
    // Started on first use, and again after finish has joined the last thread. The raw loader
    // pointer holds because the destructor joins the thread before loader_ is destroyed.
    if (!loader_->thread.joinable())
        loader_->thread = std::thread([l = loader_.get(), c = std::weak_ptr(self_)] { l->run(c); });
    loader_->wake.notify_one();
}

// Returns when the reads are done and their completions posted, which does not mean the callbacks
// have run.
void PictureCache::waitUntilIdle() {
    std::unique_lock lock(loader_->mutex);
    // Both parts are needed: a job being read has already left the queue.
    loader_->idle.wait(lock, [&] { return loader_->jobs.empty() && !loader_->busy; });
}

void PictureCache::removeAll() {
    // Lets queued reads run out and joins the thread, so this can block for as long as they take.
    loader_->finish();
    textures_.clear();
}

} // namespace kestrel
