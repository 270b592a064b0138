#pragma once
// Table texts the model benchmarks share: a flat and a proportional ability for attack,
// hit points and defense, gear rows over them, and hero 40 (faction 1, harmonic 5,
// attribute group 1, default weapon 101).

#include <initializer_list>
#include <string>

namespace bench {

inline constexpr const char* kAbilityRows =
    "1 1 0 11 50 60 70 80 0 0 m 0 n d f 0 1 0 0 0 0\n"    // weapon attack 50-60 / 70-80
    "2 2 0 33 0.05 0.15 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"  // attack +5 to +15 %
    "3 1 0 9 100 140 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"     // hit points
    "4 2 0 9 0.1 0.3 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n"     // hit points +10 to +30 %
    "5 1 0 17 10 30 0 0 0 0 m 0 n d f 0 1 0 0 0 0\n";     // defense

inline constexpr const char* kHeroRow =
    "40 3 5 4 2 0 7 101 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 1 1 1 1 1 1 1 0 0 0 0 n i i m model v v 50 30 20 1 "
    "4 1 0 9 10 0 0 1 0 0 5\n";

// A gear row with up to five ability kinds; classes as written ("0 0": any class).
inline std::string GearLine(int kind, int rarity, int type, int sub, int faction, std::initializer_list<int> abilities,
                            const char* classes = "0 0") {
  std::string line = std::to_string(kind) + " " + std::to_string(rarity) + " " + std::to_string(type) + " " +
                     std::to_string(sub) + " " + classes + " 0 1 2 1 0 " + std::to_string(faction) + " 0 0 0 0 0 0 0";
  int written = 0;
  for (int ability : abilities) {
    line += ' ';
    line += std::to_string(ability);
    ++written;
  }
  for (; written < 5; ++written) line += " 0";
  return line + " 0 0 0 0 0 0 null null i i m m\n";
}

}  // namespace bench
