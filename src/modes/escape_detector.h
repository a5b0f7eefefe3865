#pragma once
// Routes the back key (Escape) to exactly one listener: the enabled detector with the highest
// `invokeOrder`, and among equal orders the one enabled last. Panels carry one each and bind
// `onEscape` to their close (or open-pause, back-to-menu) action in the scene data.
//
// One press reaches one detector, even when its listener closes its panel (so another detector
// becomes the top one) or opens a panel with a detector of its own in the same frame.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <cstdint>
#include <vector>

class EscapeDetector : public engine::Component {
public:
    /// Raised when the back key goes down while this detector is the top one.
    engine::Event<> onEscape;
    /// Higher orders stand above lower ones.
    int32_t invokeOrder = 0;

    /// The enabled detectors, by `invokeOrder` ascending; equal orders in the order they were
    /// enabled. Entries of destroyed detectors read empty and are skipped.
    static inline std::vector<engine::Ref<EscapeDetector>> escapers;

    /// The detector that receives the next back key; null when none is enabled.
    static EscapeDetector* top();
    /// Empties the list and forgets the last handled press (tests call it in SetUp).
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    static void reflect(engine::TypeBuilder<EscapeDetector>& t);

private:
    void removeFromEscapers();
    /// The frame whose back-key press was already given to a detector.
    static inline long long handledFrame_ = -1;
};
