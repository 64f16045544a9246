/*
 * Checks arithmetic on decimal numbers kept as text, in three layers. Tables fix the exact result
 * texts, including leading zeros; format tests fix which character, position and operand an error
 * reports; random pairs are compared with a slow digit-by-digit version and with GMP. The slow
 * version settles the layout and GMP the value, which is why results are stripped of leading zeros
 * before they meet GMP. The generators start from constant seeds, and the failing pair is printed
 * with the failure.
 */
#include "game/core/StringMath.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace eb {
namespace {

// Expected results are compared as text, so 012 and 12 are different answers. The fields are C
// strings and end at the first NUL; the format test uses a string_view for an operand with a NUL
// inside.
struct Case {
  const char* a;
  const char* b;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.a << "\" \"" << c.b << '"';
}

// The sum is as wide as the longer operand, zeros included: 007 plus 5 is 012. Only a carry out of
// the top digit widens it, as in 999 plus 1, while 0999 plus 1 has room and stays at four digits.
// Add and addTo must give the same text.
class AddTest : public ::testing::TestWithParam<Case> {};
TEST_P(AddTest, KeepsTheLongerOperandsLayout) {
  EXPECT_EQ(StringMath::Add(GetParam().a, GetParam().b), GetParam().expected);
  std::string total = GetParam().a;
  StringMath::addTo(total, GetParam().b);
  EXPECT_EQ(total, GetParam().expected) << "in place";
}
INSTANTIATE_TEST_SUITE_P(Table, AddTest,
                         ::testing::Values(Case{"999", "1", "1000"}, Case{"9", "1", "10"},
                                           Case{"007", "5", "012"}, Case{"5", "007", "012"},
                                           Case{"5", "", "5"}, Case{"", "", ""}, Case{"0", "0", "0"},
                                           Case{"99", "99", "198"}, Case{"0999", "1", "1000"}));

// The sign comes first and the zeros after it stay, as in -099 for 1 minus 100. Callers that want
// a plain number have to strip the sign before clearing zeros.
class SubTest : public ::testing::TestWithParam<Case> {};
TEST_P(SubTest, DropsEqualLeadingDigitsAndKeepsOtherZeros) {
  EXPECT_EQ(StringMath::Sub(GetParam().a, GetParam().b), GetParam().expected);
}
// Operands of equal length lose their shared front: 12345 minus 12000 drops the 12 and gives 345.
// If only the last digit differs, one shared place remains, so 123 minus 121 gives 02. Operands of
// different length lose nothing, so 1000 minus 999 gives 0001.
INSTANTIATE_TEST_SUITE_P(Table, SubTest,
                         ::testing::Values(Case{"7", "7", "0"}, Case{"555", "555", "0"},
                                           Case{"12345", "12000", "345"}, Case{"123", "121", "02"},
                                           Case{"21", "19", "02"}, Case{"100", "1", "099"},
                                           Case{"1000", "999", "0001"}, Case{"5", "7", "-2"},
                                           Case{"15", "17", "-02"}, Case{"1", "100", "-099"},
                                           Case{"90", "1", "89"}));

// Leading zeros can make the longer text the smaller value; the sign must still be right.
INSTANTIATE_TEST_SUITE_P(LeadingZeros, SubTest,
                         ::testing::Values(Case{"0001", "5", "-4"}, Case{"5", "0001", "4"},
                                           Case{"007", "7", "000"}, Case{"7", "007", "0"},
                                           Case{"14", "07", "07"}, Case{"8", "07", "1"}, Case{"", "000", "0"},
                                           Case{"", "", ""}));

// Each digit of the first operand adds a row, even a zero, and a row can widen the total. For 007
// times 3 the rows are 21, 00 and 000, which add up to 021.
class MultTest : public ::testing::TestWithParam<Case> {};
TEST_P(MultTest, SumsRowsLikeLongMultiplication) {
  EXPECT_EQ(StringMath::Mult(GetParam().a, GetParam().b), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, MultTest,
                         ::testing::Values(Case{"32", "45", "1440"}, Case{"3", "45", "135"},
                                           Case{"0", "10", "00"}, Case{"0", "3", "0"},
                                           Case{"999", "3", "2997"}, Case{"25", "3", "75"},
                                           Case{"1234", "10", "12340"}, Case{"007", "3", "021"},
                                           Case{"", "5", "0"}, Case{"", "12345", "0"}, Case{"5", "", "0"},
                                           Case{"123", "", "00"}, Case{"00", "00", "000"},
                                           // across the nine-digit groups the product is computed in
                                           Case{"999999999", "999999999", "999999998000000001"},
                                           Case{"1000000000", "1000000000", "1000000000000000000"}));

// Division by zero does not throw: zero by zero gives 1 and anything else by zero gives 0, with an
// empty text counting as zero. A divisor of 1 hands back the dividend with its zeros, so 007 by 1
// stays 007, while 0014 by 7 gives 2.
class DevTest : public ::testing::TestWithParam<Case> {};
TEST_P(DevTest, GivesTheIntegerQuotient) {
  EXPECT_EQ(StringMath::Dev(GetParam().a, GetParam().b), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, DevTest,
                         ::testing::Values(Case{"0", "0", "1"}, Case{"", "", "1"}, Case{"5", "0", "0"},
                                           Case{"5", "", "0"}, Case{"6", "7", "0"}, Case{"7", "1", "7"},
                                           Case{"007", "1", "007"}, Case{"7", "7", "1"},
                                           Case{"1000000", "3", "333333"}, Case{"100", "7", "14"},
                                           Case{"12345", "12", "1028"}, Case{"1000", "10", "100"}));
// A remainder with a leading zero used to turn negative and stop the division.
INSTANTIATE_TEST_SUITE_P(Remainders, DevTest,
                         ::testing::Values(Case{"81", "7", "11"}, Case{"999", "7", "142"},
                                           Case{"49", "7", "7"}, Case{"10", "05", "2"},
                                           Case{"0014", "7", "2"}, Case{"05", "10", "0"}));

// The comparison is by text, so a longer text wins even if its extra digits are zeros: 05 is
// bigger than 5. Callers who mean the value must clear leading zeros from both sides first.
TEST(StringMathCompare, LengthsDecideBeforeDigits) {
  struct Row {
    const char* a;
    const char* b;
    bool bigger;
    bool biggerEqual;
  };
  const Row rows[] = {{"05", "5", true, true},    {"5", "05", false, false}, {"5", "5", false, true},
                      {"9", "10", false, false},  {"10", "9", true, true},   {"123", "124", false, false},
                      {"124", "123", true, true}, {"", "", false, true},     {"1", "", true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(StringMath::isBigger(r.a, r.b), r.bigger) << r.a << " > " << r.b;
    EXPECT_EQ(StringMath::isBiggerEqual(r.a, r.b), r.biggerEqual) << r.a << " >= " << r.b;
  }
}

// For isZero a single character from 1 to 9 is enough to make a text nonzero. clearZeros leaves
// one 0 for an empty or all-zero text, and -007 is unchanged because its first character is not a
// zero.
TEST(StringMathZeros, IsZeroAndClearZeros) {
  for (const char* zero : {"", "0", "000"}) EXPECT_TRUE(StringMath::isZero(zero)) << zero;
  for (const char* nonZero : {"100", "19", "0009"}) EXPECT_FALSE(StringMath::isZero(nonZero)) << nonZero;

  EXPECT_EQ(StringMath::clearZeros(""), "0");
  EXPECT_EQ(StringMath::clearZeros("000"), "0");
  EXPECT_EQ(StringMath::clearZeros("007"), "7");
  EXPECT_EQ(StringMath::clearZeros("100"), "100");
  EXPECT_EQ(StringMath::clearZeros("-007"), "-007");
  // The copying form, the in-place form and the size-only form must agree on every text, also on
  // those that are not numbers, such as 0x, which becomes x.
  for (const char* text : {"", "0", "000", "007", "100", "-007", "0x"}) {
    std::string inPlace = text;
    StringMath::clearZerosOf(inPlace);
    EXPECT_EQ(inPlace, StringMath::clearZeros(text)) << text;
    EXPECT_EQ(StringMath::clearedSize(text), inPlace.size()) << text;
  }
}

// Both operands have to be checked before the total is touched, so that a caller who catches the
// error still has the old amount.
TEST(StringMathAddTo, RefusedOperandsLeaveTheTotalAndATotalMayAddItself) {
  std::string total = "0123";
  EXPECT_THROW(StringMath::addTo(total, "4x"), StringMath::FormatError);
  EXPECT_EQ(total, "0123");
  // The second operand is one character longer, so an addition that made room before checking
  // would already have changed this text.
  std::string bad = "12-3";
  EXPECT_THROW(StringMath::addTo(bad, "99999"), StringMath::FormatError);
  EXPECT_EQ(bad, "12-3") << "nothing widened before the check";

  // The operand is a view of the text being overwritten, so each of its digits must be read before
  // the sum replaces it: 0987 twice is 1974.
  std::string twice = "0987";
  StringMath::addTo(twice, twice);
  EXPECT_EQ(twice, "1974");
  // The operand is just the last character of the total. 19 plus 9 gives 28, although the 9 being
  // added is itself replaced by the 8.
  std::string tail = "19";
  StringMath::addTo(tail, std::string_view(tail).substr(1));
  EXPECT_EQ(tail, "28");
}

TEST(StringMathFormat, NonDigitNamesCharacterAndPosition) {
  using Op = std::function<void()>;
  // The call is wrapped in a function so that it runs inside the try block below and not while the
  // table is built. Positions count from 0, and operand is the parameter name the error must
  // report.
  struct Row {
    const char* what;
    Op op;
    char character;
    std::size_t position;
    std::string operand;
  };
  // The odd characters sit close to the digits, whose codes are 0x30 to 0x39. A question mark,
  // 0x3F, shares their upper four bits, and 0xB3 is the digit 3 with the top bit set, so a check
  // of just some of the bits would let them through.
  const Row rows[] = {
      {"Add", [] { StringMath::Add("12", "3a"); }, 'a', 1, "numB"},
      {"Sub of a negative", [] { StringMath::Sub("5", "-2"); }, '-', 0, "numB"},
      {"Sub of a sign on the left", [] { StringMath::Sub("-5", "2"); }, '-', 0, "numA"},
      {"Mult", [] { StringMath::Mult("1 2", "3"); }, ' ', 1, "numA"},
      {"Dev", [] { StringMath::Dev("99", "+3"); }, '+', 0, "numB"},
      {"isBigger", [] { StringMath::isBigger("1x", "12"); }, 'x', 1, "numA"},
      {"embedded NUL", [] { StringMath::Add(std::string_view("1\0", 2), "1"); }, '\0', 1, "numA"},
      // Long texts are read eight characters at a time: characters next to the digits' codes.
      {"a colon in a long wallet", [] { StringMath::Add("12345678901234567:9", "1"); }, ':', 17, "numA"},
      {"a slash in the second word", [] { StringMath::Sub("1", "0123456789/12345"); }, '/', 10, "numB"},
      {"a question mark", [] { StringMath::Mult("12345678?", "2"); }, '?', 8, "numA"},
      {"a byte above ASCII",
       [] {
         // The literal is split because a hex escape takes in every hex digit that follows;
         // written together, the 9 would become part of the escape.
         StringMath::Add("1",
                         "1234567\xb3"
                         "9");
       },
       '\xb3', 7, "numB"},
      {"in place",
       [] {
         // Fifteen zeros put the bad character at position 15, the last one of the second group of
         // eight.
         std::string total = "000000000000000@";
         StringMath::addTo(total, "1");
       },
       '@', 15, "numA"},
  };
  for (const Row& r : rows) {
    try {
      r.op();
      // Reached only when the call returned normally, since a FormatError jumps straight to the
      // handler.
      ADD_FAILURE() << r.what << " did not throw";
    } catch (const StringMath::FormatError& e) {
      EXPECT_EQ(e.character(), r.character) << r.what;
      EXPECT_EQ(e.position(), r.position) << r.what;
      EXPECT_EQ(e.operand(), r.operand) << r.what;
      // The message text is checked as well, because it has to carry the same position as the
      // accessor.
      EXPECT_NE(std::string(e.what()).find("position " + std::to_string(r.position)), std::string::npos)
          << e.what();
    }
  }
  // It is an invalid_argument for callers that catch the standard kind.
  EXPECT_THROW(StringMath::Sub("5", "-"), std::invalid_argument);
}

// These functions do not validate their input: a bad character is an error only where it has to be
// read as a digit. Code that needs a valid number cannot take their silence as proof of one.
TEST(StringMathFormat, OnlyCharactersThatAreReadFail) {
  // Different lengths decide without reading a digit; the same text is equal as text.
  EXPECT_FALSE(StringMath::isBigger("-", "55"));
  EXPECT_TRUE(StringMath::isBiggerEqual("x", "x"));
  // An empty multiplicand reads nothing of the multiplier.
  EXPECT_EQ(StringMath::Mult("", "abc"), "0");
  // isZero and clearZeros look for characters, they do not read numbers.
  EXPECT_TRUE(StringMath::isZero("-"));
  // Stripping stops at the first character that is not a zero, and what follows is passed on
  // unread.
  EXPECT_EQ(StringMath::clearZeros("00ab"), "ab");
}

// ---- against GMP ----

class Mpz {
 public:
  // mpz_init already sets the value to 0. The empty text is kept from mpz_set_str, which rejects
  // it, so empty counts as zero here just as it does in StringMath.
  explicit Mpz(const std::string& digits = "") {
    mpz_init(v_);
    if (!digits.empty()) mpz_set_str(v_, digits.c_str(), 10);
  }
  ~Mpz() { mpz_clear(v_); }
  // An mpz_t refers to memory that GMP allocated. A member-by-member copy would share it, and both
  // destructors would release it.
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }
  std::string str() const {
    // mpz_sizeinbase may be one too high in base 10 and does not count a sign. The 2 extra
    // characters are for a minus sign and the closing NUL, and the resize below cuts the text to
    // its real length.
    std::string out(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, v_);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
  }

 private:
  mpz_t v_;
};

// Can return an empty text. About one text in three may get up to three zeros put in front, on top
// of the drawn length, so a result can be up to three characters longer than maxLength.
std::string randomAmount(std::mt19937_64& rng, int maxLength = 40) {
  std::uniform_int_distribution<int> length(0, maxLength);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> zeros(0, 3);
  std::string s;
  const int n = length(rng);
  if (rng() % 3 == 0) s.append(static_cast<std::size_t>(zeros(rng)), '0');
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + digit(rng)));
  return s;
}

// The game's original step-by-step algorithms, prepending one digit at a time. They fix the
// exact texts (leading zeros and all) that the faster code must reproduce.
namespace reference {

// Does not check its argument, so the reference functions may be given digits only, which is what
// randomAmount produces.
int digit(char c) {
  return c - '0';
}

// Works from the last digit to the first, with l the longer text. Two empty texts give an empty
// sum.
std::string Add(const std::string& numA, const std::string& numB) {
  const std::string& l = numA.size() > numB.size() ? numA : numB;
  const std::string& s = numA.size() > numB.size() ? numB : numA;
  std::string result;
  int carry = 0;
  for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i) {
    // The place in the shorter text that lines up with i. It turns negative once that text is used
    // up, and missing digits then count as 0; for 007 plus 5 it is 0, -1 and -2.
    const int j = i - static_cast<int>(l.size() - s.size());
    int sum =
        digit(l[static_cast<std::size_t>(i)]) + (j >= 0 ? digit(s[static_cast<std::size_t>(j)]) : 0) + carry;
    // The top place keeps its sum whole, which is how the result gets wider. For 99 plus 99 the
    // units give 8 and carry 1, then 9+9+1 is written as 19, making 198.
    if (i != 0) {
      carry = sum / 10;
      sum %= 10;
    }
    result = std::to_string(sum) + result;
  }
  return result;
}

// Subtracts the text taken as smaller, t, from the one taken as larger, m, and puts the sign in
// front at the end. The longer text counts as the larger; at equal length the first differing
// digit decides.
std::string Sub(const std::string& numA, const std::string& numB) {
  std::string m = numA;
  std::string t = numB;
  bool negative = false;
  // How many leading places to leave out. It stays 0 for operands of different length, so those
  // keep their full width.
  std::size_t k = 0;
  if (numA.size() < numB.size()) {
    std::swap(m, t);
    negative = true;
  } else if (numA.size() == numB.size()) {
    for (std::size_t p = 0; p < numA.size(); ++p) {
      if (numA[p] == numB[p]) {
        if (p == numA.size() - 1) return "0";
        ++k;
        continue;
      }
      // The first differing place is counted too, unless it is the last. This balances the test in
      // the loop below, which lets one digit more through than the difference suggests.
      if (p != numA.size() - 1) ++k;
      if (numA[p] < numB[p]) {
        std::swap(m, t);
        negative = true;
      }
      break;
    }
  }
  std::string result;
  int borrow = 0;
  for (int i = static_cast<int>(m.size()) - 1; i >= 0; --i) {
    const int j = i - static_cast<int>(m.size() - t.size());
    int d =
        digit(m[static_cast<std::size_t>(i)]) - (j >= 0 ? digit(t[static_cast<std::size_t>(j)]) : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += 10;
    // For 12345 minus 12000, k is 3 and the limit 5-3=2, so digits are added while the result has
    // at most 2, giving 345. For 123 minus 121, k is 2 and the result stops at 02.
    if (result.size() <= m.size() - k) result = std::to_string(d) + result;
  }
  return negative ? "-" + result : result;
}

// For 32 times 45 the digit 2 gives the row 90, the digit 3 gives 135 with one zero appended, and
// 90 plus 1350 is 1440. An empty numA adds no row and leaves the total at 0.
std::string Mult(const std::string& numA, const std::string& numB) {
  std::string total = "0";
  std::string shift;
  for (auto a = numA.rbegin(); a != numA.rend(); ++a) {
    std::string row;
    int carry = 0;
    // The index is unsigned, so it is tested before it is lowered; a test for b >= 0 would hold
    // forever.
    for (std::size_t b = numB.size(); b-- > 0;) {
      int p = digit(*a) * digit(numB[b]) + carry;
      // As in Add, the first place of a row keeps its product whole: 4 times 3 plus a carry of 1
      // is written as 13.
      if (b != 0) {
        carry = p / 10;
        p %= 10;
      }
      row = std::to_string(p) + row;
    }
    total = Add(total, row + shift);
    shift += "0";
  }
  return total;
}

}  // namespace reference

TEST(StringMathRandom, SameTextsAsTheStepByStepAlgorithms) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 3000; ++round) {
    const std::string a = randomAmount(rng);
    std::string b = randomAmount(rng);
    // Random pairs seldom share a front, so every third round copies all but the last digit of a.
    // This reaches the places that Sub leaves out.
    if (round % 3 == 0 && !a.empty()) b = a.substr(0, a.size() - 1) + static_cast<char>('0' + rng() % 10);
    SCOPED_TRACE("a=\"" + a + "\" b=\"" + b + "\"");
    EXPECT_EQ(StringMath::Add(a, b), reference::Add(a, b));
    std::string total = a;
    StringMath::addTo(total, b);
    EXPECT_EQ(total, reference::Add(a, b));
    EXPECT_EQ(StringMath::Mult(a, b), reference::Mult(a, b));
    // The step-by-step Sub takes the longer text for the larger value (numB on a tie, which
    // gives -000 for 7 - 007); only where that holds do the two agree.
    const std::string ca = StringMath::clearZeros(a);
    const std::string cb = StringMath::clearZeros(b);
    // The comparisons below use the cleared texts, where text order is value order. For 0001 and 5
    // the longer text has the smaller value, so the reference would subtract the wrong way round
    // and the pair is skipped.
    bool lengthTellsSign = true;
    if (a.size() > b.size()) lengthTellsSign = StringMath::isBiggerEqual(ca, cb);
    if (a.size() < b.size()) lengthTellsSign = StringMath::isBigger(cb, ca);
    if (lengthTellsSign && !(a.empty() && b.empty())) {
      EXPECT_EQ(StringMath::Sub(a, b), reference::Sub(a, b));
    }
  }
}

TEST(StringMathRandom, LongNinesMultiplyExactly) {
  // The largest digit in every place gives the largest column sums of the long multiplication.
  for (const std::size_t n : {std::size_t{153}, std::size_t{300}}) {
    const std::string nines(n, '9');
    Mpz a(nines);
    Mpz want;
    mpz_mul(want.get(), a.get(), a.get());
    EXPECT_EQ(StringMath::Mult(nines, nines), want.str()) << n;
  }
}

TEST(StringMathRandom, AgreesWithGmp) {
  std::mt19937_64 rng(20261222);
  for (int round = 0; round < 3000; ++round) {
    // Some pairs share a prefix so that Sub's equal-leading-digit path is exercised.
    // Now and then amounts far longer than any coin total, for the long-multiplication path.
    const int maxLength = round % 50 == 0 ? 400 : 40;
    const std::string a = randomAmount(rng, maxLength);
    std::string b = round % 4 == 0 && !a.empty() ? a.substr(0, a.size() / 2) + randomAmount(rng)
                                                 : randomAmount(rng, maxLength);
    // Replaces b in every eighth round, so that the operands differ in the last digit at most, or
    // not at all.
    if (round % 8 == 0 && a.size() > 1) b = a.substr(0, a.size() - 1) + static_cast<char>('0' + rng() % 10);
    SCOPED_TRACE("a=\"" + a + "\" b=\"" + b + "\"");
    Mpz ma(a);
    Mpz mb(b);
    Mpz want;

    if (!a.empty() || !b.empty()) {
      mpz_add(want.get(), ma.get(), mb.get());
      EXPECT_EQ(StringMath::clearZeros(StringMath::Add(a, b)), want.str());
    }

    const std::string diff = StringMath::Sub(a, b);
    if (!a.empty() || !b.empty()) {
      const bool negative = mpz_cmp(ma.get(), mb.get()) < 0;
      // Guards the access to the first character on the next line.
      ASSERT_FALSE(diff.empty());
      EXPECT_EQ(diff[0] == '-', negative) << diff;
      // GMP takes the smaller value from the larger so that want has no sign. The sign of diff is
      // cut off before the zeros are cleared, since clearZeros would stop at it: -099 becomes 099
      // and then 99.
      if (negative)
        mpz_sub(want.get(), mb.get(), ma.get());
      else
        mpz_sub(want.get(), ma.get(), mb.get());
      EXPECT_EQ(StringMath::clearZeros(negative ? diff.substr(1) : diff), want.str()) << diff;
    }

    mpz_mul(want.get(), ma.get(), mb.get());
    EXPECT_EQ(StringMath::clearZeros(StringMath::Mult(a, b)), want.str());

    // GMP treats division by zero as a fatal error, so these pairs are checked against the fixed
    // answers 1 and 0 instead.
    if (mpz_sgn(mb.get()) == 0) {
      EXPECT_EQ(StringMath::Dev(a, b), mpz_sgn(ma.get()) == 0 ? "1" : "0");
    } else {
      // Rounds toward zero, which for these operands without a sign is the plain integer quotient.
      mpz_tdiv_q(want.get(), ma.get(), mb.get());
      EXPECT_EQ(StringMath::clearZeros(StringMath::Dev(a, b)), want.str());
    }

    // Without leading zeros the text order is the value order.
    const std::string ca = StringMath::clearZeros(a);
    const std::string cb = StringMath::clearZeros(b);
    Mpz va(ca);
    Mpz vb(cb);
    const int cmp = mpz_cmp(va.get(), vb.get());
    EXPECT_EQ(StringMath::isBigger(ca, cb), cmp > 0);
    EXPECT_EQ(StringMath::isBiggerEqual(ca, cb), cmp >= 0);
  }
}

}  // namespace
}  // namespace eb
