/*
 * Fills one board row from a record and counts its rank number from an old value to the current
 * one. setValue stores the record in `info`, and countRank takes its goal from there, so setValue
 * has to come before animateRank. Ranks are counted from 0 and shown from 1.
 */
#include "online/online_top_player_item_controller.h"

#include "online/country_list.h"

#include <algorithm>
#include <cmath>

namespace {
/// The first `count` characters of UTF-8 `text`, never splitting one.
std::string firstCharacters(const std::string& text, int count, bool& cut) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a character
        // is counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
        // The cut is made only when one more character begins: "Zoë" with a count of 3 stays
        // whole, with 2 it becomes "Zo".
        if (seen == count) {
            cut = true;
            return text.substr(0, i);
        }
        ++seen;
    }
    cut = false;
    return text;
}
} // namespace

engine::RectTransform* OnlineTopPlayerItemController::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

void OnlineTopPlayerItemController::setValue(const FOnTopPlayer::PlayerInformation& record, int index) {
    info = record;
    // Widened before adding 1, so the largest int does not overflow.
    if (number) number->setText(std::to_string(static_cast<long long>(record.rank) + 1));
    if (playerName) {
        bool cut = false;
        std::string shown = firstCharacters(record.name, std::max(maxNameSize, 0), cut);
        playerName->setText(cut ? shown + "..." : shown);
    }
    if (score) score->setText(std::to_string(record.coin));
    if (flag) {
        // With an unknown country code or no sprite, the flag keeps the picture it already has.
        if (const CountryList::CountryInfo* country = CountryList::getCountryByCode(record.countryCode))
            if (engine::Ref<engine::Sprite> sprite = country->getFlag()) flag->sprite = sprite;
    }
    const int safeIndex = std::max(index, 0);
    // The backgrounds repeat by rank: with two sprites, rank 5 takes sprite 1.
    if (background && !backgroundSprite.empty())
        background->sprite = backgroundSprite[static_cast<size_t>(safeIndex) % backgroundSprite.size()];
    for (auto& badge : rankIndexs)
        if (badge) badge->gameObject()->setActive(false);
    if (!rankIndexs.empty()) {
        // With four badges, rank 2 shows badge 2 and rank 7 shows badge 3, the last.
        auto& badge = rankIndexs[static_cast<size_t>(std::min(safeIndex, static_cast<int>(rankIndexs.size()) - 1))];
        if (badge) badge->gameObject()->setActive(true);
    }
}

void OnlineTopPlayerItemController::animateRank(int rankFrom, float duration, float delay) {
    if (number) number->setText(std::to_string(static_cast<long long>(rankFrom) + 1));
    // A count still running would write to the same number as the new one.
    stopRoutine(counting_);
    if (gameObject()->activeInHierarchy()) counting_ = startRoutine(countRank(rankFrom, duration, delay));
}

engine::Routine OnlineTopPlayerItemController::countRank(int rankFrom, float duration, float delay) {
    if (delay > 0.0f) co_await engine::wait::seconds(delay);
    // Going from rank 9 to rank 4 counts from 10 to 5; halfway the value is 7.5 and shows as 8.
    const double from = static_cast<double>(rankFrom) + 1, to = static_cast<double>(info.rank) + 1;
    double t = 0;
    while (true) {
        const double k = duration > 0.0f ? std::min(t / duration, 1.0) : 1.0;
        // Halves go to the even neighbour (the default rounding mode).
        if (number) number->setText(std::to_string(static_cast<long long>(std::nearbyint(from + (to - from) * k))));
        if (k >= 1.0) break;
        co_await engine::wait::nextFrame();
        // A long frame adds 0.03 s at most, so the number does not leap after a hitch; the count
        // then lasts longer than `duration`.
        t += std::min(engine::Time::unscaledDeltaTime(), kMaxCountStep);
    }
}

void OnlineTopPlayerItemController::reflect(engine::TypeBuilder<OnlineTopPlayerItemController>& t) {
    t.field("rankIndexs", &OnlineTopPlayerItemController::rankIndexs);
    t.field("number", &OnlineTopPlayerItemController::number);
    t.field("playerName", &OnlineTopPlayerItemController::playerName);
    t.field("score", &OnlineTopPlayerItemController::score);
    t.field("flag", &OnlineTopPlayerItemController::flag);
    t.field("background", &OnlineTopPlayerItemController::background);
    t.field("backgroundSprite", &OnlineTopPlayerItemController::backgroundSprite);
    t.field("maxNameSize", &OnlineTopPlayerItemController::maxNameSize);
    t.field("_rectTransform", &OnlineTopPlayerItemController::_rectTransform);
}
