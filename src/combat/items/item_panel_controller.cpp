#include "combat/items/item_panel_controller.h"

#include <string>

void ItemPanelController::reflect(engine::TypeBuilder<ItemPanelController>&) {}

namespace {
void received(const char* kind, engine::Transform* item, float duration) {
    engine::Log::info(std::string("ItemPanelController: ") + kind + " item \"" + (item ? item->gameObject()->name() : "") +
                      "\" handed over (" + std::to_string(duration) + " s flight); the panel is not built yet");
}
} // namespace

void ItemPanelController::takeHealthItem(engine::Transform* item, float duration) { received("health", item, duration); }
void ItemPanelController::takeSuperArrowItem(engine::Transform* item, float duration) {
    received("super arrow", item, duration);
}
void ItemPanelController::takeShieldItem(engine::Transform* item, float duration) { received("shield", item, duration); }
void ItemPanelController::takeFreezeItem(engine::Transform* item, float duration) { received("freeze", item, duration); }
