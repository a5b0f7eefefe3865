#pragma once
// A one-line text entry. A click focuses it; while focused, typed text is appended (up to
// `characterLimit` characters, 0 for no limit), Backspace deletes the last character, and
// Return, or a press anywhere else, ends the edit. `textComponent` shows the text with rich
// text off (what a player types is never read as tags); `placeholder` shows while it is empty.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <string>

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
public:
    std::string text;
    /// Characters (not bytes); 0 means no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    /// Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void setText(const std::string& value);
    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();

    void onPointerClick(PointerEventData& data) override;
    void update() override;
    void onDisable() override;

    static void reflect(TypeBuilder<InputField>& t);

private:
    void refreshView();
    bool focused_ = false;
};

} // namespace engine
