#pragma once
// The scene switcher of the online mode. Not built yet: opening the online mode only says so in
// the log.
class OnlineSceneManager {
public:
    OnlineSceneManager() = delete;

    /// The online mode's first screen (opponent search and bet).
    static void loadSelectMode();
};
