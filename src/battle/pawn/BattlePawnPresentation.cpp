// What the battle presentation reads of a unit beyond the rules' view.

#include "battle/BattleEffect.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"

float BattlePawn::lastActTime() const {
  const AIController* controller = aiController();
  return controller ? controller->lastActTime() : 0.0f;
}

float BattlePawn::earliestNextActTime() const {
  const AIController* controller = aiController();
  return controller ? controller->earliestNextActTime() : 0.0f;
}

BattlePawnView::GroundTagFacts BattlePawn::groundTagFacts() const {
  GroundTagFacts facts;
  facts.alive = mAlive;
  if (!facts.alive) return facts;
  facts.effects = mBattleEffects.data();
  facts.effectCount = mBattleEffects.size();
  facts.hitpoints = mHitpoints;
  facts.maxHitpoints = attributes().mMaxHitpoints;
  // barrierHp's sum, in place: the list is most often empty.
  float barrier = 0.0f;
  for (const DataStructure::BattleEffect* effect : mBarrierEffects) barrier += effect->mEffectData;
  facts.barrierHp = barrier;
  if (const AIController* controller = aiController()) {
    facts.lastActTime = controller->lastActTime();
    facts.earliestNextActTime = controller->earliestNextActTime();
  }
  return facts;
}
