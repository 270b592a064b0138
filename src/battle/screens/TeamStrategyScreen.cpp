/*
 * Edits the battle policies of a team's heroes, one slot at a time. Init binds the scene's slots
 * and policy entries; PostInit takes the team and selects the first filled slot. Selecting a slot
 * writes the entries back to the hero being left and refills them from the new one, so the entries
 * are a working copy for the current hero alone. A pick changes an entry, and reaches the hero
 * only at the next selection or at the close. Closing commits once more and sends the whole team
 * if anything changed.
 */
#include "battle/screens/TeamStrategyScreen.h"

#include <algorithm>
#include <utility>

#include "battle/StrategyHelper.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleStrategy.h"
#include "model/BattleSupportPolicy.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UltraIcon.h"

namespace {

using UPDV = UltraPolicyDefaultValues;

constexpr const char* kNoPolicy = "-";
// Exclusive upper bounds for the index a picker hands back: 0 to 10 for a target policy, 0 to 3
// for a support policy. The support count also decides how many options are listed.
constexpr int32_t kTargetPolicyCount = 11;
constexpr int32_t kSupportPolicyCount = 4;

// The policies the ultra may use: those of its first ability, in ability order, whose
// policy group has a list. Empty when no ability has one.
std::vector<BattleUltraPolicy> ApplicablePolicies(const Wrapper::Gear* ultra) {
  if (!ultra) return {};
  for (const auto& ability : ultra->abilities()) {
    if (!ability) continue;
    const auto list = UPDV::GetApplicablePolicies(static_cast<UPDV::Group>(ability->mUltraPolicyGroup));
    if (!list.empty()) return {list.begin(), list.end()};
  }
  return {};
}

// Each key is the prefix followed by the number, so "ultra_policy_" with 3 looks up
// "ultra_policy_3". The options keep the order of the values, which lets a caller map a picked
// index back to its value.
std::vector<std::string> LocalizedOptions(std::string_view prefix, const std::vector<int32_t>& values) {
  std::vector<std::string> options;
  options.reserve(values.size());
  for (const int32_t value : values) options.push_back(Localization::Get(std::string(prefix) + std::to_string(value)));
  return options;
}

}  // namespace

// ---- Team entry --------------------------------------------------------------------------

TeamStrategyScreen::PawnEntry::PawnEntry(TeamStrategyScreen& owner, GameObject& root, int32_t index)
    : mOwner(owner), mRoot(&root), mIndex(index) {
  mFiller = std::make_unique<UIInfoFiller::Pawn>(&root, true, false, false);
  mFiller->noGlare(true);
  mUltraRoot = Ref<GameObject>(root.FindDeep("Ultra"));
  if (GameObject* icon = root.FindDeep("UltraIcon")) mUltraIcon = Ref<Image>(icon->GetComponent<Image>());
  if (GameObject* highlight = root.FindDeep("Highlight")) {
    mHighlight = Ref<Image>(highlight->GetComponent<Image>());
    // Unselected until a slot is chosen: a pulse is faded to nothing, a still image cleared.
    if (UIDynamicAlpha* pulse = highlight->GetComponent<UIDynamicAlpha>()) {
      pulse->SetScale(0.0f);
    } else if (Image* image = mHighlight.Get()) {
      glm::vec4 color = image->color();
      color.w = 0.0f;
      image->SetColor(color);
    }
  }
  if (GameObject* name = root.FindDeep("Name")) mName = Ref<Text>(name->GetComponent<Text>());
  // The callback captures this entry's address, so the entry must not move while the button can
  // fire; the screen holds it through a unique_ptr for that.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonSelect(); });
  else Log::Warning("TeamStrategyScreen: the team slot {0} has no button; it takes no taps.", root.name());
  // An ultra drawn as a button changes the hero's ultra.
  if (Button* ultra = mUltraRoot ? mUltraRoot->GetComponent<Button>() : nullptr)
    ultra->onClick().AddListener(Ref<Object>(&owner), [this] {
      // Passes this slot's own index rather than the selected one, so the ultra of a hero that is
      // not selected can be tapped too.
      if (mPawn && !mOwner.closing()) mOwner.OnButtonUltra(mIndex);
    });
}

// Defaulted here, where UIInfoFillerPawn.h is included, because destroying mFiller needs the
// complete type.
TeamStrategyScreen::PawnEntry::~PawnEntry() = default;

void TeamStrategyScreen::PawnEntry::Refresh(PawnPtr pawn) {
  mPawn = std::move(pawn);
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get()) mFiller->Refresh(mPawn, *sprites);
  else Log::Warning("TeamStrategyScreen: no run-time sprites are set; the team slot {0} is not drawn.", mIndex);

  Image* icon = mUltraIcon.Get();
  // Switched off before anything is known about the hero, so a slot that turns out empty, or a
  // hero with no loadout or ultra, does not keep the previous hero's icon. Only a gear row brings
  // it back through UltraIcon::Show. The area around it may still stay visible without an ultra,
  // if the screen asks for that.
  if (icon) icon->SetEnabled(false);
  if (!mPawn) {
    if (Text* name = mName.Get()) {
      name->SetText(Localization::Get("team_settings_empty_pawn"));
      name->SetEnabled(true);
    }
    if (GameObject* ultra = mUltraRoot.Get()) ultra->SetActive(false);
    return;
  }
  const LoadoutPtr loadout = mOwner.LoadoutOf(mPawn);
  const auto gear = loadout ? loadout->ultra() : nullptr;
  const GearTable::Data* row = gear ? gear->data().get() : nullptr;
  if (GameObject* ultra = mUltraRoot.Get()) ultra->SetActive(row != nullptr || mOwner.UltraShownWithoutUltra());
  if (row && icon) UltraIcon::Show(*icon, *row);
}

void TeamStrategyScreen::PawnEntry::TweenHighlight(const Wrapper::Pawn* selected) {
  Image* highlight = mHighlight.Get();
  if (!highlight) return;
  // The test of mPawn comes first because an empty slot and a null selection would otherwise
  // compare equal and light the slot. Every entry is called with the same hero, so one highlight
  // rises as the others fall.
  const bool mine = mPawn && mPawn.get() == selected;
  Tweeners::TweenAlpha(*highlight, mine ? 1.0f : 0.0f, highlightFade, 0.0f);
}

bool TeamStrategyScreen::PawnEntry::ultraShown() const {
  const GameObject* ultra = mUltraRoot.Get();
  return ultra && ultra->activeSelf();
}

void TeamStrategyScreen::PawnEntry::OnButtonSelect() {
  if (!mPawn) return;  // an empty slot cannot be selected
  mOwner.SelectSlot(mIndex);
}

// ---- Policy entries ----------------------------------------------------------------------

TeamStrategyScreen::PolicyEntry::PolicyEntry(TeamStrategyScreen& owner, GameObject* root) : mOwner(owner), mRoot(root) {
  // Without a root the handles stay null. The label and button helpers test them, so such an entry
  // draws nothing but still holds its hero's policy and gives it back at a commit.
  if (!root) return;
  if (GameObject* label = root->FindDeep("Label")) mLabel = Ref<Text>(label->GetComponent<Text>());
  if (Text* caption = root->GetComponentAt<Text>("ButtonChange/Text"))
    caption->SetText(Localization::Get("gear_change"));
  if (Button* change = root->GetComponentAt<Button>("ButtonChange")) {
    mButtonChange = Ref<Button>(change);
    change->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonChange(); });
  }
}

// Loads the stored pair into the entry. A negative policy means there is none and shows "-"
// without validation. Otherwise validation may replace the pair before the label is written, and
// it relies on what RefreshPawnAndEquipment worked out, so that call must come first.
void TeamStrategyScreen::PolicyEntry::Fill(int16_t policy, int32_t policyData) {
  mPolicy = policy;
  mPolicyData = policyData;
  if (mPolicy < 0) {
    SetLabel(kNoPolicy);
    return;
  }
  PerformValidationScreen();
  RefreshLabel();
}

// Takes the pick as it is, without the validation Fill makes. The hero itself is not touched until
// CommitCurrentPawn reads the entry.
void TeamStrategyScreen::PolicyEntry::OnPicked(int16_t policy, int32_t policyData) {
  mPolicy = policy;
  mPolicyData = policyData;
  RefreshLabel();
}

std::string TeamStrategyScreen::PolicyEntry::label() const {
  const Text* text = mLabel.Get();
  return text ? text->text() : std::string();
}

bool TeamStrategyScreen::PolicyEntry::changeShown() const {
  const Button* change = mButtonChange.Get();
  return change && change->gameObject().activeSelf();
}

void TeamStrategyScreen::PolicyEntry::SetLabel(const std::string& text) {
  if (Text* label = mLabel.Get()) label->SetText(text);
}

void TeamStrategyScreen::PolicyEntry::ShowChange(bool shown) {
  if (Button* change = mButtonChange.Get()) change->gameObject().SetActive(shown);
}

// A pick arriving after the screen closed is dropped: the entry went with the screen.
std::function<void(int16_t, int32_t)> TeamStrategyScreen::PolicyEntry::PickCallback() {
  // The lambda holds the entry as a plain pointer beside a handle on the screen. The screen owns
  // the entry, so the handle must be tested before the entry is used.
  return [owner = Ref<TeamStrategyScreen>(&mOwner), this](int16_t policy, int32_t policyData) {
    if (TeamStrategyScreen* screen = owner.Get(); screen && !screen->closing()) OnPicked(policy, policyData);
  };
}

// Every hero may change its targets.
void TeamStrategyScreen::TargetPolicyEntry::RefreshPawnAndEquipment(Wrapper::Pawn* pawn) {
  ShowChange(pawn != nullptr);
}

void TeamStrategyScreen::TargetPolicyEntry::RefreshLabel() {
  SetLabel(StrategyHelper::GetTargetPolicyDesc(mPolicy, mPolicyData));
}

void TeamStrategyScreen::TargetPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing()) return;
  const auto names = StrategyHelper::GetTargetPolicyOptions();
  StrategyHelper::OpenOptionPicker(Localization::Get("policy_pick"), {names.begin(), names.end()}, false, true,
                                   [owner = Ref<TeamStrategyScreen>(&mOwner), this](int32_t index) {
                                     TeamStrategyScreen* screen = owner.Get();
                                     // The answer comes some time after the tap, so the screen is
                                     // tested again here; an index outside the policy range leaves
                                     // the entry unchanged.
                                     if (!screen || screen->closing() || index < 0 || index >= kTargetPolicyCount)
                                       return;
                                     // The picked index is used as the policy number itself, so
                                     // the options have to be listed in policy order from 0. The
                                     // ultra entry, whose list is a selection, maps its index
                                     // instead.
                                     StrategyHelper::TargetPolicyCheckAndPickSecondary(static_cast<int16_t>(index),
                                                                                       PickCallback());
                                   });
}

void TeamStrategyScreen::UltraPolicyEntry::RefreshPawnAndEquipment(Wrapper::Pawn*) {
  // The hero passed in is ignored: the ultra comes from the screen's current loadout, which
  // FillPolicies sets before it refreshes the entries.
  Wrapper::Loadout* loadout = mOwner.currentLoadout();
  const auto ultra = loadout ? loadout->ultra() : nullptr;
  mHasUltra = ultra != nullptr;
  mValidPolicies = ApplicablePolicies(ultra.get());
  // An ultra none of whose abilities has a policy list has nothing to pick from.
  ShowChange(mHasUltra && !mValidPolicies.empty());
}

void TeamStrategyScreen::UltraPolicyEntry::PerformValidationScreen() {
  // With no list there is nothing to fall back to, so the stored policy is kept and the next
  // commit hands it back unchanged.
  if (mValidPolicies.empty()) return;
  const auto policy = static_cast<BattleUltraPolicy>(mPolicy);
  bool valid = std::find(mValidPolicies.begin(), mValidPolicies.end(), policy) != mValidPolicies.end();
  // Following an ally's ultra needs that ally in the team, whatever the list says.
  if (policy == BattleUltraPolicy::UseAfterAllyUltra) valid = mOwner.InTeam(mPolicyData);
  if (valid) return;
  // A policy that may not be used gives way to the first one in the ability's own order, with that
  // policy's default data: a list of 4, 2 and a stored 7 give 4. The replacement is held in the
  // entry, so the next commit writes it to the hero even if the player picks nothing.
  const BattleUltraPolicy first = mValidPolicies.front();
  mPolicy = static_cast<int16_t>(first);
  mPolicyData = UPDV::GetDefaultPolicyData(first);
}

// Only a missing ultra gives "-" here. An ultra without a policy list still has its stored policy
// described, although its change button is hidden.
void TeamStrategyScreen::UltraPolicyEntry::RefreshLabel() {
  SetLabel(mHasUltra ? StrategyHelper::GetUltraPolicyDesc(mPolicy, mPolicyData, mOwner.NamesFromRealmRun())
                     : kNoPolicy);
}

void TeamStrategyScreen::UltraPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing() || mValidPolicies.empty()) return;
  // The list is copied into the callback because mValidPolicies is rebuilt whenever the entries
  // are refreshed, while the index refers to the options as they were shown. With values 2 and 5,
  // picking index 1 gives policy 5.
  std::vector<int32_t> values;
  for (const BattleUltraPolicy p : mValidPolicies) values.push_back(static_cast<int32_t>(p));
  StrategyHelper::OpenOptionPicker(
      Localization::Get("policy_pick"), LocalizedOptions("ultra_policy_", values), false, false,
      [owner = Ref<TeamStrategyScreen>(&mOwner), this, values](int32_t index) {
        TeamStrategyScreen* screen = owner.Get();
        if (!screen || screen->closing() || index < 0 || static_cast<std::size_t>(index) >= values.size()) return;
        StrategyHelper::UltraPolicyCheckAndPickSecondary(static_cast<int16_t>(values[static_cast<std::size_t>(index)]),
                                                         PickCallback(), screen->AllyNames(), screen->AllyIds());
      });
}

// Reads the current loadout, as the ultra entry does. Without a healing ability the change button
// is hidden and the label shows "-", while the entry goes on holding the stored policy.
void TeamStrategyScreen::SupportPolicyEntry::RefreshPawnAndEquipment(Wrapper::Pawn*) {
  Wrapper::Loadout* loadout = mOwner.currentLoadout();
  mHasHeal = loadout && loadout->HasHealAbility();
  ShowChange(mHasHeal);
}

void TeamStrategyScreen::SupportPolicyEntry::PerformValidationScreen() {
  const auto policy = static_cast<BattleSupportPolicy>(mPolicy);
  // Only these two policies use the data as the id of a team hero, so the others pass unchecked.
  // When that hero is not in the team, the policy falls back to UseOnMostNeededAlly with data 0.
  // This runs whether or not the hero can heal.
  if (policy != BattleSupportPolicy::UseOnSetAlly && policy != BattleSupportPolicy::DontUseOnSetAlly) return;
  if (mOwner.InTeam(mPolicyData)) return;
  mPolicy = static_cast<int16_t>(BattleSupportPolicy::UseOnMostNeededAlly);
  mPolicyData = 0;
}

void TeamStrategyScreen::SupportPolicyEntry::RefreshLabel() {
  SetLabel(mHasHeal ? StrategyHelper::GetSupportPolicyDesc(mPolicy, mPolicyData, mOwner.NamesFromRealmRun())
                    : kNoPolicy);
}

void TeamStrategyScreen::SupportPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing() || !mHasHeal) return;
  // The values run from 0 without gaps, so the index picked below is already the policy number.
  std::vector<int32_t> values;
  for (int32_t i = 0; i < kSupportPolicyCount; ++i) values.push_back(i);
  StrategyHelper::OpenOptionPicker(Localization::Get("policy_pick"), LocalizedOptions("support_policy_", values), false,
                                   false, [owner = Ref<TeamStrategyScreen>(&mOwner), this](int32_t index) {
                                     TeamStrategyScreen* screen = owner.Get();
                                     if (!screen || screen->closing() || index < 0 || index >= kSupportPolicyCount)
                                       return;
                                     StrategyHelper::SupportPolicyCheckAndPickSecondary(
                                         static_cast<int16_t>(index), PickCallback(), screen->AllyNames(),
                                         screen->AllyIds());
                                   });
}

// ---- Screen ------------------------------------------------------------------------------

TeamStrategyScreen::TeamStrategyScreen() = default;
TeamStrategyScreen::~TeamStrategyScreen() = default;

void TeamStrategyScreen::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  const std::string area = "Window/StrategyArea/Layout/";
  if (Text* title = root.GetComponentAt<Text>(area + "TargetPolicy/Title"))
    title->SetText(Localization::Get("team_settings_target_policy"));
  if (Text* title = root.GetComponentAt<Text>(area + "UltraPolicy/Title"))
    title->SetText(Localization::Get("team_settings_ultra_policy"));
  if (Text* title = root.GetComponentAt<Text>(area + "SupportPolicy/Title"))
    title->SetText(Localization::Get("team_settings_support_policy"));

  GameObject* layout = root.Find("Window/TeamArea/Layout");
  for (int i = 0; i < kSlots; ++i) {
    // A slot the scene lacks leaves a null entry, which the later loops skip. Its hero still
    // belongs to mTeam: PostInit can select it, and its strategy is sent with the others.
    GameObject* slot = layout && i < layout->childCount() ? layout->GetChild(i) : nullptr;
    if (!slot) {
      Log::Warning("{0}: \"TeamArea/Layout\" has no child {1}; that slot is not shown.", root.name(), i);
      continue;
    }
    mPawnEntries[static_cast<std::size_t>(i)] = std::make_unique<PawnEntry>(*this, *slot, i);
  }
  // The scene numbers the policies from 1 and the entries count from 0, so entry 0 binds
  // "TargetPolicy/Policy1".
  for (int k = 0; k < kTargetPolicies; ++k)
    mTargetPolicyEntries[static_cast<std::size_t>(k)] = std::make_unique<TargetPolicyEntry>(
        *this, root.Find(area + TextFormat::Format("TargetPolicy/Policy{0}", k + 1)));
  mUltraPolicyEntries[0] = std::make_unique<UltraPolicyEntry>(*this, root.Find(area + "UltraPolicy/Policy1"));
  mSupportPolicyEntries[0] = std::make_unique<SupportPolicyEntry>(*this, root.Find(area + "SupportPolicy/Policy1"));
  for (PolicyEntry* entry : AllPolicyEntries())
    if (!entry->root()) Log::Warning("{0}: a policy entry is missing from the scene.", root.name());
  if (GameObject* strategy = root.Find("Window/StrategyArea/Layout"))
    mStrategyAnimation = Ref<UIModuleGridAnimation>(strategy->GetComponent<UIModuleGridAnimation>());
}

void TeamStrategyScreen::PostInit() {
  mTeam = TakeTeam();
  // Every slot is given its hero before one is selected, because SelectSlot sets the highlights by
  // comparing the hero each entry received here.
  for (int i = 0; i < kSlots; ++i) RefreshPawnEntry(i);
  for (int i = 0; i < kSlots; ++i) {
    if (mTeam[static_cast<std::size_t>(i)]) {
      SelectSlot(i);
      return;
    }
  }
  // No hero to edit: every policy shows "-" and no slot takes a tap.
  mCurrentPawnIndex = 0;
  // With no current hero the loadout is null and each entry is filled with policy -1. mCurrentPawn
  // stays null, so the commit made at the close has nothing to write.
  FillPolicies();
  OnSelectionShown();
}

void TeamStrategyScreen::RefreshPawnEntry(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  if (PawnEntry* entry = mPawnEntries[static_cast<std::size_t>(slot)].get())
    entry->Refresh(mTeam[static_cast<std::size_t>(slot)]);
}

std::vector<TeamStrategyScreen::PolicyEntry*> TeamStrategyScreen::AllPolicyEntries() const {
  std::vector<PolicyEntry*> entries;
  for (const auto& e : mTargetPolicyEntries) entries.push_back(e.get());
  entries.push_back(mUltraPolicyEntries[0].get());
  entries.push_back(mSupportPolicyEntries[0].get());
  // Entries that have not been built yet are null; dropping them lets callers use each pointer
  // without a test.
  std::erase(entries, nullptr);
  return entries;
}

const TeamStrategyScreen::PawnEntry* TeamStrategyScreen::pawnEntry(int32_t index) const {
  return index >= 0 && index < kSlots ? mPawnEntries[static_cast<std::size_t>(index)].get() : nullptr;
}

TeamStrategyScreen::TargetPolicyEntry* TeamStrategyScreen::targetPolicyEntry(int32_t index) const {
  return index >= 0 && index < kTargetPolicies ? mTargetPolicyEntries[static_cast<std::size_t>(index)].get() : nullptr;
}

void TeamStrategyScreen::SelectSlot(int32_t index) {
  // Selecting the current slot again is ignored, so the transition does not replay and the entries
  // are not refilled. An empty slot is not refused here; a tap on one is stopped earlier, in
  // OnButtonSelect.
  if (index < 0 || index >= kSlots || index == mCurrentPawnIndex || closing()) return;
  // This must come before the lines below: the commit writes to mCurrentPawn under mCurrentPreset,
  // which are both replaced next, and FillPolicies then overwrites the entries, losing picks not
  // yet committed. A negative index means no slot has been selected so far.
  if (mCurrentPawnIndex >= 0) CommitCurrentPawn();
  mCurrentPawnIndex = index;
  mCurrentPawn = mTeam[static_cast<std::size_t>(index)];
  mCurrentPreset = mCurrentPawn ? PresetOf(*mCurrentPawn) : int16_t{0};
  FillPolicies();
  for (const auto& entry : mPawnEntries)
    if (entry) entry->TweenHighlight(mCurrentPawn.get());
  OnSelectionShown();
  PlayStrategyTransition();
}

void TeamStrategyScreen::PlayStrategyTransition() {
  if (UIModuleGridAnimation* animation = mStrategyAnimation.Get())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::Stamp, true);
}

void TeamStrategyScreen::FillPolicies() {
  mCurrentLoadout = mCurrentPawn ? LoadoutOf(mCurrentPawn) : nullptr;
  // The order matters: the loadout is set above, the refresh then works out what each entry may
  // offer, and the Fill calls below validate the stored policies against that. Filling first would
  // check them against the previous hero's ultra.
  for (PolicyEntry* entry : AllPolicyEntries()) entry->RefreshPawnAndEquipment(mCurrentPawn.get());
  const DataStructure::BattleStrategy* strategy = mCurrentPawn ? mCurrentPawn->GetStrategy(mCurrentPreset) : nullptr;
  if (!strategy) {
    // Reached with no hero, or when the hero has no strategy for the preset. The -1 makes each
    // entry show "-" and skip validation.
    for (PolicyEntry* entry : AllPolicyEntries()) entry->Fill(-1, 0);
    return;
  }
  for (int k = 0; k < kTargetPolicies; ++k)
    if (TargetPolicyEntry* entry = mTargetPolicyEntries[static_cast<std::size_t>(k)].get())
      entry->Fill(strategy->mPolicies[static_cast<std::size_t>(k)], strategy->mPolicyData[static_cast<std::size_t>(k)]);
  if (UltraPolicyEntry* entry = ultraPolicyEntry())
    entry->Fill(strategy->mUltraPolicies[0], strategy->mUltraPolicyData[0]);
  if (SupportPolicyEntry* entry = supportPolicyEntry())
    entry->Fill(strategy->mSupportPolicies[0], strategy->mSupportPolicyData[0]);
}

void TeamStrategyScreen::CommitCurrentPawn() {
  Wrapper::Pawn* pawn = mCurrentPawn.get();
  if (!pawn) return;
  // Gathered with |= so that each update runs; a short-circuiting || would stop writing policies
  // after the first one that reports a change.
  bool changed = false;
  for (int k = 0; k < kTargetPolicies; ++k)
    if (const TargetPolicyEntry* entry = mTargetPolicyEntries[static_cast<std::size_t>(k)].get())
      changed |= pawn->UpdateStrategyPolicy(mCurrentPreset, k, entry->policy(), entry->policyData());
  if (const UltraPolicyEntry* entry = ultraPolicyEntry())
    changed |= pawn->UpdateUltraPolicy(mCurrentPreset, 0, entry->policy(), entry->policyData());
  if (const SupportPolicyEntry* entry = supportPolicyEntry())
    changed |= pawn->UpdateSupportPolicy(mCurrentPreset, 0, entry->policy(), entry->policyData());
  // Raised rather than assigned, so a hero left unchanged does not clear the flag an earlier hero
  // set. It stays up until SendIfDirty has sent the team.
  if (changed) mStrategyDirty = true;
}

void TeamStrategyScreen::SendIfDirty() {
  if (!mStrategyDirty) return;
  // Every team hero, changed or not, so the server holds the team's strategy whole.
  for (const PawnPtr& pawn : mTeam)
    if (pawn) SendStrategy(*pawn);
  mStrategyDirty = false;
}

void TeamStrategyScreen::AboutToClose() {
  // The flag lets the save run once, however often the hook is reached. Edits to the last selected
  // hero are still only in the entries, so the commit goes first; it may also raise the dirty flag
  // that SendIfDirty tests.
  if (mSaved) return;
  mSaved = true;
  CommitCurrentPawn();
  SendIfDirty();
}

void TeamStrategyScreen::OnButtonClose() {
  // The background and the close button share this handler, so a second tap while the screen is
  // closing has to be ignored.
  if (closing()) return;
  Close(closeLinger);
}

// The pickers answer with a position in this list, so it must skip the same heroes in the same
// order as ConvertPickedTeamMemberFromIndexToID. A change to the filter in one belongs in the
// other as well.
std::vector<std::string> TeamStrategyScreen::GenerateTeamMemberOptions(bool includeSelf) const {
  std::vector<std::string> names;
  for (const PawnPtr& pawn : mTeam) {
    if (!pawn || (!includeSelf && pawn == mCurrentPawn)) continue;
    names.push_back(pawn->name());
  }
  return names;
}

// Counts only the heroes the names list shows. With slots A, empty, B and C and B selected, the
// names without self are A and C, so index 1 gives the id of C. An index that is negative or past
// the end matches nothing and gives 0.
int32_t TeamStrategyScreen::ConvertPickedTeamMemberFromIndexToID(int32_t index, bool includeSelf) const {
  int32_t position = 0;
  for (const PawnPtr& pawn : mTeam) {
    if (!pawn || (!includeSelf && pawn == mCurrentPawn)) continue;
    if (position++ == index) return pawn->id();
  }
  return 0;
}

// The function looks at the team when it is called, not when it is made, and gives an empty list
// once the screen is gone.
std::function<std::vector<std::string>(bool)> TeamStrategyScreen::AllyNames() {
  return [owner = Ref<TeamStrategyScreen>(this)](bool includeSelf) {
    const TeamStrategyScreen* live = owner.Get();
    return live ? live->GenerateTeamMemberOptions(includeSelf) : std::vector<std::string>{};
  };
}

// Held by the secondary picker until it is answered, which may be after the screen went.
std::function<int32_t(int32_t, bool)> TeamStrategyScreen::AllyIds() {
  return [owner = Ref<TeamStrategyScreen>(this)](int32_t picked, bool includeSelf) {
    const TeamStrategyScreen* live = owner.Get();
    return live ? live->ConvertPickedTeamMemberFromIndexToID(picked, includeSelf) : 0;
  };
}

bool TeamStrategyScreen::InTeam(int32_t pawnID) const {
  // An id of 0 is also what an unmatched pick converts to, so it must not count as a member;
  // validation then replaces a policy that names it.
  if (pawnID <= 0) return false;
  return std::any_of(mTeam.begin(), mTeam.end(),
                     [pawnID](const PawnPtr& pawn) { return pawn && pawn->id() == pawnID; });
}
