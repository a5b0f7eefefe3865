#pragma once
// The stored vibration switch. Writing it does not save on its own account: it reaches storage
// with the next save of any setting.
#include <string_view>

class VibratePref {
public:
    VibratePref() = delete;

    /// Integer, 1 (the default) = on; any other value is off.
    static constexpr std::string_view VibrateKey = "Vibrate";

    static void SetVibrate(bool Vibrate);
    static bool IsVibrate();
};
