#pragma once
// The stock label of one item-panel slot: its child "Number" shows the stored stock of its item;
// with an empty stock the price ("PriceLayout" and PriceBg) shows instead. Refreshed when it
// starts, whenever it is enabled, and by whoever changes a stock (the panel, packages, rewards).
#include "platform/core/core.h"

#include <string>

class ItemNumberCountController : public engine::Component {
public:
    /// Shown with the price.
    engine::Ref<engine::GameObject> PriceBg;
    /// "health", "superdamage", "shield" or "freeze", in any case; any other type reads 0.
    std::string type;

    static void reflect(engine::TypeBuilder<ItemNumberCountController>& t);

    /// The stored stock of `type`.
    static int stockOf(const std::string& type);

    void UpdateNumberCount();

    void onEnable() override { UpdateNumberCount(); }
    void start() override { UpdateNumberCount(); }
};
