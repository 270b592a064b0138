#pragma once
// UISystemGearSelector: the popup in which the player picks up to a number of gear
// pieces from the inventory (material for a refine), made from the template
// "Prefabs/Castle/GearSelector". It lists the offered gear through its gear listing,
// frames the picks, marks the gear the opener's validation refuses (with the reason as a
// tooltip), counts the picks, can fill them automatically and, on confirm, hands them to
// the opener's callback. Reinforced gear is offered only with the toggle on.
//
//   auto* popup = UISystemGearSelector::Show(onPicked, isMaterial, 4, chosen, false);
//   if (popup) popup->SetValidationFunction(mayPick);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIModuleGearListing.h"

class GameObject;
class Text;
class Toggle;

class UISystemGearSelector : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Castle/GearSelector";

  using GearPtr = UIModuleGearListing::GearPtr;
  using CallbackFunction = std::function<void(const std::vector<GearPtr>& selection)>;
  // Whether the gear may be picked beside the current picks; reason tells why not.
  using ValidationFunction =
      std::function<bool(const std::vector<GearPtr>& selection, const GearPtr& gear, std::string& reason)>;

  static UISystemGearSelector* Show(CallbackFunction callback, UIModuleGearListing::FilterFunction filter,
                                    int32_t maxSelection, const std::vector<GearPtr>& preselected, bool showReinforced);
  static UISystemGearSelector* Show(CallbackFunction callback, UIModuleGearListing::FilterFunction filter,
                                    int32_t maxSelection, std::span<const GearPtr> preselected, bool showReinforced);
  void SetValidationFunction(ValidationFunction fn) { mValidationFunction = std::move(fn); }

  const std::vector<GearPtr>& selection() const { return mSelection; }
  const std::vector<GearPtr>& invalidEntries() const { return mInvalidEntries; }
  bool interactable() const { return mInteractable; }
  UIModuleGearListing* listing() const { return mListing.Get(); }
  static bool showReinforced() { return mShowReinforced; }

  void OnTapEntry(const GearPtr& gear);
  void OnAutofill();
  void OnConfirm();
  void OnCloseTapped();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  bool Offered(const GearPtr& gear) const;
  bool Picked(const GearPtr& gear) const;
  bool Valid(const GearPtr& gear) const;
  int Compare(const GearPtr& a, const GearPtr& b) const;
  void RefreshList(bool resetPage);
  void RefreshHighlights();
  void RefreshInteractable(bool force);
  void RefreshValidation();
  void RefreshCounter();
  void OnPageTurned();
  void OnToggleChanged();

  static bool mShowReinforced;

  Ref<UIModuleGearListing> mListing;
  CallbackFunction mCallback;
  UIModuleGearListing::FilterFunction mFilterFunction;
  ValidationFunction mValidationFunction;
  int32_t mMaxSelection = 0;
  std::vector<GearPtr> mSelection;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<Ref<GameObject>> mInvalidMarks;
  std::vector<GearPtr> mInvalidEntries;
  bool mInteractable = true;
  Ref<GameObject> mHighlightTemplate;
  Ref<GameObject> mInvalidTemplate;
  Ref<Text> mCounter;
  Ref<Toggle> mToggleReinforced;
};
