/*
 * Keeps a click count and mirrors it to the label and the log. start() shows the count the
 * component begins with, so the label is right before the first click.
 */
#include "app/demo/demo_click_counter.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <string>

void DemoClickCounter::addClick() {
    ++clicks;
    showCount();
    engine::Log::info("Demo button clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
}

void DemoClickCounter::start() { showCount(); }

void DemoClickCounter::showCount() {
    if (label) label->setText("Clicks: " + std::to_string(clicks));
}

void DemoClickCounter::reflect(engine::TypeBuilder<DemoClickCounter>& t) {
    t.field("label", &DemoClickCounter::label);
    t.field("clicks", &DemoClickCounter::clicks);
    t.method("addClick", &DemoClickCounter::addClick);
}
