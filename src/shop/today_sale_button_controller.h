#pragma once
// The today's-sale button: there only while a package or a character is on sale (it removes its
// object when enabled without one). With both on sale, its presses alternate: the package sale
// first, then the character sale, and so on.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class TodaySaleButtonController : public engine::Component {
public:
    /// Presses in this run.
    static inline int count = 0;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { count = 0; });

    void onEnable() override;
    void clicked();

    static void reflect(engine::TypeBuilder<TodaySaleButtonController>& t);
};
