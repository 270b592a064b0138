/*
 * Writes a line on screen for chosen damage and poison records of the battle. Start loads the line
 * template and subscribes the two handlers; each handler filters its record, composes the text and
 * picks a colour, then hands both to AddLine. AddLine makes the line object from the template and
 * keeps the list within its limit. The list holds weak references, so a line destroyed elsewhere
 * is noticed and dropped at the next addition.
 */
#include "tools/BattleOnScreenLog.h"

#include <deque>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePawnView.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"

namespace {

constexpr int32_t kPlayerTeam = 1;

// The hero's name as the player reads it; a unit without a hero (or a hero without a
// name) by its battle id. The line is plain text, so a name needs no escaping.
std::string NameOf(const BattlePawn* pawn) {
  // Damage may come without an instigator or target; such a side is shown as "?".
  if (!pawn) return "?";
  if (const auto hero = pawn->heroView())
    if (std::string name = hero->name(); !name.empty()) return name;
  return TextFormat::Format("单位{0}", pawn->battleInfo().mID);
}

// Whether a record is left out: a pawn is tapped and the record is not about it.
bool OtherThanFocus(const BattlePawn* instigator, const BattlePawn* target) {
  // With no pawn in focus nothing is left out. With one in focus, a record passes if that pawn is
  // on either side of it.
  const BattlePawnView* focus = BattlePawnInspector::focus();
  return focus && focus != instigator && focus != target;
}

}  // namespace

void BattleOnScreenLog::Register() { (void)ComponentRegistry::Register<BattleOnScreenLog>("BattleOnScreenLog"); }

std::vector<GameObject*> BattleOnScreenLog::lines() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& line : mLogList)
    if (GameObject* live = line.Get()) out.push_back(live);
  return out;
}

void BattleOnScreenLog::Start() {
  logTemplate = Resources::Load(logTemplatePath);
  // The subscriptions are made even without a template; AddLine then reports the first line it
  // cannot show.
  if (!logTemplate) Log::Warning("BattleOnScreenLog: no line template at {0}", logTemplatePath);
  Events::Subscribe(EventEnum::Damage, this, &BattleOnScreenLog::OnDamage);
  Events::Subscribe(EventEnum::BattleEffect, this, &BattleOnScreenLog::OnBattleEffect);
}

void BattleOnScreenLog::OnDamage(DataStructure::BattleDamage* damage) {
  if (!damage || OtherThanFocus(damage->mInstigator, damage->mTarget)) return;
  // Damage without an ability counts as Nothing and so takes the ultimate wording below, not the
  // auto attack branch.
  const BattleAbilityType type = damage->mAbility ? damage->mAbility->type() : BattleAbilityType::Nothing;
  const std::string instigator = NameOf(damage->mInstigator);
  const std::string target = NameOf(damage->mTarget);
  std::string text;
  if (type == BattleAbilityType::AutoAttack || type == BattleAbilityType::AutoAttackRanged) {
    // Plain attacks are too frequent to list, so they make a line when they finish the target and
    // are dropped otherwise.
    if (!damage->mIsFinalBlow) return;
    text = TextFormat::Format("{0}击倒了{1}", instigator, target);
  } else {
    // Each type that is neither an auto attack nor a memento is worded as an ultimate. A final
    // blow adds its clause to the same line instead of making a second one.
    const char* format = type == BattleAbilityType::Memento ? "{0}触发了阵亡留念, 对{1}造成{2}点伤害"
                                                            : "{0}使用了奥义, 对{1}造成{2}点伤害";
    text = TextFormat::Format(format, instigator, target, TextFormat::Number(damage->mNumber, "N0"));
    if (damage->mIsFinalBlow) text += TextFormat::Format(", 击倒了{0}", target);
  }
  const bool ally = damage->mInstigator && damage->mInstigator->battleInfo().mTeam == kPlayerTeam;
  AddLine(text, ally ? allyColor : enemyColor);
}

void BattleOnScreenLog::OnBattleEffect(DataStructure::BattleEffect* effect) {
  if (!effect || effect->mType != BattleEffectType::Poison) return;
  if (OtherThanFocus(effect->mInstigator, effect->mTarget)) return;
  const std::string text = TextFormat::Format("{0}造成{1}中毒", NameOf(effect->mInstigator), NameOf(effect->mTarget));
  // The colours are swapped against OnDamage: a poisoned ally gives enemyColor, since the other
  // side is credited with it.
  const bool allyHit = effect->mTarget && effect->mTarget->battleInfo().mTeam == kPlayerTeam;
  AddLine(text, allyHit ? enemyColor : allyColor);
}

void BattleOnScreenLog::AddLine(const std::string& text, const glm::vec4& color) {
  if (!logTemplate) {
    // Warned once per component, or each record of the battle would repeat the message.
    if (!mTemplateMissingLogged) Log::Warning("BattleOnScreenLog: no line template; \"{0}\" is not shown", text);
    mTemplateMissingLogged = true;
    return;
  }
  GameObject* line = Instantiate(logTemplate, &gameObject(), false);
  if (!line) return;
  if (Text* label = line->GetComponentInChildren<Text>(true)) {
    label->SetText(text);
    label->SetColor(color);
  }
  // Lines destroyed by anything else leave the count too.
  std::erase_if(mLogList, [](const Ref<GameObject>& kept) { return !kept.Get(); });
  // Room is made before the new line is added: with 24 live lines, 24 > 23 holds, the oldest goes
  // and the new one brings the count back to 24. The front is alive here because dead references
  // were erased just above.
  if (mLogList.size() > static_cast<std::size_t>(limit - 1)) {
    Object::DestroyImmediate(mLogList.front().Get());
    mLogList.pop_front();
  }
  mLogList.emplace_back(line);
}
