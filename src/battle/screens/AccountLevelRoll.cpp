#include "battle/screens/AccountLevelRoll.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"

namespace {

int64_t RequiredExperience(int32_t level) {
  const auto row = AccountLevelTable::Get(level);
  return row ? row->mExperience : 0;
}

}  // namespace

AccountLevelRoll AccountLevelRoll::At(int32_t gain, float t) {
  AccountLevelRoll roll;
  // Halves round to even (the default floating-point rounding).
  roll.added = std::llrint(static_cast<double>(gain) * static_cast<double>(std::clamp(t, 0.0f, 1.0f)));
  roll.exp = LocalPlayer::prevAccountExp() + roll.added;
  roll.level = LocalPlayer::prevAccountLevel();
  // The table answers every level above its highest with that row: the carry
  // stops there.
  for (int64_t required = RequiredExperience(roll.level);
       roll.level < AccountLevelTable::maxLevel() && required > 0 && roll.exp >= required;
       required = RequiredExperience(roll.level)) {
    roll.exp -= required;
    ++roll.level;
  }
  roll.required = RequiredExperience(roll.level);
  return roll;
}

void AccountLevelRoll::Draw(Text* levelLabel, Image* slider, Text* sliderLabel, Text* growthLabel) const {
  if (sliderLabel) sliderLabel->SetText(TextFormat::Format("{0}/{1}", exp, required));
  if (slider)
    slider->SetFillAmount(required > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(required), 0.0f, 1.0f)
                                       : 0.0f);
  if (levelLabel) levelLabel->SetText(TextFormat::Format(Localization::Get("level_expression"), level));
  if (growthLabel) growthLabel->SetText(TextFormat::Format("+{0}", added));
}
