/*
 * Shows an account gaining experience after a battle, as a level, a bar and a growth label. Each
 * step is worked out afresh from the pre-battle values and the elapsed share of the gain, not
 * added to the step before, so frame timing can't make the result drift. Find binds the parts
 * first; Roll then draws once per frame through Draw and At, and ends in the level-up screen if
 * the account has risen.
 */
#include "battle/screens/AccountLevelRoll.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"

namespace {

int64_t RequiredExperience(int32_t level) {
  const auto row = AccountLevelTable::Get(level);
  // A missing row counts as 0, which ends the carry in At and leaves the bar empty.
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
    // With 350 experience on a level that asks for 300, the roll moves up one level with 50 left;
    // one call can pass several levels.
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

void AccountSection::Find(GameObject* section) {
  const auto on = [section]<class T>(std::string_view path, Ref<T>& part) {
    part = Ref<T>(section ? section->GetComponentAt<T>(path) : nullptr);
  };
  on("Level", level);
  on("Slider", slider);
  on("Slider/Label", sliderLabel);
  on("Growth", growth);
}

int32_t AccountSection::Draw(int32_t gain, float t) const {
  const AccountLevelRoll roll = AccountLevelRoll::At(gain, t);
  roll.Draw(level.Get(), slider.Get(), sliderLabel.Get(), growth.Get());
  return roll.level;
}

Routine AccountSection::Roll(int32_t gain, float duration, Ref<GameObject> levelUpEffect) const {
  float timer = 0.0f;
  int32_t shown = LocalPlayer::prevAccountLevel();
  // Gets the section drawn even when duration is 0 or less and the loop below is skipped.
  if (gain < 1) (void)Draw(gain, 0.0f);
  while (timer < duration) {
    timer += Time::deltaTime();
    const int32_t drawn = Draw(gain, std::clamp(timer / duration, 0.0f, 1.0f));
    // Activates the effect once per frame at most, however many levels that frame crossed.
    if (drawn > shown) {
      if (GameObject* effect = levelUpEffect.Get()) effect->SetActive(true);
      shown = drawn;
    }
    co_await NextFrame();
  }
  // The account record decides here, not the level last drawn.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (account && LocalPlayer::prevAccountLevel() < account->mLevel &&
      RegisteredScreen::OpenScene(kLevelUpScreen, kLevelUpScene)) {
    // Until the screen registers, FindOpen gives null, which the wait below would take for a
    // screen already gone.
    co_await NextFrame();
    co_await WaitUntil([] {
      UISystem* levelUp = RegisteredScreen::FindOpen(kLevelUpScreen);
      return !levelUp || levelUp->closing();
    });
  }
}
