#pragma once
// UISystemBattleLoot: a small panel that lists pieces of gear dropped during a battle as
// short-lived entries (icon and name in the colour of the gear's rarity) and tells the
// caller where each entry sits, so that a flying drop effect can aim at it. Entries are
// copies of lootEntryTemplate under the child "Layout" and vanish after 3 s of game
// time. Nothing in the client adds loot yet, so the panel stays empty in play. Main
// thread only.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class GameObject;
namespace DataStructure {
class GearInstance;
}
class RawImage;
class RectTransform;
class Text;

class UISystemBattleLoot : public UISystem {
 public:
  static constexpr float kEntryLifetime = 3.0f;

  // One entry of the list.
  struct LootEntry {
    Ref<RectTransform> mRoot;
    Ref<RawImage> mIcon;
    Ref<Text> mTitle;
    int32_t mGearKind = 0;  // the kind of the gear shown
    // Fills the entry from the gear's table row; an unknown kind leaves it blank.
    void Setup(GameObject& root, const DataStructure::GearInstance& gear);
  };

  // Editor-set template of an entry.
  Ref<GameObject> lootEntryTemplate;

  // Adds an entry for the gear and returns the entry's centre in the panel's own space;
  // the origin when the panel has no template or layout.
  glm::vec3 AddLoot(const DataStructure::GearInstance& gear);

  GameObject* layout() const { return mLootLayout.Get(); }

  static void Register();

 protected:
  void Init() override;

 private:
  Ref<GameObject> mLootLayout;
};
