#pragma once
// UIModuleGearRefine: the panel that rerolls the rolled abilities of a piece of gear
// (ability slots 5 to 7, as many as its row allows). The player may preserve some of
// them; the price in silver, gold and ore follows the rarity and the number preserved,
// and a VIP free refine costs nothing. GearRefine (65) returns a proposed roll, shown on
// a copy of the piece; GearRefineDecision (66) keeps or discards it, and only the
// server's gear update then changes the live piece. It sits under "Window/Refine" of the
// gear refine and gear upgrade screens. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/GearTabPanel.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class NetReader;
class Text;
class Toggle;
namespace UIInfoFiller {
class Gear;
}
namespace Wrapper {
class Gear;
}

class UIModuleGearRefine : public GearTabPanel {
 public:
  static constexpr float kFactionFadeDelay = 1.5f;
  static constexpr float kMismatchAlpha = 0.6f;

  // One rolled ability slot: its line, its preserve toggle and the ability shown.
  class AttributeEntry {
   public:
    AttributeEntry(GameObject& root, UIModuleGearRefine& owner, int32_t index);
    void Refresh(const Wrapper::Gear& gear);
    bool preserved() const;
    bool hasAbility() const { return mHasAbility; }
    bool factionMet() const { return mFactionMet; }
    int32_t index() const { return mIndex; }
    GameObject* root() const;
    Toggle* toggle() const;

   private:
    void OnToggle(bool on);

    Ref<GameObject> mRoot;
    Ref<Text> mDescLabel;
    Ref<Toggle> mPreserveToggle;
    Ref<GameObject> mToggleHighlightFrame;
    Ref<CanvasGroup> mCanvasGroup;
    UIModuleGearRefine* mOwner;  // owns the entry
    int32_t mIndex;
    bool mFactionMet = true;
    bool mHasAbility = false;
  };

  // Menu sound type of the panel's sound set played as a refine is requested.
  int refineSfx = 0;

  void Init() override;
  void RefreshAll(const GearPtr& gear);
  // Discards a pending proposal.
  void GiveUp();
  bool hasUnfinishedRefine() const { return mHasUnfinishedRefine; }
  // Whether a free refine is available today.
  static bool FreeRefineAvailable();

  // Read back by tests.
  const GearPtr& storedGear() const { return mStoredGear; }
  const std::vector<std::unique_ptr<AttributeEntry>>& entries() const { return mAttributeEntries; }
  bool refinable() const { return mRefinable; }

  UIModuleGearRefine();
  ~UIModuleGearRefine() override;
  static void Register();

  void OnButtonRefine();
  void OnButtonRefineAgain();
  void OnButtonConfirm();
  void OnButtonRevert();
  void OnButtonViewAttributes();

 private:
  void RefreshAttributes(const Wrapper::Gear& gear);
  void RefreshPrices();
  void AskThenRequest(bool useStoredResult);
  void RequestGearRefine(bool useStoredResult);
  void ShowPostRefine(bool proposal);
  Routine FadeUnmetFactions();
  void HandleGearRefine(NetReader& reader);
  void HandleGearRefineDecision(NetReader& reader);

  GearPtr mGear;
  GearPtr mStoredGear;
  bool mHasUnfinishedRefine = false;
  bool mInitialized = false;
  bool mRefinable = false;
  std::vector<std::unique_ptr<AttributeEntry>> mAttributeEntries;
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
  Ref<GameObject> mRefinableRoot;
  Ref<GameObject> mNotRefinable;
  Ref<GameObject> mAttributesRoot;
  Ref<GameObject> mAttributeTemplate;
  Ref<Text> mStockMoney[2];
  Ref<Text> mStockOre;
  Ref<Button> mButtonRefine;
  Ref<Button> mButtonAgain;
  Ref<GameObject> mPostRefineButtons;
  RoutineHandle mFactionFade;
};
