/*
 * Puts a recording back end behind the process-wide audio facade, so a test calls the facade and
 * then checks which events, active sounds and warnings came of it.
 */
#pragma once
// Installs a fresh RecordingAudio into the shared facade and captures warnings, per test.
#include "kestrel/audio.h"
#include "kestrel/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AudioTest : public ::testing::Test {
protected:
    using Kind = kestrel::RecordingAudio::Kind;
    using MusicState = kestrel::RecordingAudio::MusicState;

    void SetUp() override {
        auto backend = std::make_unique<kestrel::RecordingAudio>();
        // Ownership passes to the facade below, so rec only borrows the back end and must not be
        // used once a test installs another.
        rec = backend.get();
        rec->setAllExist(true);
        audio().setBackend(std::move(backend));
        // Makes events()[0] the test's own first event.
        rec->clearEvents();
        previousSink = kestrel::log::setSink(
            [this](kestrel::log::Level, const std::string& tag, const std::string& text) {
                if (tag == "audio") warnings.push_back(text);
            });
    }
    void TearDown() override {
        // The installed sink captures this, so it must go before the fixture does.
        kestrel::log::setSink(previousSink);
        audio().setBackend(nullptr);
    }

    static kestrel::Audio& audio() { return kestrel::Audio::shared(); }
    std::size_t count(Kind kind) const { return rec->eventsOf(kind).size(); }

    kestrel::RecordingAudio* rec = nullptr;
    std::vector<std::string> warnings;
    kestrel::log::Sink previousSink;
};
