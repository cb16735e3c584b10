// TextToNumber takes exact shortcuts for numbers with few significant digits and a small power
// of ten; TextToNumberFull runs the plain sequence with the extended arithmetic. Both must give
// the same bits for every text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "convert/text_to_number.h"

namespace quorvel {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void ExpectSameBits(const std::string& text) {
  ASSERT_EQ(Bits(TextToNumber(text.c_str())), Bits(TextToNumberFull(text.c_str()))) << text;
}

struct BoundaryCase {
  const char* text;
  std::uint64_t bits;  // the nearest double, a tie going toward zero (subnormals: see below)
};

// Around the edges of each shortcut: N × 5^P at and just above 2^53, P at 22 and 23, -3 and
// -4, -8 and -9, N around 10^15 and 2^53, whole numbers at 10^13 and 2^53, halfway cases that
// the shortcuts must leave to the full procedure, the subnormal range and the normal range's ends.
TEST(TextToNumberFastPathTest, BoundaryCasesMatchTheFullProcedureAndTheNearestDouble) {
  const auto kCases = std::to_array<BoundaryCase>({
      {"3e22", 0x449969368974C05B},
      {"4e22", 0x44A0F0CF064DD592},
      {"1e22", 0x4480F0CF064DD592},
      {"1e23", 0x44B52D02C7E14AF6},
      {"7e22", 0x44ADA56A4B0835BF},
      {"1801439850948198e1", 0x434FFFFFFFFFFFFE},
      {"1801439850948199e1", 0x4350000000000001},
      {"360287970189639e2", 0x435FFFFFFFFFFFEF},
      {"360287970189641e2", 0x4360000000000010},
      {"999999999999999e-8", 0x416312CFFFFFFFFB},
      {"1000000000000001e-8", 0x416312D000000005},
      {"999999999999999e-1", 0x42D6BCC41E8FFFFA},
      {"100000000000000.1", 0x42D6BCC41E900006},
      {"12345678e-8", 0x3FBF9ADD1091C895},
      {"12345678e-9", 0x3F8948B0DA0E3A11},
      {"9007199254740992e-8", 0x4195798EE2308C3A},
      {"9007199254740993e-8", 0x4195798EE2308C3B},
      {"1e-8", 0x3E45798EE2308C3A},
      {"1e-9", 0x3E112E0BE826D695},
      {"3e-8", 0x3E601B2B29A4692B},
      {"9999999999999", 0x42A2309CE53FFE00},
      {"10000000000000", 0x42A2309CE5400000},
      {"10000000000001", 0x42A2309CE5400200},
      {"9007199254740991", 0x433FFFFFFFFFFFFF},
      {"9007199254740992", 0x4340000000000000},
      {"9007199254740993", 0x4340000000000000},
      {"9007199254740995", 0x4340000000000001},
      {"9.007199254740993e15", 0x4340000000000000},
      {"1.8014398509481991e16", 0x4350000000000002},
      {"0.5", 0x3FE0000000000000},
      {"12.5", 0x4029000000000000},
      {"-3.25", 0xC00A000000000000},
      {"0.1", 0x3FB999999999999A},
      {"0.3", 0x3FD3333333333333},
      {"123456.789", 0x40FE240C9FBE76C9},
      {"-0.00000001", 0xBE45798EE2308C3A},
      {"1234.56", 0x40934A3D70A3D70A},
      {"-9999.99", 0xC0C387FEB851EB85},
      {"10e-1", 0x3FF0000000000000},
      {"100e-2", 0x3FF0000000000000},
      {"1000000000000000000", 0x43ABC16D674EC800},
      {"123456789012345678901234", 0x44BA249B1F10A06D},
      {"4.35e-6", 0x3ED23EC6E52C3F23},
      {"2.2250738585072012e-308", 0x0010000000000000},
      // Trailing zeros that the fast scan keeps and the full procedure removes first: short
      // powers, the 128-bit product (N above 2^53) and a tie it must leave alone.
      {"1500e-2", 0x402E000000000000},
      {"12.500000", 0x4029000000000000},
      {"0.1000", 0x3FB999999999999A},
      {"1500000000e-16", 0x3E8421F5F40D8376},
      {"100000000000000000e-17", 0x3FF0000000000000},
      {"123450000000000000e-13", 0x40C81C8000000000},
      {"9007199254740993000e-3", 0x4340000000000000},
      {"1000000000000000000000000e-48", 0x3AF357C299A88EA7},
      // The single product for up to three places: P at -3 and -4, N at 2^53 and above it,
      // odd N next to the halfway points of N / 10.
      {"1e-3", 0x3F50624DD2F1A9FC},
      {"0.001", 0x3F50624DD2F1A9FC},
      {"0.0001", 0x3F1A36E2EB1C432D},
      {"999e-3", 0x3FEFF7CED916872B},
      {"123.456", 0x405EDD2F1A9FBE77},
      {"-0.125", 0xBFC0000000000000},
      {"7e-3", 0x3F7CAC083126E979},
      {"9007199254740992e-3", 0x42A0624DD2F1A9FC},
      {"9007199254740993e-3", 0x42A0624DD2F1A9FC},
      {"9007199254740991e-1", 0x4309999999999999},
      {"9007199254740989e-2", 0x42D47AE147AE1479},
      {"4503599627370497e-1", 0x42F999999999999B},
      {"-12345678901234.5", 0xC2A674E79C5FE500},
      // The 128-bit product below the normal range: zero under half the smallest subnormal,
      // the binade just below that half left to the full procedure, subnormals near halfway
      // points, and the step from the largest subnormal to the smallest normal.
      {"1e-324", 0x0000000000000000},
      {"-1e-330", 0x8000000000000000},
      {"2.4703282292062327e-324", 0x0000000000000000},
      // Above a halfway point by less than 2^-1118, which the procedure cuts off: toward zero.
      {"2.4703282292062328e-324", 0x0000000000000000},
      {"3e-324", 0x0000000000000001},
      {"4.9406564584124654e-324", 0x0000000000000001},
      {"-5e-324", 0x8000000000000001},
      {"7.4109846876186982e-324", 0x0000000000000001},  // the same
      {"7.5e-324", 0x0000000000000002},
      {"1.2345678901234567e-320", 0x00000000000009C3},
      {"1.23456789012345678901234e-315", 0x000000000EE4DB1B},
      {"1e-310", 0x000012688B70E62B},
      {"2.2250738585072009e-308", 0x000FFFFFFFFFFFFF},
      {"2.2250738585072014e-308", 0x0010000000000000},
      {"4.4501477170144023e-308", 0x001FFFFFFFFFFFFF},
      // The 128-bit product's ends of the normal range and its carry into the next binade: the
      // smallest exponent it takes itself, the largest double just below its upper halfway
      // point, infinity just above it, and a significand rounded up to 2^53.
      {"4.4501477170144028e-308", 0x0020000000000000},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {"1.797693134862315807e308", 0x7FEFFFFFFFFFFFFF},
      {"1.797693134862315808e308", 0x7FF0000000000000},
      {"-1.797693134862315808e308", 0xFFF0000000000000},
      {"1.9999999999999999", 0x4000000000000000},
      {"-1.9999999999999999e-300", 0x81B56E1FC2F8F359},
  });
  for (const BoundaryCase& c : kCases) {
    EXPECT_EQ(Bits(TextToNumber(c.text)), c.bits) << c.text;
    EXPECT_EQ(Bits(TextToNumberFull(c.text)), c.bits) << c.text;
  }
}

std::string RandomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// 1 to 20 digits with a point somewhere and an exponent from -30 to 30: every shortcut and
// every way out of them, with trailing zeros and leading zeros.
TEST(TextToNumberFastPathTest, AgreesWithTheFullProcedureOnRandomShortNumbers) {
  std::mt19937_64 random(21);
  for (int i = 0; i < 400000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    std::string digits = RandomDigits(random, 1 + static_cast<int>(random() % 20));
    if (random() % 4 == 0) digits.append(static_cast<std::size_t>(random() % 8), '0');
    const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
    if (random() % 2 == 0) digits.insert(point, ".");
    text += digits;
    if (random() % 2 == 0) {
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    ExpectSameBits(text);
  }
}

// N × 5^P near 2^53 and N / 10^k near halfway points: N from just below 2^53 / 5^P upwards,
// and N next to the halfway points of N / 10^k.
TEST(TextToNumberFastPathTest, AgreesWithTheFullProcedureNearTheLimitsOfEachShortcut) {
  std::mt19937_64 random(22);
  std::uint64_t power_of_five = 1;
  for (int p = 0; p <= 23; ++p, power_of_five *= 5) {
    const std::uint64_t limit = (std::uint64_t{1} << 53) / power_of_five;
    for (std::uint64_t n = limit > 50 ? limit - 50 : 1; n <= limit + 50; ++n) {
      ExpectSameBits(std::to_string(n) + "e" + std::to_string(p));
      ExpectSameBits(std::to_string(n) + "e-" + std::to_string(p % 10));
    }
  }
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t n = 1 + (random() >> (11 + random() % 50));
    const int k = 1 + static_cast<int>(random() % 9);
    ExpectSameBits(std::to_string(n) + "e-" + std::to_string(k));
  }
}

// 1 to 25 digits over the whole range of doubles and beyond it: the 128-bit product, its limits
// near the subnormal and overflow ends, and the numbers it leaves to the full procedure.
TEST(TextToNumberFastPathTest, AgreesWithTheFullProcedureOverTheWholeExponentRange) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 400000; ++i) {
    const std::string digits = RandomDigits(random, 1 + static_cast<int>(random() % 25));
    std::string text = random() % 2 == 0 ? "-" : "";
    text += digits.substr(0, 1) + "." + digits.substr(1) + "e";
    text += std::to_string(static_cast<int>(random() % 681) - 360);
    ExpectSameBits(text);
  }
}

// Halfway points between doubles written out exactly (integers from 2^53 to 2^63 and binary
// fractions of up to 19 digits), and their neighbours in the last digit: the 128-bit product
// must leave each tie to the full procedure.
TEST(TextToNumberFastPathTest, AgreesWithTheFullProcedureAtHalfwayPoints) {
  std::mt19937_64 random(24);
  for (int i = 0; i < 100000; ++i) {
    const int shift = static_cast<int>(random() % 11);
    const std::uint64_t significand = (std::uint64_t{1} << 52) | (random() >> 12);
    const std::uint64_t midpoint = ((2 * significand + 1) << shift);
    for (const std::uint64_t n : {midpoint - 1, midpoint, midpoint + 1}) {
      ExpectSameBits(std::to_string(n));
      ExpectSameBits(std::to_string(n) + "e-" + std::to_string(1 + random() % 30));
    }
    // m / 2^k with m odd has exactly k decimal places: 5^k m / 10^k.
    const int places = 1 + static_cast<int>(random() % 8);
    std::uint64_t five_to_places = 1;
    for (int k = 0; k < places; ++k) five_to_places *= 5;
    const std::uint64_t odd = (random() >> 40) | 1;
    ExpectSameBits(std::to_string(odd * five_to_places) + "e-" + std::to_string(places));
  }
}

// 19-digit decimals within a relative 2^-73 of a halfway point (the last 24 within 2^-77), none
// exactly on it (found with
// exact rational arithmetic from random halfway points): there the extended arithmetic's own error
// decides the result, so the 128-bit product must leave them to the full procedure.
TEST(TextToNumberFastPathTest, AgreesWithTheFullProcedureVeryNearHalfwayPoints) {
  const auto kTexts = std::to_array<const char*>(
      {"5422601541200783250e-290", "5869688824718388658e-293", "6052311297241225373e-12",
       "9604389171353943054e53",   "9446299441758310246e-199", "1235498050400635618e-21",
       "9651242624153494515e-213", "8946572471184672730e127",  "5217592962386819183e281",
       "4125129410602407206e-63",  "9121579567917531453e-289", "5230674973988229125e207",
       "3989612419812965326e19",   "6453151017814829709e-217", "2465640605105030181e50",
       "1335586635758023714e136",  "5361025454329927267e214",  "2498333582204923454e213",
       "1376638246665025635e255",  "8115635138154499528e227",  "6613149580241899789e-205",
       "9712284782117732391e245",  "8373483574910532197e-88",  "2436040091986694957e197",
       "7174099437284147962e-194", "8350599220899106342e-240", "9338525182395325414e-305",
       "5770503692758158765e-203", "6446481496581279449e87",   "8531247666832607002e220",
       "3182169075511002495e-271", "7894351226370085973e-189", "4896212251545503505e-127",
       "3614011419628773529e43",   "5082181857471490380e173",  "6695540982419603363e272",
       "4782379863925663571e212",  "8823639047740227464e31",   "8319122816966023042e143",
       "6746656824829973067e-233", "1993386475194211700e-12",  "2270766440683684199e-38",
       "9687255883651492946e153",  "2254171247082139548e-87",  "1667984394249871968e-97",
       "4918622062678024462e199",  "8300597711412266657e268",  "4327886316517878742e121",
       "7660329101906778519e-279", "3352683296712502007e-235", "4957428243628627669e88",
       "3121755629929184522e-221", "7562636127592269525e-236", "5312874071803378528e-26",
       "6108700227571013804e-177", "3640204449400582431e69",   "9779072389733485797e-46",
       "6286656552172262846e129",  "4050596260122598199e-251", "4362088583288038615e190",
       "3352683296712502007e-235", "8352035549005454478e26",   "5785264726955205314e282",
       "9408879658633811835e129",  "3662114524966685538e-74",  "3118798670211082994e178",
       "9341714170325653481e-230", "6527639959294824174e58",   "5011391520670673283e-19",
       "5974965714010297882e106",  "2005070792359075540e-263", "6987672244327722971e-34",
       "9724949685177800827e122",  "6649623959189952045e37",   "8177508385431739027e76",
       "4591661154868805195e-86",  "9061107840476773718e102",  "6281029175194547350e219",
       "8180092832576913193e-236", "6473220024139845993e-29",  "8039243792515562641e-136",
       "6414184602755719595e-318", "6955337992833411371e-164", "9426867507963251577e12"});
  for (const char* text : kTexts) {
    ExpectSameBits(text);
  }
}

// GBK's full-width form of an ASCII character: the pair 0xA3, the character + 0x80.
std::string FullWidth(char ascii) {
  return std::string{'\xA3', static_cast<char>(static_cast<unsigned char>(ascii) + 0x80)};
}

// Mantissas of 16 to 25 digits with the point within the first eight, one or two of their
// characters in full width: anywhere, and right after a fraction run of three or more digits,
// which the scan reads four at a time. The value is that of the same text in ASCII.
TEST(TextToNumberFastPathTest, FullWidthCharactersInLongMantissasGiveTheValueOfTheAsciiText) {
  std::mt19937_64 random(25);
  for (int i = 0; i < 20000; ++i) {
    std::string ascii = random() % 4 == 0 ? "-" : "";
    std::string digits = std::to_string(1 + random() % 9) +
                         RandomDigits(random, 15 + static_cast<int>(random() % 10));
    const auto point = 1 + static_cast<std::size_t>(random() % 8);
    digits.insert(point, ".");
    ascii += digits;
    if (random() % 2 == 0) ascii += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
    const std::size_t first_fraction = ascii.find('.') + 1;
    // After a run of 3 to 10 fraction digits, or at any character.
    std::size_t spliced = i % 2 == 0 ? first_fraction + 3 + static_cast<std::size_t>(random() % 8)
                                     : static_cast<std::size_t>(random() % ascii.size());
    spliced = std::min(spliced, ascii.size() - 1);
    std::string text = ascii.substr(0, spliced) + FullWidth(ascii[spliced]);
    if (random() % 3 == 0 && spliced + 1 < ascii.size()) {
      text += FullWidth(ascii[spliced + 1]) + ascii.substr(spliced + 2);
    } else {
      text += ascii.substr(spliced + 1);
    }
    const std::uint64_t expected = Bits(TextToNumberFull(ascii.c_str()));
    ASSERT_EQ(Bits(TextToNumber(text.c_str())), expected) << ascii;
    ASSERT_EQ(Bits(TextToNumberFull(text.c_str())), expected) << ascii;
  }
}

// Fraction runs of 3 to 10 digits, so ending at each position of the scan's groups of four,
// followed by something that ends the number other than an exponent or the text's end: the
// value is that of the text up to there.
TEST(TextToNumberFastPathTest, FractionRunsEndedByAnythingGiveTheValueUpToTheirEnd) {
  const auto kEnds = std::to_array<const char*>({
      "x",         // junk
      ".5",        // a second point
      ",5",        // a comma
      "\xB0\xA1",  // a GBK pair (啊)
      "\xB0",      // a lone lead byte at the end
      "\xB0"
      "5",   // a lead byte pairing with a digit
      " 7",  // a space
      "+1",  // a sign
  });
  std::mt19937_64 random(26);
  for (int length = 3; length <= 10; ++length) {
    for (const char* end : kEnds) {
      for (int i = 0; i < 200; ++i) {
        std::string number = random() % 4 == 0 ? "-" : "";
        number += RandomDigits(random, static_cast<int>(random() % 20)) + "." +
                  RandomDigits(random, length);
        const std::string text = number + end;
        const std::uint64_t expected = Bits(TextToNumberFull(number.c_str()));
        ASSERT_EQ(Bits(TextToNumber(text.c_str())), expected) << text;
        ASSERT_EQ(Bits(TextToNumberFull(text.c_str())), expected) << text;
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
