// EncryptString as the wallet uses it (stored balances), plus the variants nothing calls yet.
#include "foundation/cipher/encrypt_string.h"

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::crypto::Bytes;

// The shipped values. The balance key must never change: every balance stored by an earlier
// version is readable only under it.
constexpr const char* kBalanceKeyHex = "5a3c9e71d40b86f2";
// Six characters long. The fixed AES variant accepts only that length: the tests below see it
// refuse five and seven.
constexpr const char* kPassPhrase = "k7Rw2Q";
// 26 hex digits, so 13 bytes. A 12-byte salt is refused further down.
constexpr const char* kSaltHex = "3fb41e9923ffbaa668eb00784c";

// The three arguments go into the JSON as they stand, without added quotes, so a caller can pass a
// bare number such as 5339 to test a value of the wrong type. Strings must go through quotedJson
// first.
std::string settingsText(const std::string& balanceKey, const std::string& passPhrase, const std::string& saltHex) {
    return R"({"secrets": {"balanceCipherKey": )" + balanceKey + R"(, "cipherPassPhrase": )" + passPhrase +
           R"(, "cipherSaltHex": )" + saltHex + "}}";
}

// Nothing is escaped, so the text must hold no quote or backslash of its own.
std::string quotedJson(const std::string& s) { return "\"" + s + "\""; }

// A failed ASSERT returns only from this function. Called from SetUp it still keeps the test body
// from running, but called inside a test it marks the failure and the test goes on.
void loadShippedSecrets() {
    ASSERT_TRUE(engine::ProjectSettings::loadText(
        settingsText(quotedJson(kBalanceKeyHex), quotedJson(kPassPhrase), quotedJson(kSaltHex))));
}

// The settings are shared by the whole process, so each test starts from the shipped secrets and
// leaves an empty object behind. Tests written with plain TEST get no secrets from here.
class EncryptStringTest : public testing::Test {
protected:
    void SetUp() override { loadShippedSecrets(); }
    void TearDown() override { engine::ProjectSettings::loadText("{}"); }
};

// The DES layer under the shipped key, for building stored texts the cipher itself would not write.
std::string encipherRaw(const Bytes& plain) {
    // The same eight bytes serve as key and as IV, which the stored form depends on. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    Bytes key, cipher;
    EXPECT_TRUE(engine::crypto::hexDecode(kBalanceKeyHex, key));
    EXPECT_TRUE(engine::crypto::desCbcEncrypt(key, key, plain, cipher));
    return engine::crypto::base64Encode(cipher);
}

// The first cipher block alone deciphers to the first 8 text bytes, whose last byte then
// stands where the padding should be.
std::string firstBlockOnly(const std::string& stored) {
    Bytes cipher;
    EXPECT_TRUE(engine::crypto::base64Decode(stored, cipher));
    // CBC deciphers a block without looking at later ones, so the cut text still yields its first
    // 8 bytes. For "5000" in UTF-16LE these are 35 00 30 00 30 00 30 00; the final 00 is no valid
    // pad length, and decryption must fail.
    cipher.resize(8);
    return engine::crypto::base64Encode(cipher);
}

// ---- The stored balance path ------------------------------------------------------------------

TEST_F(EncryptStringTest, StoredFormIsByteExactUnderTheShippedKey) {
    // Computed independently (UTF-16LE, DES-CBC with PKCS#7 by another tool, then Base64). If
    // these move, balances saved by earlier versions can no longer be read.
    EXPECT_EQ(EncryptString::SimpleEncrypt(""), "b1y8+LZtEJw=");
    // Three UTF-16 units are 6 bytes, two bytes of padding fill one DES block, and 8 bytes make 12
    // Base64 characters.
    EXPECT_EQ(EncryptString::SimpleEncrypt("500"), "4XKlrjtmD4U=");
    EXPECT_EQ(EncryptString::SimpleDecrypt("4XKlrjtmD4U="), "500");
    EXPECT_EQ(EncryptString::parseLong(EncryptString::SimpleDecrypt("4XKlrjtmD4U=")), 500);
}

// Lengths follow from UTF-16 units, not from characters or UTF-8 bytes. Padding always adds at
// least one byte, so every fourth unit opens a new block: "500" stays within 8 bytes, while "1000"
// fills 8 and grows to 16.
TEST_F(EncryptStringTest, RoundTripsAndHasTheLengthOfWholeBlocks) {
    struct Case {
        const char* text;
        // With u units the cipher has (2u / 8 + 1) * 8 bytes, and Base64 turns every 3 bytes, or a
        // rest, into 4 characters. The smallest 64-bit number has 20 units: 40 bytes, 48 with
        // padding, 64 characters.
        size_t base64Length;
    };
    const Case cases[] = {
        {"", 12},
        {"7", 12},
        {"50", 12},
        {"500", 12},
        {"1000", 24},
        {"-12345", 24},
        {"9999999", 24},
        {"12345678", 32},
        {"-9223372036854775808", 64},
        {"h\xC3\xA9llo", 24},             // 5 units
        {"\xE6\x97\xA5\xE6\x9C\xAC", 12}, // 2 units beyond Latin
        {"\xF0\x9F\x98\x80", 12},         // one character, two units
        {"a\xF0\x9F\x98\x80"
         "b",
         24},                                     // 4 units
        {"\xF0\x9F\x98\x80\xF0\x9F\x8E\xAF", 24}, // two pairs, 4 units
    };
    for (const Case& c : cases) {
        const std::string stored = EncryptString::SimpleEncrypt(c.text);
        EXPECT_EQ(stored.size(), c.base64Length) << c.text;
        EXPECT_EQ(EncryptString::SimpleDecrypt(stored), c.text) << c.text;
    }
    // This value needs more than 32 bits, so it would not survive a detour through parseInteger.
    EXPECT_EQ(EncryptString::parseLong(EncryptString::SimpleDecrypt(EncryptString::SimpleEncrypt("123456789012"))),
              123456789012);
}

TEST_F(EncryptStringTest, UndecipherableStoredTextReadsAsEmpty) {
    // The cases fail at successive stages: Base64 decoding, the whole-block length check, the
    // padding check, and finally the UTF-16 conversion. The last one deciphers properly, but its 3
    // bytes cannot be split into 2-byte units.
    const std::pair<const char*, std::string> cases[] = {
        {"plain number", "500"},
        {"empty", ""},
        {"not Base64", "4XKlrjtm D4U="},
        {"Base64 of 3 bytes", "QUJD"},
        {"Base64 of 7 bytes", "QUJDREVGRw=="},
        {"Base64 of 12 bytes", "QUJDREVGR0hJSktM"},
        {"bad padding", firstBlockOnly(encipherRaw(Bytes{'5', 0, '0', 0, '0', 0, '0', 0}))},
        {"odd byte count", encipherRaw(Bytes{'5', 0, '0'})},
    };
    for (const auto& [name, stored] : cases) {
        EXPECT_EQ(EncryptString::SimpleDecrypt(stored), "") << name;
        // The empty result parses to 0, so a caller reading a balance this way cannot tell an
        // unreadable one from a real zero.
        EXPECT_EQ(EncryptString::parseLong(EncryptString::SimpleDecrypt(stored)), 0) << name;
    }
}

TEST_F(EncryptStringTest, UndecipherableStoredTextIsLoggedButAbsentTextIsNot) {
    engine::LogCapture capture;
    EXPECT_EQ(EncryptString::SimpleDecrypt(""), "");
    // This has to be checked before the next call, which does write to the same capture.
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(EncryptString::SimpleDecrypt("500"), "");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "\"500\""));
}

// White space around the number and one sign directly before the digits are allowed; anything else
// in the text makes the whole result 0. Numbers out of range also give 0 instead of being clamped
// or wrapped, so 0 can mean either zero or failure.
TEST(EncryptStringParse, IntegerFollowsThePlatformRules) {
    const std::pair<const char*, int32_t> cases[] = {
        {"0", 0},
        {"42", 42},
        {" -12 ", -12},
        {"\t99\r\n", 99},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+-1", 0},
        {"--1", 0},
        {"- 1", 0},
        {"12a", 0},
        {"1 2", 0},
        {"1.5", 0},
        {"0x10", 0},
        {"1e3", 0},
    };
    for (const auto& [text, expected] : cases) {
        // The quotes make blanks and tabs visible in a failure message.
        EXPECT_EQ(EncryptString::parseInteger(text), expected) << '"' << text << '"';
    }
}

TEST(EncryptStringParse, LongFollowsThePlatformRules) {
    // The limits are tried from both sides: 9223372036854775807 is kept, and one more gives 0,
    // where a wrapping parser would return the minimum.
    const std::pair<const char*, int64_t> cases[] = {
        {" -12 ", -12},
        {"2147483648", 2147483648LL},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 0},
        {"-9223372036854775809", 0},
        {"18446744073709551616", 0},
        {"", 0},
        {"abc", 0},
        {"+", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(EncryptString::parseLong(text), expected) << '"' << text << '"';
    }
}

// ---- The key comes from the settings --------------------------------------------------------

TEST_F(EncryptStringTest, MissingOrMalformedKeyBehavesAsAFailedCipher) {
    // Made while the key is still good, so each case below has a valid stored text to fail on.
    const std::string stored = EncryptString::SimpleEncrypt("500");
    // The key must be a JSON string of exactly 16 hex digits. The cases offer 8 digits, 18 digits,
    // two letters outside hex, and a number instead of a string.
    const std::pair<const char*, std::string> cases[] = {
        {"no secrets at all", "{}"},
        {"key missing",
         R"({"secrets": {"cipherPassPhrase": "k7Rw2Q", "cipherSaltHex": "3f8a1c6e52d9047bb1e6299d4c"}})"},
        {"empty", settingsText(quotedJson(""), quotedJson(kPassPhrase), quotedJson(kSaltHex))},
        {"too short", settingsText(quotedJson("5a3c9e71"), quotedJson(kPassPhrase), quotedJson(kSaltHex))},
        {"too long", settingsText(quotedJson("5a036d33ca7a5b049f"), quotedJson(kPassPhrase), quotedJson(kSaltHex))},
        {"not hex", settingsText(quotedJson("5a3v7z06m83k12hb"), quotedJson(kPassPhrase), quotedJson(kSaltHex))},
        {"a number", settingsText("5339", quotedJson(kPassPhrase), quotedJson(kSaltHex))},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A good read in between, so each case is reported on its own.
        loadShippedSecrets();
        ASSERT_EQ(EncryptString::SimpleDecrypt(stored), "500");
        // Opened after the good read and before the bad settings, so it counts only what this case
        // logs.
        engine::LogCapture capture;
        // Loading succeeds even with an unusable key; the fault shows only in the cipher calls
        // that follow.
        ASSERT_TRUE(engine::ProjectSettings::loadText(text));
        // The two directions fail differently: encrypting hands back the plain text, while
        // decrypting gives an empty string.
        EXPECT_EQ(EncryptString::SimpleEncrypt("500"), "500");
        EXPECT_EQ(EncryptString::SimpleDecrypt(stored), "");
        EXPECT_EQ(EncryptString::SimpleEncrypt("1000"), "1000");
        // One message per bad value, not one per balance read.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "secrets.balanceCipherKey"));
    }
    // Good again: the same stored text reads back, and a later bad value is reported anew.
    loadShippedSecrets();
    EXPECT_EQ(EncryptString::SimpleDecrypt(stored), "500");
    engine::LogCapture capture;
    // The loop already reported these same settings once. They count as new here because a good
    // key was used in between.
    ASSERT_TRUE(engine::ProjectSettings::loadText("{}"));
    EXPECT_EQ(EncryptString::SimpleEncrypt("500"), "500");
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

// Ties the constants at the top to the real settings file; without it the other tests would keep
// passing after someone changed the key there.
TEST(EncryptStringSettings, ShippedSettingsKeepTheBalanceKey) {
    ASSERT_TRUE(engine::ProjectSettings::load(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json"));
    EXPECT_EQ(engine::ProjectSettings::getString("secrets.balanceCipherKey"), kBalanceKeyHex);
    EXPECT_EQ(engine::ProjectSettings::getString("secrets.cipherPassPhrase"), kPassPhrase);
    EXPECT_EQ(engine::ProjectSettings::getString("secrets.cipherSaltHex"), kSaltHex);
    // There is no fixture to do this here, so the test clears the shared settings itself.
    engine::ProjectSettings::loadText("{}");
}

// ---- The fixed AES variant ------------------------------------------------------------------

TEST_F(EncryptStringTest, EncryptIsByteExactAndDecryptReadsItBack) {
    // Computed independently: PBKDF2-HMAC-SHA1 x1000 → 32 key bytes then 16 IV bytes, AES-256-CBC.
    EXPECT_EQ(EncryptString::Encrypt("Coins"), "zsyl/EGyvCe8AY56hzq44g==");
    EXPECT_EQ(EncryptString::Encrypt(""), "nwsX6oroHfrDCVDoGNjVSw==");
    // Up to 7 UTF-16 units fit in one 16-byte block with padding, and 16 bytes are 24 Base64
    // characters. "1234567" is the longest such text.
    for (const char* text : {"", "Coins", "1234567", "\xF0\x9F\x98\x80\xC3\xA9"}) {
        const std::string cipher = EncryptString::Encrypt(text);
        ASSERT_EQ(cipher.size(), 24u) << text;
        EXPECT_EQ(EncryptString::Decrypt(cipher), text) << text;
    }
}

TEST_F(EncryptStringTest, DecryptTurnsBlanksBackIntoPlus) {
    std::string withPlus;
    // Encrypt gives the same output for the same text, so a number whose cipher text holds a plus
    // can be searched for and encrypted again below. Numbers this short also keep to the 24
    // characters Decrypt requires.
    for (int i = 0; i < 1000 && withPlus.empty(); ++i) {
        const std::string cipher = EncryptString::Encrypt(std::to_string(i));
        if (cipher.find('+') != std::string::npos) withPlus = std::to_string(i);
    }
    ASSERT_FALSE(withPlus.empty());
    std::string blanked = EncryptString::Encrypt(withPlus);
    for (char& c : blanked) {
        if (c == '+') c = ' ';
    }
    EXPECT_EQ(EncryptString::Decrypt(blanked), withPlus);
}

TEST_F(EncryptStringTest, DecryptOnlyTouchesTextsOf24Units) {
    const std::string longer = EncryptString::Encrypt("12345678"); // 16 bytes of text, 32 of cipher
    ASSERT_EQ(longer.size(), 44u);
    // Anything of another length comes back as it was, even a genuine cipher text. Texts of 8
    // units or more therefore do not round-trip through this pair.
    EXPECT_EQ(EncryptString::Decrypt(longer), longer);
    EXPECT_EQ(EncryptString::Decrypt("hello"), "hello");
    EXPECT_EQ(EncryptString::Decrypt(""), "");
    // 24 bytes of UTF-8 but fewer units: not this cipher's form, so unchanged.
    const std::string wide =
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    EXPECT_EQ(EncryptString::Decrypt(wide), wide);
    // 24 units that are not a cipher text read as empty, and say so.
    engine::LogCapture capture;
    // The exclamation mark fails Base64 decoding. The next text decodes, but 18 bytes are not a
    // whole number of 16-byte blocks. Each logs one warning.
    EXPECT_EQ(EncryptString::Decrypt("abcdefghijklmnopqrstuvw!"), "");
    EXPECT_EQ(EncryptString::Decrypt("QUJDREVGR0hJSktMTU5PUFFS"), ""); // 18 bytes
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
}

TEST_F(EncryptStringTest, EncryptWithoutItsSettingsGivesTheTextBack) {
    // Taken under the good settings, so the empty result of Decrypt below comes from the settings
    // and not from the text.
    const std::string cipher = EncryptString::Encrypt("Coins");
    const std::pair<const char*, std::string> cases[] = {
        {"no secrets", "{}"},
        {"pass phrase too short", settingsText(quotedJson(kBalanceKeyHex), quotedJson("k7Rw2"), quotedJson(kSaltHex))},
        {"pass phrase too long", settingsText(quotedJson(kBalanceKeyHex), quotedJson("k7Rw2Qx"), quotedJson(kSaltHex))},
        {"salt too short",
         settingsText(quotedJson(kBalanceKeyHex), quotedJson(kPassPhrase), quotedJson("3fb41e9923ffbaa668eb0078"))},
        {"salt not hex",
         settingsText(quotedJson(kBalanceKeyHex), quotedJson(kPassPhrase), quotedJson("3f1j8q1f07b1696jh6n8459jQO"))},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        engine::LogCapture capture;
        ASSERT_TRUE(engine::ProjectSettings::loadText(text));
        EXPECT_EQ(EncryptString::Encrypt("Coins"), "Coins");
        EXPECT_EQ(EncryptString::Decrypt(cipher), "");
        EXPECT_GE(capture.count(engine::LogLevel::Error), 1);
    }
    // The pass phrase counts characters, not bytes.
    ASSERT_TRUE(engine::ProjectSettings::loadText(
        settingsText(quotedJson(kBalanceKeyHex), quotedJson("k7Rw2\xC3\xA9"), quotedJson(kSaltHex))));
    // Five ASCII characters and one two-byte character make 6 characters in 7 bytes. A refused
    // pass phrase would have returned "Coins" unchanged.
    EXPECT_NE(EncryptString::Encrypt("Coins"), "Coins");
}

// ---- The salted variant -----------------------------------------------------------------------

TEST(EncryptStringRandom, RoundTripsWithFreshSaltAndIvEachTime) {
    for (const char* text : {"", "Coins 500", "\xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC",
                             "a text long enough to need more than one of the 32-byte blocks"}) {
        const std::string first = EncryptString::EncryptRandom(text, "hunter2");
        const std::string second = EncryptString::EncryptRandom(text, "hunter2");
        EXPECT_NE(first, second) << text;
        Bytes joined;
        ASSERT_TRUE(engine::crypto::base64Decode(first, joined)) << text;
        const size_t textBytes = std::string_view(text).size();
        // The first 64 bytes are salt and IV, 32 each, followed by the padded text in blocks of
        // 32. Unlike in Encrypt, the text is UTF-8 here: "Coins 500" has 9 bytes and gives 64 + 32
        // = 96, the 62-byte text gives 64 + 64 = 128.
        EXPECT_EQ(joined.size(), 64 + (textBytes / 32 + 1) * 32) << text;
        EXPECT_EQ(EncryptString::DecryptRandom(first, "hunter2"), text);
        EXPECT_EQ(EncryptString::DecryptRandom(second, "hunter2"), text);
        // A wrong pass phrase normally ends in an empty result, which for an empty text would
        // equal the right answer.
        if (textBytes > 0) {
            EXPECT_NE(EncryptString::DecryptRandom(first, "hunter3"), text);
        }
    }
    const std::string noPhrase = EncryptString::EncryptRandom("open", "");
    EXPECT_EQ(EncryptString::DecryptRandom(noPhrase, ""), "open");
}

TEST(EncryptStringRandom, MalformedCipherTextReadsAsEmpty) {
    // The last two pass Base64 decoding but fail on what follows the 64-byte head: nothing at all,
    // or 20 bytes where a multiple of 32 is needed.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "not base64!"},
        {"empty", ""},
        {"salt and IV only", engine::crypto::base64Encode(Bytes(64, 7))},
        {"cipher bytes not whole blocks", engine::crypto::base64Encode(Bytes(64 + 20, 7))},
    };
    for (const auto& [name, text] : cases) {
        engine::LogCapture capture;
        EXPECT_EQ(EncryptString::DecryptRandom(text, "hunter2"), "") << name;
        // An empty text is logged here as well, whereas SimpleDecrypt passes over it silently.
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1) << name;
    }
}

TEST(EncryptStringRandom, EntropyIs32FreshBytes) {
    const auto a = EncryptString::Generate256BitsOfRandomEntropy();
    const auto b = EncryptString::Generate256BitsOfRandomEntropy();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

} // namespace
