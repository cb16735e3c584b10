// quorvel-calc --batch: the whole line pipeline (reading the input stream, splitting lines,
// decoding hex, the conversion or calculation, writing the answer lines) beside the bare
// conversion on the same values, per mode. Cases are named MODE/IMPLEMENTATION:
//   parse    calculator-like and random decimal texts, given to the tool as hex of their bytes
//   format   doubles of every magnitude, given as 16 hex digits of their bits
//   compute  the four operations on such doubles
// The counter ns_per_line gives the CPU time per line (or per bare conversion).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/arithmetic.h"
#include "convert/format_number.h"
#include "convert/text_to_number.h"
#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"
#include "quorvel_calc/compute_mode.h"
#include "quorvel_calc/descriptor_streams.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/parse_mode.h"

namespace {

using quorvel::calc::LineReader;

constexpr std::size_t kLines = 10000;

std::string HexOfWord(std::uint64_t word) {
  std::string hex(quorvel::calc::kWordHexDigits, '0');
  quorvel::calc::WriteHexWord(word, hex.data());
  return hex;
}

// Calculator-like: up to four digits, a point and two more now and then, a sign or a small
// exponent now and then. Random: 1 to 17 significant digits, exponent from -300 to 300.
std::vector<std::string> DecimalTexts(bool calculator_like) {
  std::mt19937_64 random(calculator_like ? 11 : 12);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kLines; ++i) {
    std::string text = random() % 8 == 0 ? "-" : "";
    if (calculator_like) {
      text += std::to_string(random() % 10000);
      if (random() % 2 == 0) {
        text += '.';
        text += std::to_string(random() % 100);
      }
      if (random() % 16 == 0) {
        text += 'e';
        text += std::to_string(random() % 20);
      }
    } else {
      text += std::to_string(1 + random() % 9);
      text += '.';
      text += std::to_string(random() % 10000000000000000ULL);
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 601) - 300);
    }
    texts.push_back(text);
  }
  return texts;
}

// Doubles of every magnitude: random bits, NaNs and infinities included.
std::vector<std::uint64_t> DoubleBits(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> words(kLines);
  for (std::uint64_t& word : words) word = random();
  return words;
}

// Runs the batch driver over `input` (the whole corpus, one line per value) once per iteration.
void RunPipeline(benchmark::State& state, std::unique_ptr<LineReader> (*new_reader)(),
                 const std::string& input) {
  const int null_device = open("/dev/null", O_WRONLY);
  quorvel::calc::DescriptorSink sink(null_device);
  const std::unique_ptr<LineReader> reader = new_reader();
  for (auto _ : state) {
    quorvel::calc::MemoryInput in(input);
    if (quorvel::calc::RunBatch(*reader, in, sink, sink) != 0) {
      state.SkipWithError("a line was rejected");
    }
  }
  close(null_device);
}

void CountLines(benchmark::State& state) {
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(kLines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <bool kCalculatorLike>
void ParseConversion(benchmark::State& state) {
  const std::vector<std::string> texts = DecimalTexts(kCalculatorLike);
  for (auto _ : state) {
    std::uint64_t mix = 0;
    for (const std::string& text : texts) {
      mix ^= std::bit_cast<std::uint64_t>(quorvel::TextToNumber(text.c_str()));
    }
    benchmark::DoNotOptimize(mix);
  }
  CountLines(state);
}

template <bool kCalculatorLike>
void ParsePipeline(benchmark::State& state) {
  std::string input;
  for (const std::string& text : DecimalTexts(kCalculatorLike))
    input += quorvel::calc::HexOfBytes(text) + '\n';
  RunPipeline(state, quorvel::calc::NewParseReader, input);
  CountLines(state);
}

void FormatConversion(benchmark::State& state) {
  const std::vector<std::uint64_t> words = DoubleBits(21);
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::uint64_t word : words) {
      total += quorvel::FormatNumber(std::bit_cast<double>(word)).length;
    }
    benchmark::DoNotOptimize(total);
  }
  CountLines(state);
}

void FormatPipeline(benchmark::State& state) {
  std::string input;
  for (const std::uint64_t word : DoubleBits(21)) input += HexOfWord(word) + '\n';
  RunPipeline(state, quorvel::calc::NewFormatReader, input);
  CountLines(state);
}

void ComputeConversion(benchmark::State& state) {
  const std::vector<std::uint64_t> first = DoubleBits(31);
  const std::vector<std::uint64_t> second = DoubleBits(32);
  for (auto _ : state) {
    std::uint64_t mix = 0;
    for (std::size_t i = 0; i < kLines; ++i) {
      const auto operation = static_cast<quorvel::Operation>(i % 4);
      mix ^= std::bit_cast<std::uint64_t>(quorvel::Calculate(
          operation, std::bit_cast<double>(first[i]), std::bit_cast<double>(second[i])));
    }
    benchmark::DoNotOptimize(mix);
  }
  CountLines(state);
}

void ComputePipeline(benchmark::State& state) {
  const std::vector<std::uint64_t> first = DoubleBits(31);
  const std::vector<std::uint64_t> second = DoubleBits(32);
  std::string input;
  for (std::size_t i = 0; i < kLines; ++i) {
    input += std::to_string(i % 4) + ' ' + HexOfWord(first[i]) + ' ' + HexOfWord(second[i]) + '\n';
  }
  RunPipeline(state, quorvel::calc::NewComputeReader, input);
  CountLines(state);
}

BENCHMARK(ParseConversion<true>)->Name("parse_calculator/TextToNumber");
BENCHMARK(ParsePipeline<true>)->Name("parse_calculator/quorvel-calc");
BENCHMARK(ParseConversion<false>)->Name("parse_random/TextToNumber");
BENCHMARK(ParsePipeline<false>)->Name("parse_random/quorvel-calc");
BENCHMARK(FormatConversion)->Name("format/FormatNumber");
BENCHMARK(FormatPipeline)->Name("format/quorvel-calc");
BENCHMARK(ComputeConversion)->Name("compute/Calculate");
BENCHMARK(ComputePipeline)->Name("compute/quorvel-calc");

}  // namespace

BENCHMARK_MAIN();
