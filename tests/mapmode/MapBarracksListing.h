#pragma once
// What the map-mode barracks tests share: heroes put into the roster, and what they read
// of a listing: the heroes shown in their order and the entry a hero is drawn on.

#include <cstdint>
#include <vector>

#include "mapmode/MapBarracks.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace barracks_test {

struct Hero {
  int32_t id, kind;
  int16_t rarity, level;
  int16_t limitBreaks = 0;
};

// The heroes into the account's roster.
inline void AddHeroes(const std::vector<Hero>& heroes) {
  for (const Hero& h : heroes) {
    DataStructure::PawnInstance pi;
    pi.mID = h.id;
    pi.mKind = h.kind;
    pi.mRarity = h.rarity;
    pi.mLevel = h.level;
    pi.mLimitBreakCount = h.limitBreaks;
    (void)LocalPlayer::AddPawn(pi);
  }
}

inline std::vector<int32_t> ShownIds(const MapBarracks& barracks) {
  std::vector<int32_t> ids;
  if (const UIModulePawnListing* list = barracks.PawnListing())
    for (const auto& pawn : list->filteredList()) ids.push_back(pawn ? pawn->id() : 0);
  return ids;
}

// The entry object showing the hero; null when the hero is not drawn.
inline GameObject* EntryOf(const MapBarracks& barracks, int32_t id) {
  GameObject* found = nullptr;
  if (const UIModulePawnListing* list = barracks.PawnListing())
    list->Foreach([&](const UIModulePawnListing::PawnPtr& pawn, RectTransform* root) {
      if (pawn && pawn->id() == id && root) found = &root->gameObject();
    });
  return found;
}

}  // namespace barracks_test
