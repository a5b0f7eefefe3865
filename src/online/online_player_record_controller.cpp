/*
 * Fills the record panel, up to twice per start. start asks for the record once and may get a
 * stored one back at once, while the fresh one comes through a callback; both go through
 * setRecord, which saves the record and writes the labels.
 */
#include "online/online_player_record_controller.h"

#include "foundation/utilities/uni_go_func.h"
#include "modes/countdown_controller.h"
#include "online/online_percent.h"

#include <cmath>

namespace {

// A label that is not set is skipped, so a panel may leave some of them out.
void show(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (label) label->setText(value);
}

} // namespace

std::string OnlinePlayerRecordController::winRatioText(const FOnPlayerRecord::Records& r) {
    // No won or lost game gives 0 (the division would not be a number).
    const float games = static_cast<float>(r.win) + static_cast<float>(r.lose);
    const float ratio = games != 0.0f ? static_cast<float>(r.win) / games : NAN;
    // One win and seven losses give 12.5 and show "12%"; three wins and five losses give 37.5 and
    // show "38%".
    const int percent = std::isnan(ratio) ? 0 : online::roundHalfToEven(ratio * 100.0f);
    return std::to_string(percent) + "%";
}

void OnlinePlayerRecordController::start() {
    engine::Ref<OnlinePlayerRecordController> self(this);
    auto stored = FOnPlayerRecord::requestPlayerRecord([self](FOnPlayerRecord::Records fresh) {
        if (!self) return;
        // Waiting for the end of the frame lets the stored record go in first even if the callback
        // runs before the request returns; otherwise the older values would overwrite the fresh
        // ones.
        self->startRoutine(UniGOFunc::endFrameCoroutine([self, fresh] {
            // Tested again because the panel may be gone by the time the routine resumes.
            if (self) self->setRecord(fresh);
        }));
    });
    if (stored) setRecord(*stored);
}

void OnlinePlayerRecordController::setRecord(const FOnPlayerRecord::Records& r) {
    FOnPlayerRecord::saveRecord(r);
    show(win, std::to_string(r.win));
    show(draw, std::to_string(r.draw));
    show(lose, std::to_string(r.lose));
    show(mwin, std::to_string(r.mwin));
    show(kills, std::to_string(r.kills));
    show(headshot, std::to_string(r.headshot));
    show(countdown_score, std::to_string(r.best_countdown_score));
    show(win_ratio, winRatioText(r));
    show(survival_score, CountdownController::secondsToString(r.best_survival_time));
}

void OnlinePlayerRecordController::reflect(engine::TypeBuilder<OnlinePlayerRecordController>& t) {
    t.field("win", &OnlinePlayerRecordController::win);
    t.field("draw", &OnlinePlayerRecordController::draw);
    t.field("lose", &OnlinePlayerRecordController::lose);
    t.field("mwin", &OnlinePlayerRecordController::mwin);
    t.field("win_ratio", &OnlinePlayerRecordController::win_ratio);
    t.field("kills", &OnlinePlayerRecordController::kills);
    t.field("headshot", &OnlinePlayerRecordController::headshot);
    t.field("survival_score", &OnlinePlayerRecordController::survival_score);
    t.field("countdown_score", &OnlinePlayerRecordController::countdown_score);
}
