// The engine's crypto layer: published known answers where they exist, and agreement between
// the engine's own Rijndael code and Nettle's AES where they do not.
#include "platform/core/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::crypto::Bytes;

Bytes hex(std::string_view text) {
    Bytes out;
    EXPECT_TRUE(engine::crypto::hexDecode(text, out)) << text;
    return out;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A deterministic, non-repeating filler so multi-block tests do not hide mistakes behind zeros.
Bytes pattern(size_t n, uint8_t seed) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i * 37 + (i >> 3));
    return out;
}

Bytes prefix(const Bytes& data, size_t n) { return Bytes(data.begin(), data.begin() + static_cast<long>(n)); }

// ---- Base64 and hex ---------------------------------------------------------------------------

TEST(Base64, MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(engine::crypto::base64Encode(bytesOf(plain)), encoded);
        Bytes decoded{0xAA};
        ASSERT_TRUE(engine::crypto::base64Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(decoded, bytesOf(plain)) << encoded;
    }
    // Both characters beyond the letters and digits, and every byte value, survive.
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    Bytes back;
    const std::string text = engine::crypto::base64Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    ASSERT_TRUE(engine::crypto::base64Decode(text, back));
    EXPECT_EQ(back, all);
}

TEST(Base64, RejectsAnythingButTheExactForm) {
    const char* rejected[] = {
        "Zg",           "Zg=",      "Zm9vY", // length not a multiple of 4
        "Z===",         "====",     "Zg=a",  // padding in the wrong place or too much
        "=Zg=",         "Zm9v====",          // padding before data / a block of only padding
        "Zm9v\n",       "Zm 9v",    " Zm9v", // white space
        "Zm9v\r\nYmFy",                      // a line break inside
        "Zm-v",         "Zm_v",              // the URL alphabet
        "Zm9v!mFy",     "500",               // other characters, a plain number
        "Zm\x80v",                           // a byte beyond ASCII
    };
    for (const char* text : rejected) {
        Bytes out{1, 2, 3};
        EXPECT_FALSE(engine::crypto::base64Decode(text, out)) << text;
        EXPECT_EQ(out, (Bytes{1, 2, 3})) << "output touched for " << text;
    }
}

TEST(Hex, DecodesEitherCaseAndRejectsEverythingElse) {
    EXPECT_EQ(hex("00ff7Ab3"), (Bytes{0x00, 0xff, 0x7a, 0xb3}));
    EXPECT_EQ(engine::crypto::hexEncode(Bytes{0x00, 0xff, 0x7a, 0xb3}), "00ff7ab3");
    for (const char* text : {"0", "0g", " 00", "00 ", "0x00", "+1"}) {
        Bytes out;
        EXPECT_FALSE(engine::crypto::hexDecode(text, out)) << text;
    }
}

// ---- DES ------------------------------------------------------------------------------------

TEST(DesCbc, MatchesPublishedVectors) {
    struct Case {
        const char* name;
        const char* key;
        const char* iv;
        Bytes plain;
        const char* cipherPrefix; // the padding block follows
    };
    const Case cases[] = {
        // The classic three-block CBC example.
        {"cbc example", "0123456789abcdef", "1234567890abcdef", bytesOf("Now is the time for all "),
         "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"},
        // Single blocks under a zero IV are plain DES.
        {"worked example", "133457799bbcdff1", "0000000000000000", hex("0123456789abcdef"), "85e813540f0ab405"},
        // All-zero key: wrong parity in every byte and a weak key, both of which DES accepts.
        {"zero key", "0000000000000000", "0000000000000000", hex("0000000000000000"), "8ca64de9c1b123a7"},
        {"same key, parity set", "0101010101010101", "0000000000000000", hex("0000000000000000"), "8ca64de9c1b123a7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes cipher;
        ASSERT_TRUE(engine::crypto::desCbcEncrypt(hex(c.key), hex(c.iv), c.plain, cipher));
        ASSERT_EQ(cipher.size(), c.plain.size() + 8);
        EXPECT_EQ(engine::crypto::hexEncode(prefix(cipher, c.plain.size())), c.cipherPrefix);
        Bytes back;
        ASSERT_TRUE(engine::crypto::desCbcDecrypt(hex(c.key), hex(c.iv), cipher, back));
        EXPECT_EQ(back, c.plain);
    }
    // The whole output of the CBC example, padding block included, checked against another tool.
    Bytes cipher;
    ASSERT_TRUE(engine::crypto::desCbcEncrypt(hex("0123456789abcdef"), hex("1234567890abcdef"),
                                              bytesOf("Now is the time for all "), cipher));
    EXPECT_EQ(engine::crypto::hexEncode(cipher), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277");
}

TEST(DesCbc, PadsToTheNextWholeBlock) {
    const Bytes key = hex("5a3c9e71d40b86f2");
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u}) {
        Bytes plain = pattern(n, 3), cipher, back;
        ASSERT_TRUE(engine::crypto::desCbcEncrypt(key, key, plain, cipher));
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        ASSERT_TRUE(engine::crypto::desCbcDecrypt(key, key, cipher, back)) << n;
        EXPECT_EQ(back, plain) << n;
    }
}

TEST(DesCbc, DecryptRefusesMalformedInput) {
    const Bytes key = hex("5a3c9e71d40b86f2");
    Bytes good;
    ASSERT_TRUE(engine::crypto::desCbcEncrypt(key, key, bytesOf("abcdefghij"), good));

    // The first cipher block of an 8-byte text deciphers to that text alone, so its last bytes
    // act as the padding: each of these must be refused.
    const std::pair<const char*, Bytes> badPadding[] = {
        {"pad byte 0", bytesOf(std::string("ABCDEFG\0", 8))},
        {"pad byte above the block", bytesOf("ABCDEFG\x09")},
        {"pad bytes disagree", bytesOf("ABCDEF\x03\x02")},
        {"pad byte says 8, one differs", bytesOf("\x08\x08\x08\x08\x08\x08\x07\x08")},
    };
    for (const auto& [name, plain] : badPadding) {
        Bytes cipher, out{9};
        ASSERT_TRUE(engine::crypto::desCbcEncrypt(key, key, plain, cipher));
        EXPECT_FALSE(engine::crypto::desCbcDecrypt(key, key, prefix(cipher, 8), out)) << name;
        EXPECT_EQ(out, Bytes{9}) << name;
    }

    const std::pair<const char*, Bytes> badLength[] = {
        {"empty", Bytes{}},
        {"7 bytes", prefix(good, 7)},
        {"12 bytes", prefix(good, 12)},
    };
    for (const auto& [name, cipher] : badLength) {
        Bytes out;
        EXPECT_FALSE(engine::crypto::desCbcDecrypt(key, key, cipher, out)) << name;
    }

    Bytes out;
    EXPECT_FALSE(engine::crypto::desCbcDecrypt(prefix(key, 7), key, good, out));
    EXPECT_FALSE(engine::crypto::desCbcDecrypt(key, Bytes(16), good, out));
    EXPECT_FALSE(engine::crypto::desCbcEncrypt(Bytes(9), key, good, out));
}

// ---- AES and the engine's Rijndael ------------------------------------------------------------

struct AesVector {
    const char* key;
    const char* cipher;
};
// The standard's appendix examples: plain text 00112233445566778899aabbccddeeff.
const AesVector kAesVectors[] = {
    {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesCbc, BothImplementationsMatchTheStandardExamples) {
    const Bytes plain = hex("00112233445566778899aabbccddeeff");
    const Bytes zeroIv(16);
    for (const AesVector& v : kAesVectors) {
        SCOPED_TRACE(v.key);
        Bytes nettle, own;
        ASSERT_TRUE(engine::crypto::aesCbcEncrypt(hex(v.key), zeroIv, plain, nettle));
        ASSERT_TRUE(engine::crypto::rijndaelCbcEncrypt(hex(v.key), zeroIv, plain, own));
        EXPECT_EQ(engine::crypto::hexEncode(prefix(nettle, 16)), v.cipher);
        EXPECT_EQ(engine::crypto::hexEncode(prefix(own, 16)), v.cipher);
    }
}

TEST(AesCbc, EnginesRijndaelWithNarrowBlockAgreesWithNettle) {
    const Bytes iv = pattern(16, 200);
    for (size_t keySize : {16u, 24u, 32u}) {
        const Bytes key = pattern(keySize, static_cast<uint8_t>(keySize));
        for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
            SCOPED_TRACE(testing::Message() << "key " << keySize << " bytes, text " << n << " bytes");
            const Bytes plain = pattern(n, 11);
            Bytes nettle, own, back;
            ASSERT_TRUE(engine::crypto::aesCbcEncrypt(key, iv, plain, nettle));
            ASSERT_TRUE(engine::crypto::rijndaelCbcEncrypt(key, iv, plain, own));
            EXPECT_EQ(own, nettle);
            // Crossed over: each side reads what the other wrote.
            ASSERT_TRUE(engine::crypto::rijndaelCbcDecrypt(key, iv, nettle, back));
            EXPECT_EQ(back, plain);
            ASSERT_TRUE(engine::crypto::aesCbcDecrypt(key, iv, own, back));
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(AesCbc, RefusesWrongSizesAndBadCipherText) {
    Bytes out, cipher;
    EXPECT_FALSE(engine::crypto::aesCbcEncrypt(Bytes(20), Bytes(16), Bytes{1}, out));
    EXPECT_FALSE(engine::crypto::aesCbcEncrypt(Bytes(16), Bytes(8), Bytes{1}, out));
    ASSERT_TRUE(engine::crypto::aesCbcEncrypt(Bytes(16), Bytes(16), Bytes{1}, cipher));
    EXPECT_FALSE(engine::crypto::aesCbcDecrypt(Bytes(16), Bytes(16), Bytes{}, out));
    EXPECT_FALSE(engine::crypto::aesCbcDecrypt(Bytes(16), Bytes(16), prefix(cipher, 15), out));
    EXPECT_FALSE(engine::crypto::rijndaelCbcEncrypt(Bytes(16), Bytes(20), Bytes{1}, out));
    EXPECT_FALSE(engine::crypto::rijndaelCbcEncrypt(Bytes(8), Bytes(16), Bytes{1}, out));
}

TEST(Rijndael256Cbc, RoundTripsAndPadsToWholeWideBlocks) {
    const Bytes key = pattern(32, 1);
    const Bytes iv = pattern(32, 77);
    for (size_t n : {0u, 1u, 16u, 31u, 32u, 33u, 200u}) {
        const Bytes plain = pattern(n, 5);
        Bytes cipher, back;
        ASSERT_TRUE(engine::crypto::rijndael256CbcEncrypt(key, iv, plain, cipher)) << n;
        EXPECT_EQ(cipher.size(), (n / 32 + 1) * 32) << n;
        ASSERT_TRUE(engine::crypto::rijndael256CbcDecrypt(key, iv, cipher, back)) << n;
        EXPECT_EQ(back, plain) << n;
    }
    // The middle width works through the same code.
    Bytes cipher, back;
    ASSERT_TRUE(engine::crypto::rijndaelCbcEncrypt(key, pattern(24, 9), pattern(50, 2), cipher));
    EXPECT_EQ(cipher.size(), 72u);
    ASSERT_TRUE(engine::crypto::rijndaelCbcDecrypt(key, pattern(24, 9), cipher, back));
    EXPECT_EQ(back, pattern(50, 2));
}

TEST(Rijndael256Cbc, OneChangedByteReachesTheWholeWideBlock) {
    // A wide block that behaved like two narrow halves (a ShiftRows that never crosses the
    // middle) would round-trip just as well; diffusion over all 32 bytes tells them apart.
    const Bytes key = pattern(32, 1);
    const Bytes iv(32);
    Bytes plain(32), a, b;
    ASSERT_TRUE(engine::crypto::rijndael256CbcEncrypt(key, iv, plain, a));
    plain[0] ^= 1;
    ASSERT_TRUE(engine::crypto::rijndael256CbcEncrypt(key, iv, plain, b));
    size_t changed = 0;
    for (size_t i = 0; i < 32; ++i) changed += a[i] != b[i];
    EXPECT_GE(changed, 28u); // about 31.9 expected; a split block would change at most 16
    for (size_t half : {0u, 16u}) {
        EXPECT_NE(Bytes(a.begin() + static_cast<long>(half), a.begin() + static_cast<long>(half) + 16),
                  Bytes(b.begin() + static_cast<long>(half), b.begin() + static_cast<long>(half) + 16))
            << "half at " << half;
    }
}

TEST(Rijndael256Cbc, RefusesOtherSizesAndBadCipherText) {
    Bytes out, cipher;
    EXPECT_FALSE(engine::crypto::rijndael256CbcEncrypt(Bytes(32), Bytes(16), Bytes{1}, out));
    EXPECT_FALSE(engine::crypto::rijndael256CbcEncrypt(Bytes(16), Bytes(32), Bytes{1}, out));
    ASSERT_TRUE(engine::crypto::rijndael256CbcEncrypt(Bytes(32), Bytes(32), Bytes{1}, cipher));
    EXPECT_FALSE(engine::crypto::rijndael256CbcDecrypt(Bytes(32), Bytes(32), prefix(cipher, 16), out));
    EXPECT_FALSE(engine::crypto::rijndael256CbcDecrypt(Bytes(32), Bytes(32), Bytes{}, out));
    // A different key almost never leaves valid padding; with these fixed bytes it does not.
    EXPECT_FALSE(engine::crypto::rijndael256CbcDecrypt(pattern(32, 1), Bytes(32), cipher, out));
}

// ---- PBKDF2, randomness ---------------------------------------------------------------------

TEST(Pbkdf2HmacSha1, MatchesPublishedVectors) {
    struct Case {
        std::string password;
        std::string salt;
        unsigned iterations;
        const char* derived;
    };
    const Case cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        const size_t length = std::string_view(c.derived).size() / 2;
        EXPECT_EQ(engine::crypto::hexEncode(
                      engine::crypto::pbkdf2HmacSha1(bytesOf(c.password), bytesOf(c.salt), c.iterations, length)),
                  c.derived)
            << c.password << " x" << c.iterations;
    }
    // Zero iterations must not reach the library's assertion.
    EXPECT_EQ(engine::crypto::pbkdf2HmacSha1(bytesOf("password"), bytesOf("salt"), 0, 20),
              hex("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_TRUE(engine::crypto::pbkdf2HmacSha1(bytesOf("password"), bytesOf("salt"), 1, 0).empty());
}

TEST(RandomBytes, GivesTheCountAskedForAndFreshBytesEachTime) {
    EXPECT_TRUE(engine::crypto::randomBytes(0).empty());
    const Bytes a = engine::crypto::randomBytes(32);
    const Bytes b = engine::crypto::randomBytes(32);
    ASSERT_EQ(a.size(), 32u);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(engine::crypto::randomBytes(100000).size(), 100000u);
}

// ---- UTF-16LE -------------------------------------------------------------------------------

TEST(Utf16le, ConvertsEveryPlaneBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"A", "4100"},
        {"500", "350030003000"},
        {"\xC3\xA9", "e900"},             // U+00E9
        {"\xE2\x82\xAC", "ac20"},         // U+20AC
        {"\xEF\xBF\xBF", "ffff"},         // U+FFFF, last of the basic plane
        {"\xF0\x9F\x98\x80", "3dd800de"}, // U+1F600, a surrogate pair
        {"\xF4\x8F\xBF\xBF", "ffdbffdf"}, // U+10FFFF
        {"a\xF0\x9F\x98\x80"
         "b",
         "61003dd800de6200"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(engine::crypto::hexEncode(engine::crypto::utf8ToUtf16le(utf8)), utf16) << utf16;
        std::string back = "x";
        ASSERT_TRUE(engine::crypto::utf16leToUtf8(hex(utf16), back)) << utf16;
        EXPECT_EQ(back, utf8) << utf16;
    }
}

TEST(Utf16le, MalformedUtf8BecomesReplacementCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"\x80", "fdff"},                         // stray continuation byte
        {"\xC0\xAF", "fdfffdff"},                 // overlong form of "/"
        {"\xE0\x80\xAF", "fdfffdfffdff"},         // overlong three-byte form
        {"\xED\xA0\x80", "fdfffdfffdff"},         // an encoded surrogate
        {"\xF4\x90\x80\x80", "fdfffdfffdfffdff"}, // beyond U+10FFFF
        {"a\xE2\x82", "6100fdff"},                // cut at the end
        {"\xE2\x82"
         "b",
         "fdff6200"}, // cut, the next character survives
        {"\xFF", "fdff"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(engine::crypto::hexEncode(engine::crypto::utf8ToUtf16le(utf8)), utf16) << utf16;
    }
}

TEST(Utf16le, LoneSurrogatesBecomeReplacementAndOddLengthFails) {
    const std::pair<const char*, const char*> cases[] = {
        {"3dd8", "\xEF\xBF\xBD"}, // high surrogate at the end
        {"00de", "\xEF\xBF\xBD"}, // low surrogate alone
        {"3dd84100", "\xEF\xBF\xBD"
                     "A"}, // high surrogate before a normal unit
        {"00de3dd800de", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& [utf16, utf8] : cases) {
        std::string out;
        ASSERT_TRUE(engine::crypto::utf16leToUtf8(hex(utf16), out)) << utf16;
        EXPECT_EQ(out, utf8) << utf16;
    }
    std::string out = "kept";
    EXPECT_FALSE(engine::crypto::utf16leToUtf8(hex("410042"), out));
    EXPECT_EQ(out, "kept");
}

} // namespace
