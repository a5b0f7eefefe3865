/*
 * Pays out a stocked chest through an animated popup. OpenChest copies the chest into a new popup,
 * start shows it, and OpenButton takes it out of stock, pays the coins, draws for a character and
 * sets the "Open" trigger. CloseButton only begins the hiding; ChestFullyClosed destroys the
 * object and, after an opening, calls OpenChest again. The flags opened_ and closed_ hold the
 * payout and the destruction to once per popup.
 */
#include "shop/open_chest_popup_controller.h"

#include "foundation/sound/background_audio_controller.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "shop/shop_armor_item_controller.h"
#include "shop/shop_coin_controller.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"

#include <string>

bool OpenChestPopupController::IsAvailable() { return ShopChestList::getAvailableChest() != nullptr; }

OpenChestPopupController* OpenChestPopupController::OpenChest(const ShopChestList::Chest* chest) {
    if (!chest) chest = ShopChestList::getAvailableChest();
    if (!chest) return nullptr;
    // Copied before the popup exists: the clone's set-up may build tables that move the rows.
    const ShopChestList::Chest which = *chest;
    auto* controller = UniGOFunc::InstantiatePopupAdsSize<OpenChestPopupController>(kTemplate);
    if (!controller) return nullptr;
    // The popup already exists when it gets its chest, so set-up that needs the chest belongs in
    // start, not in awake.
    controller->chest = which;
    if (controller->popup) controller->popup->show();
    return controller;
}

engine::Animator* OpenChestPopupController::anim() {
    if (!_anim) _anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    return _anim.get();
}

// Both result panels begin hidden; OpenButton turns on the one that matches the draw.
void OpenChestPopupController::awake() {
    for (auto& t : rewardedTransforms)
        if (t) t->gameObject()->setActive(false);
}

void OpenChestPopupController::start() {
    if (chestImage) chestImage->sprite = chest.getImage();
    if (OpenButtonTransform) OpenButtonTransform->gameObject()->setActive(true);
}

void OpenChestPopupController::OpenButton() {
    if (opened_) return;
    if (OpenButtonTransform) OpenButtonTransform->gameObject()->setActive(false);
    if (chest.getNumber() <= 0) {
        // Another popup already opened the last chest of this kind.
        engine::Log::info("No \"" + chest.Name + "\" is left in stock; the popup closes without paying");
        CloseButton();
        return;
    }
    // Set before anything is paid, so a second press returns at the top. ChestFullyClosed reads
    // the same flag to decide whether to go on to the next chest.
    opened_ = true;
    chest.addNumber(-1);
    GamePref::addCoin(chest.RewardCoin);
    // The coins are already in the balance here; only the counters on screen wait, 1.15 seconds,
    // to fit the opening.
    startRoutine(UniGOFunc::delayCoroutineRealtime([] { CoinController::UpdateUIAll(0.0f, 0.6f); }, kCountersDelay));
    startRoutine(UniGOFunc::delayCoroutineRealtime([this] { RewardedSound(); }, kSoundDelay));
    // Drawn before the trigger is set, because the draw also puts the won character's picture into
    // the images that the result panel shows.
    wonArmor_ = drawCharacter();
    for (auto& t : rewardedCoinTexts)
        if (t) t->text = std::to_string(chest.RewardCoin);
    // A won table position is 1 or higher and -1 means none, so a win picks panel 1 and a miss
    // picks panel 0.
    const size_t shown = wonArmor_ >= 0 ? 1 : 0;
    if (shown < rewardedTransforms.size() && rewardedTransforms[shown])
        rewardedTransforms[shown]->gameObject()->setActive(true);
    if (engine::Animator* a = anim()) a->setTrigger("Open");
}

int OpenChestPopupController::drawCharacter() {
    std::vector<ShopArmorList::Armor>& armors = ShopArmorList::armors();
    std::vector<int> candidates;
    // Starts at 1, so the first table entry is never drawn. With four entries of which entry 2 is
    // owned, the candidates are 1 and 3, each equally likely.
    for (size_t i = 1; i < armors.size(); ++i)
        if (!armors[i].isHasBought()) candidates.push_back(static_cast<int>(i));
    // RewardChampion is a percentage: at 25, a roll of 24.9 wins and a roll of 25 does not. With
    // every character owned, no roll is made and the chest pays coins only.
    if (candidates.empty() || engine::Random::range(0.0f, 100.0f) >= chest.RewardChampion) return -1;
    const int won = candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
    ShopArmorList::Armor& armor = armors[static_cast<size_t>(won)];
    // Bought first and equipped second; the shop items are refreshed after both, so that they show
    // the new state.
    armor.pref().buy();
    ShopArmorList::setCurrentArmor(won);
    ShopArmorItemController::UpdateUIAll();
    // The fighter changes: an open shop window reloads the scene when it closes.
    for (ShopCoinController* window : engine::Scenes::findObjectsOfType<ShopCoinController>())
        window->changedWeapon = true;
    for (auto& image : rewardWarriorImages)
        if (image) image->sprite = armor.getImage();
    return won;
}

void OpenChestPopupController::CloseButton() {
    if (popup) popup->hide();
}

void OpenChestPopupController::OpenChestImage() {
    if (chestImage) chestImage->sprite = chest.getImageOpen();
}

// Marking the popup closed before destroying it makes the onDisable that follows return early
// instead of destroying the object again.
void OpenChestPopupController::ChestFullyClosed() {
    if (closed_) return;
    closed_ = true;
    engine::destroy(gameObject());
    // Only an opened chest leads on to the next one: a popup closed unopened would otherwise
    // come straight back for the same chest and could never be left.
    if (opened_) OpenChest(nullptr);
}

void OpenChestPopupController::RewardedSound() {
    if (!AudioSource) return;
    AudioSource->stop();
    AudioSource->play();
    BackgroundAudioController* music = BackgroundAudioController::i();
    if (music) music->VolumeDown(true);
    volumeDown = true;
    // Without a clip the length is 0, so the music is released after no delay rather than staying
    // down.
    engine::Ref<engine::AudioClip> clip = AudioSource->clip();
    const float length = clip ? clip->length() : 0.0f;
    startRoutine(UniGOFunc::delayCoroutineRealtime([this] { releaseMusic(); }, length));
}

// Undoes VolumeDown at most once per lowering, since it runs both from the timer and from
// onDestroy.
void OpenChestPopupController::releaseMusic() {
    if (!volumeDown) return;
    volumeDown = false;
    if (BackgroundAudioController* music = BackgroundAudioController::i()) music->VolumeDown(false);
}

void OpenChestPopupController::onDisable() {
    // A popup hidden some other way than its closing animation (the hide watch of Popup, a
    // deactivated parent) is of no further use and would otherwise linger.
    if (closed_) return;
    closed_ = true;
    engine::destroy(gameObject());
}

// Covers a popup destroyed while its sound still plays, when the timed release can no longer be
// relied on to raise the music.
void OpenChestPopupController::onDestroy() { releaseMusic(); }

void OpenChestPopupController::reflect(engine::TypeBuilder<OpenChestPopupController>& t) {
    t.field("chestImage", &OpenChestPopupController::chestImage);
    t.field("rewardedCoinTexts", &OpenChestPopupController::rewardedCoinTexts);
    t.field("rewardWarriorImages", &OpenChestPopupController::rewardWarriorImages);
    t.field("rewardedTransforms", &OpenChestPopupController::rewardedTransforms);
    t.field("OpenButtonTransform", &OpenChestPopupController::OpenButtonTransform);
    t.field("AudioSource", &OpenChestPopupController::AudioSource);
    t.field("popup", &OpenChestPopupController::popup);
    t.method("OpenButton", &OpenChestPopupController::OpenButton);
    t.method("CloseButton", &OpenChestPopupController::CloseButton);
    t.method("OpenChestImage", &OpenChestPopupController::OpenChestImage);
    t.method("ChestFullyClosed", &OpenChestPopupController::ChestFullyClosed);
    t.method("RewardedSound", &OpenChestPopupController::RewardedSound);
}
