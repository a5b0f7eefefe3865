/*
 * Builds clips from WAV bytes, OGG bytes or samples made in code. WAV data goes through
 * parseWav(), which finds the format and the data range, and is then converted to floats; samples
 * made in code are first written out as a WAV and take the same path. OGG bytes are only checked
 * for their header and kept, so their format stays 0 until a backend calls setDecodedFormat().
 * load() picks the path by file extension and hands each finished clip to the current backend.
 */
#include "platform/audio/audio_clip.h"

#include "platform/assets/resources.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian whatever the machine: bytes 0x44 0xAC read as 0xAC44, which is
// 44100.
std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The parts of the format chunk that decoding needs. blockAlign is the size in bytes of one frame,
// meaning one sample for each channel.
struct WavFormat {
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;
};

/// Walks the RIFF chunks; on success fills `format` and the data range. `error` says what is wrong.
bool parseWav(const std::vector<std::uint8_t>& bytes, WavFormat& format, size_t& dataOffset, size_t& dataSize,
              std::string& error) {
    // The four bytes between the two tags, the RIFF size, are not checked; the chunk walk relies
    // on the real length of the bytes.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = readU32(chunk + 4);
        size_t bodyStart = pos + 8;
        // Cannot underflow: the loop condition guarantees that the 8-byte chunk header fits.
        size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The basic fields fill 16 bytes, and the sub-format read below sits at bytes 24 and
            // 25, so these size checks keep the reads inside the chunk.
            if (size < 16 || size > available) {
                error = "format chunk is too short";
                return false;
            }
            const std::uint8_t* f = chunk + 8;
            std::uint16_t tag = readU16(f);
            if (tag == kFormatExtensible && size >= 40) tag = readU16(f + 24); // the sub-format's first two bytes
            if (tag != kFormatPcm) {
                error = "unsupported encoding " + std::to_string(tag) + " (only uncompressed PCM is read)";
                return false;
            }
            format.channels = readU16(f + 2);
            format.frequency = readU32(f + 4);
            format.blockAlign = readU16(f + 12);
            format.bitsPerSample = readU16(f + 14);
            if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
                error = std::to_string(format.bitsPerSample) + "-bit samples are not supported (8 or 16 bit only)";
                return false;
            }
            if (format.channels == 0 || format.channels > 8 || format.frequency == 0 || format.frequency > 384000) {
                error = "bad channel count or sample rate";
                return false;
            }
            // 16-bit stereo must give 2 * 16 / 8 = 4. With the checks above, this also makes
            // blockAlign at least 1, so the divisions by it further on never divide by zero.
            if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
                error = "inconsistent block size";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data size is trimmed by blockAlign, so the format has to be known first.
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            if (size > available) {
                // Writers that stream often leave the size unfinished; take what is there.
                Log::warning("WAV data chunk claims " + std::to_string(size) + " bytes but " +
                             std::to_string(available) + " remain; reading those");
                size = static_cast<std::uint32_t>(available);
            }
            dataOffset = bodyStart;
            // Drops an unfinished last frame: 10 bytes with a block of 4 become 8.
            dataSize = size - size % format.blockAlign;
            return true;
        }
        // Chunks are padded to an even size.
        size_t next = bodyStart + static_cast<size_t>(size) + (size & 1u);
        // Stops the walk if the sum wrapped around where size_t is 32 bits wide; otherwise the
        // loop could go back over the same chunks.
        if (next <= pos) break;
        pos = next;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

} // namespace

std::unique_ptr<AudioClip> AudioClip::fromWav(std::string name, std::vector<std::uint8_t> bytes) {
    WavFormat format;
    size_t dataOffset = 0, dataSize = 0;
    std::string error;
    if (!parseWav(bytes, format, dataOffset, dataSize, error)) {
        Log::error("Audio clip \"" + name + "\": " + error);
        return nullptr;
    }
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(name)));
    clip->encoding_ = Encoding::Pcm;
    clip->channels_ = format.channels;
    clip->frequency_ = static_cast<int>(format.frequency);
    // 176400 data bytes with a block of 4 are 44100 frames, which at 44100 Hz last 1 second;
    // sampleData_ then gets 88200 entries, two for each frame.
    clip->frames_ = static_cast<int>(dataSize / format.blockAlign);
    clip->lengthSeconds_ = static_cast<float>(static_cast<double>(clip->frames_) / format.frequency);
    const std::uint8_t* data = bytes.data() + dataOffset;
    size_t count = dataSize / (format.bitsPerSample / 8);
    clip->sampleData_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (format.bitsPerSample == 8) {
            // Byte 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
            clip->sampleData_[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
        } else {
            auto s = static_cast<std::int16_t>(readU16(data + 2 * i));
            // Dividing by 32768 maps the lowest value, -32768, to exactly -1; the highest, 32767,
            // stays just below 1.
            clip->sampleData_[i] = static_cast<float>(s) / 32768.0f;
        }
    }
    // Given away only after the loop, because data points into these bytes. The whole file is
    // kept, header included, since that is what the mixer decodes.
    clip->fileBytes_ = std::move(bytes);
    return clip;
}

// Only the first four bytes are checked, so a damaged file with a good start still gives a clip.
std::unique_ptr<AudioClip> AudioClip::fromOgg(std::string name, std::vector<std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        Log::error("Audio clip \"" + name + "\": not an OGG file (no OggS header)");
        return nullptr;
    }
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(name)));
    clip->encoding_ = Encoding::Ogg;
    clip->fileBytes_ = std::move(bytes);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  const std::vector<float>& samples) {
    // Bad arguments do not give null: the faulty one is replaced, by 22050 Hz or one channel, and
    // the clip is still built. A rate above 384000 passes here but is refused by fromWav().
    if (frequency <= 0 || channels <= 0 || channels > 8) {
        Log::error("Audio clip \"" + name + "\": bad sample rate or channel count");
        frequency = frequency > 0 ? frequency : 22050;
        channels = channels > 0 && channels <= 8 ? channels : 1;
    }
    // Built as a 16-bit WAV so every backend reads it like a loaded file.
    size_t frames = samples.size() / static_cast<size_t>(channels);
    auto dataBytes = static_cast<std::uint32_t>(frames * static_cast<size_t>(channels) * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    putTag(wav, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, so it is the 44 header bytes
    // less 8, plus the data.
    putU32(wav, 36 + dataBytes);
    putTag(wav, "WAVE");
    putTag(wav, "fmt ");
    putU32(wav, 16);
    putU16(wav, kFormatPcm);
    putU16(wav, static_cast<std::uint16_t>(channels));
    putU32(wav, static_cast<std::uint32_t>(frequency));
    putU32(wav, static_cast<std::uint32_t>(frequency * channels * 2));
    putU16(wav, static_cast<std::uint16_t>(channels * 2));
    putU16(wav, 16);
    putTag(wav, "data");
    putU32(wav, dataBytes);
    // Counts whole frames, not samples.size(): 5 samples in 2 channels make 2 frames, and the
    // fifth is dropped.
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 within 16 bits. fromWav() divides by 32768, so sampleData()
        // returns slightly smaller values than were passed in.
        putU16(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)));
    }
    return fromWav(std::move(name), std::move(wav));
}

std::unique_ptr<Object> AudioClip::load(const LoadRequest& request) {
    std::ifstream in(request.file, std::ios::binary);
    if (!in) {
        Log::error("Audio clip \"" + request.name + "\": cannot read " + request.file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ext = request.file.extension().string();
    // Lowercased so that ".OGG" is recognised too; every other extension is read as WAV. The
    // unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::unique_ptr<AudioClip> clip = ext == ".ogg" ? fromOgg(request.name, std::move(bytes))
                                                    : fromWav(request.name, std::move(bytes));
    // The backend gets its chance to fill in an OGG clip's length before the caller sees the clip.
    if (clip) AudioBackend::current().prepare(*clip);
    return clip;
}

// Bad values leave the clip as it was. Zero frames are accepted and give a length of 0.
// sampleData_ is not touched.
void AudioClip::setDecodedFormat(int frequency, int channels, int frames) {
    if (frequency <= 0 || channels <= 0 || frames < 0) return;
    frequency_ = frequency;
    channels_ = channels;
    frames_ = frames;
    lengthSeconds_ = static_cast<float>(static_cast<double>(frames) / frequency);
}

} // namespace engine
