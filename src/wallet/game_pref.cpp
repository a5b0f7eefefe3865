/*
 * Reads and writes balances, counts and settings in the preference store. Coins and diamonds pass
 * through a cipher layer that reports an unreadable value as absent, so that each getter can
 * choose its own fallback. An add reports the event, reads the current balance through the getter,
 * clamps the sum and writes it back. The older counts take a shorter path as plain integers but
 * share the same clamping.
 */
#include "wallet/game_pref.h"

#include "foundation/cipher/encrypt_string.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

using engine::PreferenceStore;
using engine::services::AnalyticsService;

namespace {

/// The number behind an enciphered balance; nothing when the key is missing or its text does
/// not decipher to a decimal number.
std::optional<int64_t> readEnciphered(std::string_view key) {
    // A missing key is normal on a new installation and returns nothing without a log entry; only
    // damaged text is reported.
    if (!PreferenceStore::hasKey(key)) return std::nullopt;
    const std::string plain = EncryptString::SimpleDecrypt(PreferenceStore::getString(key));
    long long value = 0;
    if (plain.empty() || !engine::text::tryParseInt64(plain, value)) {
        engine::Log::warning("The stored balance '" + std::string(key) + "' is damaged and is not read");
        return std::nullopt;
    }
    // A negative balance yields a real 0 rather than nothing, so getCoin() does not go on to the
    // older plain balance.
    if (value < 0) {
        engine::Log::warning("The stored balance '" + std::string(key) + "' is negative (" + plain + "); reading 0");
        return 0;
    }
    return value;
}

/// Enciphers and stores a balance; a failed encipher keeps what is stored, since storing the
/// plain text would make the balance unreadable on the next read.
void writeEnciphered(std::string_view key, int64_t balance) {
    const std::string plain = std::to_string(balance);
    const std::string enciphered = EncryptString::SimpleEncrypt(plain);
    // The text is deciphered again before it is stored, so a result that could not be read back
    // never replaces a good balance.
    if (enciphered == plain || EncryptString::SimpleDecrypt(enciphered) != plain) {
        engine::Log::error("Enciphering the balance '" + std::string(key) + "' failed; the stored balance of " +
                           "before is kept");
        return;
    }
    PreferenceStore::setString(key, enciphered);
    PreferenceStore::save();
}

/// balance + number, kept within [0, limit] without overflowing on the way.
int64_t clampedSum(int64_t balance, int64_t number, int64_t limit) {
    int64_t sum = 0;
    // Only a sum outside 64 bits takes this branch, and the sign of number tells which end was
    // passed. An ordinary overspend is left to the clamp: 300 + (-500) = -200 becomes 0.
    if (__builtin_add_overflow(balance, number, &sum)) sum = number > 0 ? limit : 0;
    return std::clamp<int64_t>(sum, 0, limit);
}

void sendCurrencyEvent(int64_t number, const char* spendParameter, const char* earnParameter) {
    // Zero counts as a spend, and a spend is sent with its minus sign.
    if (number <= 0)
        engine::services::analytics().logEvent(AnalyticsService::EventSpendVirtualCurrency, spendParameter,
                                               static_cast<long long>(number));
    else
        engine::services::analytics().logEvent(AnalyticsService::EventEarnVirtualCurrency, earnParameter,
                                               static_cast<long long>(number));
}

void addCount(std::string_view key, int number) {
    const int64_t count = PreferenceStore::getInt(key, 0);
    // The sum is made in 64 bits and clamped to the 32-bit maximum first, so the cast back to int
    // loses nothing.
    PreferenceStore::setInt(key, static_cast<int>(clampedSum(count, number, std::numeric_limits<int32_t>::max())));
    PreferenceStore::save();
}

} // namespace

int64_t GamePref::getCoin() {
    // The starting coins are not stored by reading them. The first addCoin() does that:
    // addCoin(-120) on a fresh store writes 380.
    if (!PreferenceStore::hasKey(coinKey) && !PreferenceStore::hasKey(oldCoinKey)) return kFirstRunCoins;
    if (const auto balance = readEnciphered(coinKey)) return *balance;
    // Only players of older versions, who never had an enciphered balance, still count here.
    long long old = 0;
    const std::string oldText = PreferenceStore::getString(oldCoinKey);
    if (!engine::text::tryParseInt64(oldText, old)) {
        if (!oldText.empty())
            engine::Log::warning("The older coin balance '" + std::string(oldCoinKey) + "' is not a number; reading 0");
        return 0;
    }
    return std::max<int64_t>(old, 0);
}

void GamePref::addCoin(int64_t number) {
    sendCurrencyEvent(number, "Spend_Coin", "Earn_Coin");
    // getCoin() may have answered from the starting amount or the older key; this write moves that
    // balance to the enciphered key, which is read first from then on.
    writeEnciphered(coinKey, clampedSum(getCoin(), number, std::numeric_limits<int64_t>::max()));
}

int32_t GamePref::getDiamond() {
    const auto balance = readEnciphered(diamondKey);
    if (!balance) return 0;
    // Checked before the cast, which would otherwise turn a larger number into an unrelated 32-bit
    // value.
    if (*balance > std::numeric_limits<int32_t>::max()) {
        engine::Log::warning("The stored diamond balance is beyond the 32-bit range; reading 0");
        return 0;
    }
    return static_cast<int32_t>(*balance);
}

void GamePref::addDiamond(int32_t number) {
    sendCurrencyEvent(number, "Spend_Diamond", "Earn_Diamond");
    writeEnciphered(diamondKey, clampedSum(getDiamond(), number, std::numeric_limits<int32_t>::max()));
}

int GamePref::getShield() { return PreferenceStore::getInt(shieldKey, 0); }
int GamePref::getHealth() { return PreferenceStore::getInt(healthKey, 0); }
int GamePref::getFreeze() { return PreferenceStore::getInt(freezeKey, 0); }
int GamePref::getSA() { return PreferenceStore::getInt(saKey, 0); }
void GamePref::addShield(int number) { addCount(shieldKey, number); }
void GamePref::addHealth(int number) { addCount(healthKey, number); }
void GamePref::addFreeze(int number) { addCount(freezeKey, number); }
void GamePref::addSA(int number) { addCount(saKey, number); }

int GamePref::getScore() { return PreferenceStore::getInt(scoreKey, 0); }

void GamePref::updateScore(int score) {
    // An equal or lower score returns early, which also avoids a needless save.
    if (score <= getScore()) return;
    PreferenceStore::setInt(scoreKey, score);
    PreferenceStore::save();
}

bool GamePref::isLeftHand() { return PreferenceStore::getInt(handControlKey, 2) == 2; }

void GamePref::setLeftHand(bool leftHand) {
    PreferenceStore::setInt(handControlKey, leftHand ? 2 : 1);
    PreferenceStore::save();
}
