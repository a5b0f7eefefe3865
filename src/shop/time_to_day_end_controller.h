#pragma once
// A label that shows the time left until the next local midnight ("7:05:09": hours as they are,
// minutes and seconds with two digits), redrawn every second of game time while it is shown.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <string>

class TimeToDayEndController : public engine::Component {
public:
    /// The first text among the children (the object's own first), found on first use.
    engine::Ref<engine::Text> _text;

    /// Writes the time to midnight; nothing while the label is not shown.
    void UpdateView();

    /// The time from `nowTicks` (local clock ticks) to the next local midnight, as the label
    /// reads it.
    static std::string timeToMidnight(std::int64_t nowTicks);

    void start() override;

    static void reflect(engine::TypeBuilder<TimeToDayEndController>& t);
};
