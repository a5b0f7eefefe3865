#pragma once
// The first-grant marks of the coin packs ("firstbuy" + the pack's position holds 1 once the
// pack was granted) and the first-time badges of the coin-pack rows, shown exactly while a
// pack was never granted.
#include "platform/core/core.h"

#include <string>
#include <string_view>

class ShopCoinFirstBuyController : public engine::Component {
public:
    static constexpr std::string_view shopcoinFirstBuyKey = "firstbuy";
    /// The path from the window's root to the parent of the coin-pack rows (authored; the
    /// window's layout decides it).
    std::string contentPath = "Panels/ShopCoinPanel/Content";

    static bool isIDHadBought(int id);
    static void setIDHadBought(int id);

    void UpdateView();
    void start() override { UpdateView(); }

    static void reflect(engine::TypeBuilder<ShopCoinFirstBuyController>& t);
};
