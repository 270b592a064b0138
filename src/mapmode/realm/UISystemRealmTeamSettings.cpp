#include "mapmode/realm/UISystemRealmTeamSettings.h"

#include <algorithm>
#include <utility>

#include "battle/StrategyHelper.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleStrategy.h"
#include "model/BattleSupportPolicy.h"
#include "model/GearView.h"
#include "model/MapModeLoadoutView.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/GearTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UltraIcon.h"

namespace {

using UPDV = UltraPolicyDefaultValues;

constexpr const char* kNoPolicy = "-";
constexpr int32_t kTargetPolicyCount = 11;
constexpr int32_t kSupportPolicyCount = 4;

constexpr std::pair<const char*, const char*> kTeamSettingsCaptions[] = {
    {"Window/Header/Title", "realm_team_settings_title"},
    {"Window/StrategyArea/Layout/TargetPolicy/Title", "team_settings_target_policy"},
    {"Window/StrategyArea/Layout/UltraPolicy/Title", "team_settings_ultra_policy"},
    {"Window/StrategyArea/Layout/SupportPolicy/Title", "team_settings_support_policy"},
    {"Window/Hint", "realm_team_settings_hint"},
};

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

std::vector<std::string> LocalizedOptions(std::string_view prefix, const std::vector<int32_t>& values) {
  std::vector<std::string> options;
  options.reserve(values.size());
  for (const int32_t value : values) options.push_back(Localization::Get(std::string(prefix) + std::to_string(value)));
  return options;
}

}  // namespace

// ---- Party entry -------------------------------------------------------------------------

UISystemRealmTeamSettings::PawnEntry::PawnEntry(UISystemRealmTeamSettings& owner, GameObject& root, int32_t index)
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
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonSelect(); });
  else Log::Warning("UISystemRealmTeamSettings: the party slot {0} has no button; it takes no taps.", root.name());
}

UISystemRealmTeamSettings::PawnEntry::~PawnEntry() = default;

void UISystemRealmTeamSettings::PawnEntry::Refresh(PawnPtr pawn) {
  mPawn = std::move(pawn);
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get()) mFiller->Refresh(mPawn, *sprites);
  else Log::Warning("UISystemRealmTeamSettings: no run-time sprites are set; the party slot {0} is not drawn.", mIndex);

  if (!mPawn) {
    if (Text* name = mName.Get()) {
      name->SetText(Localization::Get("team_settings_empty_pawn"));
      name->SetEnabled(true);
    }
    if (GameObject* ultra = mUltraRoot.Get()) ultra->SetActive(false);
    return;
  }
  const auto& loadout = mPawn->loadout();
  // The run's gear may have changed since the loadout last looked.
  if (loadout) loadout->SetGearDirty();
  const auto gear = loadout ? loadout->ultra() : nullptr;
  const GearTable::Data* row = gear ? gear->data().get() : nullptr;
  if (GameObject* ultra = mUltraRoot.Get()) ultra->SetActive(row != nullptr);
  Image* icon = mUltraIcon.Get();
  if (!row || !icon) return;
  UltraIcon::Show(*icon, *row);
}

void UISystemRealmTeamSettings::PawnEntry::TweenHighlight(const RealmWrapper::Pawn* selected) {
  Image* highlight = mHighlight.Get();
  if (!highlight) return;
  const bool mine = mPawn && mPawn.get() == selected;
  Tweeners::TweenAlpha(*highlight, mine ? 1.0f : 0.0f, highlightFade, 0.0f);
}

void UISystemRealmTeamSettings::PawnEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) GameObject::Destroy(root);
}

bool UISystemRealmTeamSettings::PawnEntry::ultraShown() const {
  const GameObject* ultra = mUltraRoot.Get();
  return ultra && ultra->activeSelf();
}

void UISystemRealmTeamSettings::PawnEntry::OnButtonSelect() {
  if (!mPawn) return;  // an empty slot cannot be selected
  mOwner.SelectSlot(mIndex);
}

// ---- Policy entries ----------------------------------------------------------------------

UISystemRealmTeamSettings::PolicyEntry::PolicyEntry(UISystemRealmTeamSettings& owner, GameObject* root)
    : mOwner(owner), mRoot(root) {
  if (!root) return;
  if (GameObject* label = root->FindDeep("Label")) mLabel = Ref<Text>(label->GetComponent<Text>());
  if (Text* caption = root->GetComponentAt<Text>("ButtonChange/Text"))
    caption->SetText(Localization::Get("gear_change"));
  if (Button* change = root->GetComponentAt<Button>("ButtonChange")) {
    mButtonChange = Ref<Button>(change);
    change->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonChange(); });
  }
}

void UISystemRealmTeamSettings::PolicyEntry::Fill(int16_t policy, int32_t policyData) {
  mPolicy = policy;
  mPolicyData = policyData;
  if (mPolicy < 0) {
    SetLabel(kNoPolicy);
    return;
  }
  PerformValidationScreen();
  RefreshLabel();
}

void UISystemRealmTeamSettings::PolicyEntry::OnPicked(int16_t policy, int32_t policyData) {
  mPolicy = policy;
  mPolicyData = policyData;
  RefreshLabel();
}

std::string UISystemRealmTeamSettings::PolicyEntry::label() const {
  const Text* text = mLabel.Get();
  return text ? text->text() : std::string();
}

bool UISystemRealmTeamSettings::PolicyEntry::changeShown() const {
  const Button* change = mButtonChange.Get();
  return change && change->gameObject().activeSelf();
}

void UISystemRealmTeamSettings::PolicyEntry::SetLabel(const std::string& text) {
  if (Text* label = mLabel.Get()) label->SetText(text);
}

void UISystemRealmTeamSettings::PolicyEntry::ShowChange(bool shown) {
  if (Button* change = mButtonChange.Get()) change->gameObject().SetActive(shown);
}

// A pick arriving after the screen closed is dropped: the entry went with the screen.
std::function<void(int16_t, int32_t)> UISystemRealmTeamSettings::PolicyEntry::PickCallback() {
  return [owner = Ref<UISystemRealmTeamSettings>(&mOwner), this](int16_t policy, int32_t policyData) {
    if (UISystemRealmTeamSettings* screen = owner.Get(); screen && !screen->closing()) OnPicked(policy, policyData);
  };
}

// Every hero may change its targets.
void UISystemRealmTeamSettings::TargetPolicyEntry::RefreshPawnAndEquipment(RealmWrapper::Pawn* pawn) {
  ShowChange(pawn != nullptr);
}

void UISystemRealmTeamSettings::TargetPolicyEntry::RefreshLabel() {
  SetLabel(StrategyHelper::GetTargetPolicyDesc(mPolicy, mPolicyData));
}

void UISystemRealmTeamSettings::TargetPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing()) return;
  const auto names = StrategyHelper::GetTargetPolicyOptions();
  StrategyHelper::OpenOptionPicker(Localization::Get("policy_pick"), {names.begin(), names.end()}, false, true,
                                   [owner = Ref<UISystemRealmTeamSettings>(&mOwner), this](int32_t index) {
                                     UISystemRealmTeamSettings* screen = owner.Get();
                                     if (!screen || screen->closing() || index < 0 || index >= kTargetPolicyCount)
                                       return;
                                     StrategyHelper::TargetPolicyCheckAndPickSecondary(static_cast<int16_t>(index),
                                                                                       PickCallback());
                                   });
}

void UISystemRealmTeamSettings::UltraPolicyEntry::RefreshPawnAndEquipment(RealmWrapper::Pawn*) {
  MapModeWrapper::Loadout* loadout = mOwner.currentLoadout();
  const auto ultra = loadout ? loadout->ultra() : nullptr;
  mHasUltra = ultra != nullptr;
  mValidPolicies = ApplicablePolicies(ultra.get());
  // An ultra none of whose abilities has a policy list has nothing to pick from.
  ShowChange(mHasUltra && !mValidPolicies.empty());
}

void UISystemRealmTeamSettings::UltraPolicyEntry::PerformValidationScreen() {
  if (mValidPolicies.empty()) return;
  const auto policy = static_cast<BattleUltraPolicy>(mPolicy);
  bool valid = std::find(mValidPolicies.begin(), mValidPolicies.end(), policy) != mValidPolicies.end();
  // Following an ally's ultra needs that ally in the party, whatever the list says.
  if (policy == BattleUltraPolicy::UseAfterAllyUltra) valid = mOwner.InParty(mPolicyData);
  if (valid) return;
  const BattleUltraPolicy first = mValidPolicies.front();
  mPolicy = static_cast<int16_t>(first);
  mPolicyData = UPDV::GetDefaultPolicyData(first);
}

void UISystemRealmTeamSettings::UltraPolicyEntry::RefreshLabel() {
  SetLabel(mHasUltra ? StrategyHelper::GetUltraPolicyDesc(mPolicy, mPolicyData, true) : kNoPolicy);
}

void UISystemRealmTeamSettings::UltraPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing() || mValidPolicies.empty()) return;
  std::vector<int32_t> values;
  for (const BattleUltraPolicy p : mValidPolicies) values.push_back(static_cast<int32_t>(p));
  StrategyHelper::OpenOptionPicker(
      Localization::Get("policy_pick"), LocalizedOptions("ultra_policy_", values), false, false,
      [owner = Ref<UISystemRealmTeamSettings>(&mOwner), this, values](int32_t index) {
        UISystemRealmTeamSettings* screen = owner.Get();
        if (!screen || screen->closing() || index < 0 || static_cast<std::size_t>(index) >= values.size()) return;
        StrategyHelper::UltraPolicyCheckAndPickSecondary(static_cast<int16_t>(values[static_cast<std::size_t>(index)]),
                                                         PickCallback(), screen->AllyNames(), screen->AllyIds());
      });
}

void UISystemRealmTeamSettings::SupportPolicyEntry::RefreshPawnAndEquipment(RealmWrapper::Pawn*) {
  MapModeWrapper::Loadout* loadout = mOwner.currentLoadout();
  mHasHeal = loadout && loadout->HasHealAbility();
  ShowChange(mHasHeal);
}

void UISystemRealmTeamSettings::SupportPolicyEntry::PerformValidationScreen() {
  const auto policy = static_cast<BattleSupportPolicy>(mPolicy);
  if (policy != BattleSupportPolicy::UseOnSetAlly && policy != BattleSupportPolicy::DontUseOnSetAlly) return;
  if (mOwner.InParty(mPolicyData)) return;
  mPolicy = static_cast<int16_t>(BattleSupportPolicy::UseOnMostNeededAlly);
  mPolicyData = 0;
}

void UISystemRealmTeamSettings::SupportPolicyEntry::RefreshLabel() {
  SetLabel(mHasHeal ? StrategyHelper::GetSupportPolicyDesc(mPolicy, mPolicyData, true) : kNoPolicy);
}

void UISystemRealmTeamSettings::SupportPolicyEntry::OnButtonChange() {
  if (!mOwner.mCurrentPawn || mOwner.closing() || !mHasHeal) return;
  std::vector<int32_t> values;
  for (int32_t i = 0; i < kSupportPolicyCount; ++i) values.push_back(i);
  StrategyHelper::OpenOptionPicker(Localization::Get("policy_pick"), LocalizedOptions("support_policy_", values), false,
                                   false, [owner = Ref<UISystemRealmTeamSettings>(&mOwner), this](int32_t index) {
                                     UISystemRealmTeamSettings* screen = owner.Get();
                                     if (!screen || screen->closing() || index < 0 || index >= kSupportPolicyCount)
                                       return;
                                     StrategyHelper::SupportPolicyCheckAndPickSecondary(
                                         static_cast<int16_t>(index), PickCallback(), screen->AllyNames(),
                                         screen->AllyIds());
                                   });
}

// ---- Screen ------------------------------------------------------------------------------

UISystemRealmTeamSettings::UISystemRealmTeamSettings() = default;
UISystemRealmTeamSettings::~UISystemRealmTeamSettings() = default;

void UISystemRealmTeamSettings::Register() {
  using S = UISystemRealmTeamSettings;
  auto r = ComponentRegistry::Register<S>("UISystemRealmTeamSettings");
  UISystem::AddProperties(r);
  r.Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemRealmTeamSettings", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmTeamSettings::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmTeamSettings::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  for (const auto& [path, key] : kTeamSettingsCaptions)
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));

  GameObject* layout = root.Find("Window/TeamArea/Layout");
  for (int i = 0; i < kSlots; ++i) {
    GameObject* slot = layout && i < layout->childCount() ? layout->GetChild(i) : nullptr;
    if (!slot) {
      Log::Warning("UISystemRealmTeamSettings: \"TeamArea/Layout\" has no child {0}; that slot is not shown.", i);
      continue;
    }
    mPawnEntries[static_cast<std::size_t>(i)] = std::make_unique<PawnEntry>(*this, *slot, i);
  }
  const std::string area = "Window/StrategyArea/Layout/";
  for (int k = 0; k < kTargetPolicies; ++k)
    mTargetPolicyEntries[static_cast<std::size_t>(k)] = std::make_unique<TargetPolicyEntry>(
        *this, root.Find(area + TextFormat::Format("TargetPolicy/Policy{0}", k + 1)));
  mUltraPolicyEntries[0] = std::make_unique<UltraPolicyEntry>(*this, root.Find(area + "UltraPolicy/Policy1"));
  mSupportPolicyEntries[0] = std::make_unique<SupportPolicyEntry>(*this, root.Find(area + "SupportPolicy/Policy1"));
  for (PolicyEntry* entry : AllPolicyEntries())
    if (!entry->root()) Log::Warning("UISystemRealmTeamSettings: a policy entry is missing from the scene.");
  if (GameObject* strategy = root.Find("Window/StrategyArea/Layout"))
    mStrategyAnimation = Ref<UIModuleGridAnimation>(strategy->GetComponent<UIModuleGridAnimation>());
}

void UISystemRealmTeamSettings::PostInit() {
  mPartyCache = LocalRealm::party();
  for (int i = 0; i < kSlots; ++i)
    if (PawnEntry* entry = mPawnEntries[static_cast<std::size_t>(i)].get())
      entry->Refresh(mPartyCache[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kSlots; ++i) {
    if (mPartyCache[static_cast<std::size_t>(i)]) {
      SelectSlot(i);
      return;
    }
  }
  // No hero to edit: every policy shows "-" and no slot takes a tap.
  mCurrentPawnIndex = 0;
  FillPolicies();
}

std::vector<UISystemRealmTeamSettings::PolicyEntry*> UISystemRealmTeamSettings::AllPolicyEntries() const {
  std::vector<PolicyEntry*> entries;
  for (const auto& e : mTargetPolicyEntries) entries.push_back(e.get());
  entries.push_back(mUltraPolicyEntries[0].get());
  entries.push_back(mSupportPolicyEntries[0].get());
  std::erase(entries, nullptr);
  return entries;
}

const UISystemRealmTeamSettings::PawnEntry* UISystemRealmTeamSettings::pawnEntry(int32_t index) const {
  return index >= 0 && index < kSlots ? mPawnEntries[static_cast<std::size_t>(index)].get() : nullptr;
}

UISystemRealmTeamSettings::TargetPolicyEntry* UISystemRealmTeamSettings::targetPolicyEntry(int32_t index) const {
  return index >= 0 && index < kTargetPolicies ? mTargetPolicyEntries[static_cast<std::size_t>(index)].get() : nullptr;
}

void UISystemRealmTeamSettings::SelectSlot(int32_t index) {
  if (index < 0 || index >= kSlots || index == mCurrentPawnIndex || closing()) return;
  if (mCurrentPawnIndex >= 0) CommitCurrentPawn();
  mCurrentPawnIndex = index;
  mCurrentPawn = mPartyCache[static_cast<std::size_t>(index)];
  mCurrentLoadout = mCurrentPawn ? mCurrentPawn->loadout() : nullptr;
  // The run's gear may have changed since the loadout last looked.
  if (mCurrentLoadout) mCurrentLoadout->SetGearDirty();
  FillPolicies();
  for (const auto& entry : mPawnEntries)
    if (entry) entry->TweenHighlight(mCurrentPawn.get());
  if (UIModuleGridAnimation* animation = mStrategyAnimation.Get())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::Stamp, true);
}

void UISystemRealmTeamSettings::FillPolicies() {
  for (PolicyEntry* entry : AllPolicyEntries()) entry->RefreshPawnAndEquipment(mCurrentPawn.get());
  const DataStructure::BattleStrategy* strategy = mCurrentPawn ? mCurrentPawn->GetStrategy(presetIndex) : nullptr;
  if (!strategy) {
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

void UISystemRealmTeamSettings::CommitCurrentPawn() {
  RealmWrapper::Pawn* pawn = mCurrentPawn.get();
  if (!pawn) return;
  bool changed = false;
  for (int k = 0; k < kTargetPolicies; ++k)
    if (const TargetPolicyEntry* entry = mTargetPolicyEntries[static_cast<std::size_t>(k)].get())
      changed |= pawn->UpdateStrategyPolicy(presetIndex, k, entry->policy(), entry->policyData());
  if (const UltraPolicyEntry* entry = ultraPolicyEntry())
    changed |= pawn->UpdateUltraPolicy(presetIndex, 0, entry->policy(), entry->policyData());
  if (const SupportPolicyEntry* entry = supportPolicyEntry())
    changed |= pawn->UpdateSupportPolicy(presetIndex, 0, entry->policy(), entry->policyData());
  if (changed) mStrategyDirty = true;
}

void UISystemRealmTeamSettings::SendIfDirty() {
  if (!mStrategyDirty) return;
  // Every party hero, changed or not, so the server holds the party's strategy whole.
  for (const PawnPtr& pawn : mPartyCache)
    if (pawn) ServerRequest::RealmPartyStrategyUpdate(*pawn, presetIndex);
  mStrategyDirty = false;
}

void UISystemRealmTeamSettings::AboutToClose() {
  if (mSaved) return;
  mSaved = true;
  CommitCurrentPawn();
  SendIfDirty();
}

void UISystemRealmTeamSettings::OnButtonClose() {
  if (closing()) return;
  Close(closeLinger);
}

std::vector<std::string> UISystemRealmTeamSettings::GenerateTeamMemberOptions(bool includeSelf) const {
  std::vector<std::string> names;
  for (const PawnPtr& pawn : mPartyCache) {
    if (!pawn || (!includeSelf && pawn == mCurrentPawn)) continue;
    names.push_back(pawn->name());
  }
  return names;
}

int32_t UISystemRealmTeamSettings::ConvertPickedTeamMemberFromIndexToID(int32_t index, bool includeSelf) const {
  int32_t position = 0;
  for (const PawnPtr& pawn : mPartyCache) {
    if (!pawn || (!includeSelf && pawn == mCurrentPawn)) continue;
    if (position++ == index) return pawn->id();
  }
  return 0;
}

std::function<std::vector<std::string>(bool)> UISystemRealmTeamSettings::AllyNames() {
  return [owner = Ref<UISystemRealmTeamSettings>(this)](bool includeSelf) {
    const UISystemRealmTeamSettings* live = owner.Get();
    return live ? live->GenerateTeamMemberOptions(includeSelf) : std::vector<std::string>{};
  };
}

// Held by the secondary picker until it is answered, which may be after the screen went.
std::function<int32_t(int32_t, bool)> UISystemRealmTeamSettings::AllyIds() {
  return [owner = Ref<UISystemRealmTeamSettings>(this)](int32_t picked, bool includeSelf) {
    const UISystemRealmTeamSettings* live = owner.Get();
    return live ? live->ConvertPickedTeamMemberFromIndexToID(picked, includeSelf) : 0;
  };
}

bool UISystemRealmTeamSettings::InParty(int32_t pawnID) const {
  if (pawnID <= 0) return false;
  return std::any_of(mPartyCache.begin(), mPartyCache.end(),
                     [pawnID](const PawnPtr& pawn) { return pawn && pawn->id() == pawnID; });
}
