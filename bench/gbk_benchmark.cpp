// GBK conversion of a full edit box (32,767 characters, the platform's text limit), as a
// click converts each operand box: text GBK holds against text GBK cannot hold, which
// becomes "?" character by character.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "text/gbk.h"

namespace {

constexpr int kBoxLimit = 32767;

std::string Repeated(std::string_view character, int count) {
  std::string text;
  text.reserve(character.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

void ToGbk(benchmark::State& state, const std::string& utf8) {
  for (auto _ : state) benchmark::DoNotOptimize(quorvel::Utf8ToGbk(utf8));
  state.SetItemsProcessed(state.iterations() * kBoxLimit);
}

void FromGbk(benchmark::State& state, const std::string& gbk) {
  for (auto _ : state) benchmark::DoNotOptimize(quorvel::GbkToUtf8(gbk));
  state.SetItemsProcessed(state.iterations() * kBoxLimit);
}

// U+8BA1 "计", held by GBK.
void BM_Mappable(benchmark::State& state) { ToGbk(state, Repeated("\xE8\xAE\xA1", kBoxLimit)); }

// U+00A0, the no-break space, which GBK lacks.
void BM_Unmappable(benchmark::State& state) { ToGbk(state, Repeated("\xC2\xA0", kBoxLimit)); }

// Every other character unmappable: each "?" is followed by ordinary conversion.
void BM_Mixed(benchmark::State& state) {
  ToGbk(state, Repeated("\xC2\xA0"
                        "1",
                        kBoxLimit / 2));
}

// The way back: GBK "计", and bytes that start no GBK character.
void BM_FromGbk(benchmark::State& state) { FromGbk(state, Repeated("\xBC\xC6", kBoxLimit)); }
void BM_FromMalformedGbk(benchmark::State& state) { FromGbk(state, Repeated("\x80", kBoxLimit)); }

BENCHMARK(BM_Mappable)->Name("gbk/mappable_32767")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unmappable)->Name("gbk/unmappable_32767")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed)->Name("gbk/mixed_32767")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromGbk)->Name("gbk/from_gbk_32767")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromMalformedGbk)->Name("gbk/from_malformed_32767")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
