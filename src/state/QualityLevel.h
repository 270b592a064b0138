#pragma once
// QualityLevel: the graphics levels, the indices of the engine's quality presets. The
// names are printed as they stand ("Meduim" included).

#include <cstdint>
#include <string>

enum class QualityLevel : int32_t {
  VeryLow = 0,
  Low = 1,
  Meduim = 2,
  Ultra = 3,
  Count = 4,
};

// The value's name; a number outside the enumeration gives its decimal digits.
inline std::string QualityLevelName(QualityLevel level) {
  switch (level) {
    case QualityLevel::VeryLow:
      return "VeryLow";
    case QualityLevel::Low:
      return "Low";
    case QualityLevel::Meduim:
      return "Meduim";
    case QualityLevel::Ultra:
      return "Ultra";
    case QualityLevel::Count:
      return "Count";
  }
  return std::to_string(static_cast<int32_t>(level));
}
