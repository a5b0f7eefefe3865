/*
 * Decides whether a slot displays its stock or its price. The stock is read afresh on each update
 * and nothing here watches it, so whoever changes a stock must ask for an update.
 */
#include "combat/items/item_number_count_controller.h"

#include "platform/core/text_format.h"
#include "platform/ui/text.h"
#include "wallet/item_pref.h"

#include <string>

void ItemNumberCountController::reflect(engine::TypeBuilder<ItemNumberCountController>& t) {
    t.field("PriceBg", &ItemNumberCountController::PriceBg);
    t.field("type", &ItemNumberCountController::type);
    // A component's "type" key names its class in the data files, so they give the stock here.
    t.field("itemType", &ItemNumberCountController::type);
    t.method("UpdateNumberCount", &ItemNumberCountController::UpdateNumberCount);
}

// Lower-cases first, so "Shield" and "SHIELD" read the same stock. The name here is "superdamage",
// although the panel's slot object for that item is called "superarrow".
int ItemNumberCountController::stockOf(const std::string& type) {
    const std::string t = engine::text::toLower(type);
    if (t == "health") return ItemPref::getHealthItem();
    if (t == "superdamage") return ItemPref::getSuperDamageItem();
    if (t == "shield") return ItemPref::getShieldItem();
    if (t == "freeze") return ItemPref::getFreezeItem();
    return 0;
}

void ItemNumberCountController::UpdateNumberCount() {
    const int stock = stockOf(type);
    engine::GameObject* number = gameObject()->findChild("Number");
    engine::GameObject* price = gameObject()->findChild("PriceLayout");
    if (number)
        if (auto* label = number->getComponentInChildren<engine::Text>(true)) label->setText(std::to_string(stock));
    // With a stock of 3 the number shows and both price objects are off; with 0 or less it is the
    // reverse.
    const bool empty = stock <= 0;
    if (price) price->setActive(empty);
    if (PriceBg) PriceBg->setActive(empty);
    if (number) number->setActive(!empty);
}
