/*
 * Tells the player that a bet is too high for their coins and leads on to the coin shop. show
 * fills in the text for the chosen bet before the popup opens, and showShopCoin swaps the popup
 * for the shop.
 */
#include "online/online_select_bet_not_enough_coin_controller.h"

#include "foundation/interface/popup.h"
#include "foundation/language/game_language.h"
#include "platform/core/text_format.h"
#include "shop/shop_coin_controller.h"

void OnlineSelectBetNotEnoughCoinController::show(int index) {
    if (Description)
        Description->setText(engine::text::format(GameLanguage::getText("OnlineNECDescription"), betOf(index)));
    if (popup) popup->show();
    else engine::Log::error("The not-enough-coins popup has no Popup");
}

void OnlineSelectBetNotEnoughCoinController::showShopCoin() {
    // The window is opened only when none is set, then kept for later calls.
    if (!shopCoin) shopCoin = ShopCoinController::openWindow();
    if (shopCoin) shopCoin->show(1);
    // The popup closes even when no shop window could be opened.
    if (popup) popup->hide();
}

void OnlineSelectBetNotEnoughCoinController::reflect(engine::TypeBuilder<OnlineSelectBetNotEnoughCoinController>& t) {
    t.field("Description", &OnlineSelectBetNotEnoughCoinController::Description);
    t.field("popup", &OnlineSelectBetNotEnoughCoinController::popup);
    t.field("shopCoin", &OnlineSelectBetNotEnoughCoinController::shopCoin);
    t.method("show", &OnlineSelectBetNotEnoughCoinController::show);
    t.method("showShopCoin", &OnlineSelectBetNotEnoughCoinController::showShopCoin);
}
