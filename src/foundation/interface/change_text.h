#pragma once
// Sets or adds to a label from events bound in the scene data.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

#include <string>

class ChangeText : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void changeText(std::string str);
    /// Adds to the whole number the label shows (a label that shows none counts as 0).
    void addValue(int add);

    static void reflect(engine::TypeBuilder<ChangeText>& t);
};
