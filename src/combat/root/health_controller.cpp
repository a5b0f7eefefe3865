/*
 * Keeps a health value between 0 and its maximum and passes each change on to the bar, the
 * heartbeat and the listeners. awake fills the health and finds the bar. After that addHealth
 * carries both damage and healing, and the first arrival at zero sets haveDied, which shuts out
 * later changes through that method.
 */
#include "combat/root/health_controller.h"

#include "platform/assets/resources.h"

#include <algorithm>

void HealthController::reflect(engine::TypeBuilder<HealthController>& t) {
    t.field("maximumHealth", &HealthController::maximumHealth);
    t.field("onHealthChange", &HealthController::onHealthChange);
    t.field("onDie", &HealthController::onDie);
    t.field("currentHealth", &HealthController::currentHealth);
    t.field("healthTop", &HealthController::healthTop);
    t.field("audioSource", &HealthController::audioSource);
    t.field("lowHealthAlert", &HealthController::lowHealthAlert);
    t.field("lowHealth50", &HealthController::lowHealth50);
    t.field("lowHealth25", &HealthController::lowHealth25);
    t.field("haveDied", &HealthController::haveDied);
    t.method("updateUI", &HealthController::updateUI);
    t.method("UpdateHealthSound", &HealthController::UpdateHealthSound);
    t.method("addHealth", &HealthController::addHealth);
    t.method("setMaximumHealth", &HealthController::setMaximumHealth);
}

void HealthController::awake() {
    auto* source = gameObject()->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setLoop(true);
    source->setVolume(1.0f);
    audioSource = source;
    lowHealth50 = engine::Resources::load<engine::AudioClip>("tim dap 50");
    lowHealth25 = engine::Resources::load<engine::AudioClip>("tim dap 25");
    if (!lowHealth50 || !lowHealth25)
        engine::Log::warning("HealthController: heartbeat sounds \"tim dap 50\" / \"tim dap 25\" are missing");
    // Set before updateUI, which draws the bar from it; the bar's child must also be found by
    // then.
    currentHealth = maximumHealth;
    if (engine::GameObject* top = gameObject()->findChild("Top")) healthTop = top->rectTransform();
    if (!healthTop)
        engine::Log::warning("HealthController on \"" + gameObject()->name() + "\" has no child \"Top\" to draw");
    updateUI();
}

float HealthController::ratio() const {
    // Written as a negated test so that a NaN maximum gives 0 as well.
    if (!(maximumHealth > 0.0f)) return 0.0f;
    return currentHealth / maximumHealth;
}

void HealthController::updateUI() {
    if (healthTop) healthTop->setLocalScale({ratio(), 1.0f, 0.0f});
}

void HealthController::addHealth(float value) {
    if (haveDied) return;
    // Keeps clamp's upper bound from falling below its lower one when the maximum is negative.
    // With 30 of 100 left, a value of -50 gives -20, clamped to 0.
    float top = std::max(0.0f, maximumHealth);
    currentHealth = std::clamp(currentHealth + value, 0.0f, top);
    // Set before the listeners run, so a call back into addHealth from one of them, as the
    // fighter's die() makes, returns at once.
    if (currentHealth <= 0.0f) haveDied = true;
    updateUI();
    UpdateHealthSound();
    onHealthChange.raise(currentHealth, maximumHealth);
    if (currentHealth <= 0.0f) {
        onDie.raise();
        // The death is told once: nobody hears it again, whatever listens later.
        onDie.reset();
    }
}

void HealthController::setMaximumHealth(float value) {
    maximumHealth = value;
    currentHealth = value;
    updateUI();
}

void HealthController::UpdateHealthSound() {
    if (!lowHealthAlert) return;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    auto silence = [source] {
        source->stop();
        source->setClip(nullptr);
    };
    if (currentHealth <= 0.0f) {
        silence();
        return;
    }
    float r = ratio();
    engine::Ref<engine::AudioClip> wanted;
    // At a maximum of 100, 24 picks lowHealth25, 25 and 54 pick lowHealth50, and 55 picks none. A
    // missing clip also counts as none and silences the source.
    if (r < 0.25f) wanted = lowHealth25;
    else if (r < 0.55f) wanted = lowHealth50;
    if (!wanted) {
        silence();
        return;
    }
    // A heartbeat that already loops keeps its beat; another one starts from its beginning.
    if (source->clip() == wanted && source->isPlaying()) return;
    if (!source->isActiveAndEnabled()) return;
    source->setClip(wanted);
    source->setLoop(true);
    source->play();
}
