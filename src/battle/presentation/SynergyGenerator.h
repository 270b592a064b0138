#pragma once
// SynergyGenerator: the icon of a team's faction mix (two plus two, two plus one plus
// one, three plus one, four of a kind, and the mixes with the Yellow and Purple
// factions). A component on an icon object whose first eight children are the icons,
// in the order of the members below; Generator turns on the icon of a team and hides
// the previous one. Team entry screens and the battle's party tag use it. Set-up runs
// when the object starts or at the first Generator call, whichever comes first.
// Faction ids: Red 1, Green 2, Blue 3, Yellow 4, Purple 5, 0 for an empty slot.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
namespace Wrapper {
class Pawn;
}

class SynergyGenerator : public Component {
 public:
  static constexpr int kIconCount = 8;

  // One slot per hero view; a null view is an empty slot, a view without a hero row too.
  void Generator(std::span<const std::shared_ptr<const Wrapper::Pawn>> team);
  void Generator(std::span<const std::shared_ptr<Wrapper::Pawn>> team);
  // One faction id per slot. An id outside 0 to 5 counts as an empty slot.
  void Generator(std::span<const int32_t> factions);

  bool initialized() const { return mInitialize; }
  // The icon children, by their place (0 to 7); null before set-up or when missing.
  GameObject* icon(int index) const;

  static void Register();

 protected:
  void Start() override;

 private:
  void Setup();
  void HideAll();

  Ref<GameObject> mIcon_2_1_1;
  Ref<GameObject> mIcon_2_2;
  Ref<GameObject> mIcon_3_1;
  Ref<GameObject> mIcon_PureDark;
  Ref<GameObject> mIcon_HolyAndDark;
  Ref<GameObject> mIcon_4_0;
  Ref<GameObject> mIcon_Dark;
  Ref<GameObject> mIcon_Default;
  bool mInitialize = false;
};
