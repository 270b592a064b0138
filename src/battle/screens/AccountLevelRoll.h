#pragma once
// AccountLevelRoll: the account section of a result screen part-way through a
// gain: the account's level and experience before the battle plus the rounded
// share of the gain, carried over the rows of the account level table.
// AccountSection: that section's parts on a result screen and its roll from the
// pre-battle state to the whole gain, then the account level-up screen. Both the
// battle result and the ticket result roll their account section with it. Main
// thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "platform/Routine.h"

class GameObject;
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

struct AccountSection {
  static constexpr const char* kLevelUpScreen = "UISystemAccountLevelUp";
  static constexpr const char* kLevelUpScene = "AccountLevelUp";

  Ref<Text> level;
  Ref<Image> slider;
  Ref<Text> sliderLabel;
  Ref<Text> growth;

  // The parts "Level", "Slider", "Slider/Label" and "Growth" below the section's
  // object; missing ones (or a null section) are left out of the drawing.
  void Find(GameObject* section);
  // Draws AccountLevelRoll::At(gain, t); returns the level shown.
  int32_t Draw(int32_t gain, float t) const;
  // Rolls the section over duration seconds of game time (a gain below 1 draws the
  // pre-battle state first), activating levelUpEffect (when there is one) each time
  // the level shown rises; then, when the account's level is above its pre-battle
  // level, opens the account level-up screen by name and waits until it is gone or
  // closing (it registers in a later frame).
  Routine Roll(int32_t gain, float duration, Ref<GameObject> levelUpEffect) const;
};
