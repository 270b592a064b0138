/*
 * Runs the barracks screen: a list of the account's heroes, narrowed by class and faction tabs,
 * beside a team section whose buttons lead to other hero screens. Show stores an optional
 * follow-up in static fields and loads the scene; Init resolves the child objects that PostInit
 * then fills, and PostInit acts on the follow-up once and clears it. The hero list drives most of
 * the display: its post-refresh function recomputes the rating and rebuilds the marks and bubbles
 * attached to the list entries. Child references may be null, so the refresh methods check them on
 * every use.
 */
#include "heroes/UISystemBarracks.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "heroes/PawnFilterTabs.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// Takes a 64-bit difference, so two 32-bit ids can be subtracted without overflow before the
// result shrinks to -1, 0 or 1.
int Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The registered screen receives three values; callers here set at most the first two and the
// third is 0.
void OpenScreen(const char* type, const char* scene, int32_t value0 = 0, int32_t value1 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, value1, 0});
}

// The hero detail screen on a hero, paging through the list the barracks filtered.
void OpenPawnScreen(const UISystemBarracks::PawnPtr& pawn) {
  if (pawn) OpenScreen("UISystemPawn", "Pawn", pawn->id());
}

}  // namespace

UISystemBarracks::UISystemBarracks() = default;
UISystemBarracks::~UISystemBarracks() = default;

// Lets the screen be opened by its type name as well: value0 becomes the follow-up type and value1
// its argument.
void UISystemBarracks::Register() {
  auto r = ComponentRegistry::Register<UISystemBarracks>("UISystemBarracks");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemBarracks",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0, a.value1); });
}

// The values are static because no screen object exists yet when the scene load is requested;
// PostInit picks them up. A second call before that replaces the first.
void UISystemBarracks::Show(int32_t iTypeId, int32_t iTypeId1) {
  mShowType = iTypeId;
  mShowType1 = iTypeId1;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// ---- Rules ------------------------------------------------------------------------------

UIModulePawnListing* UISystemBarracks::MainPawnList() const { return mMainList.Get(); }

// The class used by the filter is the hero's weapon type, while Comparer sorts by mBaseClass, so
// the two must not be swapped. A hero without table data gives 0 and passes only when the class
// filter is 0.
int32_t UISystemBarracks::ClassOf(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mLockWeaponType : 0; }

// Gives 0 without table data, so such a hero is hidden as soon as a faction is chosen.
int32_t UISystemBarracks::FactionOf(const Wrapper::Pawn& pawn) {
  return pawn.data() ? static_cast<int32_t>(pawn.data()->mFaction) : 0;
}

// A negative result puts a first. Higher level, rarity and limit break come first, then lower
// class and lower kind. Levels 120 and 100 give 100 - 120 = -20, so the level 120 hero leads.
int UISystemBarracks::Comparer(const PawnPtr& a, const PawnPtr& b) {
  // Null heroes sort to the end, and two nulls count as equal, which keeps the ordering consistent
  // for the sort.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  if (a->level() != b->level()) return b->level() - a->level();
  if (a->rarity() != b->rarity()) return b->rarity() - a->rarity();
  if (a->limitBreakLevel() != b->limitBreakLevel()) return b->limitBreakLevel() - a->limitBreakLevel();
  const int32_t classA = a->data() ? a->data()->mBaseClass : 0;
  const int32_t classB = b->data() ? b->data()->mBaseClass : 0;
  if (classA != classB) return Sign(int64_t{classA} - classB);
  return Sign(int64_t{a->kind()} - b->kind());
}

// Both filters must accept the hero, and 0 accepts any value. Class 2 with faction 0 keeps the
// heroes of class 2 from every faction.
bool UISystemBarracks::PawnFilter(const PawnPtr& pawn) const {
  if (!pawn) return false;
  return (mFilteredClass == 0 || mFilteredClass == ClassOf(*pawn)) &&
         (mFilteredFaction == 0 || mFilteredFaction == FactionOf(*pawn));
}

std::vector<UISystemBarracks::PawnPtr> UISystemBarracks::GetFilterPawn() const {
  std::vector<PawnPtr> list;
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    if (PawnFilter(pawn)) list.push_back(pawn);
  // Heroes that tie on every key, such as two equal copies of one kind, keep their account order,
  // so repeated calls give the same list.
  std::stable_sort(list.begin(), list.end(), [](const PawnPtr& a, const PawnPtr& b) { return Comparer(a, b) < 0; });
  return list;
}

// ---- Creation ---------------------------------------------------------------------------

Button* UISystemBarracks::Bind(GameObject* under, const char* path, void (UISystemBarracks::*handler)()) {
  return ButtonBinding::Bind(*this, under, path, handler, "UISystemBarracks");
}

// Only resolves children, binds handlers and sets fixed texts; the hero data is filled in from
// PostInit on.
void UISystemBarracks::Init() {
  GameObject& root = gameObject();
  mMainList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Content"));
  if (!mMainList) Log::Error("UISystemBarracks: no hero list at Content");

  mClassFilter =
      PawnFilterTabs::BindClassFilter(root, "Content/ClassFilter", *this, [this](int index) { OnClassFilter(index); });
  mFactionFilter = PawnFilterTabs::BindFactionFilter(root, "Content/FactionFilter", *this,
                                                     [this](int index) { OnFactionFilter(index); });

  mCapacity = Ref<Text>(root.GetComponentAt<Text>("Content/Capacity/Label"));
  (void)Bind(&root, "Content/Capacity/ButtonExpand", &UISystemBarracks::OnBtnExpandClick);

  GameObject* team = root.Find("TeamSection");
  mTeamSection = Ref<GameObject>(team);
  (void)Bind(team, "ButtonTeamEditing", &UISystemBarracks::OnButtonTeamEditing);
  (void)Bind(team, "ButtonTeamSettings", &UISystemBarracks::OnButtonTeamSettings);
  mTeamPowerRating = Ref<Text>(team ? team->GetComponentAt<Text>("RatingBg/Rating") : nullptr);
  if (GameObject* ratingBg = team ? team->Find("RatingBg") : nullptr) {
    TooltipsTrigger* tip = ratingBg->GetOrAddComponent<TooltipsTrigger>();
    tip->SetType(TooltipsType::OneLiner);
    tip->SetContent(Localization::Get("power_rating_team"));
  }

  Button* fetter = Bind(team, "ButtonLayout/ButtonFetter", &UISystemBarracks::OnButtonFetter);
  mFetterBubble = Ref<GameObject>(fetter ? fetter->gameObject().Find("BubbleRoot") : nullptr);
  if (GameObject* bubble = mFetterBubble.Get()) BubbleManager::AddBubble(bubble, BubbleCondition::PawnFetterSettings);
  mButtonHandbook = Bind(team, "ButtonLayout/ButtonHandbook", &UISystemBarracks::OnButtonHandbook);
  mHandbookBubble = Ref<GameObject>(mButtonHandbook ? mButtonHandbook->gameObject().Find("BubbleRoot") : nullptr);
  if (GameObject* bubble = mHandbookBubble.Get())
    BubbleManager::AddBubble(bubble, BubbleCondition::PawnHandbookRewardAny);
  mButtonCrystal = Bind(team, "ButtonLayout/ButtonResonate", &UISystemBarracks::OnButtonCrystal);
  mButtonBatchMerge = Bind(team, "ButtonLayout/ButtonBatchMerge", &UISystemBarracks::OnButtonBatchMerge);
  // The bubble's condition is true while mMergeCombines holds something. It captures a Ref and not
  // a bare pointer, so it answers false once the screen no longer resolves.
  if (Button* merge = mButtonBatchMerge.Get())
    if (GameObject* bubble = merge->gameObject().Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(bubble,
                                     std::vector<UIStateBubble::ConditionCall>{[self = Ref<UISystemBarracks>(this)] {
                                       UISystemBarracks* barracks = self.Get();
                                       return barracks && !barracks->mMergeCombines.empty();
                                     }});
  mButtonWorkshop = Bind(team, "ButtonLayout/ButtonWorkshop", &UISystemBarracks::OnButtonWorkshop);
  mButtonPawnLevelReset = Bind(team, "ButtonLayout/ButtonLevelReset", &UISystemBarracks::OnButtonLevelReset);

  // The template stays inactive in the layout; RefreshDispatchMarks copies it onto entries and
  // activates each copy.
  mDispatchTemplate = Ref<GameObject>(root.Find("Content/Scroll/Viewport/Layout/DispatchTemplate"));
  if (GameObject* mark = mDispatchTemplate.Get()) mark->SetActive(false);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Content/Capacity/ButtonExpand/Label", "barracks_expand");
  label("TeamSection/Caption", "barracks_team_caption");
  label("TeamSection/ButtonTeamEditing/Label", "barracks_team_editing");
  label("TeamSection/ButtonTeamSettings/Label", "barracks_team_settings");
  label("TeamSection/ButtonLayout/ButtonFetter/Label", "barracks_fetter");
  label("TeamSection/ButtonLayout/ButtonHandbook/Label", "barracks_handbook");
  label("TeamSection/ButtonLayout/ButtonResonate/Label", "barracks_crystal");
  label("TeamSection/ButtonLayout/ButtonBatchMerge/Label", "barracks_batch_merge");
  label("TeamSection/ButtonLayout/ButtonWorkshop/Label", "barracks_workshop");
  label("TeamSection/ButtonLayout/ButtonLevelReset/Label", "barracks_level_reset");

  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::TeamLockLoadout, this,
                                                   &UISystemBarracks::HandleTeamLockLoadout);
}

// Needs the references found by Init. The list gets its callbacks and comparer before the timer
// for DelayedInit is added, so that fill already sorts correctly and updates the rating.
void UISystemBarracks::PostInit() {
  // Every opening starts with both filters at 0.
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->SetTab(mFilteredClass);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->SetTab(mFilteredFaction);
  if (UIModulePawnListing* list = mMainList.Get()) {
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapMainListEntry(pawn); });
    list->SetSortComparer(&UISystemBarracks::Comparer);
    list->SetPostRefreshFunction([this] { RefreshPawnsRating(); });
  }
  RefreshCapacity();
  RefreshMergeList();
  TimerEvents::Add(kDelayedInit, TimerEvents::Callback(this, &UISystemBarracks::DelayedInit), false);

  using A = ActionHelper::ActionType;
  // The Xarena, Workshop and TempleOfAscension follow-ups replace the barracks, which closes
  // behind them; the Pawn follow-up leaves it open underneath.
  switch (static_cast<A>(mShowType)) {
    case A::Xarena:
      OpenScreen("UISystemXarena", "Xarena", 0);
      Close(kCloseLinger);
      break;
    case A::Workshop:
      // Workshop is the one follow-up that uses the second value.
      OpenScreen("UISystemWorkshop", "Workshop", mShowType1);
      Close(kCloseLinger);
      break;
    case A::TempleOfAscension:
      OpenScreen("UISystemTempleOfAscension", "TempleOfAscension");
      Close(kCloseLinger);
      break;
    case A::Pawn: {
      // Uses the same filter and order as the list, so the hero opened is the first by Comparer,
      // usually the highest level. With no matching hero, no screen opens.
      const std::vector<PawnPtr> list = GetFilterPawn();
      if (!list.empty()) OpenPawnScreen(list.front());
      break;
    }
    default:
      break;
  }
  // A follow-up is acted on once; a later plain opening starts with none.
  mShowType = 0;
  mShowType1 = 0;

  // The feature check decides whether the button is visible. It runs once per opening, so a
  // feature unlocked while the barracks is open does not show its button here until the next
  // opening.
  if (Button* crystal = mButtonCrystal.Get())
    crystal->gameObject().SetActive(UnlockableFeatureManager::DoFeatureCheck(crystal, UnlockableFeature::Crystal, 0));
  if (Button* merge = mButtonBatchMerge.Get())
    merge->gameObject().SetActive(UnlockableFeatureManager::DoFeatureCheck(merge, UnlockableFeature::PawnMerge, 0));
}

// Runs from the opening timer and again on every filter change. The marks follow the refresh
// because they hang on the entry objects it leaves behind.
void UISystemBarracks::DelayedInit() {
  if (UIModulePawnListing* list = mMainList.Get())
    list->Refresh([this](const PawnPtr& pawn) { return PawnFilter(pawn); });
  RefreshDispatchMarks();
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemBarracks::OnClassFilter(int index) {
  // The tab index is itself the filter value compared with ClassOf, so tab order must match the
  // weapon type numbers: tab 2 shows weapon type 2. A negative index counts as 0, no filter.
  mFilteredClass = std::max(index, 0);
  DelayedInit();
}

void UISystemBarracks::OnFactionFilter(int index) {
  // Works like the class filter, with the index compared with FactionOf.
  mFilteredFaction = std::max(index, 0);
  DelayedInit();
}

void UISystemBarracks::RefreshCapacity() {
  Text* label = mCapacity.Get();
  if (!label) return;
  const int64_t owned = static_cast<int64_t>(LocalPlayer::pawns().size());
  const int32_t capacity = LocalPlayer::barrackCapacity();
  std::string count = TextFormat::Format("{0}", owned);
  // Only the count is coloured, and only when strictly above capacity: 100 of 100 stays plain, 101
  // of 100 is coloured.
  if (owned > capacity) count = StringHelper::ColorString(count, UIHelper::fontColorInsufficientCurrencyHashcodeB);
  label->SetText(TextFormat::Format(Localization::Get("barracks_capacity"), count, capacity));
}

// Takes a snapshot that the merge bubble reads, so it must be called again after heroes change.
void UISystemBarracks::RefreshMergeList() { mMergeCombines = PawnHelper::GetBatchMergeList(); }

// Passed to the list as its post-refresh function. The sum covers every hero of the account,
// whatever the filters or the active team, so switching tabs does not change the number.
void UISystemBarracks::RefreshPawnsRating() {
  float sum = 0.0f;
  for (const PawnPtr& pawn : LocalPlayer::pawns()) {
    if (!pawn) continue;
    sum += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  }
  if (Text* rating = mTeamPowerRating.Get()) rating->SetText(TextFormat::Format("{0:N0}", sum));
  RefreshDispatchMarks();
  RefreshBubbleTips();
}

// Counts only marks that still resolve; one destroyed along with its entry is left out though its
// Ref is still in the list.
std::size_t UISystemBarracks::dispatchMarkCount() const {
  return static_cast<std::size_t>(
      std::count_if(mDispatchList.begin(), mDispatchList.end(), [](const Ref<GameObject>& m) { return m.Get(); }));
}

// Rebuilds from nothing: old marks are destroyed first, otherwise an entry that survives a refresh
// would collect a second one. This cleanup happens even when the list is missing.
void UISystemBarracks::RefreshDispatchMarks() {
  for (const Ref<GameObject>& mark : mDispatchList)
    if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
  mDispatchList.clear();
  UIModulePawnListing* list = mMainList.Get();
  GameObject* markTemplate = mDispatchTemplate.Get();
  if (!list) return;
  const DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  for (const auto& entry : list->Entries()) {
    GameObject* object = entry ? entry->object() : nullptr;
    if (!object || !entry->mPawn) continue;
    const PawnPtr& pawn = entry->mPawn;
    // A missing template skips the team mark alone; the Leader object below is still updated.
    if (markTemplate && team.ContainsMember(pawn->id())) {
      GameObject* mark = Instantiate(*markTemplate, object);
      if (mark) {
        mark->SetActive(true);
        if (RectTransform* rect = mark->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
        mDispatchList.emplace_back(mark);
      }
    }
    // Set on every entry, on or off, because it is part of the entry itself and would otherwise
    // keep its previous state.
    if (GameObject* leader = object->Find("Leader"))
      leader->SetActive(LocalResonatingCrystal::IsPawnInTopList(pawn->id()));
  }
}

// Puts a bubble on heroes that are in use and have something to improve. As with the marks, the
// old ones go first so they cannot pile up.
void UISystemBarracks::RefreshBubbleTips() {
  for (const Ref<GameObject>& bubble : mBubbles)
    if (GameObject* object = bubble.Get()) Object::DestroyImmediate(object);
  mBubbles.clear();
  UIModulePawnListing* list = mMainList.Get();
  // Holding the shared pointer locally keeps the template alive through the loop.
  const std::shared_ptr<const Template> bubbleTemplate = BubbleManager::GetBubbleTemplate();
  if (!list || !bubbleTemplate) return;
  const DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  for (const auto& entry : list->Entries()) {
    GameObject* object = entry ? entry->object() : nullptr;
    if (!object || !entry->mPawn) continue;
    const Wrapper::Pawn& pawn = *entry->mPawn;
    // Being in the active team or in the crystal is enough. A hero in neither gets no bubble, even
    // with better gear waiting.
    if (!team.ContainsMember(pawn.id()) && !LocalResonatingCrystal::IsPawnInCrystal(pawn.id())) continue;
    // One of the three improvements is enough to earn the bubble.
    if (!pawn.HasBetterGearToEquip() && !pawn.HasBattleSkillToEquip() && !pawn.HasUpgradeableGear(true, nullptr))
      continue;
    if (GameObject* root = object->Find("BubbleRoot"))
      if (GameObject* bubble = Instantiate(bubbleTemplate, root)) mBubbles.emplace_back(bubble);
  }
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemBarracks::OnTapMainListEntry(const PawnPtr& pawn) { OpenPawnScreen(pawn); }

void UISystemBarracks::OnBtnExpandClick() { UISystemBarracksFullPopup::Show(false); }

// Requests the new screen before closing this one. The closing() test keeps a repeated call from
// starting a second close.
void UISystemBarracks::CloseAndOpen(const char* type, const char* scene, int32_t value0) {
  OpenScreen(type, scene, value0);
  if (!closing()) Close(kCloseLinger);
}

void UISystemBarracks::OnButtonTeamEditing() { CloseAndOpen("UISystemTeamEditing", "TeamEditing"); }
void UISystemBarracks::OnButtonFetter() { CloseAndOpen("UISystemPawnFetter", "PawnFetter"); }
void UISystemBarracks::OnButtonHandbook() { OpenScreen("UISystemPawnHandbook", "PawnHandbook"); }
void UISystemBarracks::OnButtonCrystal() { OpenScreen("UISystemResonatingCrystal", "ResonatingCrystal"); }
// Opens the same screen as the TempleOfAscension follow-up, but the barracks stays open here, so
// BackToFocus can renew the merge list afterwards.
void UISystemBarracks::OnButtonBatchMerge() { OpenScreen("UISystemTempleOfAscension", "TempleOfAscension"); }
void UISystemBarracks::OnButtonWorkshop() { CloseAndOpen("UISystemWorkshop", "Workshop", 0); }
void UISystemBarracks::OnButtonLevelReset() { CloseAndOpen("UISystemPawnLevelResetor", "PawnLevelResetor"); }

void UISystemBarracks::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemBarracks::OnButtonTeamSettings() {
  OpenScreen("UISystemTeamSettings", "TeamSettings", LocalPlayer::activeTeam().mID);
}

// ---- Messages and life ------------------------------------------------------------------

void UISystemBarracks::HandleTeamLockLoadout(NetReader& reader) {
  // The record is read in full before its id is compared. One for another team is dropped;
  // otherwise only the loadouts are taken over, and the team's other fields stay as they are.
  DataStructure::TeamInstance record;
  record.Read(reader);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  if (record.mID != team.mID) return;
  team.mLoadouts = record.mLoadouts;
}

// Updates the capacity label on every tick, so a change in hero count or capacity appears without
// a message to trigger it.
void UISystemBarracks::Tick(float) { RefreshCapacity(); }

// Screens opened above may have changed the heroes, so the list, capacity and merge candidates are
// all renewed.
void UISystemBarracks::BackToFocus(UISystem*) {
  if (UIModulePawnListing* list = mMainList.Get()) list->Refresh(false);
  RefreshCapacity();
  RefreshMergeList();
}

void UISystemBarracks::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
}

// The sort order is stored as a number, so renumbering its values would change the meaning of
// preferences already saved.
void UISystemBarracks::AboutToClose() { Preferences::SetInt(sortOrderPrefString, static_cast<int32_t>(mSortOrder)); }
