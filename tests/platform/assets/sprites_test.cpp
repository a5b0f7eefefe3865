/*
 * Checks sprite loading from PNG files, side files and raw bytes. The helpers build real PNG data
 * in memory: gradient() makes pixels, encodePng() wraps them in chunks, and the tests write the
 * result to disk or pass it straight to Sprite::fromPngBytes(). Tests of damaged input cut or
 * overwrite those bytes at offsets that follow from the layout encodePng() produces, so a change
 * to its output must be carried over to them.
 */
#include "assets_fixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;
using assettest::AssetsTest;

namespace {

// A minimal PNG encoder (stored deflate blocks), so the tests need no image tools.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0xffffffffu) {
    // Returns the running value without the closing inversion that PNG asks for; chunk() does that
    // with its XOR.
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc;
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first, as PNG wants it: 5 becomes 0, 0, 0, 5.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum at the end covers the type and the data
    // together.
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()) ^ 0xffffffffu);
}
/// `rgba` rows from the top.
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // Every row starts with its filter type, and 0 means the bytes are stored unchanged. A row
        // of 5 pixels therefore takes 1 + 20 = 21 bytes.
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
    }
    // The zlib header: deflate with a 32 KB window, and check bits that make 0x7801 divisible by
    // 31.
    std::vector<uint8_t> z = {0x78, 0x01};
    // The pos == 0 part lets empty input still write one block, since a deflate stream needs a
    // final one.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        // A stored block keeps its length in 16 bits, so longer data is split. A 64 x 64 image has
        // 64 * 257 = 16448 bytes and fits in one.
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len >= raw.size();
        z.push_back(last ? 1 : 0);
        // Length and its complement go low byte first, the opposite of put32(); a decoder compares
        // the two to detect damage.
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
        if (last) break;
    }
    // Adler-32 over the unpacked rows, filter bytes included; 65521 is the largest prime below
    // 65536.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

/// A w x h image whose pixel (x, y) is (x*10, y*10, 200, 255 - x).
std::vector<uint8_t> gradient(int w, int h) {
    // Each channel is cut to 8 bits, so x or y from 26 upwards wraps around; the tests that
    // compare pixels stay well below that.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (uint8_t channel : {uint8_t(x * 10), uint8_t(y * 10), uint8_t(200), uint8_t(255 - x)})
                px.push_back(channel);
    return px;
}

TEST_F(AssetsTest, PngSpriteLoadsWithItsSizePixelsAndDefaults) {
    writeBytes("Sprites/Arrow.png", encodePng(5, 3, gradient(5, 3)));
    Ref<Sprite> s = Resources::load<Sprite>("Sprites/Arrow");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "Arrow");
    EXPECT_EQ(s->width(), 5);
    EXPECT_EQ(s->height(), 3);
    ASSERT_EQ(s->pixels().size(), 5u * 3u * 4u);
    // The last pixel of the last row: 4 * 10, 2 * 10, 200 and 255 - 4. A flipped image would give
    // 0 for the second channel instead of 20.
    const uint8_t* p = s->pixelAt(4, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{40, 20, 200, 251}));
    // x may be 0 to 4, so 5 is the first column outside and must give null, not the start of the
    // next row.
    EXPECT_EQ(s->pixelAt(5, 0), nullptr);
    EXPECT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->hasBorder());
    EXPECT_EQ(Resources::load<Object>("Sprites/Arrow").objectOrNull(), s.objectOrNull());
}

TEST_F(AssetsTest, SpriteSideFileSetsScalePivotAndBorder) {
    writeBytes("Ui/Button.png", encodePng(8, 8, gradient(8, 8)));
    write("Ui/Button.sprite.json", R"({"pixelsPerUnit": 32, "pivot": [0, 1], "border": [2, 3, 2, 3]})");
    Ref<Sprite> s = Resources::load<Sprite>("Ui/Button");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelsPerUnit, 32.0f);
    EXPECT_EQ(s->pivot, Vec2(0, 1));
    EXPECT_EQ(s->border, Vec4(2, 3, 2, 3));
    // 8 pixels at 32 per unit make 0.25 units.
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.25f);

    writeBytes("Ui/Bad.png", encodePng(2, 2, gradient(2, 2)));
    // Two faults, a scale that is not positive and an unknown key, so the lenient load below gives
    // two warnings and falls back to 100.
    write("Ui/Bad.sprite.json", R"({"pixelsPerUnit": -1, "shine": true})");
    {
        LogCapture cap;
        EXPECT_FALSE(Resources::load<Sprite>("Ui/Bad"));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "unknown key \"shine\""));
    }
    Resources::setStrict(false);
    LogCapture cap;
    Ref<Sprite> bad = Resources::load<Sprite>("Ui/Bad");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->pixelsPerUnit, 100.0f);
    EXPECT_EQ(cap.count(LogLevel::Warning), 2);
}

TEST_F(AssetsTest, SpriteFolderLoadsInNameOrder) {
    for (const char* n : {"walk_2", "walk_0", "walk_1"})
        writeBytes(std::string("Anim/") + n + ".png", encodePng(1, 1, {1, 2, 3, 4}));
    // The side file must change only its own frame, and neither it nor the text file may show up
    // as a sprite.
    write("Anim/walk_0.sprite.json", R"({"pixelsPerUnit": 50})");
    write("Anim/notes.txt", "not a sprite");
    auto frames = Resources::loadAll<Sprite>("Anim");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->name(), "walk_0");
    EXPECT_EQ(frames[1]->name(), "walk_1");
    EXPECT_EQ(frames[2]->name(), "walk_2");
    EXPECT_EQ(frames[0]->pixelsPerUnit, 50.0f);
}

TEST_F(AssetsTest, DownloadedPngBytesAreSizeLimitedAndChecked) {
    auto png = encodePng(4, 2, gradient(4, 2));
    // The limit is inclusive: data of exactly that size passes, and the first case below is
    // refused for being one byte over.
    Ref<Sprite> s = Sprite::fromPngBytes(png, png.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 4);
    EXPECT_EQ(s->height(), 2);
    EXPECT_EQ(s->pixelAt(3, 1)[0], 30);
    // The 40-byte cut leaves the signature (8) and the whole header chunk (25) intact and ends 7
    // bytes into the image chunk, so the data looks like a PNG until it is decoded.
    struct Case {
        std::vector<uint8_t> bytes;
        size_t limit;
        const char* message;
    } cases[] = {
        {png, png.size() - 1, "over the limit"},
        {std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}, 1000, "not a PNG"},
        {{}, 1000, "not a PNG"},
        {std::vector<uint8_t>(png.begin(), png.begin() + 40), 1000, "could not be decoded"},
    };
    // A header that claims a huge image is refused before decoding.
    auto huge = png;
    // The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type. These
    // two bytes turn 4 into 0x7fff0004, over two thousand million pixels, while the data stays
    // tiny.
    huge[16] = 0x7f;
    huge[17] = 0xff;
    for (const auto& c : cases) {
        LogCapture cap;
        EXPECT_FALSE(Sprite::fromPngBytes(c.bytes, c.limit)) << c.message;
        EXPECT_TRUE(cap.contains(LogLevel::Error, c.message)) << c.message;
    }
    LogCapture cap;
    EXPECT_FALSE(Sprite::fromPngBytes(huge, huge.size()));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "unsupported size"));
}

TEST_F(AssetsTest, ABrokenPngFileGivesAnError) {
    write("Sprites/Broken.png", "this is no image");
    LogCapture cap;
    EXPECT_FALSE(Resources::load<Sprite>("Sprites/Broken"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "not a PNG"));
}

TEST_F(AssetsTest, ABrokenImageIsReadAndReportedOnceForTheRun) {
    // A sound header over damaged image data: the decoder has to read it to find out.
    std::vector<uint8_t> png = encodePng(64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
    // The rows begin at byte 48, and the last 20 bytes are the Adler sum (4), the chunk's CRC (4)
    // and the end chunk (12). Filling from 50 up to there damages only row data and leaves the
    // chunk structure readable.
    std::fill(png.begin() + 50, png.end() - 20, uint8_t{0x5a});
    writeBytes("Sprites/Damaged.png", png);
    write("Sprites/Text.png", "this is no image");
    LogCapture cap;
    for (int use = 0; use < 5; ++use) {
        EXPECT_FALSE(Resources::load<Sprite>("Sprites/Damaged"));
        EXPECT_FALSE(Resources::load<Sprite>("Sprites/Text"));
        EXPECT_TRUE(Resources::loadAll<Sprite>("Sprites").empty());
    }
    // Fifteen calls touch the two broken files, but each file is reported once, so a game that
    // asks every frame does not flood its log.
    EXPECT_EQ(cap.count(LogLevel::Error), 2);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "could not be decoded"));

    // Forgetting the cache forgets the failure too: a mended file loads.
    writeBytes("Sprites/Damaged.png", encodePng(64, 64, std::vector<uint8_t>(64 * 64 * 4, 200)));
    // The remembered failure answers here, although the file on disk is good again.
    EXPECT_FALSE(Resources::load<Sprite>("Sprites/Damaged"));
    Resources::clearCache();
    EXPECT_TRUE(Resources::load<Sprite>("Sprites/Damaged"));
}

} // namespace
