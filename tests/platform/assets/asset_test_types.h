/*
 * Gives the asset tests a concrete component, an abstract one and a data asset to name in JSON.
 * Each reflect() ties a string key to a member, and the test files write that key, so renaming one
 * means changing the JSON as well.
 */
#pragma once
// Small component and data types the asset tests author in JSON.
#include "platform/assets/data_asset.h"
#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/core/core.h"

#include <string>
#include <vector>

namespace assettest {

class Launcher : public engine::Component {
public:
    // A template whose "damage" is not a number ends up with this 10 outside strict mode, and a
    // test checks for it.
    float damage = 10.0f;
    int arrows = 3;
    std::string label = "none";
    engine::Vec2 offset{0, 0};
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::Transform> tip;
    engine::Ref<engine::TextAsset> sound;
    static void reflect(engine::TypeBuilder<Launcher>& t) {
        t.field("damage", &Launcher::damage);
        t.field("arrows", &Launcher::arrows);
        t.field("label", &Launcher::label);
        t.field("offset", &Launcher::offset);
        t.field("head", &Launcher::head);
        t.field("tip", &Launcher::tip);
        t.field("sound", &Launcher::sound);
    }
};

class AbstractPart : public engine::Component {
public:
    // Pure virtual, so a template that names this type meets the "cannot be created" fault.
    virtual void hit() = 0;
};

class WeaponTable : public engine::DataAsset {
public:
    std::string title;
    std::vector<int> prices;
    float reach = 1.0f;
    engine::Ref<engine::Sprite> icon;
    static void reflect(engine::TypeBuilder<WeaponTable>& t) {
        t.field("title", &WeaponTable::title);
        t.field("prices", &WeaponTable::prices);
        t.field("reach", &WeaponTable::reach);
        t.field("icon", &WeaponTable::icon);
    }
};

} // namespace assettest
