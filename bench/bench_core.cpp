// Frame loop and handle costs of the engine core.
#include "platform/core/core.h"

#include <benchmark/benchmark.h>

namespace {

class Empty : public engine::Component {
public:
    void update() override {}
};

void BM_FrameOf10000EmptyUpdates(benchmark::State& state) {
    using namespace engine;
    World::get().reset();
    const int count = static_cast<int>(state.range(0));
    // Ten components share each object, so 10000 gives 1000 objects; the argument has to be a
    // multiple of ten for the per-component figure to hold.
    for (int i = 0; i < count / 10; ++i) {
        GameObject* go = GameObject::create("O");
        for (int k = 0; k < 10; ++k) go->addComponent<Empty>();
    }
    World::get().step(1 / 60.f); // starts
    for (auto _ : state) World::get().step(1 / 60.f);
    // The rate multiplies count by the iterations and divides by the elapsed time, and kInvert
    // turns that into time per component: a 50 microsecond frame over 10000 components is 5 ns
    // each.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World::get().reset();
}
BENCHMARK(BM_FrameOf10000EmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResolveRef(benchmark::State& state) {
    using namespace engine;
    World::get().reset();
    GameObject* go = GameObject::create("O");
    Ref<Transform> ref(go->transform());
    for (auto _ : state) {
        Transform* t = ref.get();
        // Without this the unused pointer would let the compiler drop the lookup being timed.
        benchmark::DoNotOptimize(t);
    }
    World::get().reset();
}
BENCHMARK(BM_ResolveRef);

} // namespace
