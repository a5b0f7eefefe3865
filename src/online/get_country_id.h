#pragma once
// The player's country lookup, an entry of the online game service. For now only the entry,
// which learns nothing: the player's country stays unknown.
#include <functional>
#include <string>

class GetCountryID {
public:
    GetCountryID() = delete;

    /// Would answer a two-letter country code through `onCompleted`; does nothing.
    static void getCountryID(std::function<void(std::string)> onCompleted);
};
