#pragma once
// LocalCompendium: per hero kind, what the player has ever owned (how many, the highest
// rarity, the variants and skins), for the avatar pickers that offer only portraits of
// heroes and skins once owned.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties the list and subscribes its handlers on the world connection;
// logout empties it too. It sends no requests. Main thread only.

#include <cstdint>
#include <vector>

#include "model/CompendiumEntry.h"
#include "platform/Component.h"

class NetReader;

class LocalCompendium : public Component {
 public:
  // The first entry of the kind, or null.
  static const DataStructure::CompendiumEntry* GetCompendium(int32_t pawnKind);
  static const std::vector<DataStructure::CompendiumEntry>& GetAll() { return mEntries; }
  // Skin 0: the kind was owned at least once. Any other skin: its bit (its place in the
  // hero row's skin list) is set; false when the row does not list the skin.
  static bool Has(int32_t pawnKind, int32_t skinKind);

  static void Clear() { mEntries.clear(); }

  // i16 count, then the entries, read whole first: they replace the list.
  void HandleCompendiumLoad(NetReader& reader);
  // One entry: the first of its kind takes its values, else it is appended.
  void HandleCompendiumUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above and Clear.
  static inline std::vector<DataStructure::CompendiumEntry> mEntries;
};
