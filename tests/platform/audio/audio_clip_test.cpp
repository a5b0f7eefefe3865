/*
 * Builds WAV files byte by byte and checks what AudioClip makes of them. The small helpers append
 * raw fields, fmtChunk and dataChunk form chunks from these, and riff joins chunks in the order
 * given, so a test can misplace, omit or damage one. The bytes go straight to AudioClip::fromWav,
 * or through a temporary file to AudioClip::load. Refused input must give a null clip together
 * with a logged error, which a LogCapture created before the call picks up.
 */
#include "audio_fixture.h"

#include "platform/assets/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
using audiotest::AudioTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first as WAV requires: 0x4000 becomes 00 40. Higher bits are
// dropped.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Low half first, so the four bytes are little-endian too: 8000 (0x1F40) becomes 40 1F 00 00.
void put32(Bytes& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Reads exactly four characters, so `t` needs at least four; hence the trailing space in "fmt ".
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// Tests patch the result by offset: the chunk size starts at byte 4, the block size at byte 20.
// Byte rate and block size are derived, so 8000 Hz stereo at 8 bits gives 16000 and 2.
Bytes fmtChunk(unsigned format, unsigned channels, unsigned rate, unsigned bits) {
    Bytes b;
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    return b;
}

// The default `claimedSize` is a marker for the real size, so that one value cannot be claimed. No
// pad byte follows odd-sized samples, so such a chunk has to come last.
Bytes dataChunk(const Bytes& samples, unsigned claimedSize = 0xFFFFFFFFu) {
    Bytes b;
    tag(b, "data");
    put32(b, claimedSize == 0xFFFFFFFFu ? static_cast<unsigned>(samples.size()) : claimedSize);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

// The RIFF size counts "WAVE" and the chunks but not the eight bytes before them; with no chunks
// it is 4.
Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    tag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    tag(b, "RIFF");
    put32(b, static_cast<unsigned>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

} // namespace

TEST_F(AudioTest, GeneratedGameSoundsLoadByNameWithTheirLengths) {
    struct Case {
        const char* name;
        float seconds;
    };
    const Case cases[] = {{"shoot", 0.25f}, {"arrowConnect", 0.15f}, {"aiming", 0.4f}, {"click", 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<AudioClip> clip = Resources::load<AudioClip>(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Pcm);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        // 0.25 s is 5512.5 samples at 22050 Hz, which no whole count can match, so two samples of
        // slack are allowed.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0f / 22050.0f * 2);
        // samples() counts per channel; it equals the data size here because the clip is mono.
        EXPECT_EQ(static_cast<size_t>(clip->samples()), clip->sampleData().size());
        // Audible but not clipped, and quiet at the very end (no click when it stops).
        float peak = 0.0f;
        for (float s : clip->sampleData()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.95f);
        EXPECT_LT(std::fabs(clip->sampleData().back()), 0.01f);
        // Cached and shared for the run.
        EXPECT_EQ(Resources::load<AudioClip>(c.name).get(), clip.get());
    }
    EXPECT_FALSE(Resources::load<AudioClip>("no such sound"));
}

TEST_F(AudioTest, WavSamplesDecodeIn8And16Bit) {
    // 8-bit stereo: unsigned, 128 is silence. Two frames.
    Bytes eight = riff({fmtChunk(1, 2, 8000, 8), dataChunk({128, 255, 0, 192})});
    auto clip8 = AudioClip::fromWav("eight", eight);
    ASSERT_TRUE(clip8);
    EXPECT_EQ(clip8->channels(), 2);
    EXPECT_EQ(clip8->samples(), 2);
    EXPECT_FLOAT_EQ(clip8->length(), 2.0f / 8000.0f);
    ASSERT_EQ(clip8->sampleData().size(), 4u);
    EXPECT_FLOAT_EQ(clip8->sampleData()[0], 0.0f);
    // (255 - 128) / 128 is 0.992, so the highest byte falls just short of 1, while byte 0 gives
    // exactly -1.
    EXPECT_NEAR(clip8->sampleData()[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(clip8->sampleData()[2], -1.0f);
    EXPECT_FLOAT_EQ(clip8->sampleData()[3], 0.5f);

    // 16-bit mono after an unknown (odd-sized, padded) chunk, with a trailing half sample.
    Bytes list;
    tag(list, "LIST");
    put32(list, 3);
    // The size field says 3 but four bytes follow. A reader that ignored the pad byte would look
    // for the next chunk one byte early.
    list.insert(list.end(), {'a', 'b', 'c', 0});
    Bytes pcm;
    put16(pcm, 0x4000);  // 0.5
    put16(pcm, 0x8000);  // -1
    pcm.push_back(0x12); // half a sample: dropped
    Bytes sixteen = riff({fmtChunk(1, 1, 22050, 16), list, dataChunk(pcm)});
    auto clip16 = AudioClip::fromWav("sixteen", sixteen);
    ASSERT_TRUE(clip16);
    ASSERT_EQ(clip16->samples(), 2);
    EXPECT_FLOAT_EQ(clip16->sampleData()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip16->sampleData()[1], -1.0f);

    // A clip made in code reads back like a file.
    auto made = AudioClip::fromSamples("made", 11025, 1, std::vector<float>(11025, 0.25f));
    ASSERT_TRUE(made);
    EXPECT_FLOAT_EQ(made->length(), 1.0f);
    EXPECT_NEAR(made->sampleData()[100], 0.25f, 1e-4f);
}

TEST_F(AudioTest, StreamedWavWithAnUnfinishedSizeReadsWhatIsThere) {
    Bytes pcm;
    for (int i = 0; i < 10; ++i) put16(pcm, 0);
    // The 20 bytes present make 10 samples, 0.01 s at 1000 Hz. 0xFFFFFFFF would not do as the
    // claim, since dataChunk replaces it with the real size.
    Bytes wav = riff({fmtChunk(1, 1, 1000, 16), dataChunk(pcm, 0xFFFFFFF0u)});
    LogCapture log;
    auto clip = AudioClip::fromWav("streamed", wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 10);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "data chunk"));
}

TEST_F(AudioTest, MalformedWavGivesNoClipAndALoggedError) {
    Bytes pcm(8, 0);
    Bytes shortFmt = fmtChunk(1, 1, 22050, 16);
    shortFmt[4] = 10; // claims 10 bytes: too short for a format
    Bytes badAlign = fmtChunk(1, 2, 22050, 16);
    badAlign[20] = 3; // block size of 3 for 2 × 16 bit
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // "no format" lacks a data chunk as well, so its message also pins down that the missing
    // format is what gets reported.
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAV file"},
        {"float samples", riff({fmtChunk(3, 1, 22050, 32), dataChunk(pcm)}), "unsupported encoding"},
        {"24-bit", riff({fmtChunk(1, 1, 22050, 24), dataChunk(pcm)}), "24-bit"},
        {"no channels", riff({fmtChunk(1, 0, 22050, 16), dataChunk(pcm)}), "channel count"},
        {"zero rate", riff({fmtChunk(1, 1, 0, 16), dataChunk(pcm)}), "sample rate"},
        {"bad block size", riff({badAlign, dataChunk(pcm)}), "block size"},
        {"short format", riff({shortFmt, dataChunk(pcm)}), "too short"},
        {"data first", riff({dataChunk(pcm), fmtChunk(1, 1, 22050, 16)}), "before the format"},
        {"no data", riff({fmtChunk(1, 1, 22050, 16)}), "no data chunk"},
        {"no format", riff({}), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case keeps an earlier case's error from satisfying this one.
        LogCapture log;
        EXPECT_EQ(AudioClip::fromWav("broken", c.bytes), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Error, "\"broken\""));
        EXPECT_TRUE(log.contains(LogLevel::Error, c.message));
    }
}

TEST_F(AudioTest, LoaderReadsFilesByExtensionAndRefusesBadOnes) {
    // The process id keeps test processes that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& file, const Bytes& bytes) {
        std::ofstream out(dir / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / file;
    };
    Bytes pcm(200, 0);
    Bytes good = riff({fmtChunk(1, 1, 100, 16), dataChunk(pcm)});
    Bytes ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0};

    // The upper-case extension must be recognised too. 200 bytes are 100 samples, 1 s at 100 Hz.
    auto wav = AudioClip::load(LoadRequest{"good", write("good.WAV", good)});
    ASSERT_TRUE(wav);
    EXPECT_FLOAT_EQ(dynamic_cast<AudioClip&>(*wav).length(), 1.0f);

    // Under the null backend an OGG clip is kept undecoded: its length is unknown.
    auto music = AudioClip::load(LoadRequest{"music", write("music.ogg", ogg)});
    ASSERT_TRUE(music);
    auto& musicClip = dynamic_cast<AudioClip&>(*music);
    EXPECT_EQ(musicClip.encoding(), AudioClip::Encoding::Ogg);
    EXPECT_EQ(musicClip.length(), 0.0f);
    EXPECT_EQ(musicClip.fileBytes(), ogg);

    struct Case {
        const char* file;
        Bytes bytes;
        const char* message;
    };
    // Valid content under the wrong extension: the extension picks the reader, and the content is
    // not used to pick another.
    const Case bad[] = {
        {"wav_in_ogg.ogg", good, "not an OGG file"},
        {"ogg_in_wav.wav", ogg, "not a WAV file"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(AudioClip::load(LoadRequest{"bad", write(c.file, c.bytes)}), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.message));
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::load(LoadRequest{"missing", dir / "missing.wav"}), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot read"));
    std::filesystem::remove_all(dir);
}
