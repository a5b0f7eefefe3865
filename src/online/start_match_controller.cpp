#include "online/start_match_controller.h"

#include "foundation/sound/vibrate_button_controller.h"
#include "online/f_on_username.h"
#include "online/online_loading_communicate.h"
#include "platform/ui/rich_text.h"

engine::Animator* StartMatchController::anim() {
    if (!_anim) _anim = getComponent<engine::Animator>();
    return _anim.get();
}

void StartMatchController::showIntro(engine::Text& label, const std::string& player, const std::string& opponent) {
    const bool tagged = engine::RichText::stripTags(player) != player ||
                        engine::RichText::stripTags(opponent) != opponent;
    if (tagged) {
        label.setPlainText(player + " vs " + opponent);
        return;
    }
    label.richText = true;
    label.setText(player + " <size=42>vs</size> " + opponent);
}

void StartMatchController::start() {
    // Without a pairing the guard is leaving the scene: nothing of a pairing is read.
    if (!OnlineLoadingCommunicate::pairedInformation) return;
    if (text) showIntro(*text, FOnUsername::shownName(), OnlineLoadingCommunicate::pairedInformation->name);
    for (float seconds : {4.0f, 5.0f, 6.0f, 7.0f, 8.0f}) startRoutine(fireAfter(seconds));
    VibrateButtonController::Vibrate();
}

engine::Routine StartMatchController::fireAfter(float seconds) {
    co_await engine::wait::realtime(seconds);
    fireStart();
}

bool StartMatchController::fireStart() {
    if (startFired) return false;
    startFired = true;
    // Cleared before it runs, so a listener that disables the intro cannot fire it again.
    engine::Event<> fired = std::move(onStartCompleted);
    onStartCompleted.reset();
    fired.raise();
    return true;
}

void StartMatchController::startGame() { fireStart(); }

// The scene's end (or the intro's destruction) disables the intro too: the match is over or
// never began, and must not be started on the way out.
void StartMatchController::onDisable() {
    if (isDestroyPending()) return;
    fireStart();
}

void StartMatchController::fullyHide() {
    if (fireStart()) gameObject()->setActive(false);
}

void StartMatchController::startCount(std::function<void()> onCountCompleted) {
    if (!startFired) {
        onStartCompleted.add(this, [onCountCompleted = std::move(onCountCompleted)] {
            if (onCountCompleted) onCountCompleted();
        });
    }
    gameObject()->setActive(true);
}

void StartMatchController::reflect(engine::TypeBuilder<StartMatchController>& t) {
    t.field("text", &StartMatchController::text);
    t.field("onStartCompleted", &StartMatchController::onStartCompleted);
    t.method("startGame", &StartMatchController::startGame);
    t.method("fullyHide", &StartMatchController::fullyHide);
}
