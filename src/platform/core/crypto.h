#pragma once
// The engine's cryptography: Base64, hex, DES-CBC, AES-CBC, Rijndael with wide blocks,
// PBKDF2-HMAC-SHA1, random bytes and the UTF-16LE conversions that ciphers of stored texts need.
// Game code uses these and never Nettle itself. Nothing here throws or logs: every fallible
// operation answers false (or an empty result) and leaves the wording of the message to its
// caller, who knows what the bytes were for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

/// RFC 4648 standard alphabet, "=" padding, no line breaks.
std::string base64Encode(const Bytes& data);
/// Strict: any character outside the alphabet (white space included), a length that is not a
/// multiple of 4, or "=" anywhere but the last one or two places gives false. Unused low bits
/// of the last character are not checked. `out` is only written on success.
bool base64Decode(std::string_view text, Bytes& out);

/// Lower-case hex digits, two per byte.
std::string hexEncode(const Bytes& data);
/// Exactly two hex digits (either case) per byte, nothing else; false otherwise.
bool hexDecode(std::string_view text, Bytes& out);

/// DES, CBC, PKCS#7 padding (always at least one byte, a whole block for aligned input).
/// Any 8 bytes serve as a key: parity bits are ignored as DES defines, and weak keys are
/// accepted (a stored value enciphered under one must stay readable). False when the key or
/// the IV is not 8 bytes.
bool desCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out);
/// False for a wrong key or IV size, empty input, a length that is not a multiple of 8, or
/// padding that does not check out. `out` is only written on success.
bool desCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out);

/// AES (16-byte block), CBC, PKCS#7. The key is 16, 24 or 32 bytes, the IV 16.
bool aesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out);
bool aesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out);

/// Rijndael, CBC, PKCS#7, with the block size taken from the IV: 16, 24 or 32 bytes. The key
/// is 16, 24 or 32 bytes. With a 16-byte block this is AES, computed by the engine's own code
/// rather than Nettle (which has no wider blocks).
bool rijndaelCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out);
bool rijndaelCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out);
/// The 256-bit block, 256-bit key form: key and IV are both 32 bytes.
bool rijndael256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, Bytes& out);
bool rijndael256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, Bytes& out);

/// PBKDF2 with HMAC-SHA1. `length` bytes of one output stream, so asking for 48 gives what a
/// request for 32 followed by a request for 16 would. Zero iterations count as one.
Bytes pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, unsigned iterations, size_t length);

/// `n` bytes from the operating system's cryptographic source (getrandom, else /dev/urandom).
/// Empty when neither answers, which a caller must treat as failure for any n > 0.
Bytes randomBytes(size_t n);

/// UTF-16 little endian, no byte-order mark, surrogate pairs for characters beyond the basic
/// plane. Malformed UTF-8 (stray continuation bytes, overlong forms, encoded surrogates, cut
/// sequences) becomes U+FFFD per bad sequence.
Bytes utf8ToUtf16le(std::string_view text);
/// False only for an odd byte count. A surrogate without its partner becomes U+FFFD, as text
/// decoders commonly do, so one damaged unit does not lose the rest. `out` is only written on success.
bool utf16leToUtf8(const Bytes& data, std::string& out);

} // namespace engine::crypto
