/*
 * Runs the quest window: it builds one row per quest table entry, picks which row of each type is
 * visible, and scrolls to the first claimable one. Rows are cloned once in awake(), so
 * achievements[i] matches table row i, and UpdateView() relies on that pairing. Each time the
 * window is enabled it hides the ads, refreshes the rows and starts a routine that waits for the
 * content to open before measuring it. Disabling it brings the ads back, unless they have been
 * removed.
 */
#include "shop/archievement_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/tweens/tween_action.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "shop/achievement_item_controller.h"
#include "shop/archievement_list.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

/// The first descendant named `name`, in hierarchy order (inactive ones included).
engine::GameObject* findDescendant(engine::GameObject* root, std::string_view name) {
    // Goes depth first: everything below one child is searched before its next sibling. The root's
    // own name is not tested.
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->child(i);
        if (child->name() == name) return child;
        if (engine::GameObject* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}

} // namespace

engine::Animator* ArchievementController::anim() {
    // Looked up on first use and kept; while none is found, each call tries again.
    if (!_anim) _anim = gameObject()->getComponent<engine::Animator>();
    return _anim.get();
}

// Includes inactive windows, so one that was hidden earlier is reused instead of a second being
// created.
ArchievementController* ArchievementController::getAvailableAchievementPopup() {
    for (engine::Canvas* canvas : engine::Canvas::activeRoots())
        if (auto* window = canvas->gameObject()->getComponentInChildren<ArchievementController>(true)) return window;
    return nullptr;
}

ArchievementController* ArchievementController::showAchievementPopup() {
    ArchievementController* window = getAvailableAchievementPopup();
    if (!window) window = UniGOFunc::InstantiatePopup<ArchievementController>(kTemplate);
    if (!window) return nullptr;
    window->gameObject()->setAsLastSibling();
    window->show();
    return window;
}

void ArchievementController::show() {
    gameObject()->setActive(true);
    if (engine::Animator* a = anim()) a->setBool("show", true);
}

void ArchievementController::hide() {
    // With an animator the object is still active after this call, and deactive() is what switches
    // it off. Without one there is no closing animation to wait for.
    if (engine::Animator* a = anim()) a->setBool("show", false);
    else deactive();
}

void ArchievementController::deactive() { gameObject()->setActive(false); }

void ArchievementController::awake() { buildRows(); }

void ArchievementController::buildRows() {
    auto* rowTemplate = gameObject()->getComponentInChildren<AchievementItemController>(true);
    if (!rowTemplate) {
        engine::Log::error("The quest window has no row template; it lists nothing");
        return;
    }
    engine::GameObject* templateObject = rowTemplate->gameObject();
    // Switched off before cloning, so that a clone is enabled, and therefore drawn, only after it
    // has its own achievementID.
    templateObject->setActive(false);
    achievements.clear();
    for (size_t i = 0; i < ArchievementList::kRowCount; ++i) {
        engine::GameObject* clone = engine::instantiate(templateObject, templateObject->parent(), false);
        auto* row = clone->getComponent<AchievementItemController>();
        row->achievementID = static_cast<int>(i);
        achievements.emplace_back(row);
        clone->setActive(true);
    }
    engine::destroy(templateObject);
}

void ArchievementController::onEnable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(false);
    UpdateView();
    // Ends a scroll routine left from an earlier opening, so that two never wait side by side.
    stopAllRoutines();
    startRoutine(scrollToClaimable());
}

void ArchievementController::onDisable() {
    if (!RemoveAdsPref::IsAdRemoved()) GlobalFunction::showAds(true);
}

void ArchievementController::UpdateView() {
    ArchievementList& list = ArchievementList::instance();
    // The smaller size guards both arrays, for instance when rows have not been built and
    // achievements is empty.
    const size_t rows = std::min(achievements.size(), list.archievements.size());
    // Shows, for each type, the first quest in table order not yet claimed today and hides the
    // later ones. With types 0, 0, 1 and the first quest claimed today, rows 1 and 2 are shown.
    // Repeating a type gives the same result again.
    for (size_t i = 0; i < rows; ++i) {
        const int type = list.archievements[i].type;
        bool first = true;
        for (size_t j = 0; j < rows; ++j) {
            if (list.archievements[j].type != type || !achievements[j]) continue;
            ArchievementInterface* quest = list.archievements[j].script();
            // Claimed rows are skipped, not hidden; hiding a claimed daily row is done by the
            // row's own UpdateView().
            if (!quest || quest->isPickedRewardToday()) continue;
            if (first) {
                achievements[j]->gameObject()->setActive(true);
                // Needed for a row that was already active, since setting it active again does not
                // enable it anew.
                achievements[j]->UpdateView();
                first = false;
            } else {
                achievements[j]->gameObject()->setActive(false);
            }
        }
    }
}

engine::Routine ArchievementController::scrollToClaimable() {
    content_ = findDescendant(gameObject(), kContent);
    if (!content_) co_return;
    // The content has to be open in three rounds, each ending with its frame, before positions are
    // read.
    for (int i = 0; i < 3; ++i) {
        // Only `this` is captured: the compiler mishandles temporaries with owning captures in
        // a co_await expression.
        co_await engine::wait::until([this] { return contentOpen(); });
        co_await engine::wait::endOfFrame();
    }
    // The content can be destroyed during the waits, so it is tested again.
    if (content_) applyScroll(content_.get());
}

bool ArchievementController::contentOpen() const {
    // Missing content counts as open, otherwise the routine would wait for it forever. A scale
    // below 1 means the window is still growing.
    return !content_ || content_->transform()->localScale().x >= 1.0f;
}

void ArchievementController::applyScroll(engine::GameObject* content) {
    if (!ScrollRect) return;
    ScrollRect->setEnabled(true);
    AchievementItemController* target = nullptr;
    // Inactive rows are left out, so a claimable quest hidden behind another of its type is no
    // target.
    for (auto* row : gameObject()->getComponentsInChildren<AchievementItemController>(false))
        if (row->IsClaimable) {
            target = row;
            break;
        }
    if (!target) return;
    // An earlier tween would go on moving the list against the new one.
    for (auto* tween : gameObject()->getComponents<TweenAction>()) engine::destroy(tween);

    engine::RectTransform* rowRect = target->RectTransform();
    engine::RectTransform* contentRect = content->rectTransform();
    if (!rowRect || !contentRect) return;
    const engine::Rect r = rowRect->rect();
    const engine::Rect c = contentRect->rect();
    // Half the row's height, converted like the edges below so that all of them can be compared
    // directly.
    const float h = rowRect->transformVector(engine::Vec3(r.size(), 0)).y * 0.5f;
    const float top = contentRect->transformPoint(engine::Vec3(c.max(), 0)).y;
    const float bottom = contentRect->transformPoint(engine::Vec3(c.min(), 0)).y;
    const float centre = rowRect->transformPoint(engine::Vec3(r.center(), 0)).y;
    // The range a row's centre can cover, from half a row below the top edge to half a row above
    // the bottom edge.
    const float span = (top - h) - (h + bottom);
    const float start = ScrollRect->verticalNormalizedPosition();
    // A list no taller than one row has nowhere to go (and would divide by zero).
    if (!std::isfinite(span) || std::fabs(span) < 1e-3f) return;
    // With top 10, bottom 0, h 1 and centre 7 the span is 8 and the goal (7 - 1) / 8 = 0.75. The
    // top row, centre 9, gives 1 and the bottom row, centre 1, gives 0.
    const float goal = std::clamp((centre - (h + bottom)) / span, 0.0f, 1.0f);
    // Clamping does not remove a NaN that came in through the centre.
    if (!std::isfinite(goal)) return;
    // The callback holds its own reference and tests it at each step, as the scroll view may
    // vanish before the tween ends.
    engine::Ref<engine::ScrollRect> scroll = ScrollRect;
    TweenAction* tween = TweenAction::addTweenAction(
        gameObject(),
        [scroll, start, goal](float value) {
            // From start 1 to goal 0.75, a value of 0.5 gives 0.875.
            if (scroll) scroll->setVerticalNormalizedPosition(start + (goal - start) * value);
        },
        {0.0f, 1.0f}, kScrollSeconds, ScrollCurve);
    // Lets the list scroll even while game time is slowed or stopped.
    tween->ignoreTimeScale(true);
    tween->clampDeltaTime = kScrollMaxStep;
}

void ArchievementController::reflect(engine::TypeBuilder<ArchievementController>& t) {
    t.field("achievements", &ArchievementController::achievements);
    t.field("ScrollRect", &ArchievementController::ScrollRect);
    t.field("ScrollCurve", &ArchievementController::ScrollCurve);
    t.method("show", &ArchievementController::show);
    t.method("hide", &ArchievementController::hide);
    t.method("deactive", &ArchievementController::deactive);
    t.method("UpdateView", &ArchievementController::UpdateView);
}
