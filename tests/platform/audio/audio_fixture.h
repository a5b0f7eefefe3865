#pragma once
// Shared set-up of the audio tests: a fresh world with the audio area installed on the null
// backend, and clips made in code.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace audiotest {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::audio::registerTypes(engine::TypeRegistry::instance());
        engine::audio::install();
        engine::World::get().reset();
    }
    void TearDown() override { engine::World::get().reset(); }

    /// A silent mono clip of `seconds` at 22050 Hz, owned by the test.
    engine::AudioClip* makeClip(const std::string& name, float seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * 22050.0f + 0.5f), 0.0f);
        clips_.push_back(engine::AudioClip::fromSamples(name, 22050, 1, samples));
        return clips_.back().get();
    }

    static const std::vector<engine::NullAudioBackend::Played>& played() { return engine::NullAudioBackend::played(); }

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

} // namespace audiotest
