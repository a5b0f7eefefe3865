#pragma once
// The names of the game's scenes, as the build list in assets/settings.json and the scene files
// have them. Code that behaves by the scene it runs in compares the active scene's name with
// these, never with a literal of its own.
namespace SceneName {

inline constexpr char kStart[] = "StartScene";
/// The endless one-player game; also the start of its right-handed twin's name, so a search
/// for it finds both.
inline constexpr char kPlaying[] = "PlayingScene";
inline constexpr char kPlayingRight[] = "PlayingSceneRight";
inline constexpr char kWeaponTrial[] = "WeaponTrial";
inline constexpr char kTwoPlayer[] = "TwoPlayer";
inline constexpr char kCampaign[] = "CampainScene";
inline constexpr char kOnlinePlay[] = "OnlinePlay";
inline constexpr char kSpinReward[] = "Spin Reward";
/// Part of the name of every scene that waits for an online opponent.
inline constexpr char kLoadingPart[] = "Loading";

} // namespace SceneName
