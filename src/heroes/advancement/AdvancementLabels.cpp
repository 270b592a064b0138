/*
 * Fills advancement widgets that may be missing from a scene, keeping no state between calls. Set
 * and SetOneLineTip hold the null checks, so BindPriceLabels and LevelAndExp can pass on whatever
 * a lookup returned.
 */
#include "heroes/advancement/AdvancementLabels.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIHelper.h"

namespace AdvancementLabels {

void Set(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string MarkShortfall(const std::string& text, int64_t held, int64_t cost) {
  // Holding exactly the cost is enough: 99 against 100 is coloured, 100 against 100 is not.
  return held < cost ? StringHelper::ColorString(text, "ff0000ff") : text;
}

void SetOneLineTip(Text* label, const std::string& key) {
  if (!label) return;
  if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(label, TooltipsType::OneLiner))
    tip->SetContent(Localization::Get(key));
}

void BindPriceLabels(GameObject& root, Ref<Text>& moneyInStock, Ref<Text>& moneyCost,
                     std::array<Ref<Text>, 2>& badgeInStock, std::array<Ref<Text>, 2>& badgeCost) {
  moneyInStock = Ref<Text>(root.GetComponentAt<Text>("Operation/InStock/Money"));
  moneyCost = Ref<Text>(root.GetComponentAt<Text>("Operation/Cost/Money"));
  SetOneLineTip(moneyInStock.Get(), "money_0");
  SetOneLineTip(moneyCost.Get(), "money_0");
  // Each pass binds one place in both rows: place 0 takes the two "Badge0" labels and gives both
  // the tip "badge_0".
  for (size_t place = 0; place < badgeInStock.size(); ++place) {
    badgeInStock[place] = Ref<Text>(root.GetComponentAt<Text>(TextFormat::Format("Operation/InStock/Badge{0}", place)));
    badgeCost[place] = Ref<Text>(root.GetComponentAt<Text>(TextFormat::Format("Operation/Cost/Badge{0}", place)));
    const std::string key = TextFormat::Format("badge_{0}", place);
    SetOneLineTip(badgeInStock[place].Get(), key);
    SetOneLineTip(badgeCost[place].Get(), key);
  }
}

void Restart(GameObject* object) {
  if (!object) return;
  // Switching off comes first because activating an object that is already active changes nothing,
  // so its effect would not start again.
  object->SetActive(false);
  object->SetActive(true);
}

void LevelAndExp(const Wrapper::Pawn& pawn, int32_t level, int32_t exp, Text* levelLabel, Text* expLabel,
                 Slider* slider) {
  const std::string expText = StringHelper::ShortHandDigit(static_cast<int64_t>(exp), "N0");
  // The requirement is looked up only below the cap. With 250 experience and a requirement of
  // 1000, the bar stands at 0.25.
  if (level < pawn.softLevelCap()) {
    const int32_t required = PawnHelper::LevelUpRequiringExperience(level);
    Set(levelLabel, std::to_string(level));
    Set(expLabel, TextFormat::Format(Localization::Get("pawn_exp"), expText,
                                     StringHelper::ShortHandDigit(static_cast<int64_t>(required), "N0")));
    // A level without a requirement row shows an empty bar rather than a division by 0.
    if (slider) slider->SetValue(required > 0 ? static_cast<float>(exp) / static_cast<float>(required) : 0.0f);
  } else {
    // At or above the cap the experience held is still printed; only the requirement and the bar
    // lose their values.
    Set(levelLabel, TextFormat::Format("<color=#{0}>{1}</color>", UIHelper::fontColorReachCapHashcode, level));
    if (slider) slider->SetValue(0.0f);
    Set(expLabel, TextFormat::Format(Localization::Get("pawn_exp"), expText, "-"));
  }
}

}  // namespace AdvancementLabels
