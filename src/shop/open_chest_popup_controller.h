#pragma once
// The popup that opens a chest from the stock. The start screen asks whether a chest waits and
// opens it; the popup itself (template "Open Chest Popup") comes with the chests, so until then
// opening only says so in the log and the chest stays in stock.
#include "shop/shop_chest_list.h"

class OpenChestPopupController {
public:
    OpenChestPopupController() = delete;

    /// Some chest has stock above 0.
    static bool IsAvailable();
    /// Opens `chest`, or with none the first chest in stock; nothing when none is in stock.
    static void OpenChest(const ShopChestList::Chest* chest);
};
