#pragma once
// The more-games tile of the start screen. Each time it is shown it downloads the list of the
// maker's other games (XML: <moregames><app><link/><icon/></app>...</moregames>), draws one at
// random that is not this game, shows its icon on `icon`'s image and opens its link when tapped.
//
// The list comes from outside, so it is read defensively: a list with a document type or entity
// declaration is refused whole, only entries whose link and icon are plain http or https
// addresses are kept, the icon picture's size is checked in its header before it is decoded, and
// the link is opened by the system opener without a shell. One list and one icon download per
// show; hiding the tile stops them.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Moregame : public engine::Component {
public:
    /// Address of the list (set in the scene data); when empty, "hosts.moreGamesList" of the
    /// settings, and when that is empty too the tile shows no game.
    std::string ANDROID_URL;
    /// Another platform's list address (not used).
    std::string IOS_URL;
    /// The address of the current download.
    std::string URL_MOREGAME;
    /// The running download.
    engine::RoutineHandle www;
    /// The object whose image shows the chosen game's icon.
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> Sale; // not used
    /// The chosen game's link; empty until a list arrived.
    std::string linkMoreGame;
    int status = 0; // not used
    /// Every kept entry of every list downloaded while the tile lived.
    std::vector<std::string> linkApp;
    std::vector<std::string> linkIcon;
    /// This application's identifier: entries whose link holds it are this game.
    std::string IdGame;

    static constexpr size_t kMaxListBytes = 256u * 1024u;
    static constexpr size_t kMaxIconBytes = 512u * 1024u;
    /// Largest icon side in pixels accepted before decoding.
    static constexpr unsigned kMaxIconSide = 1024;
    static constexpr double kTimeoutSeconds = 15.0;
    /// Draws before the tile settles for whatever it drew last.
    static constexpr int kMaxDraws = 21;

    static void reflect(engine::TypeBuilder<Moregame>& t);

    /// The tile's button: opens the chosen game's link outside the game.
    void onlcick();
    /// Starts a new download of the list (a running one is stopped first).
    void LoadXMLData();

    /// An absolute http or https address made only of the characters an address may hold.
    static bool isWebLink(std::string_view link);

    // The enable starts the download, which also covers the first frame: one download per show.
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine loadData();
    /// Appends the kept entries of the list text; false (logged) when it has no app entries.
    bool readList(const std::string& text);
    engine::Routine loadIcon(std::string url);
};
