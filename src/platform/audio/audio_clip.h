#pragma once
// A sound loaded by name from assets/resources/ (".wav" or ".ogg"), shared for the run.
//
// WAV files (uncompressed PCM, 8 or 16 bit, any channel count) are parsed here, without the
// audio driver, so length, sample count, channels and frequency are known on every backend and
// in tests. OGG files are kept as their bytes: their length is only known once the mixer has
// decoded them, so with the null backend an OGG clip reports a length of 0 (a non-looping
// source then stops at once; looping music is unaffected).
#include "platform/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LoadRequest;

class AudioClip : public Object {
public:
    enum class Encoding { Pcm, Ogg };

    /// Parses a WAV file; null (with a logged error naming the clip) when it is malformed.
    static std::unique_ptr<AudioClip> fromWav(std::string name, std::vector<std::uint8_t> bytes);
    /// Keeps an OGG file's bytes for the mixer; null (logged) when it does not start like one.
    static std::unique_ptr<AudioClip> fromOgg(std::string name, std::vector<std::uint8_t> bytes);
    /// A clip made in code from interleaved samples in [-1, 1] (clamped).
    static std::unique_ptr<AudioClip> fromSamples(std::string name, int frequency, int channels,
                                                  const std::vector<float>& samples);
    /// The Resources loader for ".wav" and ".ogg": null (logged) for unreadable or bad files.
    static std::unique_ptr<Object> load(const LoadRequest& request);

    Encoding encoding() const { return encoding_; }
    /// Seconds; 0 when unknown (an OGG clip the mixer has not decoded).
    float length() const { return lengthSeconds_; }
    /// Sample frames per channel (0 when unknown).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    /// Samples per second (0 when unknown).
    int frequency() const { return frequency_; }
    /// Interleaved samples in [-1, 1]; empty for OGG clips.
    const std::vector<float>& sampleData() const { return sampleData_; }
    /// The clip as a file (WAV or OGG bytes): what the mixer decodes.
    const std::vector<std::uint8_t>& fileBytes() const { return fileBytes_; }

    /// Filled in by a backend that decoded the file itself (OGG under the mixer).
    void setDecodedFormat(int frequency, int channels, int frames);

private:
    explicit AudioClip(std::string name) : Object(std::move(name)) {}
    Encoding encoding_ = Encoding::Pcm;
    float lengthSeconds_ = 0.0f;
    int frames_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::vector<float> sampleData_;
    std::vector<std::uint8_t> fileBytes_;
};

} // namespace engine
