#pragma once
// UISystemMultiPawnSelector: the popup in which the player picks several heroes out of a
// given list, made from the template "Prefabs/Castle/MultiPawnSelector" around a hero
// list in page view. Class tabs filter the list (tab index = base class, 0 = every
// hero); the running total power and the selected count ("3/5", the count highlighted)
// follow the selection. OK runs the caller's callback with the selection (in picking
// order) and closes the popup (linger 2 s); the cancel button empties the selection and
// keeps the popup open; the background and the close button close it without a call.
//
//   auto* picker = UISystemMultiPawnSelector::Show(onPicked, offered, teamSize, lastTeam);
//   picker->AllowSameKindPawn();                      // both right after Show,
//   picker->SetCountCaption(Localization::Get(key));  // before its first frame
//
// The popup holds references to the heroes and never changes them. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "ui/widgets/HeroPickerPopup.h"

class Text;
class UIModuleTabBar;

class UISystemMultiPawnSelector : public HeroPickerPopup {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Castle/MultiPawnSelector";
  static constexpr const char* kCountColor = "78ff00";

  // Null, logged, when the template cannot be built. Preselected heroes keep their order;
  // nulls and repeats are left out.
  static UISystemMultiPawnSelector* Show(CallbackFunction callback, std::span<const PawnPtr> selectFrom,
                                         int32_t maxSelection,
                                         std::optional<std::span<const PawnPtr>> preselected = std::nullopt);

  void AllowSameKindPawn() { mAllowSameKindPawn = true; }
  void SetCountCaption(std::string caption) { mCountCaption = std::move(caption); }
  // A caller's own title in place of the general one; empty keeps the general one.
  void SetTitle(std::string title) { mTitle = std::move(title); }

  // The offered heroes of a base class (0: all of them), in the order given.
  const std::vector<PawnPtr>& PawnsOfClass(int32_t baseClass) const;
  UIModuleTabBar* classFilter() const;
  int32_t filteredClass() const { return mFilteredClass; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void ShowClass(int32_t baseClass);
  void OnTapPawn(const PawnPtr& pawn);
  void OnTabChanged(int index);
  void OnClear();
  void RefreshAll();
  void RefreshTotalPower();
  void RefreshCount();
  float PowerRatingOf(const PawnPtr& pawn);

  Ref<UIModuleTabBar> mClassFilter;
  Ref<Text> mTotalPower;
  Ref<Text> mCaptionLabel;
  Ref<Text> mSelectedCount;

  std::map<int32_t, std::vector<PawnPtr>> mSelectFrom;
  const std::vector<PawnPtr> mEmptyPawnList{};
  std::unordered_map<int32_t, float> mPowerRatingTable;
  std::string mCountCaption;
  std::string mTitle;
  int32_t mFilteredClass = 0;
};
