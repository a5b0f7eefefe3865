/*
 * Drives the name popup from opening to answer. start fills the field with the stored name; OK
 * sends the typed text to the listeners of `onOKButton`. startPopup adds such a listener, which
 * answers its caller and then hides the popup.
 */
#include "online/online_select_name_controller.h"

#include "online/f_on_username.h"

#include <algorithm>
#include <cctype>

void OnlineSelectNameController::start() {
    forceRename = false;
    if (!inputField) return;
    inputField->setText(FOnUsername::getUsername());
    inputField->activateInputField();
}

void OnlineSelectNameController::OK() {
    if (!inputField) return;
    const std::string& typed = inputField->text;
    // An empty text counts as blank too, since all_of is true for an empty range. The text is
    // raised untrimmed, so " Bob" keeps its space.
    const bool blank =
        std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) onOKButton.raise(typed);
}

void OnlineSelectNameController::startPopup(std::function<void(std::string)> onCompleted) {
    show();
    // The listener stays added after an OK, so it must be removed before its token is overwritten.
    if (hasCompletedListener_) onOKButton.remove(completedToken_);
    engine::Ref<OnlineSelectNameController> self(this);
    completedToken_ = onOKButton.add(this, [self, onCompleted = std::move(onCompleted)](std::string name) {
        if (onCompleted) onCompleted(name);
        if (self) self->hide();
    });
    hasCompletedListener_ = true;
}

void OnlineSelectNameController::show() { gameObject()->setActive(true); }

void OnlineSelectNameController::hide() { gameObject()->setActive(false); }

void OnlineSelectNameController::reflect(engine::TypeBuilder<OnlineSelectNameController>& t) {
    t.field("onOKButton", &OnlineSelectNameController::onOKButton);
    t.field("inputField", &OnlineSelectNameController::inputField);
    t.method("OK", &OnlineSelectNameController::OK);
    t.method("show", &OnlineSelectNameController::show);
    t.method("hide", &OnlineSelectNameController::hide);
}
