#pragma once
// GearTools: the designers' gear, ability and suit editor, the component of the scene
// "GearTools" (developer builds). It imports the gear, ability and suit map tables
// (with the faction, random ability group and growth group tables as references) from
// the designer data folder, lists and filters the gear, edits one or several rows at
// once, adds, duplicates, reorders, removes and marks gear obsolete, and exports the
// three edited tables as text. Everything is edited in the tables' in-memory rows;
// nothing is sent to a server.
//
// The small widgets it builds its lists and fields from are nested classes, defined in
// GearToolsWidgets.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"

class Table;

class GearTools : public Component {
 public:
  class MainEntry;
  class AbilityEntry;
  class RandomAbilityEntry;
  class IDInputPopup;
  class IntSlider;
  class ParameterEntry;
  class TextEdit;
  class BundleInput;

  static void Register();

  // The rarity colour of a rarity (index 0: the all-rarities filter value); rarities
  // outside 0..5 clamp.
  static glm::vec4 RarityColor(int32_t rarity);

  // Called by the widgets.
  void SetGear(MainEntry* entry, bool multi);
  void RemoveGear(MainEntry* entry);
  void MoveEntryUp(MainEntry* entry);
  void MoveEntryDown(MainEntry* entry);
  void SetObsolete(bool obsolete);
  void SetAbility(AbilityEntry* entry);
  void RemoveMainAbility(AbilityEntry* entry);
  void ApplyParameterChange(int index);
  void ApplyParameterScale(int index, float factor);
  bool atSetGear() const { return mAtSetGear; }
  bool atSetAbility() const { return mAtSetAbility; }

 private:
  bool mAtSetGear = false;
  bool mAtSetAbility = false;
};
