#pragma once
// The catalogue of the nine item packages (position = package id): five bundles of three weapons
// and four combos of coins and play items. Each names its picture "img_" + resourceName and its
// data asset "script_" + resourceName (a ShopPackageInterface), both loaded on first use. Built
// on first use, with the titles localised at that moment.
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class ShopPackageInterface;

class ShopItemPackagesPref {
public:
    ShopItemPackagesPref() = delete;

    struct ItemPackageInfo {
        std::string resourceName;
        std::string title;
        std::string description;
        /// Preview templates the sale popup shows for the package.
        std::vector<std::string> salePopupItems;

        engine::Ref<engine::Sprite> image() const;
        /// The package's data asset; null (logged) when it is missing or of another type.
        ShopPackageInterface* script() const;

        mutable engine::Ref<engine::Sprite> _image;
        mutable engine::Ref<ShopPackageInterface> _script;
    };

    static std::vector<ItemPackageInfo>& packages();
    /// The data asset of package `id`; null (logged) when there is none.
    static ShopPackageInterface* packageScript(int id);

    static void resetForTests() { _packages.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static inline std::optional<std::vector<ItemPackageInfo>> _packages;
};
