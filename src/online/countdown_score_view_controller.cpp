/*
 * Fills the score display of an online match from the pairing that OnlineLoadingCommunicate holds.
 * start does this once for both sides, through placeAvatar and showFlag. The scores have no fields
 * of their own: the setters write them into the labels and the getters parse them back from there.
 */
#include "online/countdown_score_view_controller.h"

#include "online/country_list.h"
#include "online/f_on_username.h"
#include "online/online_loading_communicate.h"
#include "online/score_view_effect_controller.h"
#include "online/score_view_health_controller.h"
#include "platform/assets/resources.h"
#include "wallet/shop_armor_list.h"

#include <charconv>

namespace {

// Accepts a label only when its whole text is one integer that fits: "12" gives 12, while an empty
// text, "12 pts", "+5" or an overflowing number gives 0. A missing label also counts as 0.
int parsedScore(const engine::Ref<engine::Text>& label) {
    if (!label) return 0;
    const std::string& s = label->text;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

} // namespace

// The index is appended to the template name, so 2 gives "Online Avatar 2". The valid range is 0
// up to the number of armors less one; with 10 armors, both -1 and 10 end as 0.
std::string CountdownScoreViewController::avatarName(int characterIndex) {
    const int count = static_cast<int>(ShopArmorList::armors().size());
    if (characterIndex < 0 || characterIndex >= count) {
        engine::Log::warning("Character index " + std::to_string(characterIndex) +
                             " is outside the character table; the first character's avatar is shown");
        characterIndex = 0;
    }
    return kAvatarTemplate + std::to_string(characterIndex);
}

// Puts a copy of the template under the holder. Nothing here removes an earlier copy, so a second
// call for the same holder would add another avatar beside the first.
void CountdownScoreViewController::placeAvatar(int characterIndex, const engine::Ref<engine::RectTransform>& holder) {
    if (!holder) return;
    const std::string name = avatarName(characterIndex);
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(name);
    if (!source) {
        engine::Log::error("No avatar template \"" + name + "\"");
        return;
    }
    engine::instantiate(source.get(), holder->gameObject(), false);
}

// An unknown code or a flag that cannot be loaded leaves the image with the sprite it already has.
void CountdownScoreViewController::showFlag(const std::string& countryCode, const engine::Ref<engine::Image>& flag) {
    if (!flag) return;
    if (const CountryList::CountryInfo* country = CountryList::getCountryByCode(countryCode))
        if (engine::Ref<engine::Sprite> sprite = country->getFlag()) flag->sprite = sprite;
}

void CountdownScoreViewController::start() {
    const auto& paired = OnlineLoadingCommunicate::pairedInformation;
    // Without a pairing the player's own side stays unfilled too, not just the opponent's.
    if (!paired) return;
    const auto& request = OnlineLoadingCommunicate::playerInfo;
    // The player's character comes from the search request if there is one, else from the shop's
    // armor choice. The opponent's index comes from the pairing; avatarName brings both into
    // range.
    placeAvatar(request ? request->hatid : ShopArmorList::GetNextUseArmor(), PlayerOnlineAvatar);
    placeAvatar(paired->hatID, CompetitorOnlineAvatar);
    if (playerName) playerName->setPlainText(FOnUsername::shownName());
    if (competitorName) competitorName->setPlainText(paired->name);
    showFlag(FOnUsername::countryID(), playerFlag);
    showFlag(paired->countryCode, competitorFlag);
}

// Reads the label back, so without a label the score is 0 whatever was set before.
int CountdownScoreViewController::getPlayerScore() const { return parsedScore(playerScore); }
// The label must hold the bare number: any added words would make getPlayerScore return 0.
void CountdownScoreViewController::setPlayerScore(int score) {
    if (playerScore) playerScore->setText(std::to_string(score));
}
int CountdownScoreViewController::getCompetitorScore() const { return parsedScore(competitorScore); }
// Same rule as the player's label: digits only, or getCompetitorScore reads 0.
void CountdownScoreViewController::setCompetitorScore(int score) {
    if (competitorScore) competitorScore->setText(std::to_string(score));
}

// These strings tie the members to the scene data, so a member may be renamed only if its string
// stays.
void CountdownScoreViewController::reflect(engine::TypeBuilder<CountdownScoreViewController>& t) {
    t.field("playerName", &CountdownScoreViewController::playerName);
    t.field("playerScore", &CountdownScoreViewController::playerScore);
    t.field("playerAvatar", &CountdownScoreViewController::playerAvatar);
    t.field("PlayerOnlineAvatar", &CountdownScoreViewController::PlayerOnlineAvatar);
    t.field("playerFlag", &CountdownScoreViewController::playerFlag);
    t.field("playerHealth", &CountdownScoreViewController::playerHealth);
    t.field("playerEffects", &CountdownScoreViewController::playerEffects);
    t.field("competitorName", &CountdownScoreViewController::competitorName);
    t.field("competitorScore", &CountdownScoreViewController::competitorScore);
    t.field("competitorAvatar", &CountdownScoreViewController::competitorAvatar);
    t.field("CompetitorOnlineAvatar", &CountdownScoreViewController::CompetitorOnlineAvatar);
    t.field("competitorFlag", &CountdownScoreViewController::competitorFlag);
    t.field("competitorHealth", &CountdownScoreViewController::competitorHealth);
    t.field("competitorEffects", &CountdownScoreViewController::competitorEffects);
    t.method("initContent", &CountdownScoreViewController::initContent);
    t.method("setPlayerScore", &CountdownScoreViewController::setPlayerScore);
    t.method("setCompetitorScore", &CountdownScoreViewController::setCompetitorScore);
}
