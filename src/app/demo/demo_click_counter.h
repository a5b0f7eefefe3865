#pragma once
// The engine test screen's counter: each click of its button (bound to addClick in the scene
// data) shows the new count on the label and writes it to the log, so a headless run with an
// input script can be checked from its output.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

class DemoClickCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    /// Clicks so far.
    int clicks = 0;

    void addClick();

    void start() override;

    static void reflect(engine::TypeBuilder<DemoClickCounter>& t);

private:
    void showCount();
};
