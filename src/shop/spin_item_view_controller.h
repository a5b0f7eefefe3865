#pragma once
// A stock label of the prize wheel scene: the stock of one play item, redrawn when a prize is paid.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string>

class SpinItemViewController : public engine::Component {
public:
    /// "health", "superdamage", "shield" or "freeze", in any case.
    std::string type;
    /// The label; the object's own text when unset.
    engine::Ref<engine::Text> text;

    /// The stock of `type` in decimal; 0 for any other type.
    static int stockOf(const std::string& type);
    void updateView();

    void start() override;

    static void reflect(engine::TypeBuilder<SpinItemViewController>& t);
};
