/*
 * Presents the active team as Realm pawns so that the shared dashboard can draw it. party() keeps
 * one view per slot in mTeam and, on each call, writes the hero's flags and health from LocalMaze
 * into the view's record. Opening a pawn leads to the Maze barracks, whichever hero was tapped.
 */
#include "mapmode/maze/UISystemMazePartyDashboard.h"

#include <algorithm>
#include <cmath>

#include "model/PawnView.h"
#include "model/RealmPawn.h"
#include "model/RealmPawnView.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemMazePartyDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemMazePartyDashboard>("UISystemMazePartyDashboard");
  MapPartyDashboard::AddProperties(r);
}

MapPartyDashboard::Party UISystemMazePartyDashboard::party() {
  const auto team = LocalPlayer::pawnsInActiveTeam();
  for (int i = 0; i < kSlots; ++i) {
    const auto& hero = team[static_cast<std::size_t>(i)];
    auto& view = mTeam[static_cast<std::size_t>(i)];
    if (!hero) {
      // An emptied slot drops its view, so the hero who stood there is not drawn again.
      view.reset();
      continue;
    }
    // The view is rebuilt only when another hero takes the slot; otherwise the same object is kept
    // and just the values below are refreshed.
    if (!view || view->originalID() != hero->id()) {
      auto record = std::make_shared<DataStructure::RealmPawn>();
      record->mOriginalID = hero->id();
      record->mInstance = hero->instance();
      record->mPartyOrder = static_cast<int16_t>(i);
      view = std::make_shared<RealmWrapper::Pawn>(std::move(record));
    }
    DataStructure::RealmPawn& run = view->realm();
    const bool alive = LocalMaze::IsPawnAlive(hero->id());
    // The flags are assigned whole, so a revived hero loses Death again; a fallen one keeps
    // Recruited beside it.
    run.mFlags = alive ? RealmPawnFlags::Recruited
                       : static_cast<RealmPawnFlags>(static_cast<int32_t>(RealmPawnFlags::Recruited) |
                                                     static_cast<int32_t>(RealmPawnFlags::Death));
    // Health is a fraction of 1; the clamp keeps the lost energy below between 0 and the capacity.
    const float health = std::clamp(LocalMaze::GetPawnHpPercent(hero->id()), 0.0f, 1.0f);
    const int16_t capacity = view->maxEnergy();
    // Health is stored as energy lost: a capacity of 200 at 0.25 health gives 200 - 50 = 150.
    run.mLostEnergy = static_cast<int16_t>(capacity - std::lround(static_cast<float>(capacity) * health));
  }
  return mTeam;
}

void UISystemMazePartyDashboard::OpenPawn(const RealmWrapper::Pawn&) {
  RegisteredScreen::OpenScene(kBarracksScreen, kBarracksScene);
}
