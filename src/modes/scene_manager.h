#pragma once
// The one scene switcher of the start screen, the offline games and the prize wheel. Every load
// replaces the current scene at the end of the frame; all but the restart of the current scene
// first free memory, so a paused game's time scale never reaches the next scene. A scene name
// the build list lacks is logged by the engine and loads nothing.
class SceneManager {
public:
    SceneManager() = delete;

    /// Unloads the assets nothing references any more, collects unreferenced memory and sets the
    /// time scale back to 1. Also called before the online scenes load and when a skill swaps a
    /// fighter's weapon.
    static void freeMemory();

    /// "StartScene".
    static void startMenu();
    /// "PlayingScene" for left-hand controls (also with no stored hand), else "PlayingSceneRight".
    static void playingScene();
    /// Hands the weapon and character indices to the trial (before anything is freed or
    /// loaded), then "WeaponTrial".
    static void trialScene(int weaponID, int armorID);
    /// "TwoPlayer".
    static void twoPlayer();
    /// "CampainScene" (spelled so in the build).
    static void CampaignPlay();
    /// "OnlinePlay".
    static void onlinePlay();
    /// "Spin Reward", the prize wheel.
    static void spin();
    /// Loads the active scene again by its build index; the time scale is left alone.
    static void resetCurrentScene();
};
