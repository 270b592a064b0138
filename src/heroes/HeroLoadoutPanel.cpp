/*
 * Stores the hero and loadout, then lets the derived panel draw from them; Init guards Build so
 * that it runs at most once.
 */
#include "heroes/HeroLoadoutPanel.h"

#include <utility>

#include "platform/GameObject.h"

HeroLoadoutPanel::HeroLoadoutPanel() = default;
HeroLoadoutPanel::~HeroLoadoutPanel() = default;

void HeroLoadoutPanel::Init() {
  if (mInitialized) return;
  // Set before Build, so an Init reached again from within Build returns at once.
  mInitialized = true;
  Build();
}

void HeroLoadoutPanel::SetPawn(PawnPtr pawn, LoadoutPtr loadout, bool active) {
  mPawn = std::move(pawn);
  mLoadout = std::move(loadout);
  Refresh();
  if (active) PlayEntrance();
}

void HeroLoadoutPanel::TransitionIn() {
  gameObject().SetActive(true);
  PlayEntrance();
}

void HeroLoadoutPanel::TransitionOut() { gameObject().SetActive(false); }

void HeroLoadoutPanel::ShouldSetWindowInactive() { gameObject().SetActive(false); }
