/*
 * Drives a pulse module: text lines configure it, the trigger starts it at the caster's position,
 * and each tick hands it the caster's enemies. For a pawn it reaches, the module calls back into
 * ApplyEffectOn, so the callback must be set in OnInit before the first trigger.
 */
#include "battle/ultras/AbilityUltraFullAoE.h"

#include <stdexcept>
#include <string>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {
// Strips blanks at both ends, and a carriage return at the end only, as a line with CRLF ending
// leaves one there. Text of blanks alone becomes an empty string.
std::string TrimmedText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}
}  // namespace

AbilityUltraFullAoE::AbilityUltraFullAoE() : mAttack(AddParam("atk")) {}

void AbilityUltraFullAoE::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "atk") {
    AbilityUltra::SerializeLine(key, fields);
  } else if (key == "effect" || key == "hit_effect") {
    if (fields.size() < 2) throw std::runtime_error("\"" + std::string(key) + "\" needs a bundle and an asset");
    auto request = ABM::Prepare<TemplateAsset>(TrimmedText(fields[0]), TrimmedText(fields[1]));
    (key == "effect" ? mEffectAsset : mHitEffectAsset) = std::move(request);
  } else {
    // A key not handled above belongs to the pulse, so a new key of this class needs its own
    // branch before this one.
    mPulse.SerializeLine(key, fields);
  }
}

void AbilityUltraFullAoE::OnInit() {
  AbilityUltra::OnInit();
  mPulse.Setup([this](BattlePawn& pawn) { ApplyEffectOn(pawn); });
}

void AbilityUltraFullAoE::Trigger() {
  if (!mPawn) return;
  if (mEffectAsset) PlayEffectAtTransform(mEffectAsset, GroundSocket(*mPawn), true, 1.5f);
  mPulse.Trigger(mPawn->position());
}

void AbilityUltraFullAoE::TickEvenWhenDead(float timeslice) {
  if (mPawn) mPulse.Tick(timeslice, mPawn->enemies());
}

void AbilityUltraFullAoE::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn) return;
  // The formula is evaluated for each pawn as the pulse reaches it, not once at the trigger, so a
  // change during the pulse counts for later pawns.
  Hit(pawn, mAttack.Evaluate(this), false, false);
  const bool ally = pawn.team() == mPawn->team();
  ApplyEffect(pawn, ally ? BattleEffectType::Purge : BattleEffectType::Expel, BattleEffectSpan::Instantaneous, 0.0f,
              0.0f, false, true);
}

bool AbilityUltraFullAoE::PlaySpecificHitEffect(DataStructure::BattleDamage& damage) {
  // False leaves the hit to the default effect. With an asset the answer is true even if there is
  // no target to show it on.
  if (!mHitEffectAsset) return false;
  if (damage.mTarget) PlayEffectAtTransform(mHitEffectAsset, ChestSocket(*damage.mTarget), true, 1.5f);
  return true;
}
