/*
 * Decides when to ask for a rating and records the answer in the preference store. showRateMe
 * counts its calls and, once the count is full, clones the template; the buttons then call the
 * handlers below, which switch panels or hide the popup. rate, Feedback and never also store the
 * mark that ends the counting, whereas later leaves it unset so that the prompt can return.
 */
#include "foundation/services/rate_me_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/interface/popup.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/web/url_opener.h"
#include "wallet/coin_controller.h"

#include <string>

using engine::Log;
using engine::PreferenceStore;

void RateMeController::reflect(engine::TypeBuilder<RateMeController>& t) {
    t.field("descriptionObj", &RateMeController::descriptionObj);
    t.field("rateObj", &RateMeController::rateObj);
    t.field("feedbackObj", &RateMeController::feedbackObj);
    t.field("popup", &RateMeController::popup);
    t.field("Description", &RateMeController::Description);
    t.method("LoveThisgame", &RateMeController::LoveThisgame);
    t.method("Dontlovegame", &RateMeController::Dontlovegame);
    t.method("rate", &RateMeController::rate);
    t.method("Feedback", &RateMeController::Feedback);
    t.method("later", &RateMeController::later);
    t.method("never", &RateMeController::never);
}

bool RateMeController::isRated() { return PreferenceStore::hasKey(rateMeKey); }

int RateMeController::getRateMeCount() { return PreferenceStore::getInt(rateMeCountKey, 0); }

void RateMeController::addRateMeCount(int add) {
    PreferenceStore::setInt(rateMeCountKey, getRateMeCount() + add);
    PreferenceStore::save();
}

void RateMeController::setRated() {
    PreferenceStore::setString(rateMeKey, "rated");
    PreferenceStore::save();
}

bool RateMeController::showRateMe() {
    if (isRated()) return false;
    // A damaged (negative) count starts over instead of keeping the prompt away for long.
    if (const int count = getRateMeCount(); count < 0) {
        Log::warning("Stored \"rate me count\" " + std::to_string(count) + " is negative; counting from 0");
        // Needs no save of its own: 0 is below the clamp, so addRateMeCount right after stores 1
        // and saves.
        PreferenceStore::setInt(rateMeCountKey, 0);
    }
    // From 0, the first four calls see 0, 1, 2 and 3 and store 1 to 4; the fifth sees 4, which is
    // not below the clamp, and goes on to the prompt.
    if (getRateMeCount() < rateMeClamp) {
        addRateMeCount(1);
        return false;
    }
    // The count is reset before the canvas and template are looked up, so a failed opening also
    // waits for five more calls.
    PreferenceStore::setInt(rateMeCountKey, 0);
    PreferenceStore::save();
    engine::Canvas* canvas = UniGOFunc::uppderCanvas();
    if (!canvas) {
        Log::error("No active canvas to open the rate prompt on");
        return false;
    }
    engine::Ref<engine::GameObject> templ = engine::Resources::load<engine::GameObject>(kTemplateName);
    if (!templ) {
        Log::error(std::string("Rate prompt template not found: \"") + kTemplateName + "\"");
        return false;
    }
    engine::instantiate(templ.get(), canvas->gameObject(), false);
    return true;
}

// Nothing is stored yet at this step, so leaving through later still counts as unanswered.
void RateMeController::LoveThisgame() {
    if (descriptionObj) descriptionObj->setActive(false);
    if (rateObj) rateObj->setActive(true);
}

void RateMeController::Dontlovegame() {
    if (descriptionObj) descriptionObj->setActive(false);
    if (feedbackObj) feedbackObj->setActive(true);
}

void RateMeController::rate() {
    // No result of the store call is looked at, so the mark is set even if the player returns
    // without rating.
    GlobalFunction::rateButton();
    setRated();
    hidePopup();
    // No coins are granted for rating; the counters only catch up with the stored balance.
    CoinController::UpdateUIAll(0.0f, 0.6f);
}

void RateMeController::Feedback() {
    hidePopup();
    // The mark is stored before the address is checked, so a missing setting still ends the prompt
    // for good.
    setRated();
    const std::string address = engine::ProjectSettings::getString("stores.feedbackMail");
    if (address.empty()) {
        Log::error("Setting stores.feedbackMail is missing; no feedback mail to open");
        return;
    }
    engine::web::openURL("mailto:" + address + "?subject=Feedback");
}

// The count went back to 0 when the prompt opened, so without the mark it returns on the fifth
// call after that.
void RateMeController::later() { hidePopup(); }

void RateMeController::never() {
    setRated();
    hidePopup();
}

void RateMeController::hidePopup() {
    if (popup) popup->hide();
    else Log::warning("Rate prompt has no popup to hide");
}
