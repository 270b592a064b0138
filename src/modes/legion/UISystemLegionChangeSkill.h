#pragma once
// UISystemLegionChangeSkill: the skill picker for one skill slot of a Legion hero (the
// ultra slot or one of its two passive slots), the additive scene "LegionChangeSkill".
// It lists the Legion skills the server gave this hero that fit the slot and are not
// already chosen, shows the skill in the slot and the one picked, and equips or empties
// the slot on the cached hero at once; the choice goes to the server (2231) once, when
// the picker closes, and only when it changed. Opened by the hero page's skill panel and
// by the Legion team settings' ultra button. Main thread only.
//
//   RegisteredScreen::OpenScene("UISystemLegionChangeSkill", "LegionChangeSkill", {heroId, 0, 0});
//
// Screens below learn that it closes through the framework: it is listed (found by
// RegisteredScreen::FindOpen("UISystemLegionChangeSkill")) until it starts closing, its
// OnClose is raised once the choice was sent, and the screen below gets BackToFocus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/advancement/SkillPickerScreen.h"
#include "heroes/advancement/SkillSlotEntry.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class Text;
class Toggle;
class UIModuleGearListing;
class UIRuntimeSpriteHolder;
namespace LegionWrapper {
class Loadout;
class Pawn;
}  // namespace LegionWrapper

class UISystemLegionChangeSkill : public SkillPickerScreen {
 public:
  using LoadoutPtr = std::shared_ptr<LegionWrapper::Loadout>;
  enum class SkillType : int32_t { Ultra = 0, Passive = 1, Trait = 2 };

  static constexpr const char* kSceneName = "LegionChangeSkill";
  static constexpr float kCloseLinger = 2.0f;
  // With the level filter on, only these rarities are listed.
  static constexpr int32_t kHighestPassiveRarity = 3;
  static constexpr int32_t kHighestUltraRarity = 4;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the slot and loads the scene; nothing for a null loadout.
  static void Show(LoadoutPtr loadout, int32_t skillType, int32_t place);

  // Whether a Legion skill of the hero belongs in the list.
  bool SkillFilter(const Wrapper::Gear& gear) const;
  // Higher rarity first, then the smaller kind.
  static int SkillComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs) {
    return SkillSlotEntry::Compare(lhs, rhs);
  }
  // Whether the selected skill may go into the slot; the refusal's text otherwise
  // (never empty).
  bool CanEquip(const Wrapper::Gear& gear, std::string& explain) const;

  void OnToggleLevel(bool highestOnly);
  void OnButtonRemove();
  void OnButtonEquip();
  void OnButtonClose();

  // ---- State read by tests
  bool highestLevelOnly() const { return mHighestLevelOnly; }
  // The Legion hero of the loadout; null when the picker opened without one.
  LegionWrapper::Pawn* pawn() const;

  UISystemLegionChangeSkill();
  ~UISystemLegionChangeSkill() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void AboutToClose() override;

 private:
  void RefreshCurrent() override;
  void RefreshNew() override;
  void RefreshButtons() override;
  void RefreshList() override;

  static inline LoadoutPtr mDisplayLoadout;
  static inline SkillType mDisplayType = SkillType::Ultra;
  static inline int16_t mDisplayPlace = 0;

  bool mHighestLevelOnly = false;
  Ref<UIModuleGearListing> mList;
  Ref<Toggle> mToggle;
  Ref<Button> mRemove;
  Ref<Button> mEquip;
  Ref<Text> mEquipLabel;
};
