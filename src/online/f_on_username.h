#pragma once
// The player's online name, country and random identifier, stored as plain text.
#include "platform/core/static_resets.h"

#include <optional>
#include <string>

class FOnUsername {
public:
    FOnUsername() = delete;

    static inline const std::string usernameKey = "OnlineUsername";
    static inline const std::string countryIDKey = "CountryID";
    static inline std::string _countryID;
    static inline std::optional<std::string> _randomUserID;

    static std::string getUsername();
    /// The name the match scenes show for the player: the online name, or "You" while none is set.
    static std::string shownName();
    static void setUsername(const std::string& name);
    static int getAvatarID() { return 1; }
    /// The player's two-letter country code in capitals; empty while none is known (each read
    /// then asks the lookup again). An answer is kept trimmed and upper-cased, so a code that
    /// came with spaces or in lower case still finds its country.
    static std::string countryID();
    /// 12 characters of A-Z and 0-9, made once and stored under "OnlineUsernameID".
    static std::string randomUserID();

    static void resetForTests() {
        _countryID.clear();
        _randomUserID.reset();
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);
};
