#pragma once
// The gift popup ("Online Gift"): six slots, the collect button while a gift is ready, and right
// after a collect the video button that grants the next gift at once. Made once per scene on the
// top-most canvas and reused.
#include "foundation/interface/popup.h"
#include "online/online_gift_item_controller.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <vector>

class OnlineGiftController : public engine::Component {
public:
    static inline const std::string resourceName = "Online Gift";
    static inline engine::Ref<OnlineGiftController> onlineGiftController;

    engine::Ref<Popup> popup;
    std::vector<engine::Ref<OnlineGiftItemController>> items;
    engine::Ref<engine::Transform> collectButton;
    engine::Ref<engine::Transform> freeCollectButton;
    /// Shows the video button in the next redraw.
    bool freeButton = false;

    /// Opens the popup, making it first when this scene has none yet.
    static void show();

    void UpdateUI();
    void CollectButton();
    void FreeCollectButton();

    static void reflect(engine::TypeBuilder<OnlineGiftController>& t);

private:
    static void setShown(const engine::Ref<engine::Transform>& t, bool shown);
    static void updateGiftButtons();
    void grantNext();
    static void resetStatics() { onlineGiftController = {}; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
