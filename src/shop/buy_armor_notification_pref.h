#pragma once
// The stored count of affordability tests since the affordable-character offer last opened.
#include <string>

class BuyArmorNotificationPref {
public:
    BuyArmorNotificationPref() = delete;

    static inline const std::string ArmorNotificationCountKey = "ArmorNotificationCount";
};
