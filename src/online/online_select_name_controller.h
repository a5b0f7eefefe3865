#pragma once
// The popup for the player's online name: it opens with the stored name ready for typing and
// raises `onOKButton` with the typed text unless that is blank. It stores nothing itself.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/ui/input_field.h"

#include <functional>
#include <string>

class OnlineSelectNameController : public engine::Component {
public:
    using InputEvent = engine::Event<std::string>;

    InputEvent onOKButton;
    engine::Ref<engine::InputField> inputField;
    /// Read by nothing; cleared at set-up.
    static inline bool forceRename = false;

    void OK();
    /// Opens the popup; the next OK calls `onCompleted` with the name and closes it. A second
    /// call replaces the first one's callback, so one OK never answers twice.
    void startPopup(std::function<void(std::string)> onCompleted);
    void show();
    void hide();

    void start() override;

    static void reflect(engine::TypeBuilder<OnlineSelectNameController>& t);

private:
    InputEvent::Token completedToken_ = 0;
    bool hasCompletedListener_ = false;
    static void resetStatics() { forceRename = false; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
};
