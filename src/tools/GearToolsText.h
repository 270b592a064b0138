#pragma once
// Number texts of the designer tools, the same in every locale ("." as the decimal
// point).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GearToolsText {
 public:
  // General format with at most 7 significant digits, no trailing zeros, exponent
  // notation (1E-05, 1E+07) when the decimal exponent is below -4 or at least 7.
  static std::string Float(float value);
  // Up to 8 decimals, no trailing zeros ("0.########").
  static std::string Decimal8(double value);
  // Whole-text parses; nullopt for anything else (blanks, trailing text, overflow).
  static std::optional<int32_t> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};
