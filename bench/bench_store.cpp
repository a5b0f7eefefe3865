// Cost of a stored-setting read (served from memory) and of a write (committed to the file).
// Targets: a read well under 1 microsecond, a write under 100 microseconds.
#include "platform/store/preference_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

// Roughly the number of settings the game keeps, so lookups see a realistic table.
constexpr int kStoredKeys = 500;

/// Opens a store in a temporary folder filled with kStoredKeys settings; removes it on exit.
class StoreInTempDir {
public:
    StoreInTempDir() : dir_(fs::temp_directory_path() / ("vc-bench-store-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        PreferenceStore::open(dir_ / "preferences.db");
        for (int i = 0; i < kStoredKeys; ++i) {
            PreferenceStore::setInt("int " + std::to_string(i), i);
            PreferenceStore::setString("string " + std::to_string(i), "a stored text value " + std::to_string(i));
        }
    }
    ~StoreInTempDir() {
        PreferenceStore::close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};

std::vector<std::string> keys(const char* prefix) {
    std::vector<std::string> list;
    for (int i = 0; i < kStoredKeys; ++i) list.push_back(prefix + std::to_string(i));
    return list;
}

void BM_GetInt(benchmark::State& state) {
    StoreInTempDir store;
    const auto names = keys("int ");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreferenceStore::getInt(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    StoreInTempDir store;
    const auto names = keys("string ");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreferenceStore::getString(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetString);

void BM_HasKeyMissing(benchmark::State& state) {
    StoreInTempDir store;
    for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::hasKey("never stored"));
}
BENCHMARK(BM_HasKeyMissing);

void BM_SetInt(benchmark::State& state) {
    StoreInTempDir store;
    const auto names = keys("int ");
    size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        PreferenceStore::setInt(names[i], ++value);
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    StoreInTempDir store;
    const auto names = keys("string ");
    const std::string text(100, 'x');
    size_t i = 0;
    for (auto _ : state) {
        PreferenceStore::setString(names[i], text);
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_SetString);

} // namespace
