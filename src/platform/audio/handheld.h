#pragma once
// The device's vibration motor. Desktop machines have none: a vibration is logged as "vibrate"
// and counted, so tests can check that the game asked for one.
namespace engine {

class Handheld {
public:
    static void vibrate();
    /// Vibrations asked for since the run started (or the last World::reset).
    static int vibrateCount() { return vibrateCount_; }
    static void resetVibrateCount() { vibrateCount_ = 0; }

private:
    static inline int vibrateCount_ = 0;
};

} // namespace engine
