/*
 * Encrypts and decrypts byte buffers in CBC mode with PKCS#7 padding, and converts between bytes
 * and Base64, hex, UTF-8 and UTF-16LE. Each cipher entry point checks the key and IV sizes, builds
 * a key context on the stack and hands it with a matching block function to one shared CBC helper,
 * which takes the block size from the IV length. DES and AES blocks go to Nettle, while Rijndael
 * with wider blocks is computed here. Functions that return bool build their result in a local
 * buffer and move it out last, so a false return leaves the caller's output untouched.
 */
#include "platform/core/crypto.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::crypto {
namespace {

// ---- PKCS#7 and CBC over any block function ------------------------------------------------

Bytes padded(const Bytes& plain, size_t blockSize) {
    // The result lies in 1..blockSize, never 0, so there is always padding to remove. With 16-byte
    // blocks, 13 bytes gain three bytes of 3, and 16 bytes gain a whole block of sixteen 16s.
    const size_t padLength = blockSize - plain.size() % blockSize;
    Bytes data(plain);
    data.insert(data.end(), padLength, static_cast<uint8_t>(padLength));
    return data;
}

// Takes off what padded() added by reading the count from the last byte and checking that many
// bytes at the end. On false the data keeps its full length.
bool unpad(Bytes& data, size_t blockSize) {
    if (data.empty()) return false;
    const size_t padLength = data.back();
    // The comparison with the data size keeps the loop's start index from wrapping below zero.
    if (padLength == 0 || padLength > blockSize || padLength > data.size()) return false;
    for (size_t i = data.size() - padLength; i < data.size(); ++i) {
        if (data[i] != padLength) return false;
    }
    data.erase(data.end() - static_cast<std::ptrdiff_t>(padLength), data.end());
    return true;
}

// Nettle's CBC takes the block function and its context; the IV is copied because Nettle
// advances it in place. Source and destination are always separate buffers.
void cbcEncryptPadded(const void* ctx, nettle_cipher_func* blockFunction, const Bytes& iv, const Bytes& plain,
                      Bytes& out) {
    Bytes chain(iv);
    Bytes data = padded(plain, iv.size());
    Bytes result(data.size());
    cbc_encrypt(ctx, blockFunction, iv.size(), chain.data(), data.size(), result.data(), data.data());
    // Assigned only after every input has been read, so `out` may be the same object as `plain` or
    // `iv`.
    out = std::move(result);
}

bool cbcDecryptPadded(const void* ctx, nettle_cipher_func* blockFunction, const Bytes& iv, const Bytes& cipher,
                      Bytes& out) {
    // Padding makes even an empty plain text one block long, so an empty cipher text cannot be
    // valid. The modulo relies on callers having checked that the IV is not empty.
    if (cipher.empty() || cipher.size() % iv.size() != 0) return false;
    Bytes chain(iv);
    Bytes result(cipher.size());
    cbc_decrypt(ctx, blockFunction, iv.size(), chain.data(), cipher.size(), result.data(), cipher.data());
    // A wrong key or damaged data usually shows up here, as padding that does not add up. The
    // half-finished result is then dropped.
    if (!unpad(result, iv.size())) return false;
    out = std::move(result);
    return true;
}

// ---- Nettle block functions with the exact signature CBC expects ---------------------------

void desEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void desDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Parity bits carry no key material, and Nettle's weak-key answer only reports; the schedule is
// built either way. A key from stored data must work whatever its bits are.
des_ctx desContext(const Bytes& key) {
    std::array<uint8_t, DES_KEY_SIZE> fixed{};
    des_fix_parity(DES_KEY_SIZE, fixed.data(), key.data());
    des_ctx ctx{};
    (void)des_set_key(&ctx, fixed.data());
    return ctx;
}

// Holds one key schedule for whichever AES key size is in use. Only the member that matches
// keySize is filled in; the other two stay zeroed.
struct AesContext {
    size_t keySize = 0;
    aes128_ctx k128{};
    aes192_ctx k192{};
    aes256_ctx k256{};
};

void aesEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    const auto* c = static_cast<const AesContext*>(ctx);
    // The default branch stands for 32-byte keys, because aesContext() accepts no sizes but 16, 24
    // and 32.
    switch (c->keySize) {
    case 16: aes128_encrypt(&c->k128, length, dst, src); break;
    case 24: aes192_encrypt(&c->k192, length, dst, src); break;
    default: aes256_encrypt(&c->k256, length, dst, src); break;
    }
}
void aesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    const auto* c = static_cast<const AesContext*>(ctx);
    switch (c->keySize) {
    case 16: aes128_decrypt(&c->k128, length, dst, src); break;
    case 24: aes192_decrypt(&c->k192, length, dst, src); break;
    default: aes256_decrypt(&c->k256, length, dst, src); break;
    }
}

// AES schedules differ by direction: one made with forDecryption set must go with
// aesDecryptBlocks, the other with aesEncryptBlocks. After a false return no schedule exists and
// the context must not be used.
bool aesContext(const Bytes& key, bool forDecryption, AesContext& ctx) {
    ctx.keySize = key.size();
    switch (key.size()) {
    case 16:
        forDecryption ? aes128_set_decrypt_key(&ctx.k128, key.data()) : aes128_set_encrypt_key(&ctx.k128, key.data());
        return true;
    case 24:
        forDecryption ? aes192_set_decrypt_key(&ctx.k192, key.data()) : aes192_set_encrypt_key(&ctx.k192, key.data());
        return true;
    case 32:
        forDecryption ? aes256_set_decrypt_key(&ctx.k256, key.data()) : aes256_set_encrypt_key(&ctx.k256, key.data());
        return true;
    default: return false;
    }
}

// ---- Rijndael, generic in the block width ---------------------------------------------------
// The state is 4 rows by Nb columns, stored column after column (byte 4c + r), which is also
// the order of block bytes. With Nb = 4 every step is exactly AES, which the tests hold against
// Nettle; only ShiftRows offsets and the schedule length depend on Nb.

uint8_t xtime(uint8_t b) { return static_cast<uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00)); }

// Multiplies in the AES byte field: for each set bit of b it XORs in a, which doubles through
// xtime() at every step. For 3 times 7 that is 3 ^ 6 ^ 12 = 9.
uint8_t gfMultiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

struct SBoxes {
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
};

// Built from the definition (multiplicative inverse, then the affine map) rather than typed in,
// so no table entry can carry a typo.
const SBoxes& sBoxes() {
    // The tables are computed on the first call and shared from then on; C++ guarantees that a
    // static local is initialised once even when threads race to it.
    static const SBoxes boxes = [] {
        SBoxes s;
        for (int x = 0; x < 256; ++x) {
            uint8_t inv = 0;
            // Tries each y until x * y is 1. Zero has no inverse, so x = 0 skips the search and
            // keeps inv at 0.
            for (int y = 1; x != 0 && y < 256; ++y) {
                if (gfMultiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    inv = static_cast<uint8_t>(y);
                    break;
                }
            }
            // The affine map XORs 0x63 with inv and its left rotations by 1 to 4 bits. For x = 1,
            // inv is 1, the rotations combine to 0x1f, and the entry becomes 0x7c.
            uint8_t result = 0x63;
            for (int shift = 0; shift < 5; ++shift) {
                result ^= static_cast<uint8_t>((inv << shift) | (inv >> (8 - shift)));
            }
            s.forward[static_cast<size_t>(x)] = result;
            // The forward map is one-to-one, so filling the inverse in the same pass sets each of
            // its entries exactly once.
            s.inverse[result] = static_cast<uint8_t>(x);
        }
        return s;
    }();
    return boxes;
}

struct RijndaelContext {
    size_t columns = 0; // Nb: block bytes / 4
    size_t rounds = 0;  // Nr
    Bytes roundKeys;    // (Nr + 1) round keys of 4 * Nb bytes each
};

// Expands the key into the round keys. Key and block size are chosen independently, so a 16-byte
// key may serve a 32-byte block.
bool rijndaelContext(const Bytes& key, size_t blockSize, RijndaelContext& ctx) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) return false;
    if (blockSize != 16 && blockSize != 24 && blockSize != 32) return false;
    const size_t nk = key.size() / 4;
    const size_t nb = blockSize / 4;
    ctx.columns = nb;
    // The larger of key and block sets the round count. A 16-byte key with a 32-byte block gives
    // max(4, 8) + 6 = 14 rounds, hence 8 * 15 = 120 words of schedule.
    ctx.rounds = std::max(nk, nb) + 6;
    const size_t words = nb * (ctx.rounds + 1);
    const auto& sbox = sBoxes().forward;

    Bytes w(words * 4);
    // The key itself forms the first nk words; each later word is the one nk places back XORed
    // with a value derived from its predecessor.
    std::copy(key.begin(), key.end(), w.begin());
    uint8_t roundConstant = 1;
    for (size_t i = nk; i < words; ++i) {
        std::array<uint8_t, 4> temp{w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % nk == 0) {
            // The first word of each group of nk is rotated, substituted and given a round
            // constant. The constant doubles in the byte field, so 0x80 is followed by 0x1b.
            std::rotate(temp.begin(), temp.begin() + 1, temp.end());
            for (auto& b : temp) b = sbox[b];
            temp[0] ^= roundConstant;
            roundConstant = xtime(roundConstant);
        } else if (nk > 6 && i % nk == 4) {
            // Reached only with 32-byte keys (nk = 8): the fifth word of each group is substituted
            // as well, without rotation or constant.
            for (auto& b : temp) b = sbox[b];
        }
        for (size_t j = 0; j < 4; ++j) w[4 * i + j] = static_cast<uint8_t>(w[4 * (i - nk) + j] ^ temp[j]);
    }
    ctx.roundKeys = std::move(w);
    return true;
}

// Row r moves left by this many columns; the wide block spreads rows 2 and 3 further apart.
std::array<size_t, 4> shiftOffsets(size_t nb) {
    if (nb == 8) return {0, 1, 3, 4};
    return {0, 1, 2, 3};
}

// Round keys lie back to back, so round n starts at n block lengths. XOR undoes itself, which lets
// encryption and decryption share this step.
void addRoundKey(uint8_t* state, const RijndaelContext& ctx, size_t round) {
    const size_t blockSize = 4 * ctx.columns;
    const uint8_t* roundKey = ctx.roundKeys.data() + round * blockSize;
    for (size_t i = 0; i < blockSize; ++i) state[i] ^= roundKey[i];
}

void shiftRows(uint8_t* state, size_t nb, bool inverse) {
    const auto offsets = shiftOffsets(nb);
    // A whole row is gathered here before it is written back, since moving bytes in place would
    // overwrite ones still to be read. Eight entries fit the widest block.
    std::array<uint8_t, 8> row{};
    for (size_t r = 1; r < 4; ++r) {
        for (size_t c = 0; c < nb; ++c) {
            // Adding nb before subtracting keeps the unsigned value from wrapping: with nb = 4,
            // column 0 and offset 1, the source is column 3.
            const size_t source = inverse ? (c + nb - offsets[r]) % nb : (c + offsets[r]) % nb;
            row[c] = state[4 * source + r];
        }
        for (size_t c = 0; c < nb; ++c) state[4 * c + r] = row[c];
    }
}

void mixColumns(uint8_t* state, size_t nb, bool inverse) {
    // First row of the circulant matrix; the other rows are its rotations.
    const std::array<uint8_t, 4> coefficients = inverse ? std::array<uint8_t, 4>{14, 11, 13, 9}
                                                        : std::array<uint8_t, 4>{2, 3, 1, 1};
    for (size_t c = 0; c < nb; ++c) {
        uint8_t* column = state + 4 * c;
        // Each output byte depends on all four old bytes of the column, so the column is replaced
        // only once all four are ready.
        std::array<uint8_t, 4> mixed{};
        for (size_t r = 0; r < 4; ++r) {
            for (size_t k = 0; k < 4; ++k) {
                // The index turns the first row right by r places: the forward row 2, 3, 1, 1
                // becomes 1, 2, 3, 1 for r = 1.
                mixed[r] ^= gfMultiply(coefficients[(k + 4 - r) % 4], column[k]);
            }
        }
        std::copy(mixed.begin(), mixed.end(), column);
    }
}

void substitute(uint8_t* state, size_t blockSize, const std::array<uint8_t, 256>& box) {
    for (size_t i = 0; i < blockSize; ++i) state[i] = box[state[i]];
}

void rijndaelEncryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    const auto& ctx = *static_cast<const RijndaelContext*>(context);
    const size_t blockSize = 4 * ctx.columns;
    const auto& box = sBoxes().forward;
    // Works on whole blocks only and leaves a shorter tail unwritten. The CBC helpers always pass
    // a multiple of the block size.
    for (size_t offset = 0; offset + blockSize <= length; offset += blockSize) {
        uint8_t* state = dst + offset;
        // The block is transformed inside the destination; memmove also permits dst and src to be
        // the same buffer.
        std::memmove(state, src + offset, blockSize);
        addRoundKey(state, ctx, 0);
        for (size_t round = 1; round <= ctx.rounds; ++round) {
            substitute(state, blockSize, box);
            shiftRows(state, ctx.columns, false);
            // The last round has no column mixing, and decryption relies on that when it starts
            // with the last round key.
            if (round != ctx.rounds) mixColumns(state, ctx.columns, false);
            addRoundKey(state, ctx, round);
        }
    }
}

void rijndaelDecryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    const auto& ctx = *static_cast<const RijndaelContext*>(context);
    const size_t blockSize = 4 * ctx.columns;
    const auto& box = sBoxes().inverse;
    for (size_t offset = 0; offset + blockSize <= length; offset += blockSize) {
        uint8_t* state = dst + offset;
        std::memmove(state, src + offset, blockSize);
        addRoundKey(state, ctx, ctx.rounds);
        // Runs the rounds backwards. With 10 rounds, key 10 is used before the loop and the body
        // sees 9 down to 0; the test-then-decrement form ends correctly for an unsigned counter.
        for (size_t round = ctx.rounds; round-- > 0;) {
            shiftRows(state, ctx.columns, true);
            substitute(state, blockSize, box);
            addRoundKey(state, ctx, round);
            // Encryption mixes and then adds the key, so here the key comes off first. Key 0 was
            // added before any mixing, so nothing is left to unmix after it.
            if (round != 0) mixColumns(state, ctx.columns, true);
        }
    }
}

// ---- UTF-8 ----------------------------------------------------------------------------------

void appendUtf16(Bytes& out, uint16_t unit) {
    // Low byte first, which makes the output little-endian whatever the machine's own order.
    out.push_back(static_cast<uint8_t>(unit & 0xff));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

// Picks the shortest form for the code point: U+20AC falls in the three-byte range and becomes E2
// 82 AC. Surrogates are not checked for here; utf16leToUtf8() replaces unpaired ones beforehand.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

// Reads one character at `pos` and advances past it. A bad sequence yields U+FFFD and skips only
// the bytes that could have started it, so the character after a cut sequence survives.
uint32_t readUtf8(std::string_view text, size_t& pos) {
    // Plain char may be signed, so bytes are compared as 0..255 values.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    // Range allowed for the second byte; some lead bytes narrow it below. E0 80 80 thus fails at
    // its second byte, and the two stray continuation bytes then fail singly, giving three
    // replacements.
    uint8_t secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;  // overlong
        if (lead == 0xED) secondHigh = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;  // overlong
        if (lead == 0xF4) secondHigh = 0x8F; // beyond U+10FFFF
    } else {
        // Lands here for stray continuation bytes, for C0 and C1, which could only begin overlong
        // forms, and for F5 and above.
        ++pos;
        return kReplacement;
    }
    size_t i = pos + 1;
    for (size_t k = 0; k < extra; ++k, ++i) {
        const uint8_t low = k == 0 ? secondLow : 0x80;
        const uint8_t high = k == 0 ? secondHigh : 0xBF;
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            // Stops on the byte that did not fit, without consuming it: E2 82 41 yields U+FFFD and
            // then "A". This is always past the lead byte, so the caller's loop moves forward.
            pos = i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    return cp;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isBase64Alphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

// ---- Base64 and hex -------------------------------------------------------------------------

std::string base64Encode(const Bytes& data) {
    // Every started group of 3 bytes takes 4 characters, so 1 byte gives 4 and 4 bytes give 8.
    // Empty data gives an empty string.
    std::string text(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    if (!data.empty()) base64_encode_raw(text.data(), data.size(), data.data());
    return text;
}

bool base64Decode(std::string_view text, Bytes& out) {
    // Nettle's decoder skips white space and tolerates missing padding; stored texts must be
    // exactly what base64Encode wrote, so the shape is checked here first.
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    // Looking at the second-last character is valid because a non-empty text has at least 4 here.
    // An "=" anywhere else, as in "A===", fails the alphabet check below.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Alphabet(text[i])) return false;
    }
    if (text.empty()) {
        out.clear();
        return true;
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    Bytes result(BASE64_DECODE_LENGTH(text.size()));
    // Goes in as the buffer size and comes back as the number of bytes written. For "TQ==" that is
    // 1, and the resize below cuts the spare room.
    size_t written = result.size();
    if (!base64_decode_update(&ctx, &written, result.data(), text.size(), text.data())) return false;
    if (!base64_decode_final(&ctx)) return false;
    result.resize(written);
    out = std::move(result);
    return true;
}

// Writes two lower-case digits per byte, high half first, so 10 becomes "0a". hexDecode() reads
// either case.
std::string hexEncode(const Bytes& data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (uint8_t b : data) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

bool hexDecode(std::string_view text, Bytes& out) {
    if (text.size() % 2 != 0) return false;
    Bytes result(text.size() / 2);
    for (size_t i = 0; i < result.size(); ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        // hexValue() gives -1 for a character that is no hex digit, so one bad digit rejects the
        // whole text.
        if (high < 0 || low < 0) return false;
        result[i] = static_cast<uint8_t>(high * 16 + low);
    }
    out = std::move(result);
    return true;
}

// ---- DES ------------------------------------------------------------------------------------

bool desCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return false;
    const des_ctx ctx = desContext(key);
    cbcEncryptPadded(&ctx, desEncryptBlocks, iv, plain, out);
    return true;
}

bool desCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return false;
    // One DES schedule serves both directions, so nothing here depends on whether the context will
    // encrypt or decrypt.
    const des_ctx ctx = desContext(key);
    return cbcDecryptPadded(&ctx, desDecryptBlocks, iv, cipher, out);
}

// ---- AES ------------------------------------------------------------------------------------

bool aesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out) {
    AesContext ctx;
    // The IV is one 16-byte block for every key size; only the key may be 24 or 32 bytes long.
    if (iv.size() != AES_BLOCK_SIZE || !aesContext(key, false, ctx)) return false;
    cbcEncryptPadded(&ctx, aesEncryptBlocks, iv, plain, out);
    return true;
}

bool aesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out) {
    AesContext ctx;
    if (iv.size() != AES_BLOCK_SIZE || !aesContext(key, true, ctx)) return false;
    return cbcDecryptPadded(&ctx, aesDecryptBlocks, iv, cipher, out);
}

// ---- Rijndael -------------------------------------------------------------------------------

bool rijndaelCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out) {
    RijndaelContext ctx;
    // The IV length selects the block size: a 24-byte IV means 24-byte blocks. Decryption needs an
    // IV of the same length or the blocks will not line up.
    if (!rijndaelContext(key, iv.size(), ctx)) return false;
    cbcEncryptPadded(&ctx, rijndaelEncryptBlocks, iv, plain, out);
    return true;
}

bool rijndaelCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out) {
    RijndaelContext ctx;
    // Unlike AES above, no direction is given: decryption uses the same round keys in reverse
    // order.
    if (!rijndaelContext(key, iv.size(), ctx)) return false;
    return cbcDecryptPadded(&ctx, rijndaelDecryptBlocks, iv, cipher, out);
}

bool rijndael256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out) {
    // Fixes both key and block at 32 bytes. This is not AES-256, whose block stays at 16, so
    // aesCbcDecrypt() cannot read the result.
    if (key.size() != 32 || iv.size() != 32) return false;
    return rijndaelCbcEncrypt(key, iv, plain, out);
}

bool rijndael256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out) {
    if (key.size() != 32 || iv.size() != 32) return false;
    return rijndaelCbcDecrypt(key, iv, cipher, out);
}

// ---- Key derivation and randomness -----------------------------------------------------------

Bytes pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, unsigned iterations, size_t length) {
    Bytes derived(length);
    if (length == 0) return derived;
    // An iteration count of 0 is raised to 1, so both give the same bytes. Password, salt and
    // count must all match to derive the same key again.
    pbkdf2_hmac_sha1(password.size(), password.data(), std::max(iterations, 1u), salt.size(), salt.data(), length,
                     derived.data());
    return derived;
}

// Returns exactly n bytes or, on failure, none, so a caller asking for at least one byte can test
// for an empty result.
Bytes randomBytes(size_t n) {
    Bytes result(n);
    size_t filled = 0;
    while (filled < n) {
        // The kernel may deliver fewer bytes than asked or be interrupted by a signal; the loop
        // then goes on from where it stopped.
        const ssize_t got = getrandom(result.data() + filled, n - filled, 0);
        if (got > 0) {
            filled += static_cast<size_t>(got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    if (filled < n) {
        // Kernels without getrandom still have the device.
        if (std::FILE* device = std::fopen("/dev/urandom", "rb")) {
            // Fills only what is still lacking, keeping bytes already obtained from getrandom.
            filled += std::fread(result.data() + filled, 1, n - filled, device);
            std::fclose(device);
        }
    }
    if (filled < n) return {};
    return result;
}

// ---- UTF-16LE -------------------------------------------------------------------------------

Bytes utf8ToUtf16le(std::string_view text) {
    Bytes out;
    // Two output bytes per input byte is the most that can occur, reached by ASCII and by single
    // bad bytes, so the buffer does not grow again.
    out.reserve(text.size() * 2);
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = readUtf8(text, pos);
        if (cp >= 0x10000) {
            // Characters beyond U+FFFF become a surrogate pair. For U+1F600, v is 0xF600, which
            // splits into D83D and DE00.
            const uint32_t v = cp - 0x10000;
            appendUtf16(out, static_cast<uint16_t>(0xD800 | (v >> 10)));
            appendUtf16(out, static_cast<uint16_t>(0xDC00 | (v & 0x3FF)));
        } else {
            appendUtf16(out, static_cast<uint16_t>(cp));
        }
    }
    return out;
}

bool utf16leToUtf8(const Bytes& data, std::string& out) {
    // Half a unit at the end fails the whole call, whereas unpaired surrogates are merely
    // replaced.
    if (data.size() % 2 != 0) return false;
    const size_t units = data.size() / 2;
    const auto unitAt = [&](size_t i) { return static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
    std::string text;
    text.reserve(data.size());
    for (size_t i = 0; i < units; ++i) {
        const uint16_t unit = unitAt(i);
        // The bound on i + 1 keeps a high surrogate in last place from reading past the end.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const uint16_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((static_cast<uint32_t>(unit - 0xD800) << 10) | (next - 0xDC00)));
                // Steps over the low half, which has been used; the loop's own increment covers
                // the high half.
                ++i;
                continue;
            }
        }
        // An unpaired surrogate consumes only itself, so D83D followed by 0041 gives U+FFFD and
        // then "A".
        appendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    out = std::move(text);
    return true;
}

} // namespace engine::crypto
