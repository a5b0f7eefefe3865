#include "shop/open_chest_popup_controller.h"

#include "platform/core/log.h"

bool OpenChestPopupController::IsAvailable() { return ShopChestList::getAvailableChest() != nullptr; }

void OpenChestPopupController::OpenChest(const ShopChestList::Chest* chest) {
    if (!chest) chest = ShopChestList::getAvailableChest();
    if (!chest) return;
    engine::Log::info("Chest opening is not built yet; \"" + chest->Name + "\" stays in stock");
}
