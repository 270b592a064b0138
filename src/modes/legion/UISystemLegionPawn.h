#pragma once
// UISystemLegionPawn: a Legion hero's page, the additive scene "LegionPawn", opened from
// the Legion barracks. The hero as the Legion holds it: its basic data, power rating
// with its Legion loadout, both attribute pages side by side, and the roster's four hero
// panels (gear, skills, gem board, jewellery) over the Legion loadout, one open at a
// time. The skill panel opens the Legion skill picker; when a screen above closes the
// attributes, power and skill panel are drawn again. Main thread only.
//
//   UISystemLegionPawn::Show(LocalLegion::GetLegionPawn(id));

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class HeroPanelTabs;
class PawnAttributeAggregator;
class Text;
class UIModule;
class UIRuntimeSpriteHolder;
enum class AttributeType : int32_t;
namespace LegionWrapper {
class Loadout;
class Pawn;
}  // namespace LegionWrapper

class UISystemLegionPawn : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<LegionWrapper::Pawn>;
  enum class SubSection : int32_t { Gear = 0, Skill = 1, Constellation = 2, Jewellery = 3, Count = 4 };

  static constexpr const char* kSceneName = "LegionPawn";
  static constexpr int numAttributePages = 2;
  static constexpr float kCloseLinger = 2.0f;
  static const std::array<std::vector<AttributeType>, numAttributePages> attributesPerPage;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the hero and loads the scene; nothing for a null hero.
  static void Show(PawnPtr pawn);
  static const PawnPtr& displayPawn() { return mDisplayPawn; }

  void SetPawn(const PawnPtr& pawn);
  void RefreshBasic();
  void RefreshAttributes();
  void RefreshPower();
  void OnSubSectionChange(int32_t index);
  void OnButtonClose();

  // ---- State read by tests
  SubSection subSection() const { return mSubSection; }
  UIModule* subSectionModule(SubSection section) const;
  const std::shared_ptr<LegionWrapper::Loadout>& loadout() const { return mLoadout; }
  // The power label's number: the hero's rating with its Legion loadout, truncated.
  static int64_t PowerOf(const LegionWrapper::Pawn& pawn);

  UISystemLegionPawn();
  ~UISystemLegionPawn() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

 private:
  struct AttributePage {
    Ref<GameObject> layout;
    Ref<GameObject> rowTemplate;
    std::vector<Ref<GameObject>> rows;
  };

  static inline PawnPtr mDisplayPawn;

  std::shared_ptr<LegionWrapper::Loadout> mLoadout;
  std::shared_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
  std::unique_ptr<HeroPanelTabs> mPanels;
  std::array<AttributePage, numAttributePages> mPages;
  SubSection mSubSection = SubSection::Gear;
  Ref<Text> mPower;
};
