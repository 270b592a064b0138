#pragma once
// UISystemPawnSelector: the popup in which the player picks up to a given number of
// heroes from the roster, made from the template "Prefabs/Castle/PawnSelector" (object
// "PawnSelector") around a hero list. The caller gives a limit, an optional filter,
// preselected heroes and optionally a validation rule, a sort order and class and power
// requirements; OK runs the caller's callback with the selection (in picking order) and
// closes the popup (linger 2 s); the background and the close button close it without
// a call.
//
//   auto* picker = UISystemPawnSelector::Show(PawnSelectMode::LocalPawn, onPicked, {}, 2, {});
//   picker->SetValidationFunction(rule);  // right after Show, before its first frame
//
// The popup holds references to the heroes and never changes them. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "ui/widgets/HeroPickerPopup.h"

class Image;
class Text;
class UIRuntimeSpriteHolder;

class UISystemPawnSelector : public HeroPickerPopup {
 public:
  using FilterFunction = UIModulePawnListing::FilterFunction;
  // Whether the hero may be picked with the current selection; a refusal may give a reason.
  using ValiditionFunction = std::function<bool(const std::vector<PawnPtr>&, const PawnPtr&, std::string&)>;
  using ComparerFunction = std::function<int(const PawnPtr&, const PawnPtr&)>;

  static constexpr const char* kTemplatePath = "Prefabs/Castle/PawnSelector";
  static constexpr glm::vec4 mColorUnmet{241 / 255.0f, 26 / 255.0f, 67 / 255.0f, 1.0f};

  // Null, logged, when the template cannot be built. Null preselected heroes are skipped.
  static UISystemPawnSelector* Show(PawnSelectMode selectMode, CallbackFunction callback, FilterFunction filter,
                                    int32_t max, std::span<const PawnPtr> preselected);
  static UISystemPawnSelector* Show(PawnSelectMode selectMode, CallbackFunction callback, FilterFunction filter,
                                    int32_t max, std::span<const PawnPtr> preselected,
                                    std::vector<int32_t> requiredClasses, int32_t requiredPower);

  void SetValidationFunction(ValiditionFunction fn) { mValidationFunction = std::move(fn); }
  void SetComparerFunction(ComparerFunction fn) { mComparerFunction = std::move(fn); }

  bool interactable() const { return mInteractable; }
  const std::vector<PawnPtr>& invalidEntries() const { return mInvalidEntries; }

  PawnSelectMode selectMode = PawnSelectMode::LocalPawn;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnTapPawn(const PawnPtr& pawn);
  void OnPageTurned();
  int Compare(const PawnPtr& a, const PawnPtr& b) const;
  void RefreshInteractable();
  void RefreshValidation();
  void RefreshRequirement();

  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;
  Ref<GameObject> mInvalidTemplate;
  Ref<GameObject> mRequirementRoot;
  std::vector<Ref<Image>> mPawnClasses;
  Ref<Text> mPower;

  FilterFunction mFilterFunction;
  ValiditionFunction mValidationFunction;
  ComparerFunction mComparerFunction;
  int32_t mMaxSelection = 0;
  std::vector<Ref<GameObject>> mInvalidMarks;
  std::vector<PawnPtr> mInvalidEntries;
  bool mInteractable = true;
  std::vector<int32_t> mRequiredClasses;
  int32_t mRequiredPower = 0;
};
