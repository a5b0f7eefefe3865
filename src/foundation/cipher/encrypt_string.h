#pragma once
// Turns short texts into enciphered Base64 and back, and parses deciphered numbers. The wallet
// stores each coin and diamond balance as SimpleEncrypt of its decimal text, so that a casual
// edit of the preferences file cannot change it; this is a deterrent, not protection.
//
// The 8-byte value that serves as both DES key and IV is assets/settings.json
// "secrets.balanceCipherKey" (16 hex digits). It must never change between versions: every
// balance ever stored is readable only under it. It is read on every call rather than kept
// from the first one, so a settings file loaded after the first use (tests load their own)
// still counts; the value is constant, so this reads the same bytes a cached copy would hold.
// A missing or malformed value is logged as an error (once per value seen) and every call
// then behaves as a failed cipher: SimpleEncrypt gives its input back, SimpleDecrypt gives "".
//
// Texts are UTF-8 inside the game; the ciphers work on their UTF-16LE form (2 bytes per unit,
// no byte-order mark, surrogate pairs for characters beyond the basic plane), which is the
// form earlier stored balances were enciphered in. Nothing here throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EncryptString {
public:
    /// Base64 of DES-CBC (PKCS#7) over the UTF-16LE bytes of `text`: 12 characters for texts of
    /// 0 to 3 units, 24 for 4 to 7. On any failure `text` itself, so the caller stores it plain.
    static std::string SimpleEncrypt(std::string_view text);
    /// The text behind an enciphered form; "" when it is not strict Base64, not whole blocks,
    /// badly padded, of an odd byte count, or empty. A plain "500" therefore reads as "".
    static std::string SimpleDecrypt(std::string_view text);

    /// Decimal text as a 32-bit / 64-bit signed number: optional white space around it, an
    /// optional "+" or "-", then digits only. Empty, anything else, or out of range gives 0.
    static int32_t parseInteger(std::string_view str);
    static int64_t parseLong(std::string_view str);

    // Nothing in the game calls the operations below; they are kept for stored data and tools
    // that may use them.

    /// AES-CBC with a 32-byte key and 16-byte IV from one PBKDF2-HMAC-SHA1 stream (1000
    /// iterations) over "secrets.cipherPassPhrase" (6 characters) and "secrets.cipherSaltHex"
    /// (13 bytes as 26 hex digits); UTF-16LE in, Base64 out. On failure `clearText` unchanged
    /// (the error is logged, never thrown).
    static std::string Encrypt(std::string_view clearText);
    /// Only a text of exactly 24 UTF-16 units is deciphered, after turning every blank back into
    /// "+" (a query string turns "+" into a blank); any other length comes back unchanged.
    /// A 24-unit text that does not decipher gives "" with a logged warning.
    static std::string Decrypt(std::string_view cipherText);

    /// Base64 of a fresh 32-byte salt, a fresh 32-byte IV and Rijndael-256-CBC (256-bit block,
    /// PKCS#7) of the UTF-8 bytes, under a 32-byte key from PBKDF2-HMAC-SHA1 over the pass
    /// phrase and salt with 1 iteration. "" when the random source fails.
    static std::string EncryptRandom(std::string_view plainText, std::string_view passPhrase);
    /// The reverse; "" (with a logged warning) for text that is not Base64, too short to hold
    /// salt and IV, or that does not decipher under the pass phrase. Malformed UTF-8 in the
    /// result becomes U+FFFD.
    static std::string DecryptRandom(std::string_view cipherText, std::string_view passPhrase);

    /// 32 bytes from the operating system's cryptographic source; empty (logged) if it fails.
    static std::vector<uint8_t> Generate256BitsOfRandomEntropy();
};
