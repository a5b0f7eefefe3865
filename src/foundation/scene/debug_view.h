#pragma once
// Holds a label for development texts; takes its object's own label when none is set.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class DebugView : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void awake() override {
        if (!text) text = engine::Ref<engine::Text>(getComponent<engine::Text>());
    }

    static void reflect(engine::TypeBuilder<DebugView>& t) { t.field("text", &DebugView::text); }
};
