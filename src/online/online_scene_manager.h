#pragma once
// The scene switcher of the online flow: each load frees memory first, then replaces the
// current scene at the end of the frame.
class OnlineSceneManager {
public:
    OnlineSceneManager() = delete;

    static constexpr const char* kSelectPlayMode = "Select Play Mode";
    /// The waiting game while the opponent search runs.
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kCountdown = "Countdown";
    static constexpr const char* kSurvival = "Survival";

    static void loadSelectMode();
    static void loadLoading();
    static void loadCountdown();
    static void loadSurvival();
};
