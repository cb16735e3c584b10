#include "text/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

struct GbkCase {
  const char* utf8;
  const char* gbk;
};

TEST(Gbk, ConvertsBothWays) {
  const std::vector<GbkCase> cases = {
      {"", ""},
      {"Quorvel 1.5e3", "Quorvel 1.5e3"},
      {"\xE8\xAE\xA1\xE7\xAE\x97", "\xBC\xC6\xCB\xE3"},                      // 计算
      {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", "\xA3\xB1\xA3\xAE\xA3\xB5"},  // １．５
      {"\xE3\x80\x80", "\xA1\xA1"},                                          // ideographic space
  };
  for (const GbkCase& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
  }
}

TEST(Gbk, CharacterWithoutGbkFormBecomesQuestionMark) {
  // An emoji and a Korean syllable have no GBK form.
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");
  EXPECT_EQ(Utf8ToGbk("\xED\x95\x9C"
                      "1"),
            "?1");  // 한
}

TEST(Gbk, MalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("x\xFFy"), "x?y");
  EXPECT_EQ(Utf8ToGbk("x\xE8\xAE"), "x??");  // a character cut short: each byte counts
  EXPECT_EQ(GbkToUtf8("x\xBC"), "x?");       // a lead byte without its trail byte
}

// Each piece of `pieces` repeated `run` times, as UTF-8 and as GBK.
void AppendRuns(const std::vector<GbkCase>& pieces, int run, std::string& utf8, std::string& gbk) {
  for (const GbkCase& piece : pieces) {
    for (int i = 0; i < run; ++i) {
      utf8 += piece.utf8;
      gbk += piece.gbk;
    }
  }
}

// Runs of every length, from single characters to longer than a full edit box (32,767), of
// characters GBK holds, characters it lacks and malformed bytes, one after the other.
TEST(Gbk, LongRunsMixedConvertPieceByPiece) {
  const std::vector<GbkCase> to_gbk = {
      {"\xC2\xA0", "?"},             // no-break space, which GBK lacks
      {"\xE8\xAE\xA1", "\xBC\xC6"},  // 计
      {"7", "7"},
      {"\xF0\x9F\x98\x80", "?"},     // an emoji
      {"\xFF", "?"},                 // malformed
      {"\xE3\x80\x80", "\xA1\xA1"},  // ideographic space
  };
  const std::vector<GbkCase> from_gbk = {
      {"?", "\xFF"},                 // no GBK character starts with 0xFF
      {"\xE8\xAE\xA1", "\xBC\xC6"},  // 计
      {"?1", "\xBC\x31"},            // a lead byte followed by no trail byte
      {"\xE2\x82\xAC", "\x80"},      // the euro sign's single byte
  };
  std::string utf8;
  std::string gbk;
  std::string utf8_from_gbk;
  std::string malformed_gbk;
  for (const int run : {1, 2, 7, 300, 32767, 1}) {
    AppendRuns(to_gbk, run, utf8, gbk);
    AppendRuns(from_gbk, run, utf8_from_gbk, malformed_gbk);
  }
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
  EXPECT_EQ(GbkToUtf8(malformed_gbk), utf8_from_gbk);
}

}  // namespace
}  // namespace quorvel
