#pragma once
// UISystemChangeSkill: equips one skill slot of a hero's loadout (the ultra slot or a
// passive slot), the additive scene "ChangeSkill". It shows the scroll in the slot, a
// preview of the scroll picked from a list and two lists of owned scrolls that fit the
// slot: the recommended one (per kind the best scroll, an unbound one when there is
// one) and the full one. Equipping, exchanging and emptying the slot go to the server
// (request 69) and take effect on its reply, after which the changed loadouts are
// synchronised; the upgrade buttons open skill upgrade for either scroll. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/advancement/SkillPickerScreen.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class GameObject;
class NetReader;
class Text;
class Toggle;
class UIModuleGearListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemChangeSkill : public SkillPickerScreen {
 public:
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;
  static constexpr const char* kSceneName = "ChangeSkill";
  static constexpr float kCloseLinger = 2.0f;

  enum class SkillType : int32_t { Ultra = 0, Passive = 1, Trait = 2 };
  enum class Mode : int32_t { Recommend = 0, Learnable = 1 };

  // The best level seen of one kind and how many unbound candidates hold it.
  struct RecommendSkillState {
    int32_t mSkillKind = 0;
    int32_t mMaxLevel = 0;
    int32_t mUnEquipNum = 0;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemChangeSkill();
  ~UISystemChangeSkill() override;

  static void Show(LoadoutPtr loadout, SkillType type, int16_t place);

  // The owned scrolls recommended for the slot, in inventory order.
  std::vector<GearPtr> GetRecommendSkill() const;
  // Whether a scroll belongs in the full list.
  bool SkillFilter(const Wrapper::Gear& gear) const;
  // Higher rarity first, then the smaller kind.
  static int SkillComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);
  // Whether the scroll's class and weapon requirements admit the hero.
  static bool FitsPawn(const Wrapper::Gear& gear, const Wrapper::Pawn& pawn);

  void OnTabChange(int index);
  void OnToggleUnequipOnly(bool on);
  void OnButtonRemoveCurrentSkill();
  void OnButtonEquipSelectSkill();
  // Reply 69: the hero learned or gave up a scroll.
  void HandleSkillLearn(NetReader& reader);

  Mode mode() const { return mMode; }
  const std::vector<GearPtr>& recommends() const { return mRecommends; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

 private:
  // The upgrade button below an entry.
  struct UpgradeButton {
    Ref<Button> button;
    Ref<Text> label;
  };

  void PreselectTab();
  void RefreshCurrent() override;
  void RefreshNew() override;
  void RefreshButtons() override;
  void RefreshList() override;
  void FillPanel(SkillSlotEntry& entry, UpgradeButton& upgrade, const GearPtr& gear);
  bool BelowMaxLevel(const GearPtr& gear) const;
  void EquipSkill(const GearPtr& gear);
  void OpenUpgrade(const GearPtr& gear);
  void OnButtonClose();

  static inline LoadoutPtr mDisplayLoadout;
  static inline SkillType mDisplayType = SkillType::Passive;
  static inline int16_t mDisplayPlace = 0;

  int32_t mDelayedEquipSkillID = 0;
  Mode mMode = Mode::Recommend;
  std::vector<GearPtr> mRecommends;
  bool mUnequipOnly = false;

  Ref<UIModuleTabBar> mTab;
  Ref<Toggle> mToggle;
  Ref<UIModuleGearListing> mLearnedList;
  Ref<UIModuleGearListing> mLearnableList;
  Ref<Button> mRemove;
  Ref<Button> mExchange;
  UpgradeButton mCurrentUpgrade;
  UpgradeButton mNewUpgrade;
};
