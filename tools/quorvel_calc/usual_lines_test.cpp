// The loops that answer the usual lines where they lie (usual_lines.h) against the careful
// reading of each line on its own (Take in pieces, then Finish): random lines of every mode,
// usual ones and spoilt ones, go through a batch, and every answer, report and the status must
// be the careful reading's. And the line breaks found a window at a time.
#include "quorvel_calc/usual_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_compute.h"
#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_input.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/line_breaks.h"
#include "quorvel_calc/memory_stream.h"
#include "quorvel_calc/parse_mode.h"
#include "quorvel_calc/quoted_both_ends.h"

namespace quorvel::calc {
namespace {

struct BatchResult {
  std::string output;
  std::string errors;
  int status = 0;
};

// What the driver gives for `lines` when each is read the careful way: a CR before the line
// break is dropped, the line goes to Take three bytes at a time, then to Finish.
BatchResult CarefulAnswers(const std::vector<std::string>& lines,
                           std::unique_ptr<LineReader> (*new_reader)()) {
  const std::unique_ptr<LineReader> reader = new_reader();
  BatchResult expected;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string reason;
    bool answered = true;
    for (std::size_t at = 0; answered && at < line.size(); at += 3) {
      answered = reader->Take(line.substr(at, 3), reason);
    }
    std::array<char, kMaxAnswerLength> answer{};
    std::size_t length = 0;
    answered = answered && reader->Finish(answer, length, reason);
    if (answered) {
      expected.output.append(answer.data(), length);
    } else {
      expected.errors += "line " + std::to_string(n + 1) + ": " + reason + "\n";
      expected.status = 1;
    }
    expected.output += '\n';
  }
  return expected;
}

// Runs `lines` as one batch, each after a LF, handed over `piece_size` bytes a read.
BatchResult BatchAnswers(const std::vector<std::string>& lines,
                         std::unique_ptr<LineReader> (*new_reader)(), std::size_t piece_size) {
  std::string input;
  for (const std::string& line : lines) input += line + '\n';
  MemoryInput in(input, piece_size);
  MemoryStream out;
  MemoryStream err;
  const std::unique_ptr<LineReader> reader = new_reader();
  const int status = RunBatch(*reader, in, out.file(), err.file());
  return {out.Text(), err.Text(), status};
}

// The number of the first line, counted from 1, where `text` differs from `expected`; 0 when
// they are the same.
std::size_t FirstDifferingLine(std::string_view text, std::string_view expected) {
  if (text == expected) return 0;
  std::size_t line = 1;
  for (std::size_t i = 0; i < std::min(text.size(), expected.size()) && text[i] == expected[i];
       ++i) {
    if (expected[i] == '\n') ++line;
  }
  return line;
}

// Checks the batch against the careful reading, with whole reads and with reads of a few bytes,
// which leave the driver no whole line to answer where it lies.
void ExpectCarefulAnswers(const std::vector<std::string>& lines,
                          std::unique_ptr<LineReader> (*new_reader)()) {
  const BatchResult expected = CarefulAnswers(lines, new_reader);
  for (const std::size_t piece_size : {std::size_t{1} << 20, std::size_t{7}}) {
    SCOPED_TRACE(std::to_string(piece_size) + " bytes a read");
    const BatchResult result = BatchAnswers(lines, new_reader, piece_size);
    EXPECT_EQ(result.status, expected.status);
    const std::size_t output_line = FirstDifferingLine(result.output, expected.output);
    EXPECT_EQ(output_line, 0) << "answer of line "
                              << QuotedBothEnds(lines[std::min(output_line, lines.size()) - 1]);
    const std::size_t report = FirstDifferingLine(result.errors, expected.errors);
    EXPECT_EQ(report, 0) << "report " << report;
  }
}

std::string RandomCase(std::string hex, std::mt19937_64& random) {
  for (char& c : hex) {
    if (c >= 'a' && random() % 3 == 0) c = static_cast<char>(c - 'a' + 'A');
  }
  return hex;
}

std::string WordHex(std::mt19937_64& random) {
  std::string hex(kWordHexDigits, '0');
  WriteHexWord(random(), hex.data());
  return RandomCase(hex, random);
}

// Spoils one line in a few: a byte replaced by any other but LF, one byte too few or too many,
// a CR before the line break, or one in the middle.
void Spoil(std::string& line, std::mt19937_64& random) {
  switch (random() % 12) {
    case 0:
      if (!line.empty()) {
        char& c = line[random() % line.size()];
        do {
          c = static_cast<char>(random());
        } while (c == '\n');
      }
      break;
    case 1:
      if (!line.empty()) line.pop_back();
      break;
    case 2:
      line += "0123456789abcdef"[random() % 16];
      break;
    case 3:
      line += '\r';
      break;
    case 4:
      line.insert(random() % (line.size() + 1), "\r");
      break;
    default:
      break;
  }
}

TEST(UsualLinesTest, ParseLinesAreAnsweredAsTheCarefulReadingAnswersThem) {
  const std::vector<std::string> tokens = {"1",        "25",         "0",  ".", "-",
                                           "e",        "+",          " ",  "9", "\xA3\xB1",
                                           "\xA3\xAE", "9999999999", "x7", "00"};
  std::mt19937_64 random(17);
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = static_cast<int>(random() % 14); n > 0; --n)
      text += tokens[random() % tokens.size()];
    // Now and then a text around the longest one converted whole, which streams beyond it.
    if (random() % 500 == 0) {
      text = std::string(ParseLineReader::kDirectTextLength - 2 + random() % 5, '7');
    }
    std::string hex = RandomCase(HexOfBytes(text), random);
    if (random() % 6 == 0) hex.insert(random() % (hex.size() / 2 + 1) * 2, "00");  // a NUL byte
    Spoil(hex, random);
    lines.push_back(hex);
  }
  ExpectCarefulAnswers(lines, NewParseReader);
}

TEST(UsualLinesTest, FormatLinesAreAnsweredAsTheCarefulReadingAnswersThem) {
  std::mt19937_64 random(18);
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    std::string line = WordHex(random);
    if (random() % 10 == 0) {  // white space around it
      line.insert(0, random() % 2 == 0 ? " " : "");
      line += '\t';
    }
    Spoil(line, random);
    lines.push_back(line);
  }
  ExpectCarefulAnswers(lines, NewFormatReader);
}

TEST(UsualLinesTest, ComputeLinesAreAnsweredAsTheCarefulReadingAnswersThem) {
  const std::vector<std::string> separators = {" ", " ", " ", " ", " ", "  ", "\t", " \t"};
  std::mt19937_64 random(19);
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    const auto separator = [&] { return separators[random() % separators.size()]; };
    std::string line = std::to_string(random() % 5) + separator() + WordHex(random) + separator() +
                       WordHex(random);
    if (random() % 20 == 0) {
      line.insert(0, separator());
      line += separator();
    }
    if (random() % 30 == 0) line += separator() + WordHex(random);
    Spoil(line, random);
    lines.push_back(line);
  }
  ExpectCarefulAnswers(lines, NewComputeReader);
}

// Both ways of finding the line breaks of a window mark exactly its LF bytes: every position
// alone, then random windows of LF, CR and other bytes.
TEST(UsualLinesTest, LineBreaksMarkEveryLineFeed) {
  const auto check = [](const std::array<char, kLineBreakWindow>& window) {
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < window.size(); ++i) {
      expected |= std::uint64_t{window[i] == '\n'} << i;
    }
    ASSERT_EQ(LineBreaksIn(window.data()), expected);
    ASSERT_EQ(LineBreaksInPortably(window.data()), expected);
  };
  for (std::size_t position = 0; position < kLineBreakWindow; ++position) {
    std::array<char, kLineBreakWindow> window{};
    window.fill('\x8a');  // LF with the top bit set
    window[position] = '\n';
    check(window);
  }
  std::mt19937_64 random(20);
  const std::string bytes(
      "\n\n\r\x0b\x8a\0\xff"
      "a",
      8);
  for (int i = 0; i < 10000; ++i) {
    std::array<char, kLineBreakWindow> window{};
    for (char& c : window) c = bytes[random() % bytes.size()];
    check(window);
  }
}

}  // namespace
}  // namespace quorvel::calc
