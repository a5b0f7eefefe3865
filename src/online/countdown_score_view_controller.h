#pragma once
// The score display of a match scene: both players' names, flags, animated avatars, scores,
// health bars and item effects. It reads the pairing once, at its set-up; without one it shows
// nothing of it. The opponent's name comes from another player and is shown as plain text.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

class ScoreViewHealthController;
class ScoreViewEffectController;

class CountdownScoreViewController : public engine::Component {
public:
    static constexpr const char* kAvatarTemplate = "Online Avatar ";

    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerScore;
    engine::Ref<engine::Image> playerAvatar;
    engine::Ref<engine::RectTransform> PlayerOnlineAvatar;
    engine::Ref<engine::Image> playerFlag;
    engine::Ref<ScoreViewHealthController> playerHealth;
    engine::Ref<ScoreViewEffectController> playerEffects;
    engine::Ref<engine::Text> competitorName;
    engine::Ref<engine::Text> competitorScore;
    engine::Ref<engine::Image> competitorAvatar;
    engine::Ref<engine::RectTransform> CompetitorOnlineAvatar;
    engine::Ref<engine::Image> competitorFlag;
    engine::Ref<ScoreViewHealthController> competitorHealth;
    engine::Ref<ScoreViewEffectController> competitorEffects;

    void initContent() {}
    int getPlayerScore() const;
    void setPlayerScore(int score);
    int getCompetitorScore() const;
    void setCompetitorScore(int score);

    /// The avatar template of a character index; an index outside the character table (from
    /// the service) takes the first character's, logged.
    static std::string avatarName(int characterIndex);

    void start() override;
    static void reflect(engine::TypeBuilder<CountdownScoreViewController>& t);

private:
    static void placeAvatar(int characterIndex, const engine::Ref<engine::RectTransform>& holder);
    static void showFlag(const std::string& countryCode, const engine::Ref<engine::Image>& flag);
};
