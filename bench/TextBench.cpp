#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextCache.h"
#include "engine/text/TextSettings.h"

namespace {

using namespace engine;

// Forty characters of Arabic, shaped right to left, as a translated caption would be.
const std::string kArabicLine = "مرحبا بكم في لعبة الهوكي الهوائية النيون";

TextSettings ArabicCaption() {
    TextSettings settings;
    settings.pixelSize = 32;
    settings.rightToLeft = true;
    settings.alignment = TextAlignment::Center;
    return settings;
}

// Fonts come from data/fonts next to this executable, where the build copies them.
void BM_LayoutArabicLineFirstTime(benchmark::State& state) {
    const TextSettings settings = ArabicCaption();
    if (TextCache::Get(kArabicLine, settings)->empty()) {
        state.SkipWithError("fonts not found next to the executable");
        return;
    }
    for (auto _ : state) {
        TextCache::Clear();
        benchmark::DoNotOptimize(TextCache::Get(kArabicLine, settings));
    }
    TextCache::Clear();
}
BENCHMARK(BM_LayoutArabicLineFirstTime);

void BM_LayoutArabicLineCached(benchmark::State& state) {
    const TextSettings settings = ArabicCaption();
    TextCache::Clear();
    if (TextCache::Get(kArabicLine, settings)->empty()) {
        state.SkipWithError("fonts not found next to the executable");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(TextCache::Get(kArabicLine, settings));
    TextCache::Clear();
}
BENCHMARK(BM_LayoutArabicLineCached);

}  // namespace
