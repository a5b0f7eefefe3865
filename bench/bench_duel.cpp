// The duel test screen with the authored bow fighters, headless (no drawing per frame), for 60
// game seconds at 1/60 s steps: how many frames a second one core simulates, and the process's
// peak memory. The screen brings a player fighter and a spawner of computer archers.
//   BM_IdleDuel      the computer archer's own timer removed, no shots: the two rigs, their
//                    animations and the screen's interface only.
//   BM_ShootingDuel  the computer archer shoots on its own timer; the player fighter, driven here,
//                    shoots at it whenever its bow is loaded (every arrowLoadingTime). The arrows
//                    deal no damage so both stand the whole minute and the arrows keep coming.
//   BM_DuelToTheEnd  the same with the authored damage: fighters fall as ragdolls, the spawner
//                    brings the next computer archer, and whoever stands keeps shooting.
#include "app/startup.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/spawn/stickman_updater.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/render_module.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

/// Frames of one duel: 60 game seconds, or VC_DUEL_SECONDS (for short profiling runs).
int duelFrames() {
    const char* text = std::getenv("VC_DUEL_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return (seconds > 0 ? seconds : 60) * 60;
}
const std::string kChest = "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT";

enum class Shots { none, harmless, authored };

/// The run's data directory, removed when the program ends.
struct DataDirectory {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vc_bench_duel_" + std::to_string(::getpid()));
    DataDirectory() { std::filesystem::create_directories(path); }
    ~DataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void setUpOnce() {
    static DataDirectory dir;
    static bool done = false;
    if (done) return;
    done = true;
    setUpEngine(true, {}, dir.path);
    Resources::setStrict(true);
    Log::setPrintLevel(LogLevel::Warning); // a minute of play: only what goes wrong is printed
}

StickmanArcherCharacter* fighterAt(const std::string& path) {
    GameObject* go = Scenes::find(path);
    StickmanUpdater* u = go ? go->getComponent<StickmanUpdater>() : nullptr;
    return u ? u->stickman.get() : nullptr;
}

/// World centre of the chest's collider of `fighter`.
Vec3 chestOf(StickmanArcherCharacter* fighter) {
    GameObject* go = fighter->gameObject()->findChild(kChest);
    Collider2D* c = go ? go->getComponent<Collider2D>() : nullptr;
    if (!c) return fighter->transform()->position();
    Rect b = c->bounds();
    return {b.x + b.width / 2, b.y + b.height / 2, 0};
}

/// The player fighter, shooting at the current computer archer whenever its bow is loaded again.
struct Shooter {
    Ref<StickmanArcherCharacter> self;
    std::function<StickmanArcherCharacter*()> target;
    float sinceShot = 0.0f;
    int shots = 0;

    void tick() {
        sinceShot += kStep;
        StickmanArcherController* body = self ? self->archer() : nullptr;
        StickmanArcherCharacter* rival = target ? target() : nullptr;
        if (!body || !body->alive || !rival || !rival->archer() || !rival->archer()->alive) return;
        if (sinceShot < body->arrowLoadingTime || !body->isShootable()) return;
        const float towards = rival->transform()->position().x > self->transform()->position().x ? 1.0f : -1.0f;
        const float angle = body->transform()->lossyScale().x < 0 ? 135.0f : 45.0f;
        // The solver aims the arrow's middle: aim that much back and up for its tip to meet the chest.
        body->shot(800, angle, chestOf(rival) + Vec3{-23.0f * towards, 19.0f, 0});
        sinceShot = 0.0f;
        ++shots;
    }
};

/// The computer archer the spawner has out now, if any.
StickmanArcherCharacter* currentComputer(const Ref<AutomaticSpawnController>& spawner) {
    if (!spawner || !spawner->currentStickman) return nullptr;
    StickmanUpdater* u = spawner->currentStickman->getComponent<StickmanUpdater>();
    return u ? u->stickman.get() : nullptr;
}

/// A fresh duel screen; false (with the reason in `state`) when it does not come up.
bool loadDuel(benchmark::State& state, Shots shots, Shooter& player) {
    World::get().reset();
    render::setDrawEveryFrame(false);
    Ref<GameObject> arrow = Resources::load<GameObject>("Projectiles/Arrow");
    ArrowController* arrowBehaviour = arrow ? arrow->getComponent<ArrowController>() : nullptr;
    if (!arrowBehaviour) {
        state.SkipWithError("Projectiles/Arrow did not load");
        return false;
    }
    static const float authoredDamage = arrowBehaviour->damage;
    arrowBehaviour->damage = shots == Shots::harmless ? 0.0f : authoredDamage;
    Random::seed(2024);
    if (!Scenes::loadNow("DuelTest")) {
        state.SkipWithError("DuelTest did not load");
        return false;
    }
    World::get().stepFrames(2, kStep);
    if (shots == Shots::none) {
        for (AutomaticStickmanController* ai : Scenes::findObjectsOfType<AutomaticStickmanController>()) destroy(ai);
        World::get().stepFrames(1, kStep);
    }
    GameObject* spawnerObject = Scenes::find("Canvas/ComputerSpawner");
    Ref<AutomaticSpawnController> spawner(spawnerObject ? spawnerObject->getComponent<AutomaticSpawnController>() : nullptr);
    StickmanArcherCharacter* me = fighterAt("Canvas/Player/PlayerSpawn");
    StickmanArcherCharacter* computer = currentComputer(spawner);
    if (!me || !computer || !me->archer() || !computer->archer()) {
        state.SkipWithError("the duel's fighters did not spawn");
        return false;
    }
    player = Shooter{me, [spawner] { return currentComputer(spawner); }};
    return true;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

void runDuel(benchmark::State& state, Shots shots) {
    setUpOnce();
    const int duel = duelFrames();
    int playerShots = 0;
    size_t arrowsAtEnd = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Shooter player;
        const bool ready = loadDuel(state, shots, player);
        if (!ready) break; // the reason is in `state`; timing stays stopped
        state.ResumeTiming();
        for (int i = 0; i < duel; ++i) {
            if (shots != Shots::none) player.tick();
            World::get().step(kStep);
        }
        frames += duel;
        playerShots = player.shots;
        arrowsAtEnd = Scenes::findObjectsOfType<ArrowController>().size();
    }
    state.SetItemsProcessed(frames);
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["player_shots"] = playerShots;
    state.counters["arrows_at_end"] = static_cast<double>(arrowsAtEnd);
    World::get().reset();
}

void BM_IdleDuel(benchmark::State& state) { runDuel(state, Shots::none); }
void BM_ShootingDuel(benchmark::State& state) { runDuel(state, Shots::harmless); }
void BM_DuelToTheEnd(benchmark::State& state) { runDuel(state, Shots::authored); }

BENCHMARK(BM_IdleDuel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShootingDuel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuelToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
