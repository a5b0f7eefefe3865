/*
 * Runs three pairs of text ciphers and a strict decimal parser over the platform's crypto calls.
 * The DES pair and the fixed AES pair fetch their key material from the project settings on each
 * call, through checks that yield either values of the right size or nothing. The random pair uses
 * no settings: it derives its key from the caller's pass phrase and a salt carried inside the
 * cipher text. The state shared between calls is the mutex-guarded map of settings already
 * reported as bad. Failures come back as the input text or an empty string, so callers must tell
 * these from a real result themselves.
 */
#include "foundation/cipher/encrypt_string.h"

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>

namespace {

using engine::crypto::Bytes;

constexpr std::string_view kBalanceKeySetting = "secrets.balanceCipherKey";
constexpr std::string_view kPassPhraseSetting = "secrets.cipherPassPhrase";
constexpr std::string_view kSaltSetting = "secrets.cipherSaltHex";

// Counted in UTF-16 units, so a character beyond the basic plane takes two of the six.
constexpr size_t kPassPhraseUnits = 6;
constexpr size_t kSaltBytes = 13;
constexpr unsigned kFixedDerivationIterations = 1000;
constexpr unsigned kRandomDerivationIterations = 1;
constexpr size_t kAesKeyBytes = 32;
constexpr size_t kAesIvBytes = 16;
constexpr size_t kEntropyBytes = 32;
// One 16-byte AES block is 24 characters in Base64. With PKCS#7 padding, one block holds texts of
// 0 to 7 units (at most 14 bytes); 8 units fill 16 bytes, need a second block and give 44
// characters.
constexpr size_t kShortCipherTextUnits = 24;

// A broken setting would otherwise log on every balance read and write; one message per bad
// value is enough, and a later good read re-arms it.
std::mutex& reportMutex() {
    // A local static is built on first use, so a cipher call made during another file's static
    // initialisation still finds a ready mutex.
    static std::mutex m;
    return m;
}
// Maps a setting's path to the bad value last reported for it. Hold reportMutex() while using it.
// The transparent comparator lets find() take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& reportedSettings() {
    static std::map<std::string, std::string, std::less<>> reported;
    return reported;
}

void reportBadSetting(std::string_view path, std::string_view expected) {
    const nlohmann::json* node = engine::ProjectSettings::find(path);
    // A missing setting is kept as an empty state, which no JSON dump can equal, so going from
    // missing to malformed counts as a change and is logged again.
    const std::string state = node ? node->dump() : std::string();
    {
        std::lock_guard lock(reportMutex());
        // try_emplace leaves an existing entry alone. The first bad value is inserted and logged,
        // the same value seen again returns on the next line, and a different bad value replaces
        // the old one and is logged.
        auto [it, inserted] = reportedSettings().try_emplace(std::string(path), state);
        if (!inserted && it->second == state) return;
        it->second = state;
    }
    engine::Log::error("EncryptString: setting " + std::string(path) + (node ? " is not " : " is missing; expected ") +
                       std::string(expected) + "; texts are left unenciphered and enciphered texts read as empty");
}

// Forgets the reported value, so if the setting turns bad again, even with the same value as
// before, it is logged once more.
void settingIsGood(std::string_view path) {
    std::lock_guard lock(reportMutex());
    auto it = reportedSettings().find(path);
    if (it != reportedSettings().end()) reportedSettings().erase(it);
}

// The size is checked as well as the digits, because well-formed hex may still be too short: 14
// digits decode cleanly to 7 bytes, which cannot serve as an 8-byte DES key.
std::optional<Bytes> hexSetting(std::string_view path, size_t byteCount, std::string_view expected) {
    Bytes value;
    if (!engine::crypto::hexDecode(engine::ProjectSettings::getString(path), value) || value.size() != byteCount) {
        reportBadSetting(path, expected);
        return std::nullopt;
    }
    settingIsGood(path);
    return value;
}

std::optional<Bytes> balanceKey() { return hexSetting(kBalanceKeySetting, 8, "16 hex digits"); }

// Each UTF-16 unit is two bytes, surrogates included, so this is neither the UTF-8 length nor the
// number of characters.
size_t utf16Units(std::string_view text) { return engine::crypto::utf8ToUtf16le(text).size() / 2; }

struct AesKeyAndIv {
    Bytes key;
    Bytes iv;
};

std::optional<AesKeyAndIv> fixedAesKeyAndIv() {
    const std::string passPhrase = engine::ProjectSettings::getString(kPassPhraseSetting);
    const bool passPhraseGood = utf16Units(passPhrase) == kPassPhraseUnits;
    if (passPhraseGood) {
        settingIsGood(kPassPhraseSetting);
    } else {
        reportBadSetting(kPassPhraseSetting, "a text of 6 characters");
    }
    // Checked even when the pass phrase has already failed, so one call reports both bad settings.
    const auto salt = hexSetting(kSaltSetting, kSaltBytes, "26 hex digits");
    if (!passPhraseGood || !salt) return std::nullopt;

    // Key first, IV next, from one derived stream.
    const Bytes stream = engine::crypto::pbkdf2HmacSha1(Bytes(passPhrase.begin(), passPhrase.end()), *salt,
                                                        kFixedDerivationIterations, kAesKeyBytes + kAesIvBytes);
    AesKeyAndIv result;
    // The 48-byte stream is cut into bytes 0 to 31 for the key and 32 to 47 for the IV. Changing
    // either size or the order makes texts enciphered earlier unreadable.
    result.key.assign(stream.begin(), stream.begin() + kAesKeyBytes);
    result.iv.assign(stream.begin() + kAesKeyBytes, stream.end());
    return result;
}

// The same pass phrase and salt give the same key, which is how DecryptRandom rebuilds it from the
// salt at the front of the text. The iteration count must match on both sides.
Bytes randomKey(std::string_view passPhrase, const Bytes& salt) {
    return engine::crypto::pbkdf2HmacSha1(Bytes(passPhrase.begin(), passPhrase.end()), salt,
                                          kRandomDerivationIterations, kEntropyBytes);
}

// Replaces malformed UTF-8 with U+FFFD, as a text decoder would on the way in.
std::string cleanUtf8(const Bytes& bytes) {
    std::string text;
    // The trip to UTF-16 and back does the replacing; well-formed text returns unchanged.
    engine::crypto::utf16leToUtf8(
        engine::crypto::utf8ToUtf16le(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        text);
    return text;
}

// Shortened so a long or binary text cannot flood the log.
std::string quoted(std::string_view text) {
    constexpr size_t kShown = 32;
    std::string out = "\"";
    out.append(text.substr(0, kShown)).append(text.size() > kShown ? "...\"" : "\"");
    return out;
}

// The range from tab to carriage return covers codes 9 to 13, independent of the locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Int>
Int parseDecimal(std::string_view str) {
    while (!str.empty() && isBlank(str.front())) str.remove_prefix(1);
    while (!str.empty() && isBlank(str.back())) str.remove_suffix(1);
    // from_chars takes "-" but not "+", and would take "-" after a "+"; keep the sign apart so
    // only digits follow it.
    bool negative = false;
    if (!str.empty() && (str.front() == '+' || str.front() == '-')) {
        negative = str.front() == '-';
        str.remove_prefix(1);
    }
    // Requires a digit right after the sign, so "+-5", "-" and a blank text all give 0.
    if (str.empty() || str.front() < '0' || str.front() > '9') return 0;
    // Parsing the magnitude as unsigned lets the most negative value through.
    using Unsigned = std::make_unsigned_t<Int>;
    Unsigned magnitude = 0;
    const auto [end, error] = std::from_chars(str.data(), str.data() + str.size(), magnitude);
    // Catches overflow of the unsigned type and leftover characters: "12a" stops at the "a" before
    // the end and gives 0.
    if (error != std::errc() || end != str.data() + str.size()) return 0;
    constexpr Unsigned maxPositive = static_cast<Unsigned>(std::numeric_limits<Int>::max());
    if (negative) {
        // For 32 bits maxPositive is 2147483647, so "-2147483648" is accepted and "-2147483649"
        // gives 0.
        if (magnitude > maxPositive + 1) return 0;
        // The most negative value is returned directly, because its magnitude does not fit the
        // signed type and could not be negated there.
        return magnitude == maxPositive + 1 ? std::numeric_limits<Int>::min() : -static_cast<Int>(magnitude);
    }
    return magnitude > maxPositive ? 0 : static_cast<Int>(magnitude);
}

} // namespace

std::string EncryptString::SimpleEncrypt(std::string_view text) {
    const auto key = balanceKey();
    Bytes cipher;
    if (!key || !engine::crypto::desCbcEncrypt(*key, *key, engine::crypto::utf8ToUtf16le(text), cipher)) {
        return std::string(text);
    }
    // For example, "500" is 6 bytes in UTF-16LE, is padded to one 8-byte block and becomes 12
    // Base64 characters.
    return engine::crypto::base64Encode(cipher);
}

std::string EncryptString::SimpleDecrypt(std::string_view text) {
    // An absent stored value is an ordinary case for the caller, not worth a message.
    if (text.empty()) return {};
    const auto key = balanceKey();
    if (!key) return {};
    Bytes cipher, plain;
    std::string result;
    // Kept apart from the decipher step so the log can tell a text that was never enciphered from
    // one that fails under the present key.
    if (!engine::crypto::base64Decode(text, cipher)) {
        engine::Log::warning("EncryptString: stored text " + quoted(text) + " is not enciphered; reading it as empty");
        return {};
    }
    if (!engine::crypto::desCbcDecrypt(*key, *key, cipher, plain) || !engine::crypto::utf16leToUtf8(plain, result)) {
        engine::Log::warning("EncryptString: stored text " + quoted(text) + " does not decipher; reading it as empty");
        return {};
    }
    return result;
}

int32_t EncryptString::parseInteger(std::string_view str) { return parseDecimal<int32_t>(str); }

int64_t EncryptString::parseLong(std::string_view str) { return parseDecimal<int64_t>(str); }

std::string EncryptString::Encrypt(std::string_view clearText) {
    const auto derived = fixedAesKeyAndIv();
    Bytes cipher;
    if (!derived ||
        !engine::crypto::aesCbcEncrypt(derived->key, derived->iv, engine::crypto::utf8ToUtf16le(clearText), cipher)) {
        return std::string(clearText);
    }
    return engine::crypto::base64Encode(cipher);
}

std::string EncryptString::Decrypt(std::string_view cipherText) {
    // Tested before the settings are read, so texts of other lengths pass through even when the
    // key settings are missing.
    if (utf16Units(cipherText) != kShortCipherTextUnits) return std::string(cipherText);
    std::string text(cipherText);
    for (char& c : text) {
        if (c == ' ') c = '+';
    }
    const auto derived = fixedAesKeyAndIv();
    if (!derived) return {};
    Bytes cipher, plain;
    std::string result;
    if (!engine::crypto::base64Decode(text, cipher) ||
        !engine::crypto::aesCbcDecrypt(derived->key, derived->iv, cipher, plain) ||
        !engine::crypto::utf16leToUtf8(plain, result)) {
        engine::Log::warning("EncryptString: text " + quoted(cipherText) + " does not decipher; reading it as empty");
        return {};
    }
    return result;
}

std::string EncryptString::EncryptRandom(std::string_view plainText, std::string_view passPhrase) {
    const Bytes salt = Generate256BitsOfRandomEntropy();
    const Bytes iv = Generate256BitsOfRandomEntropy();
    // The generator returns an empty vector on failure; stopping here keeps a text from being
    // enciphered without a full salt and IV.
    if (salt.size() != kEntropyBytes || iv.size() != kEntropyBytes) return {};
    Bytes cipher;
    if (!engine::crypto::rijndael256CbcEncrypt(randomKey(passPhrase, salt), iv,
                                               Bytes(plainText.begin(), plainText.end()), cipher)) {
        return {};
    }
    // The layout is salt in bytes 0 to 31, IV in 32 to 63 and cipher from 64 on. DecryptRandom
    // cuts at the same offsets, so change both together.
    Bytes joined(salt);
    joined.insert(joined.end(), iv.begin(), iv.end());
    joined.insert(joined.end(), cipher.begin(), cipher.end());
    return engine::crypto::base64Encode(joined);
}

std::string EncryptString::DecryptRandom(std::string_view cipherText, std::string_view passPhrase) {
    Bytes joined, plain;
    // Exactly 64 bytes is refused too, since padding gives even an empty text one cipher block.
    // The check also keeps the iterator ranges below inside the buffer.
    if (!engine::crypto::base64Decode(cipherText, joined) || joined.size() <= 2 * kEntropyBytes) {
        engine::Log::warning("EncryptString: text " + quoted(cipherText) +
                             " is not a salted cipher text; reading it as empty");
        return {};
    }
    const Bytes salt(joined.begin(), joined.begin() + kEntropyBytes);
    const Bytes iv(joined.begin() + kEntropyBytes, joined.begin() + 2 * kEntropyBytes);
    const Bytes cipher(joined.begin() + 2 * kEntropyBytes, joined.end());
    if (!engine::crypto::rijndael256CbcDecrypt(randomKey(passPhrase, salt), iv, cipher, plain)) {
        engine::Log::warning("EncryptString: text " + quoted(cipherText) +
                             " does not decipher under this pass phrase; reading it as empty");
        return {};
    }
    return cleanUtf8(plain);
}

std::vector<uint8_t> EncryptString::Generate256BitsOfRandomEntropy() {
    Bytes entropy = engine::crypto::randomBytes(kEntropyBytes);
    if (entropy.size() != kEntropyBytes) {
        engine::Log::error("EncryptString: the system's random source gave no bytes");
        return {};
    }
    return entropy;
}
