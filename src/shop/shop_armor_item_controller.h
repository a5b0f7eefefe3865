#pragma once
// A character row of the shop window. The rows come with the shop window; until then the offers
// that change ownership ask every row to redraw and there are none.
class ShopArmorItemController {
public:
    ShopArmorItemController() = delete;

    /// Redraws every active character row.
    static void UpdateUIAll() {}
};
