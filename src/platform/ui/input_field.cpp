/*
 * Edits a text string from polled input while the field is focused. A click sets the focus and
 * makes this object the event system's selected one; update() then applies each frame's typing
 * through setText(), and ends the edit once the selection has moved elsewhere.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace engine {
namespace {

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count as
// one character.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

/// The first `count` characters of `s`.
std::string utf8Prefix(const std::string& s, size_t count) {
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the first character past the count, so the last kept
            // character retains all its bytes.
            if (n == count) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

// Drops continuation bytes from the end until a lead byte has gone too, which removes one whole
// character.
void popUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

void InputField::setText(const std::string& value) {
    std::string v = value;
    if (characterLimit > 0 && utf8Length(v) > static_cast<size_t>(characterLimit))
        v = utf8Prefix(v, static_cast<size_t>(characterLimit));
    bool changed = v != text;
    // Stored and shown before the event is raised, so listeners see the new text.
    text = v;
    refreshView();
    if (changed) onValueChanged.raise(text);
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(gameObject());
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a listener that deactivates the field again does not raise onEndEdit
    // twice.
    focused_ = false;
    onEndEdit.raise(text);
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::update() {
    refreshView();
    if (!focused_) return;
    EventSystem* es = EventSystem::current();
    if (!isInteractable() || (es && es->selectedGameObject() != gameObject())) {
        deactivateInputField();
        return;
    }
    std::string next = text;
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;
    if (Input::getKeyDown(KeyCode::Backspace)) popUtf8(next);
    if (next != text) setText(next);
    // Runs after setText(), so onEndEdit gets this frame's typing as well.
    if (Input::getKeyDown(KeyCode::Return)) deactivateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

void InputField::refreshView() {
    if (textComponent) {
        textComponent->richText = false;
        textComponent->text = text;
    }
    if (placeholder) placeholder->setEnabled(text.empty());
}

void InputField::reflect(TypeBuilder<InputField>& t) {
    t.base<Selectable>();
    t.field("text", &InputField::text);
    t.field("characterLimit", &InputField::characterLimit);
    t.field("textComponent", &InputField::textComponent);
    t.field("placeholder", &InputField::placeholder);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
    t.method("setText", &InputField::setText);
    t.method("activateInputField", &InputField::activateInputField);
    t.method("deactivateInputField", &InputField::deactivateInputField);
}

} // namespace engine
