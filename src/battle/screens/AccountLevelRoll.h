#pragma once
// AccountLevelRoll: the account section of a result screen part-way through a
// gain: the account's level and experience before the battle plus the rounded
// share of the gain, carried over the rows of the account level table. Both the
// battle result and the ticket result draw their account section with it. Main
// thread only.

#include <cstdint>

class Image;
class Text;

struct AccountLevelRoll {
  int64_t added = 0;     // the share of the gain shown
  int64_t exp = 0;       // experience into the level shown
  int32_t level = 0;     // the level shown
  int64_t required = 0;  // experience the level shown asks for; 0 when it has no row

  // The pre-battle state plus gain × t (t clamped to 0..1, halves rounded to
  // even). The carry stops at the table's highest level and at a row that asks
  // for nothing, so a gain past the top stays on the top level.
  static AccountLevelRoll At(int32_t gain, float t);

  // Level "level_expression", experience "{0}/{1}", the bar, growth "+{0}";
  // null parts are left out.
  void Draw(Text* levelLabel, Image* slider, Text* sliderLabel, Text* growthLabel) const;
};
