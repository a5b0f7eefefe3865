#pragma once
// The player's wealth and a few small settings, kept in the preference store: the coin and
// diamond balances (stored enciphered, see EncryptString), the older pick-up counts, the best
// score of the endless game and the control hand. Every earn and spend of coins or diamonds in
// the game goes through addCoin / addDiamond. Nothing is held in memory: every read goes to the
// store and every write is saved at once, so two views never disagree with the store.
//
// A fresh installation reads 500 coins, 0 diamonds, no pick-ups, best score 0 and left-hand
// controls, before anything is stored.
//
// Main thread only: each add is a read followed by a write, without a lock.
#include <cstdint>
#include <string_view>

class GamePref {
public:
    GamePref() = delete;

    static constexpr std::string_view scoreKey = "score";
    /// The enciphered decimal text of the coin balance.
    static constexpr std::string_view coinKey = "temphanddata";
    /// The plain decimal coin balance of older versions: read while no readable enciphered
    /// balance exists, never written or deleted here.
    static constexpr std::string_view oldCoinKey = "Coin";
    /// The enciphered decimal text of the diamond balance.
    static constexpr std::string_view diamondKey = "diamond";
    static constexpr std::string_view shieldKey = "shield";
    static constexpr std::string_view healthKey = "health";
    static constexpr std::string_view freezeKey = "freeze";
    static constexpr std::string_view saKey = "superArrow";
    /// 2 = left-hand controls, 1 = right-hand controls.
    static constexpr std::string_view handControlKey = "Hand";

    static constexpr int64_t kFirstRunCoins = 500;

    /// 500 when neither coin key exists; else the enciphered balance while it deciphers to a
    /// number; else (missing or damaged, logged) the older plain balance, 0 when not a number.
    /// Never negative.
    static int64_t getCoin();
    /// Adds `number` coins (negative spends), floored at 0 and saturating at the 64-bit limit,
    /// and saves. Sends the spend event ("Spend_Coin" = number) when number <= 0, else the earn
    /// event ("Earn_Coin" = number). When enciphering fails the stored balance stays as it was
    /// and an error is logged.
    static void addCoin(int64_t number);

    /// 0 when no diamond balance is stored or it does not decipher to a number (logged).
    static int32_t getDiamond();
    /// As addCoin, with the 32-bit limit and the "Spend_Diamond" / "Earn_Diamond" parameters.
    static void addDiamond(int32_t number);

    // Older pick-up counts: raised by pick-ups and the item shop, shown in play, never spent.
    // Each add stores the larger of 0 and count + number (saturating) and saves.
    static int getShield();
    static int getHealth();
    static int getFreeze();
    static int getSA();
    static void addShield(int number);
    static void addHealth(int number);
    static void addFreeze(int number);
    static void addSA(int number);

    /// The best score of the endless one-player game.
    static int getScore();
    /// Stores `score` only when it is strictly greater than the stored best.
    static void updateScore(int score);

    /// True exactly when "Hand" reads 2 (its default); any other value is right hand.
    static bool isLeftHand();
    static void setLeftHand(bool leftHand);
};
