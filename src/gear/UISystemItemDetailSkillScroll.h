#pragma once
// UISystemItemDetailSkillScroll: the additive scene "ItemDetailSkillScroll", one skill
// scroll on a gear card with the roads to salvage it for skill experience (after a
// confirmation, one SkillScrollSalvage 73) and to upgrade it (the skill upgrade screen
// replaces this one). The salvage reply closes the screen; the scroll's removal and the
// experience reach the caches through the server's other messages. Main thread only.

#include <cstdint>
#include <memory>

#include "gear/ItemDetailScreens.h"

class NetReader;
namespace Wrapper {
class Gear;
}

class UISystemItemDetailSkillScroll : public UISystemItemDetail {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  static constexpr const char* kSceneName = "ItemDetailSkillScroll";

  static void Show(GearPtr skill);
  static const GearPtr& shownSkill() { return mSkill; }
  // The skill experience salvaging the scroll gives: its upgrade costs and its rarity's
  // salvage value scaled by the replicated ratio, rounded up.
  static int32_t SalvageValue(const Wrapper::Gear& skill);

  UISystemItemDetailSkillScroll();
  ~UISystemItemDetailSkillScroll() override;
  static void Register();

  void OnButtonSalvage();
  void OnButtonUpgrade();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleSkillScrollSalvage(NetReader& reader);

  static inline GearPtr mSkill;
};
