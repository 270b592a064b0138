/*
 * Drives the detail screen for one hero of a run. Show parks the hero in a static pointer and
 * loads the scene; Init then binds the widgets, the stored attribute page, the section tabs and
 * the swipe list, and PostInit shows the parked hero. SetPawn is the centre of it: it derives the
 * loadout and the attribute aggregator from the hero, and the refresh methods and the hero panels
 * work from those. A swipe goes through SetPawn again with a neighbour from the list built in
 * Init. Closing stores the attribute page and syncs the loadout.
 */
#include "mapmode/realm/UISystemRealmPawn.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/HeroDetailParts.h"
#include "heroes/advancement/HeroPanelTabs.h"
#include "mapmode/realm/UISystemRealmBarracks.h"
#include "model/LoadoutView.h"
#include "model/MapModeLoadoutView.h"
#include "model/MapModePawnView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/AttributeType.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The position in this array is the tab index, which OnSubSectionChange and subSectionModule cast
// to and from SubSection, so the order must match that enum: 0 gear, 1 skill, 2 constellation.
constexpr std::array<HeroPanelTabs::Section, 3> kSections = {
    HeroPanelTabs::Section{"SubSection/Gear", "pawn_detail_tab_gear"},
    HeroPanelTabs::Section{"SubSection/Skill", "pawn_detail_tab_skill", UnlockableFeature::Skill},
    HeroPanelTabs::Section{"SubSection/Constellation", "pawn_detail_tab_constellation",
                           UnlockableFeature::Constellation}};

}  // namespace

// Indexed by attribute page: page 0 lists four attributes, page 1 six. The two grid arrays below
// share this index, so a new page needs an entry in all three and a higher numAttributePages.
const std::array<std::vector<AttributeType>, UISystemRealmPawn::numAttributePages>
    UISystemRealmPawn::attributesPerPage = {
        std::vector<AttributeType>{AttributeType::Hitpoints, AttributeType::Attack, AttributeType::Defense,
                                   AttributeType::Resistance},
        std::vector<AttributeType>{AttributeType::Accuracy, AttributeType::Evasion, AttributeType::CriticalRate,
                                   AttributeType::CriticalDamageRate, AttributeType::BlockRate,
                                   AttributeType::BlockDamageRate}};
const std::array<glm::vec2, UISystemRealmPawn::numAttributePages> UISystemRealmPawn::attributeGridCellsize = {
    glm::vec2(295.0f, 40.0f), glm::vec2(240.0f, 40.0f)};
const std::array<glm::vec2, UISystemRealmPawn::numAttributePages> UISystemRealmPawn::attributeGridSpacing = {
    glm::vec2(35.0f, 0.0f), glm::vec2(0.0f, 0.0f)};

// Constructor and destructor are defined here because the header only forward-declares
// HeroPanelTabs, and a unique_ptr needs the complete type to delete it. The panels exist from
// construction on, so they are used without a null check.
UISystemRealmPawn::UISystemRealmPawn() : mPanels(std::make_unique<HeroPanelTabs>()) {}
UISystemRealmPawn::~UISystemRealmPawn() = default;

void UISystemRealmPawn::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmPawn>("UISystemRealmPawn");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemRealmPawn::runtimeSprites);
  // value0: the run hero's id.
  RegisteredScreen::RegisterShow("UISystemRealmPawn", [](const RegisteredScreen::ShowArguments& a) {
    PawnPtr pawn = LocalRealm::GetPawn(a.value0);
    // An unknown id only logs: Show gets the null pointer and returns before loading the scene.
    if (!pawn) Log::Warning("UISystemRealmPawn: the run has no hero {0}", a.value0);
    Show(std::move(pawn));
  });
}

void UISystemRealmPawn::Show(PawnPtr pawn) {
  if (!pawn) return;
  // Stored before the load because the new screen instance takes no argument and reads this static
  // in PostInit.
  mDisplayPawn = std::move(pawn);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

std::string UISystemRealmPawn::LevelText(int32_t level) {
  // With the threshold at 50, level 49 gives plain "49" and level 50 gives "50" wrapped in a
  // colour tag. Only the number is coloured, since the tag is closed before the localized pattern
  // takes it in.
  const std::string number =
      level >= kLevelHighlight
          ? TextFormat::Format("<color=#{0}>{1}</color>", UIHelper::fontColorBrighterReachCapHashcode, level)
          : TextFormat::Format("{0}", level);
  return TextFormat::Format(Localization::Get("level_expression_abbrev"), number);
}

UIModule* UISystemRealmPawn::subSectionModule(SubSection section) const {
  return mPanels->module(static_cast<int32_t>(section));
}

// ---- Opening ----------------------------------------------------------------------------

void UISystemRealmPawn::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::BindBelow(
      *this, &root, "Content/ButtonClose", [this] { OnButtonClose(); }, "UISystemRealmPawn");
  (void)ButtonBinding::BindBelow(
      *this, &root, "Content/LeftButtonLayout/ButtonTrait", [this] { OnButtonTrait(); }, "UISystemRealmPawn");
  if (Text* label = root.GetComponentAt<Text>("Content/LeftButtonLayout/ButtonTrait/Label"))
    label->SetText(Localization::Get("pawn_detail_trait"));
  if (Text* label = root.GetComponentAt<Text>("TraitViewer/Window/ButtonOK/Label"))
    label->SetText(Localization::Get("pawn_detail_ok"));
  if (Text* label = root.GetComponentAt<Text>("Content/ButtonClose/Label"))
    label->SetText(Localization::Get("pawn_detail_close"));
  // Without this object mInfoFiller stays null; RefreshGeneralInfo checks for that, and SetPawn
  // hands the null on to ResetAggregator.
  if (GameObject* filler = root.Find("Content/Attributes/Fillable"))
    mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(filler, true, true, false);
  mPortrait = Ref<UIModulePawnPagePortrait>(root.GetComponentAt<UIModulePawnPagePortrait>("Content/Portrait"));
  mLevel = Ref<Text>(root.GetComponentAt<Text>("Content/Attributes/Level"));
  mAttributeLayout = Ref<GameObject>(root.Find("Content/Attributes/Layout"));
  mAttributeTemplate = Ref<GameObject>(root.Find("Content/Attributes/Layout/Template"));
  // The template serves only as the source for the rows that RefreshAttributes fills in, so it
  // must not show as a row itself.
  if (GameObject* t = mAttributeTemplate.Get()) t->SetActive(false);
  mTraitViewer = Ref<GameObject>(root.Find("TraitViewer"));
  HeroDetailParts::BindTraitViewer(*this, mTraitViewer.Get());

  // The page indexes fixed arrays, so a stored value out of range is pulled in: 5 becomes 1, -1
  // becomes 0. With nothing stored it is page 0.
  mAttributePage = std::clamp(Preferences::GetInt(attributePagePrefString, 0), 0, numAttributePages - 1);
  mPageTurner = Ref<UIModulePageTurner>(root.GetComponentAt<UIModulePageTurner>("Content/Attributes/PageTurner"));
  if (UIModulePageTurner* turner = mPageTurner.Get()) {
    turner->Init();
    turner->Setup(mAttributePage, numAttributePages);
    // Added after Setup, so setting the starting page cannot reach OnPageTurn before a hero has
    // been set.
    turner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) { OnPageTurn(page); });
  }

  mPanels->Build(*this, root, "SubSection/Tab", kSections, static_cast<int32_t>(mSubSection),
                 [this](int32_t index) { OnSubSectionChange(index); });
  BuildPawnList();
}

// Takes a snapshot once, in Init: heroes recruited while this screen is open do not join the list.
// An empty optional means there is no paging at all.
void UISystemRealmPawn::BuildPawnList() {
  mPawnList.reset();
  // Only the open run barracks pages: its recruited heroes in its order.
  if (RegisteredScreen::FindOpen("UISystemRealmBarracks")) {
    PawnList list;
    for (const auto& pawn : LocalRealm::recruitedPawns()) list.push_back(pawn);
    // Comparer is three-way, so "< 0" turns it into the strict order the sort requires. Being
    // stable, the sort leaves ties in the order of recruitedPawns.
    std::stable_sort(list.begin(), list.end(),
                     [](const PawnPtr& a, const PawnPtr& b) { return UISystemRealmBarracks::Comparer(a, b) < 0; });
    mPawnList = std::move(list);
  }
  // A list of one hero has no neighbour to page to, so swiping stays off for it.
  mSwipeEnabled = mPawnList && mPawnList->size() > 1;
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get())
    portrait->SetupSwipe(
        mSwipeEnabled, [this] { OnBeginSwipePortrait(); }, [this](int32_t offset) { OnEndSwipePortrait(offset); });
}

void UISystemRealmPawn::PostInit() {
  if (!mDisplayPawn) {
    Log::Error("UISystemRealmPawn: no run hero to show");
    return;
  }
  // SetPawn leaves the portrait alone, so its callers refresh that themselves, here and after a
  // swipe.
  SetPawn(mDisplayPawn);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(mDisplayPawn);
  // The tabs are laid out by now: the highlight goes under the current one.
  mPanels->ShowOpenOnly();
}

// ---- Showing a hero ---------------------------------------------------------------------

void UISystemRealmPawn::SetPawn(const PawnPtr& pawn) {
  if (!pawn) return;
  mDisplayPawn = pawn;
  // A hero that is not a map mode pawn fails the cast and leaves the loadout null. Both members
  // must be set before the refreshes below, which read them.
  const auto realm = std::dynamic_pointer_cast<MapModeWrapper::Pawn>(pawn);
  mLoadout = realm ? realm->loadout() : nullptr;
  // No talent list given: a run hero's applied talents are the run's.
  HeroDetailParts::ResetAggregator(mAttributeAggregator, pawn, mInfoFiller.get());
  RefreshGeneralInfo();
  RefreshAttributes();
  SetModules();
}

void UISystemRealmPawn::SetModules() { mPanels->SetPawn(mDisplayPawn, mLoadout); }

void UISystemRealmPawn::RefreshGeneralInfo() {
  if (!mDisplayPawn) return;
  if (mInfoFiller && runtimeSprites.Get()) mInfoFiller->Refresh(mDisplayPawn, *runtimeSprites.Get());
  if (Text* level = mLevel.Get()) level->SetText(LevelText(mDisplayPawn->level()));
  // A hero without table data is shown as faction 0.
  if (auto* faction = gameObject().GetComponentAt<UIModulePawnFaction>("Content/Attributes/Fillable/Faction"))
    faction->SetFaction(mDisplayPawn->data() ? static_cast<int32_t>(mDisplayPawn->data()->mFaction) : 0);
}

void UISystemRealmPawn::RefreshAttributes() {
  // Clears the old rows before the early return, so a missing aggregator or hero leaves an empty
  // list and not the previous hero's numbers.
  HeroDetailParts::ClearAttributeRows(mAttributeRows);
  PawnAttributeAggregator* aggregator = mAttributeAggregator.get();
  if (!aggregator || !mDisplayPawn) return;
  // Runs on each refresh, so loadout changes made in another screen are picked up when BackToFocus
  // calls this.
  HeroDetailParts::AggregateLoadout(*aggregator, mDisplayPawn, mLoadout.get());
  const auto page = static_cast<size_t>(std::clamp(mAttributePage, 0, numAttributePages - 1));
  const GameObject* source = mAttributeTemplate.Get();
  GameObject* layout = mAttributeLayout.Get();
  if (source && layout)
    HeroDetailParts::FillAttributeRows(*aggregator, attributesPerPage[page], *source, *layout, mAttributeRows);
  if (GridLayoutGroup* grid = layout ? layout->GetComponent<GridLayoutGroup>() : nullptr) {
    grid->SetCellSize(attributeGridCellsize[page]);
    grid->SetSpacing(attributeGridSpacing[page]);
  }
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemRealmPawn::OnPageTurn(int page) {
  mAttributePage = std::clamp(page, 0, numAttributePages - 1);
  RefreshAttributes();
}

void UISystemRealmPawn::OnSubSectionChange(int index) {
  // The remembered section changes only if the panels accept the switch; otherwise it still names
  // the one open before.
  if (mPanels->Open(index)) mSubSection = static_cast<SubSection>(index);
}

void UISystemRealmPawn::OnButtonTrait() {
  if (mDisplayPawn) (void)HeroDetailParts::ShowTrait(mTraitViewer.Get(), *mDisplayPawn);
}

void UISystemRealmPawn::OnButtonClose() {
  // A second press while the screen is already closing must not start another close.
  if (!closing()) Close(kCloseLinger);
}

void UISystemRealmPawn::OnBeginSwipePortrait() {
  if (Animator* a = animator()) a->SetBool("IsSwiping", true);
}

void UISystemRealmPawn::OnEndSwipePortrait(int32_t offset) {
  // Reset before any return below, so the animator leaves the swiping state however the swipe
  // ends.
  if (Animator* a = animator()) a->SetBool("IsSwiping", false);
  if (offset == 0) {
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Recenter();
    return;
  }
  if (!mSwipeEnabled || !mPawnList) return;
  const PawnPtr next = HeroDetailParts::PageThrough(*mPawnList, mDisplayPawn, offset);
  if (!next) return;
  SetPawn(next);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(next, offset);
}

void UISystemRealmPawn::OnGrowthOptionSelected(int32_t index) {
  if (mDisplayPawn) HeroDetailParts::OpenGrowthOption(index, mDisplayPawn->id());
}

// ---- Life -------------------------------------------------------------------------------

void UISystemRealmPawn::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
}

// Keeps the same hero, loadout object and aggregator and only reads them again; the portrait is
// not refreshed.
void UISystemRealmPawn::BackToFocus(UISystem*) {
  RefreshGeneralInfo();
  RefreshAttributes();
  mPanels->RefreshAll();
}

// The page is written once, here, and not on each turn. The static hero pointer is not cleared, so
// displayPawn() still returns the last hero after the screen has closed.
void UISystemRealmPawn::AboutToClose() {
  Preferences::SetInt(attributePagePrefString, mAttributePage);
  LocalPlayer::SyncLoadout();
}
