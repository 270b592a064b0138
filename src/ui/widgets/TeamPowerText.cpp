/*
 * Cuts a team's power to a whole number that both text forms share.
 */
#include "ui/widgets/TeamPowerText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/TextFormat.h"
#include "net/StringHelper.h"

namespace {

constexpr const char* kPowerFormat = "N0";

// The clamp stays inside int64_t, because casting a larger double is undefined; 1234.9 becomes
// 1234 and NaN becomes 0.
int64_t WholePoints(double power) {
  return std::isfinite(power) ? static_cast<int64_t>(std::clamp(power, -9.0e15, 9.0e15)) : 0;
}

}  // namespace

std::string TeamPowerText::Short(double power) {
  return StringHelper::ShortHandDigit(WholePoints(power), kPowerFormat);
}

std::string TeamPowerText::Full(double power) { return TextFormat::Number(WholePoints(power), kPowerFormat); }
