/*
 * Builds one row per record by cloning two template rows, then moves the rows to show a change of
 * rank. setView must run before AnimateArrange: it puts each row in its final slot, and the
 * animation sets the affected rows back and lets moveRow bring them home. `items` runs parallel to
 * the list, so a list position is also a row index. Rows hang downwards, so y falls as the
 * position grows.
 */
#include "online/online_top_player_arranger.h"

#include <algorithm>
#include <cmath>

namespace {
enum Curve { PlayerCurve = 0, DownCurve = 1, UpCurve = 2 };
} // namespace

engine::RectTransform* OnlineTopPlayerArranger::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

void OnlineTopPlayerArranger::awake() {
    // The templates stay hidden; setView switches each clone on after filling it.
    if (player) player->gameObject()->setActive(false);
    if (anotherPlayer) anotherPlayer->gameObject()->setActive(false);
    engine::GameObject* parent = gameObject()->parent();
    scrollRect = engine::Ref<engine::ScrollRect>(parent ? parent->getComponentInParent<engine::ScrollRect>() : nullptr);
    if (scrollRect) scrollRectTransform = engine::Ref<engine::RectTransform>(scrollRect->rectTransform());
}

float OnlineTopPlayerArranger::rowY(const OnlineTopPlayerItemController* row) {
    const engine::RectTransform* rt = row->gameObject()->rectTransform();
    return rt ? rt->anchoredPosition().y : row->transform()->localPosition().y;
}

void OnlineTopPlayerArranger::setRowY(OnlineTopPlayerItemController* row, float y) {
    if (engine::RectTransform* rt = row->gameObject()->rectTransform()) {
        rt->setAnchoredPosition({rt->anchoredPosition().x, y});
    } else {
        engine::Vec3 p = row->transform()->localPosition();
        row->transform()->setLocalPosition({p.x, y, p.z});
    }
}

void OnlineTopPlayerArranger::setView(const FOnTopPlayer::PlayerList& list) {
    // The copy is kept because AnimateArrange works out the old slot from it.
    playersInformation = list;
    engine::GameObject* self = gameObject();
    // Going from the last child down keeps the remaining indices valid even if a destroy takes the
    // child out at once. The two templates are spared, as later calls clone them again.
    for (int i = self->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = self->child(i);
        if ((player && child == player->gameObject()) || (anotherPlayer && child == anotherPlayer->gameObject())) continue;
        engine::destroy(child);
    }
    items.clear();
    const int n = static_cast<int>(list.playersInformation.size());
    float playerY = 0.0f;
    for (int k = 0; k < n; ++k) {
        const engine::Ref<OnlineTopPlayerItemController>& source = k == list.playerIndex ? player : anotherPlayer;
        if (!source) {
            // An empty entry keeps `items` in step with the list when a template is not set.
            items.emplace_back();
            continue;
        }
        auto* row = engine::instantiate(source.get(), source->gameObject()->parent(), false);
        // The y is the middle of the slot: with `space` 100 and `paddingTop` 20, row 0 sits at -70
        // and row 1 at -170.
        const float y = -(space * static_cast<float>(k) + paddingTop + space * 0.5f);
        setRowY(row, y);
        const FOnTopPlayer::PlayerInformation& record = list.playersInformation[static_cast<size_t>(k)];
        row->setValue(record, record.rank);
        row->gameObject()->setActive(true);
        items.emplace_back(row);
        if (k == list.playerIndex) playerY = y;
    }
    if (engine::RectTransform* rt = rectTransform())
        rt->setSizeDelta({rt->sizeDelta().x, paddingBottom + paddingTop + space * static_cast<float>(n)});
    // `playerY` is still 0 when the list has no row for the player, which with an `OffsetY` of 0
    // scrolls to the top.
    updateScrollRectCenter(playerY);
}

void OnlineTopPlayerArranger::updateScrollRectCenter(float value) {
    if (!scrollRect || !scrollRectTransform) return;
    const float contentHeight = scrollRect->content ? scrollRect->content->rect().height : 0.0f;
    const float viewHeight = scrollRectTransform->rect().height;
    const float maxScroll = std::max(contentHeight - viewHeight, 0.0f);
    // `d` is the row's distance below the top of the content. Rows within half a view of either
    // end pin the scroll to that end. With a content of 1000 and a view of 400, a row at -500
    // gives (500 - 200) / 600 = 0.5. When the content fits the view, `maxScroll` is 0 and the
    // first two branches cover every distance, so the division is not reached.
    const float d = std::fabs(OffsetY + value);
    float p;
    if (d <= viewHeight / 2) p = 0.0f;
    else if (d >= maxScroll + viewHeight / 2) p = 1.0f;
    else p = (d - viewHeight / 2) / maxScroll;
    // `p` runs from 0 at the top to 1 at the bottom, the reverse of the scroll view's position.
    scrollRect->setVerticalNormalizedPosition(1.0f - p);
}

int OnlineTopPlayerArranger::oldPlace(const FOnTopPlayer::PlayerList& list, int playerIndex, int oldRank, int oldIndex) {
    const int n = static_cast<int>(list.playersInformation.size());
    if (n == 0) return 0;
    const int P = std::clamp(playerIndex, 0, n - 1);
    const int O = std::min(oldIndex, n - 1);
    // A negative `oldIndex` skips this shortcut and leaves the answer to the sort below.
    if (O >= 0 && list.playersInformation[static_cast<size_t>(O)].rank == oldRank) return O;
    // The player's record counts with its old rank; ties keep the list's order.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // With ranks 0, 1, 2, 3, the player at position 1 and an old rank of 9, the order becomes 0,
    // 2, 3, 9 and the old slot is 3.
    auto rankOf = [&](int i) { return i == P ? oldRank : list.playersInformation[static_cast<size_t>(i)].rank; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rankOf(a) < rankOf(b); });
    return static_cast<int>(std::find(order.begin(), order.end(), P) - order.begin());
}

void OnlineTopPlayerArranger::AnimateArrange(int playerIndex, int oldRank, int oldIndex, float speed, float delay) {
    const int n = static_cast<int>(items.size());
    // The speed is a divisor below, so zero and negative speeds are turned away here.
    if (n == 0 || !playersInformation || speed <= 0.0f) return;
    const int P = std::clamp(playerIndex, 0, n - 1);
    const int K = std::clamp(oldPlace(*playersInformation, playerIndex, oldRank, oldIndex), 0, n - 1);
    OnlineTopPlayerItemController* mine = items[static_cast<size_t>(P)].get();
    OnlineTopPlayerItemController* old = items[static_cast<size_t>(K)].get();
    if (!mine || !old) return;
    // Both heights are read before any row is moved, while the rows still stand in their final
    // slots.
    const float targetY = rowY(mine), startY = rowY(old);
    const float D = std::fabs(targetY - startY) / speed;
    setRowY(mine, startY);
    updateScrollRectCenter(startY);
    startRoutine(moveRow(items[static_cast<size_t>(P)], startY, targetY - startY, false, D, delay, PlayerCurve, true));
    // When the slot is unchanged, D is 0 and no other row has to move.
    if (P != K) {
        // `e` is the number of rows passed and `d` the time the player's row takes, on average, to
        // cross one slot.
        const int e = std::abs(K - P);
        const float d = D / static_cast<float>(e);
        const bool rose = P < K;
        for (int c = 0; c < e; ++c) {
            // c counts from the row next to the player's new slot; the farthest moves first.
            const int row = rose ? P + 1 + c : P - 1 - c;
            OnlineTopPlayerItemController* other = items[static_cast<size_t>(row)].get();
            if (!other) continue;
            const float slot = rose ? space : -space;
            // Puts the row back where it stood before: one slot higher if the player rose past it,
            // one lower if the player fell.
            setRowY(other, rowY(other) + slot);
            // Each passed row moves for 0.8 of a slot time and ends as that slot time ends. With e
            // = 3 and d = 1 s the waits are 0.2, 1.2 and 2.2 s, so the last row arrives at 3 s
            // together with the player's.
            const float wait = std::max(static_cast<float>(e - c) * d - 0.8f * d, 0.0f) + delay;
            startRoutine(moveRow(items[static_cast<size_t>(row)], 0.0f, -slot, true, 0.8f * d, wait,
                                 rose ? UpCurve : DownCurve, false));
        }
    }
    mine->animateRank(oldRank, D, delay);
}

engine::Routine OnlineTopPlayerArranger::moveRow(engine::Ref<OnlineTopPlayerItemController> row, float startY,
                                                 float deltaY, bool fromCurrent, float duration, float delay, int curve,
                                                 bool centre) {
    if (delay > 0.0f) co_await engine::wait::realtime(delay);
    // A new setView may have destroyed the row during the wait.
    if (!row) co_return;
    // The start is read only after the delay, so the slide begins from wherever the row then is.
    if (fromCurrent) startY = rowY(row.get());
    const engine::AnimationCurve& easing =
        curve == PlayerCurve ? playerMoveCurve : curve == DownCurve ? anotherPlayerMoveDownCurve : anotherPlayerMoveUpCurve;
    const bool linear = easing.keys().empty();
    float t = 0.0f;
    while (row) {
        const float k = duration > 0.0f ? std::min(t / duration, 1.0f) : 1.0f;
        // The last step bypasses the curve, so the row lands exactly on its slot whatever value
        // the curve ends with. A curve without keys gives an even speed.
        const float y = startY + deltaY * (linear || k >= 1.0f ? k : easing.evaluate(k));
        setRowY(row.get(), y);
        if (centre) updateScrollRectCenter(y);
        if (k >= 1.0f) break;
        co_await engine::wait::nextFrame();
        t += engine::Time::unscaledDeltaTime();
    }
}

// `items` and `playersInformation` are not listed: setView fills them at run time.
void OnlineTopPlayerArranger::reflect(engine::TypeBuilder<OnlineTopPlayerArranger>& t) {
    t.field("paddingTop", &OnlineTopPlayerArranger::paddingTop);
    t.field("paddingBottom", &OnlineTopPlayerArranger::paddingBottom);
    t.field("space", &OnlineTopPlayerArranger::space);
    t.field("playerMoveCurve", &OnlineTopPlayerArranger::playerMoveCurve);
    t.field("anotherPlayerMoveDownCurve", &OnlineTopPlayerArranger::anotherPlayerMoveDownCurve);
    t.field("anotherPlayerMoveUpCurve", &OnlineTopPlayerArranger::anotherPlayerMoveUpCurve);
    t.field("player", &OnlineTopPlayerArranger::player);
    t.field("anotherPlayer", &OnlineTopPlayerArranger::anotherPlayer);
    t.field("_rectTransform", &OnlineTopPlayerArranger::_rectTransform);
    t.field("scrollRect", &OnlineTopPlayerArranger::scrollRect);
    t.field("scrollRectTransform", &OnlineTopPlayerArranger::scrollRectTransform);
    t.field("OffsetY", &OnlineTopPlayerArranger::OffsetY);
}
