#pragma once
// Draws the coin-pack rows under `items` (a row's sibling index is its pack's position): the
// amount with the bonus the next grant pays, and the best-price and most-popular badges. Each
// row also redraws when the offer service sends a new table; those handlers live as long as
// this component and are added once per row, however often the rows are redrawn.
#include "platform/core/core.h"
#include "platform/core/event.h"

#include <vector>

class ShopCoinPriceUpdate : public engine::Component {
public:
    /// The parent of the coin-pack rows, authored.
    engine::Ref<engine::Transform> items;

    /// The amount text of a pack: its coins, and in green the bonus `bonus` when above 0.
    static std::string amountText(int coin, int bonus);

    void UpdatePrice();
    void start() override { UpdatePrice(); }
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<ShopCoinPriceUpdate>& t);

private:
    void drawRow(engine::GameObject* row, int position, bool firstGrantDone);
    std::vector<engine::Event<>::Token> tokens_;
    std::vector<engine::Ref<engine::GameObject>> listenedRows_;
};
