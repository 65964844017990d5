/*
 * Exercises PictureCache through both of its loading paths: load, which answers at once, and
 * loadAsync, which reads on a loader thread and delivers through a callback during a later stage
 * tick. The tests wait for the loader, tick the stage, and then look at the recorded arrivals.
 * Waiting alone delivers nothing; a tick after the read has finished does. The last test uses a
 * cache of its own to check delivery after that cache is gone.
 */
#include "pictures_fixture.h"

#include <optional>
#include <thread>

using namespace kestrel;

namespace {
// Records the thread as well as the result, so a test can tell where the callback ran.
struct Arrival {
    std::string name;
    Texture* texture;
    std::thread::id thread;
};
} // namespace

class TextureCacheTest : public PicturesTest {
protected:
    PictureCache& cache = PictureCache::shared();
    std::vector<Arrival> arrivals;

    // The callback holds this fixture's address and appends without a lock. That works because
    // completions run in tick on the test's own thread, and the fixture's clean-up joins the
    // loader before it resets the stage.
    void request(const std::string& name) {
        cache.loadAsync(name, [this, name](Texture* t) {
            arrivals.push_back({name, t, std::this_thread::get_id()});
        });
    }
};

TEST_F(TextureCacheTest, AddImageReadsTheSizeFromTheHeaderAndCachesByName) {
    Texture* png = cache.load("tiny_3x2.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->name(), "tiny_3x2.png");
    EXPECT_EQ(png->path(), TRAVUN_FIXTURES_DIR "/pictures/tiny_3x2.png");
    EXPECT_TRUE(png->exists());
    EXPECT_EQ(cache.load("tiny_3x2.png"), png);
    EXPECT_EQ(cache.get("tiny_3x2.png"), png);

    Texture* webp = cache.load("lossless_5x7.webp");
    ASSERT_NE(webp, nullptr);
    EXPECT_EQ(webp->size(), Size(5, 7));

    cache.removeAll();
    EXPECT_EQ(cache.get("tiny_3x2.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrNonPictureFilesGiveNullAndAreLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.load("cache_test_absent.png"), nullptr);
        EXPECT_EQ(cache.load("not_a_picture.png"), nullptr);
    }
    // A failed load leaves no entry behind, so a lookup gives null just as for a name never
    // requested.
    EXPECT_EQ(cache.get("not_a_picture.png"), nullptr);
    EXPECT_EQ(warningsMentioning("cache_test_absent.png"), 1);
    EXPECT_EQ(warningsMentioning("not_a_picture.png"), 1);
}

TEST_F(TextureCacheTest, APictureClaimingMoreThan16384PixelsASideIsUnreadable) {
    // A header of 20000 x 20000 and nothing else: refused from the header alone, like any non-picture.
    EXPECT_EQ(cache.load("oversized_20000.png"), nullptr);
    EXPECT_EQ(cache.load("oversized_20000.png"), nullptr);
    request("oversized_20000.png");
    cache.waitUntilIdle();
    tick();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].texture, nullptr);
    EXPECT_EQ(cache.get("oversized_20000.png"), nullptr);
    // Two direct loads and one async load of the same file share a single warning, so the log-once
    // rule spans both loading paths.
    EXPECT_EQ(warningsMentioning("oversized_20000.png"), 1);
    EXPECT_EQ(warningsMentioning("16384"), 1);
}

TEST_F(TextureCacheTest, AsyncCompletionRunsOnTheMainThreadInALaterTick) {
    request("tiny_3x2.png");
    // Nothing is known until the completion has run in a tick, however fast the read was.
    cache.waitUntilIdle();
    EXPECT_TRUE(arrivals.empty());
    // The finished read is not visible in the cache either: the entry appears when the completion
    // runs, not when the loader is done.
    EXPECT_EQ(cache.get("tiny_3x2.png"), nullptr);

    tick();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].thread, std::this_thread::get_id());
    ASSERT_NE(arrivals[0].texture, nullptr);
    EXPECT_EQ(arrivals[0].texture->size(), Size(3, 2));
    EXPECT_EQ(cache.get("tiny_3x2.png"), arrivals[0].texture);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteInRequestOrderWithNullForFailures) {
    // Loaded before the requests so that the later async request for the same name can be compared
    // with this pointer.
    Texture* known = cache.load("hero.png");
    for (const char* name :
         {"lossless_5x7.webp", "async_test_absent.png", "hero.png", "not_a_picture.png", "lossless_5x7.webp"})
        request(name);
    // Drive the frame loop until everything is in; the loader only needs to finish reading.
    for (int frame = 0; frame < 10 && arrivals.size() < 5; ++frame) {
        tick();
        // The tick comes first and the wait second, so the next tick finds the finished reads. The
        // limit of 10 frames lets a lost completion end in the failed count below instead of an
        // endless loop.
        if (arrivals.size() < 5) cache.waitUntilIdle();
    }
    ASSERT_EQ(arrivals.size(), 5u);
    const char* order[] = {"lossless_5x7.webp", "async_test_absent.png", "hero.png", "not_a_picture.png",
                           "lossless_5x7.webp"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arrivals[i].name, order[i]);
    ASSERT_NE(arrivals[0].texture, nullptr);
    EXPECT_EQ(arrivals[0].texture->size(), Size(5, 7));
    EXPECT_EQ(arrivals[1].texture, nullptr);
    EXPECT_EQ(arrivals[2].texture, known) << "an async load of a known picture keeps the cached texture";
    EXPECT_EQ(arrivals[3].texture, nullptr);
    // The repeated name gives the texture made for its first request, not a second one.
    EXPECT_EQ(arrivals[4].texture, arrivals[0].texture);
    EXPECT_EQ(warningsMentioning("async_test_absent.png"), 1);
}

TEST_F(TextureCacheTest, RemoveAllFinishesQueuedReadsAndTheLoaderStartsAgain) {
    for (int i = 0; i < 20; ++i)
        request(i % 2 ? "hero.png" : "blink_1.png");
    cache.removeAll(); // joins the loader thread after it has read the queue
    tick();
    // Requests queued before removeAll are neither dropped nor cut short: their completions wait
    // for the tick and then arrive in full.
    EXPECT_EQ(arrivals.size(), 20u);
    // The completions ran after the cache was emptied, so they filled it again. A caller that
    // wants an empty cache must not tick with loads still pending.
    EXPECT_NE(cache.get("hero.png"), nullptr);

    request("blink_2.png");
    cache.waitUntilIdle();
    tick();
    ASSERT_EQ(arrivals.size(), 21u);
    ASSERT_NE(arrivals.back().texture, nullptr);
    EXPECT_EQ(arrivals.back().texture->size(), Size(6, 6));
}

TEST_F(TextureCacheTest, AsyncPictureFeedsItsSheetLikeTheLoadingScreen) {
    bool done = false;
    cache.loadAsync("sheets/units.png", [&](Texture* t) {
        // The sheet is loaded from inside the completion, using the texture just delivered, so a
        // callback may call into the frame registry during a tick.
        EXPECT_TRUE(FrameSheets::shared().load("sheets/units.plist", t));
        done = true;
    });
    for (int frame = 0; frame < 10 && !done; ++frame) {
        tick();
        if (!done) cache.waitUntilIdle();
    }
    ASSERT_TRUE(done);
    SheetFrame* f = FrameSheets::shared().find("run_1.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texture, "sheets/units.png");
}

// Uses no fixture, so it sets the search root and resets the stage itself, and undoes both at the
// end.
TEST(TextureCacheLifetime, ACompletionOutlivingItsCacheStillDelivers) {
    Stage::shared().reset();
    files::setSearchRoots({TRAVUN_FIXTURES_DIR "/pictures"});
    // Keeps three outcomes apart: empty if the callback never ran, (-1, -1) if it got a null
    // texture, and the picture's size if it succeeded. The size is copied inside the callback, so
    // no texture pointer is kept.
    std::optional<Size> seen;
    {
        PictureCache local;
        local.loadAsync("hero.png", [&](Texture* t) { seen = t ? t->size() : Size(-1, -1); });
        local.waitUntilIdle();
    }
    // The cache was destroyed at the end of the block above, with its completion still waiting for
    // a tick, so the delivery here must not depend on the cache object.
    Stage::shared().tick();
    EXPECT_EQ(seen, std::optional<Size>(Size(10, 20)));
    // The check above is an EXPECT, which does not leave the test, so this clean-up runs even when
    // the size is wrong.
    Stage::shared().reset();
    files::setSearchRoots({});
}
