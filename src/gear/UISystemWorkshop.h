#pragma once
// UISystemWorkshop: the additive scene "Workshop", where the player salvages heroes,
// weapons and armour, gems, jewellery and skill scrolls. One tab at a time lists what
// can go, narrowed by a multi-select drop-down; taps (or select-all on a page) build a
// selection whose yield the preview shows; confirming (twice for valuable items) sends
// one salvage request for the whole selection, and its reply shows the yield that was
// previewed before sending. The selection lives until the list is rebuilt; the tab is
// kept between openings. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gear/GearScreen.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class Button;
class DropDownMultiSelect;
class GameObject;
class NetReader;
class Text;
class UIModuleGearListing;
class UIModuleMerchandiseListing;
class UIModulePawnListing;
class UIModuleTabBar;
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class UISystemWorkshop : public GearScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  enum class Tab : int32_t { Pawn = 0, Gear = 1, Gem = 2, SkillScroll = 3, Jewellery = 4 };

  static constexpr const char* kSceneName = "Workshop";
  static constexpr float kCloseLinger = 2.0f;
  // The tab bar's buttons, left to right.
  static constexpr std::array<Tab, 5> TabOrder{Tab::Pawn, Tab::Gear, Tab::Gem, Tab::Jewellery, Tab::SkillScroll};
  // Filter items per tab, indexed by Tab.
  static constexpr std::array<int32_t, 5> numFilterPerTab{10, 5, 2, 5, 4};

  // Opens at a tab (a value of Tab; anything else opens on heroes).
  static void Show(int32_t tab);
  // Opens on the tab of the piece, with it selected.
  static void Show(const GearPtr& gear);
  static Tab tab() { return mTab; }

  // What salvaging the selection of a tab yields, in display order, positive amounts only.
  static std::vector<MerchInfo> PawnGain(std::span<const PawnPtr> pawns);
  static std::vector<MerchInfo> GearGain(std::span<const GearPtr> gears);
  static std::vector<MerchInfo> GemGain(std::span<const GearPtr> gems);
  static std::vector<MerchInfo> SkillGain(std::span<const GearPtr> scrolls);
  // Nearest integer, halves to even.
  static int64_t RoundHalfEven(double value);

  // Read back by tests.
  const std::vector<PawnPtr>& pawnSelection() const { return mPawnSelection; }
  const std::vector<GearPtr>& gearSelection() const { return mGearSelection; }
  const std::vector<GearPtr>& skillSelection() const { return mSkillSelection; }
  const std::vector<int32_t>& skillFilters() const { return mSkillFilters; }
  const std::vector<MerchInfo>& gainItems() const { return mGainItems; }
  std::size_t highlightCount() const { return mHighlights.size(); }
  UIModulePawnListing* pawnListing() const;
  UIModuleGearListing* gearListing() const;
  UIModuleGearListing* skillListing() const;
  DropDownMultiSelect* filter() const;

  // Handlers (the scene's buttons and lists call them; public for tests).
  void OnTabChange(int index);
  void OnTapPawnEntry(const PawnPtr& pawn);
  void OnTapGearEntry(const GearPtr& gear);
  void OnTapSkillEntry(const GearPtr& skill);
  void OnButtonSkillSelectAll();
  void OnButtonSkillFilter();
  void OnSkillFilterClick(int value, bool ticked);
  void OnButtonConfirm();
  void OnButtonReturn();

  UISystemWorkshop();
  ~UISystemWorkshop() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshFilter(bool reset);
  void RefreshList(bool retainPage, const GearPtr& preselected = nullptr);
  void RefreshCapacity();
  void RefreshGain();
  void RefreshPawnHighlights();
  void RefreshGearHighlights();
  void RefreshSkillHighlights();
  void RefreshHighlights();
  void RefreshListHighlights(UIModuleGearListing* list, const std::vector<GearPtr>& selection,
                             GameObject* highlightTemplate, bool shown);
  void DestroyHighlights();
  void PlaceHighlight(GameObject* entry, GameObject* highlightTemplate);
  void OnSalvageDecision();
  void OnSalvageSecondDecision();
  bool SelectionIsValuable() const;
  int32_t SelectionCount() const;
  void HandleSalvage(NetReader& reader);

  static inline Tab mTab = Tab::Pawn;
  static inline GearPtr mPreselectedGear;

  std::vector<PawnPtr> mPawnSelection;
  std::vector<GearPtr> mGearSelection;
  std::vector<GearPtr> mSkillSelection;
  std::vector<int32_t> mSkillFilters;
  std::vector<MerchInfo> mGainItems;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<Ref<GameObject>> mInvalidMarks;

  Ref<UIModuleTabBar> mTabBar;
  Ref<UIModulePawnListing> mPawnListing;
  Ref<UIModuleGearListing> mGearListing;
  Ref<UIModuleGearListing> mSkillListing;
  Ref<GameObject> mPawnHighlightTemplate;
  Ref<GameObject> mGearHighlightTemplate;
  Ref<GameObject> mSkillHighlightTemplate;
  Ref<GameObject> mFilterRoot;
  Ref<DropDownMultiSelect> mFilter;
  Ref<Text> mCapacity;
  Ref<GameObject> mWithSelection;
  Ref<GameObject> mWithoutSelection;
  Ref<Text> mCaption;
  Ref<Text> mPrompt;
  Ref<UIModuleMerchandiseListing> mPreview;
  Ref<Button> mButtonConfirm;
  Ref<Text> mButtonConfirmLabel;
};
