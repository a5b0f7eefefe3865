#include "shop/shop_coin_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"

#include <string>

void ShopCoinController::show(int tab) {
    engine::Log::info("The shop window is not built yet; tab " + std::to_string(tab) + " does not open");
}

ShopCoinController* ShopCoinController::openWindow() {
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(kTemplate);
    if (!source || !source->getComponent<ShopCoinController>()) {
        engine::Log::info("The shop window is not built yet (no \"ShopCoins\" template)");
        return nullptr;
    }
    engine::Canvas* canvas = UniGOFunc::uppderCanvas();
    if (!canvas) {
        engine::Log::error("No canvas to open the shop window in");
        return nullptr;
    }
    engine::GameObject* window = engine::instantiate(source.get(), canvas->gameObject(), false);
    return window ? window->getComponent<ShopCoinController>() : nullptr;
}

void ShopCoinController::reflect(engine::TypeBuilder<ShopCoinController>& t) {
    t.method("show", &ShopCoinController::show);
}
