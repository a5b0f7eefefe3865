/*
 * Writes one play item's stock into a label. updateView runs at start and again from
 * SpinController::showRewards, and stockOf reads the current count each time.
 */
#include "shop/spin_item_view_controller.h"

#include "wallet/item_pref.h"

#include <algorithm>
#include <cctype>

int SpinItemViewController::stockOf(const std::string& type) {
    std::string key = type;
    // Works on a copy, so "SuperDamage" matches while type keeps its spelling. The unsigned char
    // parameter matters because tolower is undefined for negative char values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (key == "health") return ItemPref::getHealthItem();
    if (key == "superdamage") return ItemPref::getSuperDamageItem();
    if (key == "shield") return ItemPref::getShieldItem();
    if (key == "freeze") return ItemPref::getFreezeItem();
    return 0;
}

void SpinItemViewController::start() { updateView(); }

void SpinItemViewController::updateView() {
    // A label set in the data wins; otherwise the object's own text is looked up once and kept.
    if (!text) text = getComponent<engine::Text>();
    if (!text) {
        engine::Log::warning("SpinItemViewController on \"" + gameObject()->name() + "\" has no label");
        return;
    }
    text->setText(std::to_string(stockOf(type)));
}

void SpinItemViewController::reflect(engine::TypeBuilder<SpinItemViewController>& t) {
    // A component's "type" key names its class in the data files, so they give the item here.
    t.field("itemType", &SpinItemViewController::type);
    t.field("text", &SpinItemViewController::text);
    t.method("updateView", &SpinItemViewController::updateView);
}
