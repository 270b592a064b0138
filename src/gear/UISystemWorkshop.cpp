/*
 * Lets the player pick heroes, gear, gems, jewellery or skill scrolls on five tabs, previews what
 * salvaging them yields, and sends the salvage request after one or two confirmations. Show sets
 * the static tab or preselected piece before the scene loads; Init binds the widgets and PostInit
 * settles the starting tab. Filter and tab changes go through RefreshList, which empties the
 * selections, so RefreshGain must follow it to bring preview and buttons in line. Taps change a
 * selection, then its highlights, then the preview. HandleSalvage shows the last preview as the
 * loot and rebuilds the list.
 */
#include "gear/UISystemWorkshop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/InventoryCapacity.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/StackedItem.h"
#include "model/StackedItemHelper.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearSalvageTable.h"
#include "tables/GearType.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GemSalvageTable.h"
#include "tables/GemUpgradeTable.h"
#include "tables/MerchType.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/DropDownMultiSelect.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemTray.h"

namespace {

using Tab = UISystemWorkshop::Tab;

// Texts per tab, indexed by Tab.
constexpr std::array<const char*, 5> kTabCaption{"workshop_tab_0", "workshop_tab_1", "workshop_tab_2", "workshop_tab_3",
                                                 "workshop_tab_4"};
// Shown while nothing is selected.
constexpr std::array<const char*, 5> kPrompt{"salvage_prompt_0", "salvage_prompt_1", "salvage_prompt_2",
                                             "salvage_prompt_3", "salvage_prompt_4"};
// Label of the confirm button, which is visible only with a selection.
constexpr std::array<const char*, 5> kConfirmButton{"salvage_btn_0", "salvage_btn_1", "salvage_btn_2", "salvage_btn_3",
                                                    "salvage_btn_4"};
// Caption over the preview's figures, formatted with the number of selected items.
constexpr std::array<const char*, 5> kExplain{"salvage_explain_0", "salvage_explain_1", "salvage_explain_2",
                                              "salvage_explain_3", "salvage_explain_4"};
// Question of the first confirmation popup, formatted with the same number.
constexpr std::array<const char*, 5> kConfirm{"salvage_confirm_0", "salvage_confirm_1", "salvage_confirm_2",
                                              "salvage_confirm_3", "salvage_confirm_4"};
// Filter labels by item value (index value - 1).
constexpr std::array<const char*, 10> kPawnFilter{
    "pawn_filter_rarity_1", "pawn_filter_rarity_2", "pawn_filter_rarity_3", "pawn_filter_rarity_4",
    "pawn_filter_rarity_5", "pawn_filter_rarity_6", "pawn_filter_rarity_7", "pawn_filter_rarity_8",
    "pawn_filter_rarity_9", "pawn_filter_rarity_10"};
// Matched against the piece's rarity. The jewellery tab shares the gear list but has no filter
// items.
constexpr std::array<const char*, 5> kGearFilter{"gear_filter_rarity_1", "gear_filter_rarity_2", "gear_filter_rarity_3",
                                                 "gear_filter_rarity_4", "gear_filter_rarity_5"};
// Value 1 stands for sub type 0 and value 2 for sub type 1, as RefreshList compares with subType()
// + 1.
constexpr std::array<const char*, 2> kGemFilter{"gem_filter_type_1", "gem_filter_type_2"};
// The keys speak of levels, but RefreshList compares these values with the scroll's rarity().
constexpr std::array<const char*, 5> kSkillFilter{"skill_filter_level_1", "skill_filter_level_2",
                                                  "skill_filter_level_3", "skill_filter_level_4",
                                                  "skill_filter_level_5"};

// Part of a piece's accumulated upgrade cost that comes back as silver. GearGain scales it further
// by rarity, GemGain does not.
constexpr double kRefundRatio = 0.8;
// A selected hero whose table tier equals this calls for a second confirmation. The test is for
// equality, not for a minimum.
constexpr int32_t kValuablePawnTier = 3;

// The text arrays above have five entries and are read without a range check, so a new tab needs
// an entry in each of them.
std::size_t Index(Tab tab) { return static_cast<std::size_t>(tab); }

// Totals are summed in 64 bits and cut to 32 only here: 3,000,000,000 becomes 2,147,483,647
// instead of wrapping to a negative amount.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// A total of zero adds no entry, so the preview does not list a currency the selection gives none
// of.
void AddPositive(std::vector<MerchInfo>& list, MerchType type, int32_t data0, int64_t amount) {
  if (amount > 0) list.push_back(MerchInfo::Of(type, data0, Saturated(amount)));
}

// An empty value list matches nothing, so a filter without ticks leaves the list empty rather than
// unfiltered.
bool Contains(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Adds the item to the selection, or takes it out when it is there.
template <class Ptr>
void ToggleIn(std::vector<Ptr>& selection, const Ptr& item) {
  // Neither this nor SelectPage lets a null into a selection; OnSalvageSecondDecision relies on
  // that when it dereferences the pieces. Items are compared as pointers, so the same object must
  // come back from the list to be taken out again.
  if (!item) return;
  const auto found = std::find(selection.begin(), selection.end(), item);
  if (found == selection.end()) selection.push_back(item);
  else selection.erase(found);
}

// Adds the page's items not yet selected; when all were, takes the page out instead.
template <class Ptr>
void SelectPage(std::vector<Ptr>& selection, const std::vector<Ptr>& page) {
  // With A selected on a page of A, B and C, the first press adds B and C; the second finds
  // nothing to add and takes out all three. Items selected on other pages stay in both cases.
  bool added = false;
  for (const Ptr& item : page) {
    if (!item || std::find(selection.begin(), selection.end(), item) != selection.end()) continue;
    selection.push_back(item);
    added = true;
  }
  if (added) return;
  std::erase_if(selection,
                [&page](const Ptr& item) { return std::find(page.begin(), page.end(), item) != page.end(); });
}

// A list entry that carries no item is never marked as selected.
template <class Ptr>
bool Selected(const std::vector<Ptr>& selection, const Ptr& item) {
  return item && std::find(selection.begin(), selection.end(), item) != selection.end();
}

// The three comparers dereference both sides, so they must not meet a null piece; the predicates
// in RefreshList reject those.
int GearOrder(const UISystemWorkshop::GearPtr& a, const UISystemWorkshop::GearPtr& b) {
  return GearHelper::GearComparer(*a, *b);
}
int GemOrder(const UISystemWorkshop::GearPtr& a, const UISystemWorkshop::GearPtr& b) {
  return GearHelper::GemComparer(*a, *b);
}
int SkillOrder(const UISystemWorkshop::GearPtr& a, const UISystemWorkshop::GearPtr& b) {
  return GearHelper::SkillComparer(*a, *b);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

}  // namespace

UISystemWorkshop::UISystemWorkshop() = default;
UISystemWorkshop::~UISystemWorkshop() = default;

void UISystemWorkshop::Register() {
  using S = UISystemWorkshop;
  auto r = ComponentRegistry::Register<S>("UISystemWorkshop");
  UISystem::AddProperties(r);
  // value0 is the tab's number; Show replaces one that is out of range.
  RegisteredScreen::RegisterShow("UISystemWorkshop", [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemWorkshop::Show(int32_t tab) {
  // The number is the value of Tab, not the position of a button, which PostInit looks up in
  // TabOrder. A number such as -1 or 7 opens the hero tab.
  mTab = tab >= 0 && tab < static_cast<int32_t>(TabOrder.size()) ? static_cast<Tab>(tab) : Tab::Pawn;
  // A piece left over from the other Show would make PostInit switch to that piece's tab.
  mPreselectedGear = nullptr;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemWorkshop::Show(const GearPtr& gear) {
  // The tab is left alone here; PostInit derives it from the type of the piece.
  mPreselectedGear = gear;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UIModulePawnListing* UISystemWorkshop::pawnListing() const { return mPawnListing.Get(); }
UIModuleGearListing* UISystemWorkshop::gearListing() const { return mGearListing.Get(); }
UIModuleGearListing* UISystemWorkshop::skillListing() const { return mSkillListing.Get(); }
DropDownMultiSelect* UISystemWorkshop::filter() const { return mFilter.Get(); }

// ---- Yields -------------------------------------------------------------------------------

int64_t UISystemWorkshop::RoundHalfEven(double value) {
  // Rounds to the nearest whole number, and an exact half to the even neighbour: 2.5 gives 2, 3.5
  // gives 4, 2.6 gives 3. Floor keeps the remainder from 0 up to 1 for negative values too, so
  // -2.5 starts from -3 and gives -2.
  const double down = std::floor(value);
  const double rest = value - down;
  int64_t result = static_cast<int64_t>(down);
  if (rest > 0.5 || (rest == 0.5 && result % 2 != 0)) ++result;
  return result;
}

// Adds up two sources: the salvage table's row for each hero's rarity, and the merchandise
// returned for the hero's levels.
std::vector<MerchInfo> UISystemWorkshop::PawnGain(std::span<const PawnPtr> pawns) {
  int64_t silver = 0, byproduct = 0;
  std::array<int64_t, 3> badges{};
  for (const PawnPtr& pawn : pawns) {
    const auto row = pawn ? PawnSalvageTable::Get(pawn->rarity()) : nullptr;
    // Without a row for its rarity a hero adds nothing from the table, yet it still counts in the
    // level returns below.
    if (!row) continue;
    silver += row->mMoneyGain;
    byproduct += row->mSummonByproduct;
    for (std::size_t i = 0; i < badges.size(); ++i) badges[i] += row->mBadgeGain[i];
  }
  std::vector<MerchInfo> gain;
  AddPositive(gain, MerchType::Money0, 0, silver);
  AddPositive(gain, MerchType::SummonByproduct, 0, byproduct);
  // The badge's index in the table row becomes data0 of the entry, so the three kinds stay
  // separate lines.
  for (std::size_t i = 0; i < badges.size(); ++i)
    AddPositive(gain, MerchType::Badge, static_cast<int32_t>(i), badges[i]);
  // GetReturnMerchList gets a list without the null heroes that the loop above merely skipped.
  std::vector<PawnPtr> present;
  for (const PawnPtr& pawn : pawns)
    if (pawn) present.push_back(pawn);
  // The levels' returns hold silver and badges too: each currency shows once, summed.
  for (const MerchInfo& merch : Wrapper::Pawn::GetReturnMerchList(present, true, true))
    if (!MerchHelper::TryCombineMerch(gain, merch)) gain.push_back(merch);
  return gain;
}

// Each piece gives the table's silver and ore for its rarity plus a refund of its level costs.
// Also used for jewellery.
std::vector<MerchInfo> UISystemWorkshop::GearGain(std::span<const GearPtr> gears) {
  int64_t silver = 0, ore = 0;
  for (const GearPtr& gear : gears) {
    if (!gear) continue;
    const int32_t rarity = gear->rarity();
    if (const auto row = GearSalvageTable::Get(rarity)) {
      silver += row->mMoneyGain;
      // Only the first ore amount of the row is counted, and it is paid out as Ore with data0 of
      // 0.
      ore += row->mOreGain[0];
    }
    // The multiplier is an array indexed by rarity. A rarity outside it gets 0, which drops the
    // level refund but keeps the table's gain.
    const double multiplier = rarity >= 0 && rarity < static_cast<int32_t>(Defines::GearRefineMultiplier.size())
                                  ? static_cast<double>(Defines::GearRefineMultiplier[static_cast<std::size_t>(rarity)])
                                  : 0.0;
    // Rounded for each piece before summing, so two pieces with refunds of 10.4 give 20 and not
    // 21. As an example, an accumulated cost of 1000 with a multiplier of 1.5 returns 1000 x 0.8 x
    // 1.5 = 1200 silver.
    silver += RoundHalfEven(GearUpgradeTable::GetAccumulation(gear->level()) * kRefundRatio * multiplier);
  }
  std::vector<MerchInfo> gain;
  AddPositive(gain, MerchType::Money0, 0, silver);
  AddPositive(gain, MerchType::Ore, 0, ore);
  return gain;
}

std::vector<MerchInfo> UISystemWorkshop::GemGain(std::span<const GearPtr> gems) {
  int64_t silver = 0, dust = 0;
  for (const GearPtr& gem : gems) {
    if (!gem) continue;
    // The salvage rows for gems start at 1 while sub types start at 0, the same shift as in the
    // gem filter.
    if (const auto row = GemSalvageTable::Get(gem->subType() + 1)) {
      silver += row->mMoneyGain;
      dust += row->mDustGain;
    }
    // Added even when the table has no row for the gem. An accumulated cost of 1000 returns 800
    // silver.
    silver += RoundHalfEven(GemUpgradeTable::GetAccumulation(gem->level()) * kRefundRatio);
  }
  std::vector<MerchInfo> gain;
  AddPositive(gain, MerchType::Money0, 0, silver);
  AddPositive(gain, MerchType::Dust, 0, dust);
  return gain;
}

std::vector<MerchInfo> UISystemWorkshop::SkillGain(std::span<const GearPtr> scrolls) {
  // The experience is summed first and scaled and rounded up once for the whole selection. With a
  // ratio of 0.3, two scrolls of 801 give 480.6 and so 481, whereas rounding each one up would
  // give 482.
  int64_t sum = 0;
  for (const GearPtr& scroll : scrolls)
    if (scroll) sum += PawnHelper::GetSkillSalvageExp(scroll.get());
  // In single precision, as the ratio comes: 800 x 0.3 is 240, not 240.00001 rounded up.
  const float exp = static_cast<float>(sum) * ServerReplication::skillModule().mSalvageExpRatio;
  std::vector<MerchInfo> gain;
  AddPositive(gain, MerchType::SkillExp, 0, static_cast<int64_t>(std::ceil(exp)));
  return gain;
}

// ---- Creation -----------------------------------------------------------------------------

void UISystemWorkshop::Init() {
  // Only finds widgets and attaches callbacks; the lists are filled in PostInit, once the starting
  // tab is known.
  GameObject& root = gameObject();
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("TabBar"));
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Buttons are added in TabOrder, so a button's index can be turned back into a tab by
    // OnTabChange.
    for (const Tab t : TabOrder) (void)bar->AddButton(Localization::Get(kTabCaption[Index(t)]));
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
  }
  mPawnListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Content/PawnListing"));
  mGearListing = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Content/GearListing"));
  mSkillListing = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Content/SkillListing"));
  mPawnHighlightTemplate = Ref<GameObject>(root.Find("Content/PawnListing/HighlightTemplate"));
  mGearHighlightTemplate = Ref<GameObject>(root.Find("Content/GearListing/HighlightTemplate"));
  mSkillHighlightTemplate = Ref<GameObject>(root.Find("Content/SkillListing/HighlightTemplate"));
  // The templates stay hidden and serve only as sources for copies; PlaceHighlight activates each
  // copy itself.
  for (const Ref<GameObject>& highlight : {mPawnHighlightTemplate, mGearHighlightTemplate, mSkillHighlightTemplate})
    GearScreens::SetShown(highlight.Get(), false);
  if (UIModulePawnListing* list = mPawnListing.Get()) {
    list->SetSortComparer([](const PawnPtr& a, const PawnPtr& b) { return PawnHelper::PawnComparer(*a, *b); });
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawnEntry(pawn); });
    // The highlights hang on the list's entries, and after a page turn those entries show other
    // heroes, so the marks must be placed anew. The selection itself outlives the turn.
    list->SetPageTurnCallback([this] { RefreshPawnHighlights(); });
  }
  // No sort comparer is set here, because this list serves three tabs and RefreshList picks the
  // order for each.
  if (UIModuleGearListing* list = mGearListing.Get()) {
    list->SetTapEntryCallback([this](const GearPtr& gear) { OnTapGearEntry(gear); });
    list->SetPageTurnCallback([this] { RefreshGearHighlights(); });
  }
  if (UIModuleGearListing* list = mSkillListing.Get()) {
    list->SetSortComparer(SkillOrder);
    list->SetTapEntryCallback([this](const GearPtr& skill) { OnTapSkillEntry(skill); });
    list->SetPageTurnCallback([this] { RefreshSkillHighlights(); });
  }
  mFilterRoot = Ref<GameObject>(root.Find("Filters/SkillFilter"));
  mFilter = Ref<DropDownMultiSelect>(root.GetComponentAt<DropDownMultiSelect>("Filters/SkillFilter/ButtonFilter"));
  if (DropDownMultiSelect* filter = mFilter.Get())
    filter->mOnItemClick = [this](int value, bool ticked) { OnSkillFilterClick(value, ticked); };
  (void)GearScreens::Bind(root, "Filters/SkillFilter/ButtonFilter/Button", this, [this] { OnButtonSkillFilter(); });
  (void)GearScreens::Bind(root, "Filters/SkillFilter/ButtonAll", this, [this] { OnButtonSkillSelectAll(); });
  GearScreens::SetLabel(root, "Filters/SkillFilter/ButtonFilter/Button/Label", "workshop_filter");
  GearScreens::SetLabel(root, "Filters/SkillFilter/ButtonAll/Label", "workshop_select_all");
  GearScreens::SetLabel(root, "Header/Title", "misc_workshop");
  mCapacity = Ref<Text>(root.GetComponentAt<Text>("Capacity"));
  mWithSelection = Ref<GameObject>(root.Find("Operation/WithSelection"));
  mWithoutSelection = Ref<GameObject>(root.Find("Operation/WithoutSelection"));
  mCaption = Ref<Text>(root.GetComponentAt<Text>("Operation/WithSelection/Caption"));
  mPrompt = Ref<Text>(root.GetComponentAt<Text>("Operation/WithoutSelection/Prompt"));
  mPreview = Ref<UIModuleMerchandiseListing>(
      root.GetComponentAt<UIModuleMerchandiseListing>("Operation/WithSelection/Preview"));
  (void)GearScreens::Bind(root, "Operation/ButtonLayout/ButtonReturn", this, [this] { OnButtonReturn(); });
  mButtonConfirm =
      Ref<Button>(GearScreens::Bind(root, "Operation/ButtonLayout/ButtonConfirm", this, [this] { OnButtonConfirm(); }));
  mButtonConfirmLabel = Ref<Text>(root.GetComponentAt<Text>("Operation/ButtonLayout/ButtonConfirm/Label"));
  GearScreens::SetLabel(root, "Operation/ButtonLayout/ButtonReturn/Label", "workshop_return");
  auto& proxy = ServerProxyManager::worldServerProxy();
  // The four kinds of salvage share one handler, since it refreshes whatever tab is open and reads
  // nothing from the reply.
  for (const PlayerMessage reply : {PlayerMessage::PawnSalvage, PlayerMessage::GearSalvage, PlayerMessage::GemSalvage,
                                    PlayerMessage::SkillScrollSalvage})
    proxy.Subscribe(reply, this, &UISystemWorkshop::HandleSalvage);
}

void UISystemWorkshop::PostInit() {
  // Taken over and cleared at once, so that the piece is used for this opening only and its static
  // pointer does not keep it alive.
  GearPtr preselected = mPreselectedGear;
  mPreselectedGear = nullptr;
  if (preselected) {
    switch (preselected->type()) {
      case GearType::Gem:
        mTab = Tab::Gem;
        break;
      case GearType::Weapon:
      case GearType::Armor:
        mTab = Tab::Gear;
        break;
      case GearType::Jewellery:
        mTab = Tab::Jewellery;
        break;
      // A piece of another type, a skill scroll for instance, is dropped, and the screen opens on
      // the tab that mTab already holds.
      default:
        preselected = nullptr;
        break;
    }
  }
  const auto button = std::find(TabOrder.begin(), TabOrder.end(), mTab);
  // The bar wants the position of the button, which is looked up because TabOrder decides it and
  // not the value of Tab.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(button - TabOrder.begin()));
  // The filter comes before the list, which reads mSkillFilters; with no values in it the list
  // would come up empty.
  RefreshFilter(true);
  RefreshList(false, preselected);
  RefreshCapacity();
  // Must follow RefreshList, which empties the selections. The tap selects the piece and refreshes
  // the gain itself, so RefreshGain is called directly only without one.
  if (preselected) OnTapGearEntry(preselected);
  else RefreshGain();
}

// ---- Tabs, filter and lists ---------------------------------------------------------------

void UISystemWorkshop::OnTabChange(int index) {
  if (index < 0 || index >= static_cast<int>(TabOrder.size())) return;
  mTab = TabOrder[static_cast<std::size_t>(index)];
  // The filter must be reset before the list is built, since its values change meaning with the
  // tab: 1 is a rarity on the gear tab but sub type 0 on the gem tab.
  RefreshFilter(true);
  RefreshList(false);
  RefreshCapacity();
  RefreshGain();
}

// Rebuilds the dropdown's items for the current tab. With reset, every item counts as ticked, so
// the list starts unfiltered.
void UISystemWorkshop::RefreshFilter(bool reset) {
  GearScreens::SetShown(mFilterRoot.Get(), true);
  DropDownMultiSelect* filter = mFilter.Get();
  if (!filter) return;
  filter->ClearItems();
  // Item values start at 1 and the label arrays at 0, hence the i - 1. The size tests below keep a
  // larger count from reading past the labels.
  const int32_t count = numFilterPerTab[Index(mTab)];
  for (int32_t i = 1; i <= count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    switch (mTab) {
      case Tab::Pawn:
        // Heroes of rarity 2 do not exist as salvage candidates: the filter has no item for them.
        if (i != 2 && at < kPawnFilter.size()) (void)filter->AddItem(i, Localization::Get(kPawnFilter[at]));
        break;
      case Tab::Gear:
        if (at < kGearFilter.size()) (void)filter->AddItem(i, Localization::Get(kGearFilter[at]));
        break;
      case Tab::Gem:
        if (at < kGemFilter.size()) (void)filter->AddItem(i, Localization::Get(kGemFilter[at]));
        break;
      case Tab::SkillScroll:
        if (at < kSkillFilter.size()) (void)filter->AddItem(i, Localization::Get(kSkillFilter[at]));
        break;
      // No items are added; the jewellery predicate in RefreshList does not look at the filter.
      case Tab::Jewellery:
        break;
    }
  }
  filter->AdjustBg();
  if (reset) {
    mSkillFilters.clear();
    // Read only after the items were added, because the valid values are those of the new tab. The
    // old tab's values are cleared first.
    filter->GetAllValidValues(mSkillFilters);
    filter->ResetAllValidValues();
  }
}

void UISystemWorkshop::OnSkillFilterClick(int value, bool ticked) {
  (void)value;
  (void)ticked;
  // Takes the dropdown's whole set of ticked values, which is why the clicked value and its state
  // are not needed.
  if (DropDownMultiSelect* filter = mFilter.Get()) mSkillFilters = filter->GetValues();
  RefreshList(false);
  RefreshGain();
}

void UISystemWorkshop::OnButtonSkillFilter() {
  DropDownMultiSelect* filter = mFilter.Get();
  if (!filter) return;
  // With heroes or scrolls selected, the filter first goes back to all values. The refresh below
  // then drops the selection and shows the full list.
  if ((mTab == Tab::Pawn && !mPawnSelection.empty()) || (mTab == Tab::SkillScroll && !mSkillSelection.empty())) {
    filter->GetAllValidValues(mSkillFilters);
    filter->ResetAllValidValues();
  }
  filter->OnPointerClick();
  RefreshList(false);
  RefreshGain();
}

void UISystemWorkshop::RefreshList(bool retainPage, const GearPtr& preselected) {
  // All three selections are emptied, whatever the tab, so no item stays selected after it has
  // been filtered out of view. Callers must refresh the gain afterwards.
  mPawnSelection.clear();
  mGearSelection.clear();
  mSkillSelection.clear();
  const bool pawnTab = mTab == Tab::Pawn;
  const bool skillTab = mTab == Tab::SkillScroll;
  if (UIModulePawnListing* list = mPawnListing.Get()) list->gameObject().SetActive(pawnTab);
  // One list object shows gear, gems and jewellery, so it is hidden only on the hero and skill
  // tabs.
  if (UIModuleGearListing* list = mGearListing.Get()) list->gameObject().SetActive(!pawnTab && !skillTab);
  if (UIModuleGearListing* list = mSkillListing.Get()) list->gameObject().SetActive(skillTab);
  // The predicates below capture this copy by value, so they do not depend on the member, which
  // the filter handlers overwrite.
  const std::vector<int32_t> filters = mSkillFilters;
  switch (mTab) {
    case Tab::Pawn: {
      UIModulePawnListing* list = mPawnListing.Get();
      if (!list) break;
      UIModulePageTurner* turner = list->pageTurner();
      // The page has to be read before Refresh rebuilds the list; the page turner is fetched again
      // afterwards for the turn.
      const int page = turner ? turner->currentPage() : 0;
      list->Refresh([filters](const PawnPtr& pawn) { return pawn && Contains(filters, pawn->rarity()); });
      list->DeselectEntry();
      if (retainPage && page > 0 && (turner = list->pageTurner())) turner->TurnToPage(page);
      break;
    }
    case Tab::Gear:
    case Tab::Gem:
    case Tab::Jewellery: {
      UIModuleGearListing* list = mGearListing.Get();
      if (!list) break;
      const Tab tab = mTab;
      // Gems have an order of their own; gear and jewellery share one.
      list->SetSortComparer(tab == Tab::Gem ? GemOrder : GearOrder);
      list->Refresh(
          [tab, filters](const GearPtr& gear) {
            // Pieces a hero is wearing are not offered for salvage on any of these three tabs.
            if (!gear || gear->hasEquipPawn()) return false;
            switch (tab) {
              case Tab::Gear:
                return (gear->type() == GearType::Weapon || gear->type() == GearType::Armor) &&
                       Contains(filters, gear->rarity());
              case Tab::Gem:
                // Sub type 0 passes when value 1 is ticked, in line with the labels in kGemFilter.
                return gear->type() == GearType::Gem && Contains(filters, gear->subType() + 1);
              default:
                return gear->type() == GearType::Jewellery;
            }
          },
          preselected, !retainPage);
      list->ClearSelection();
      break;
    }
    case Tab::SkillScroll: {
      UIModuleGearListing* list = mSkillListing.Get();
      if (!list) break;
      list->Refresh(
          [filters](const GearPtr& gear) {
            // Scrolls bound to a hero, with an exclusivePawn of 1 or more, are left out.
            return gear && gear->type() == GearType::Skill && gear->exclusivePawn() < 1 &&
                   Contains(filters, gear->rarity());
          },
          preselected, !retainPage);
      list->ClearSelection();
      break;
    }
  }
  // The selections are empty by now, so this only removes the copies left from the previous list.
  RefreshHighlights();
}

void UISystemWorkshop::RefreshCapacity() {
  Text* label = mCapacity.Get();
  if (!label) return;
  using InventoryCapacity::Kind;
  switch (mTab) {
    case Tab::Pawn:
      // The hero tab is measured against the barracks, with its own text; the other tabs take
      // their figures from InventoryCapacity.
      label->SetText(InventoryCapacity::Line(
          "barracks_capacity", {static_cast<int32_t>(LocalPlayer::pawns().size()), LocalPlayer::barrackCapacity()}));
      break;
    case Tab::Gear:
      label->SetText(InventoryCapacity::Line("inventory_capacity", InventoryCapacity::Of(Kind::Gear)));
      break;
    case Tab::Gem:
      label->SetText(InventoryCapacity::Line("inventory_capacity", InventoryCapacity::Of(Kind::Gem)));
      break;
    case Tab::SkillScroll:
      label->SetText(InventoryCapacity::Line("inventory_capacity", InventoryCapacity::Of(Kind::SkillScroll)));
      break;
    case Tab::Jewellery:
      label->SetText(InventoryCapacity::Line("inventory_capacity", InventoryCapacity::Of(Kind::Jewellery)));
      break;
  }
}

// ---- Selection ----------------------------------------------------------------------------

void UISystemWorkshop::OnTapPawnEntry(const PawnPtr& pawn) {
  // The list marks one tapped entry; the selection shows through the highlights instead.
  if (UIModulePawnListing* list = mPawnListing.Get()) list->DeselectEntry();
  // Selection, highlights, gain, in this order: the two refreshes read the selection that the
  // toggle has just changed.
  ToggleIn(mPawnSelection, pawn);
  RefreshPawnHighlights();
  RefreshGain();
}

void UISystemWorkshop::OnTapGearEntry(const GearPtr& gear) {
  ToggleIn(mGearSelection, gear);
  RefreshGearHighlights();
  RefreshGain();
}

void UISystemWorkshop::OnTapSkillEntry(const GearPtr& skill) {
  ToggleIn(mSkillSelection, skill);
  RefreshSkillHighlights();
  RefreshGain();
}

void UISystemWorkshop::OnButtonSkillSelectAll() {
  // The filter is switched off first, so that it is not left open over the list whose page is
  // being selected.
  if (DropDownMultiSelect* filter = mFilter.Get()) filter->SetActive(false);
  switch (mTab) {
    case Tab::Pawn:
      if (UIModulePawnListing* list = mPawnListing.Get()) SelectPage(mPawnSelection, list->GetPawnsInPage());
      break;
    case Tab::SkillScroll:
      if (UIModuleGearListing* list = mSkillListing.Get()) SelectPage(mSkillSelection, list->GetGearsInPage());
      break;
    default:
      if (UIModuleGearListing* list = mGearListing.Get()) SelectPage(mGearSelection, list->GetGearsInPage());
      break;
  }
  RefreshHighlights();
  RefreshGain();
}

void UISystemWorkshop::DestroyHighlights() {
  // A copy may already be gone, for example along with the entry it was attached to; its Ref then
  // yields null and is skipped.
  for (const Ref<GameObject>& highlight : mHighlights)
    if (GameObject* object = highlight.Get()) Object::Destroy(object);
  mHighlights.clear();
}

void UISystemWorkshop::PlaceHighlight(GameObject* entry, GameObject* highlightTemplate) {
  if (!entry || !highlightTemplate) return;
  // The copy becomes a child of the entry and is recorded in mHighlights, the list
  // DestroyHighlights works through. A copy not recorded there would stay on the entry after its
  // item was deselected.
  GameObject* copy = Instantiate(*highlightTemplate, entry);
  if (!copy) return;
  copy->SetActive(true);
  mHighlights.emplace_back(copy);
}

void UISystemWorkshop::RefreshPawnHighlights() {
  // Old copies go first, even if nothing new is placed, or a repeated refresh would stack several
  // on one entry.
  DestroyHighlights();
  UIModulePawnListing* list = mPawnListing.Get();
  if (!list || mTab != Tab::Pawn) return;
  // Only the entries the list currently holds can be marked; selected heroes on other pages get
  // their marks when their page is turned to.
  for (const auto& entry : list->Entries())
    if (entry && Selected(mPawnSelection, entry->mPawn)) PlaceHighlight(entry->object(), mPawnHighlightTemplate.Get());
}

void UISystemWorkshop::RefreshGearHighlights() {
  RefreshListHighlights(mGearListing.Get(), mGearSelection, mGearHighlightTemplate.Get(),
                        mTab != Tab::Pawn && mTab != Tab::SkillScroll);
}

void UISystemWorkshop::RefreshSkillHighlights() {
  RefreshListHighlights(mSkillListing.Get(), mSkillSelection, mSkillHighlightTemplate.Get(), mTab == Tab::SkillScroll);
}

void UISystemWorkshop::RefreshListHighlights(UIModuleGearListing* list, const std::vector<GearPtr>& selection,
                                             GameObject* highlightTemplate, bool shown) {
  // Runs before the test of shown, so a call for a list that is not on view still clears the old
  // marks.
  DestroyHighlights();
  if (!list || !shown) return;
  for (const auto& entry : list->entries())
    if (entry && Selected(selection, entry->mGear)) PlaceHighlight(entry->root(), highlightTemplate);
}

void UISystemWorkshop::RefreshHighlights() {
  switch (mTab) {
    case Tab::Pawn:
      RefreshPawnHighlights();
      break;
    case Tab::SkillScroll:
      RefreshSkillHighlights();
      break;
    default:
      RefreshGearHighlights();
      break;
  }
}

int32_t UISystemWorkshop::SelectionCount() const {
  // RefreshList empties all three on a tab change, so the sum is the count for the open tab.
  return static_cast<int32_t>(mPawnSelection.size() + mGearSelection.size() + mSkillSelection.size());
}

// ---- Preview and salvage ------------------------------------------------------------------

void UISystemWorkshop::RefreshGain() {
  // Recomputes mGainItems from the selection and switches the lower panel between prompt and
  // preview. It must run after every change of the selection, since HandleSalvage later presents
  // mGainItems as the loot.
  std::size_t selected = 0;
  switch (mTab) {
    case Tab::Pawn:
      selected = mPawnSelection.size();
      mGainItems = PawnGain(mPawnSelection);
      break;
    case Tab::Gear:
    case Tab::Jewellery:
      selected = mGearSelection.size();
      mGainItems = GearGain(mGearSelection);
      break;
    // Gems sit in the same selection as gear, but their yields come from other tables, so the tab
    // decides which sum is used.
    case Tab::Gem:
      selected = mGearSelection.size();
      mGainItems = GemGain(mGearSelection);
      break;
    case Tab::SkillScroll:
      selected = mSkillSelection.size();
      mGainItems = SkillGain(mSkillSelection);
      break;
  }
  const std::size_t tab = Index(mTab);
  const bool any = selected > 0;
  GearScreens::SetShown(mWithSelection.Get(), any);
  GearScreens::SetShown(mWithoutSelection.Get(), !any);
  if (Button* confirm = mButtonConfirm.Get()) confirm->gameObject().SetActive(any);
  if (!any) {
    // Leaves no gain behind once the last item is deselected.
    mGainItems.clear();
    SetText(mPrompt, Localization::Get(kPrompt[tab]));
    return;
  }
  SetText(mButtonConfirmLabel, Localization::Get(kConfirmButton[tab]));
  SetText(mCaption, TextFormat::Format(Localization::Get(kExplain[tab]), static_cast<int32_t>(selected)));
  // The listing gets the address of the member and not of a local, so the pointer stays valid
  // after this method returns.
  if (UIModuleMerchandiseListing* preview = mPreview.Get()) preview->Setup(&mGainItems, true);
}

bool UISystemWorkshop::SelectionIsValuable() const {
  if (mTab == Tab::Pawn)
    return std::any_of(mPawnSelection.begin(), mPawnSelection.end(), [](const PawnPtr& pawn) {
      // The hero's table data is tested before its tier is read; a hero without data does not
      // count as valuable.
      return pawn && pawn->data() && pawn->data()->mTier == kValuablePawnTier;
    });
  // Scrolls never ask twice.
  if (mTab == Tab::SkillScroll) return false;
  // For gear, gems and jewellery, one piece with any quality above 0 or a level above 1 is enough.
  // A level 1 piece of quality 0 goes through with a single confirmation.
  return std::any_of(mGearSelection.begin(), mGearSelection.end(),
                     [](const GearPtr& gear) { return gear && (gear->quality() > 0 || gear->level() > 1); });
}

void UISystemWorkshop::OnButtonConfirm() {
  // An empty selection would ask about salvaging nothing.
  if (SelectionCount() == 0) return;
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get(kConfirm[Index(mTab)]), SelectionCount()));
  // The step after OK works on the selection as it stands at that moment; cancelling leaves it
  // untouched.
  if (box) box->OnOK.AddListener(Ref<Object>(this), [this] { OnSalvageDecision(); });
}

void UISystemWorkshop::OnSalvageDecision() {
  // Ordinary selections go straight on to the request; valuable ones need a second OK, with a text
  // of its own for heroes.
  if (mTab == Tab::SkillScroll || !SelectionIsValuable()) {
    OnSalvageSecondDecision();
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(
      Localization::Get(mTab == Tab::Pawn ? "salvaging_valuable_confirm_pawn" : "salvaging_valuable_confirm"));
  if (box) box->OnOK.AddListener(Ref<Object>(this), [this] { OnSalvageSecondDecision(); });
}

void UISystemWorkshop::OnSalvageSecondDecision() {
  if (mTab == Tab::Pawn) {
    std::vector<const Wrapper::Pawn*> pawns;
    // The request takes plain pointers; the selection goes on owning the heroes and is not cleared
    // until HandleSalvage refreshes the list.
    for (const PawnPtr& pawn : mPawnSelection) pawns.push_back(pawn.get());
    if (!pawns.empty()) ServerRequest::PawnSalvage(pawns);
    return;
  }
  // Must follow the tab just as RefreshGain does, so that what is sent is what was previewed.
  const std::vector<GearPtr>& selection = mTab == Tab::SkillScroll ? mSkillSelection : mGearSelection;
  std::vector<const DataStructure::GearInstance*> pieces;
  for (const GearPtr& gear : selection) pieces.push_back(&gear->Instance());
  if (pieces.empty()) return;
  switch (mTab) {
    case Tab::Gem:
      ServerRequest::GemSalvage(pieces);
      break;
    case Tab::SkillScroll:
      ServerRequest::SkillScrollSalvage(pieces);
      break;
    // Gear and jewellery share one request.
    default:
      ServerRequest::GearSalvage(pieces);
      break;
  }
}

void UISystemWorkshop::HandleSalvage(NetReader& reader) {
  (void)reader;
  std::vector<std::shared_ptr<StackedItem>> stacks;
  // The loot shown is the last preview, not something read from the reply. It has to be collected
  // before the refreshes below, because RefreshGain clears mGainItems once RefreshList has emptied
  // the selection.
  for (auto& stack : StackedItemHelper::GetStockedMerchs(mGainItems)) stacks.push_back(std::move(stack));
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("title_get_merchs"), stacks, nullptr, false);
  // Keeps the page, so the player can go on salvaging from the same place.
  RefreshList(true);
  RefreshCapacity();
  // With the selection now empty, this brings back the prompt and hides the confirm button.
  RefreshGain();
}

void UISystemWorkshop::OnButtonReturn() {
  // Only the closing is guarded; the return to the castle is requested on every press.
  if (!closing()) Close(kCloseLinger);
  UISystemTray::BackToCastle();
}
