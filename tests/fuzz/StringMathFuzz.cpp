// Fuzz target: StringMath against GMP. The first byte picks the operation and whether the texts
// are raw bytes or digits (a byte that is no digit is taken modulo 10), the second the length
// of the first text; the rest of the input is the two texts.
// Checks, on digit texts: Add, Sub, Mult and Dev give GMP's value (Dev: the integer quotient,
// 0 / 0 = 1, n / 0 = 0), in the layout StringMath promises (Add: as long as the longer text or
// one longer; Mult: at least len(A) + len(B) - 1 digits; Dev: no leading zeros); isZero and
// clearZeros agree with the value; isBigger agrees with GMP where the lengths do not decide.
// On texts with another character: the arithmetic throws FormatError, never anything else.
#include "FuzzSupport.h"
#include "game/core/StringMath.h"

#include <gmp.h>

#include <algorithm>
#include <string>

namespace {

using eb::StringMath;

class Number {
 public:
  Number() { mpz_init(v_); }
  explicit Number(std::string_view digits) : Number() { set(digits); }
  ~Number() { mpz_clear(v_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  // Digits with an optional leading "-"; the empty text is 0.
  bool set(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) {
      mpz_set_ui(v_, 0);
      return !negative;
    }
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (mpz_set_str(v_, std::string(text).c_str(), 10) != 0) return false;
    if (negative) mpz_neg(v_, v_);
    return true;
  }
  mpz_t& get() { return v_; }
  std::string text() const {
    std::string s(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, v_);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
  }

 private:
  mpz_t v_;
};

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string context(const char* op, std::string_view a, std::string_view b, const std::string& got) {
  return std::string(op) + "(" + std::string(a) + ", " + std::string(b) + ") gave " + got;
}

void checkValue(const char* op, std::string_view a, std::string_view b, const std::string& got,
                Number& want) {
  Number value;
  EB_FUZZ_CHECK(value.set(got), context(op, a, b, got) + ", not a number");
  EB_FUZZ_CHECK(mpz_cmp(value.get(), want.get()) == 0, context(op, a, b, got) + ", want " + want.text());
}

void onDigits(int op, std::string_view a, std::string_view b) {
  Number x(a);
  Number y(b);
  Number want;
  switch (op) {
    case 0: {
      const std::string got = StringMath::Add(a, b);
      mpz_add(want.get(), x.get(), y.get());
      const std::size_t longer = std::max(a.size(), b.size());
      EB_FUZZ_CHECK(allDigits(got), context("Add", a, b, got));
      EB_FUZZ_CHECK(got.size() == longer || (got.size() == longer + 1 && got.front() == '1'),
                    context("Add", a, b, got) + ", not as long as the longer text");
      if (longer > 0) checkValue("Add", a, b, got, want);
      break;
    }
    case 1: {
      const std::string got = StringMath::Sub(a, b);
      mpz_sub(want.get(), x.get(), y.get());
      if (!a.empty() || !b.empty()) {
        EB_FUZZ_CHECK(!got.empty() && got != "-", context("Sub", a, b, got));
        checkValue("Sub", a, b, got, want);
        EB_FUZZ_CHECK((got.front() == '-') == (mpz_sgn(want.get()) < 0),
                      context("Sub", a, b, got) + ", sign");
      }
      break;
    }
    case 2: {
      const std::string got = StringMath::Mult(a, b);
      mpz_mul(want.get(), x.get(), y.get());
      EB_FUZZ_CHECK(allDigits(got), context("Mult", a, b, got));
      if (!a.empty())
        EB_FUZZ_CHECK(got.size() + 1 >= a.size() + b.size(), context("Mult", a, b, got) + ", too short");
      checkValue("Mult", a, b, got, want);
      break;
    }
    case 3: {
      const std::string got = StringMath::Dev(a, b);
      if (mpz_sgn(y.get()) == 0)
        mpz_set_ui(want.get(), mpz_sgn(x.get()) == 0 ? 1 : 0);
      else
        mpz_fdiv_q(want.get(), x.get(), y.get());
      EB_FUZZ_CHECK(allDigits(got), context("Dev", a, b, got));
      checkValue("Dev", a, b, got, want);
      // n / 1 gives n as written; any other quotient has no leading zeros.
      const bool byOne = mpz_cmp_ui(y.get(), 1) == 0 && mpz_cmp_ui(x.get(), 1) > 0;
      if (!byOne) EB_FUZZ_CHECK(got == want.text(), context("Dev", a, b, got) + ", leading zeros");
      break;
    }
    case 4: {
      const bool bigger = StringMath::isBigger(a, b);
      if (a.size() != b.size()) {
        EB_FUZZ_CHECK(bigger == (a.size() > b.size()), context("isBigger", a, b, bigger ? "true" : "false"));
      } else {
        EB_FUZZ_CHECK(bigger == (mpz_cmp(x.get(), y.get()) > 0),
                      context("isBigger", a, b, bigger ? "true" : "false"));
        EB_FUZZ_CHECK(StringMath::isBiggerEqual(a, b) == (mpz_cmp(x.get(), y.get()) >= 0),
                      context("isBiggerEqual", a, b, ""));
      }
      break;
    }
    default: {
      EB_FUZZ_CHECK(StringMath::isZero(a) == (mpz_sgn(x.get()) == 0), context("isZero", a, "", ""));
      const std::string cleared = StringMath::clearZeros(a);
      EB_FUZZ_CHECK(cleared == x.text(), context("clearZeros", a, "", cleared));
      break;
    }
  }
}

// Texts with a character other than a digit: the arithmetic refuses them with FormatError (any
// other exception escapes and stops the run). Mult reads nothing of numB when numA is empty.
void onOtherText(int op, std::string_view a, std::string_view b) {
  try {
    switch (op) {
      case 0:
        StringMath::Add(a, b);
        break;
      case 1:
        StringMath::Sub(a, b);
        break;
      case 2:
        StringMath::Mult(a, b);
        if (a.empty()) return;
        break;
      case 3:
        StringMath::Dev(a, b);
        break;
      default:
        // Comparisons read only up to the first difference.
        StringMath::isBigger(a, b);
        StringMath::isBiggerEqual(a, b);
        return;
    }
  } catch (const StringMath::FormatError&) {
    return;
  }
  static const char* const kNames[] = {"Add", "Sub", "Mult", "Dev"};
  eb::fuzz::fail("no FormatError", context(kNames[op], a, b, "a result"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  const std::uint8_t head = in.byte();
  const int op = head % 6;
  const bool raw = (head & 0x80) != 0;
  const std::size_t lengthA = in.byte();
  std::string a(in.take(lengthA));
  std::string b(in.rest());
  if (!raw) {
    for (std::string* text : {&a, &b})
      for (char& c : *text)
        if (c < '0' || c > '9') c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
  }
  if (allDigits(a) && allDigits(b))
    onDigits(op, a, b);
  else
    onOtherText(op, a, b);
  return 0;
}
