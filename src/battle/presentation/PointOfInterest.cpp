/*
 * Turns hero heads toward the object when its trigger is entered, either at once or later through
 * Update. OnTriggerEnter sets mPending during a skirmish, and Update polls until the skirmish
 * ends. Both paths meet in TurnHeads, which reads the heroes afresh, lets PlanGlances decide on
 * plain alive flags and starts head IK by index.
 */
#include "battle/presentation/PointOfInterest.h"

#include "battle/BattlePawnView.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattlePawnVisualSubject.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/VisualRandom.h"
#include "platform/ComponentRegistry.h"

std::vector<PointOfInterest::Glance> PointOfInterest::PlanGlances(const std::vector<bool>& alive) {
  std::vector<Glance> glances;
  std::vector<size_t> remaining(alive.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  float odds = oddsFirst;
  // Picks without replacement, so a hero is visited once. A dead pick costs one Range draw but no
  // Value draw and no halving.
  while (!remaining.empty()) {
    const auto pick = static_cast<size_t>(VisualRandom::Range(0, static_cast<int>(remaining.size())));
    const size_t hero = remaining[pick];
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!alive[hero]) continue;
    // With three living heroes the odds are 0.8, 0.4 and 0.2 in visiting order.
    glances.push_back({hero, odds > VisualRandom::Value()});
    odds *= oddsDecay;
  }
  return glances;
}

bool PointOfInterest::inSkirmish() const { return BattleStatics::inCombat(); }

std::vector<PointOfInterest::Hero> PointOfInterest::Heroes() const {
  std::vector<Hero> heroes;
  for (BattlePawnView* view : BattleStatics::GetListOfPawnInTeam(1, false)) {
    if (!view) continue;
    // The battle pawn is also the subject the presentation shows.
    const auto* subject = dynamic_cast<const BattlePawnVisualSubject*>(view);
    // A view without a layout keeps its place in the list: it still takes a turn in the plan and
    // halves the odds.
    heroes.push_back({view->alive(), subject ? subject->modelLayout() : nullptr});
  }
  return heroes;
}

void PointOfInterest::TurnHeads() {
  const std::vector<Hero> heroes = Heroes();
  std::vector<bool> alive(heroes.size());
  for (size_t i = 0; i < heroes.size(); ++i) alive[i] = heroes[i].alive;
  for (const Glance& g : PlanGlances(alive))
    if (PawnModelLayout* layout = heroes[g.hero].layout; g.looks && layout)
      layout->StartHeadIK(&gameObject(), true, duration);
}

void PointOfInterest::OnTriggerEnter(Collider& /*other*/) {
  if (ignoreWhenInSkirmish && inSkirmish()) {
    mPending = true;
  } else {
    TurnHeads();
  }
}

void PointOfInterest::OnTriggerExit(Collider& /*other*/) { mPending = false; }

void PointOfInterest::Update() {
  if (!mPending || inSkirmish()) return;
  // Cleared before turning, so one wait gives one round of glances.
  mPending = false;
  TurnHeads();
}

void PointOfInterest::Register() {
  ComponentRegistry::Register<PointOfInterest>("PointOfInterest")
      .Property("ignoreWhenInSkirmish", &PointOfInterest::ignoreWhenInSkirmish)
      .Property("duration", &PointOfInterest::duration);
}
