#pragma once
// Arithmetic on decimal amounts: texts of the digits 0-9, most significant first, possibly with
// leading zeros. Coin totals grow without bound, so they never pass through a machine integer.
//
// The texts the operations produce are part of the game's look and of its saves, so their
// layout is kept as the game has always produced it, leading zeros included:
//   Add   the sum, as long as the longer operand or one longer (007 + 5 = 012, 999 + 1 = 1000)
//   Sub   numA - numB, or "-" and numB - numA; equal leading digits are dropped, other leading
//         zeros stay (100 - 1 = 099, 123 - 121 = 02, 15 - 17 = -02, 7 - 7 = 0)
//   Mult  the product, at least len(numA) + len(numB) - 1 digits (0 x 10 = 00, 32 x 45 = 1440)
//   Dev   the integer quotient without leading zeros; 0 / 0 = 1, n / 0 = 0, n / 1 = n
// Add and Sub of two empty texts give the empty text; Mult of an empty numA gives 0.
// Values are always right, also where leading zeros make the longer text the smaller number
// (0001 - 5 = -4): the sign is decided by value, not by length.
//
// Each operation checks the characters it reads and throws FormatError on anything but a digit
// ("-" included). isZero and clearZeros read no digits and accept any text.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eb {

class StringMath {
 public:
  class FormatError : public std::invalid_argument {
   public:
    FormatError(char character, std::size_t position, const char* operand);
    char character() const { return character_; }
    std::size_t position() const { return position_; }  // index in the operand, from the left
    const char* operand() const { return operand_; }    // "numA" or "numB"

   private:
    char character_;
    std::size_t position_;
    const char* operand_;
  };

  static std::string Add(std::string_view numA, std::string_view numB);
  // total = Add(total, numB) without a new text: the wallet gains at every payout. On a
  // FormatError total is left as it was.
  static void addTo(std::string& total, std::string_view numB);
  static std::string Sub(std::string_view numA, std::string_view numB);
  static std::string Mult(std::string_view numA, std::string_view numB);
  static std::string Dev(std::string_view numA, std::string_view numB);

  // Lengths decide before digits, so leading zeros count: 05 is bigger than 5.
  static bool isBigger(std::string_view numA, std::string_view numB);
  // The same text, or isBigger.
  static bool isBiggerEqual(std::string_view numA, std::string_view numB);
  // True when no character is one of 1-9 (the empty text is zero).
  static bool isZero(std::string_view numA);
  // numA from its first character that is not "0"; "0" when nothing is left (-007 stays -007).
  static std::string clearZeros(std::string_view numA);
  // text = clearZeros(text), in place.
  static void clearZerosOf(std::string& text);
  // clearZeros(numA).size() without making it.
  static std::size_t clearedSize(std::string_view numA);
};

}  // namespace eb
