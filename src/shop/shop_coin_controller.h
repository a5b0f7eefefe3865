#pragma once
// The shop window (template "ShopCoins"), opened on one of its tabs: 0 weapons, 1 coin packs,
// 3 characters, 4 diamond packs. The window itself is built with the shop; until its template
// exists, `openWindow` finds none and says so in the log, and callers open nothing.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ShopCoinController : public engine::Component {
public:
    static constexpr const char* kTemplate = "ShopCoins";

    /// Shows the window on `tab`.
    void show(int tab);

    /// A new window cloned from the template under the top canvas, keeping its local placement;
    /// null (logged) while there is no template or canvas.
    static ShopCoinController* openWindow();

    /// The item-bought sound; silent until the window and its sounds are built.
    static void ItemBuySound() {}

    static void reflect(engine::TypeBuilder<ShopCoinController>& t);
};
