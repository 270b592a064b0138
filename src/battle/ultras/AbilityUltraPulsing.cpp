/*
 * Ties the ring module to the ultra: OnInit hands it the callback, StartPulse starts it, and the
 * tick feeds it units while it expands.
 */
#include "battle/ultras/AbilityUltraPulsing.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

void AbilityUltraPulsing::OnInit() {
  mPulse.Setup([this](BattlePawn& pawn) { ApplyEffectOn(pawn); });
  AbilityUltra::OnInit();
}

void AbilityUltraPulsing::StartPulse() {
  if (mPawn) mPulse.Trigger(mPawn->position());
}

void AbilityUltraPulsing::TickEvenWhenDead(float timeslice) {
  // The caster is checked before PulseList, whose overrides may dereference it.
  if (!mPawn || !mPulse.expanding()) return;
  // A copy: the callback may change the list (a hit kills, a death hook removes).
  const std::vector<BattlePawn*> pawns = PulseList();
  mPulse.Tick(timeslice, pawns);
}

void AbilityUltraPulsing::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  // The subclass's formulas come first: one named "speed" would keep that key from the ring.
  if (FindParam(key)) {
    AbilityUltra::SerializeLine(key, fields);
  } else {
    mPulse.SerializeLine(key, fields);
  }
}
