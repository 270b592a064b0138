/*
 * Lets the player choose one target, ultra and support option for each position of a team, working
 * on copies until Save. Show stores the team in a static and loads the scene; Init builds the
 * option rows and position tabs and copies the team's options into mTeamOptions, and PostInit
 * draws them. Taps change only those copies and then run the two refreshes, which derive what is
 * shown from mTeamOptions and mDisplayPos. GetStatus decides both how a row looks and what a tap
 * on it does. OnButtonSave writes the copies back, and OnButtonQuit compares them with the stored
 * setting to see whether it must ask.
 */
#include "summon/UISystemTeamStrategy.h"

#include <string>

#include "battle/StrategyHelper.h"
#include "battle/TeamStrategyConverter.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/TeamStrategyOptionUnlockTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// The section numbers must run from 0 without a gap: BuildSections and SectionsSet loop over 0 to
// kSectionCount - 1, and the same number is passed to the unlock table.
constexpr int32_t kTarget = 0;
constexpr int32_t kUltra = 1;
constexpr int32_t kSupport = 2;
std::string SectionTitle(int32_t section) {
  switch (section) {
    case 0:
      return Localization::Get("team_settings_target_policy");
    case 1:
      return Localization::Get("team_settings_ultra_policy");
    default:
      return Localization::Get("team_settings_support_policy");
  }
}
// Vertical gap between two sections in the scroll content.
constexpr float kSectionGap = 10.0f;

// An existing trigger on the object is reused, so a repeated call replaces its type and text. A
// missing object is skipped.
void SetStrategyTooltip(GameObject* object, TooltipsType type, const std::string& content) {
  if (!object) return;
  TooltipsTrigger* tip = object->GetOrAddComponent<TooltipsTrigger>();
  tip->SetType(type);
  tip->SetContent(content);
}

void SetShown(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// The description of the battle policy the offered option stands for.
std::string OptionDesc(int32_t section, int32_t value) {
  switch (section) {
    // The option value is a menu choice, while the description helper needs a policy with its
    // data, so the converter is asked for that pair first.
    case kTarget: {
      const auto v = TeamStrategyConverter::GetTargetValue(static_cast<TargetPolicyOption>(value));
      return StrategyHelper::GetTargetPolicyDesc(v.mPolicy, v.mPolicyData);
    }
    case kUltra: {
      const auto v = TeamStrategyConverter::GetUltraValue(static_cast<UltraPolicyOption>(value));
      return StrategyHelper::GetUltraPolicyDesc(v.mPolicy, v.mPolicyData, false);
    }
    default: {
      const auto v = TeamStrategyConverter::GetSupportValue(static_cast<SupportPolicyOption>(value));
      return StrategyHelper::GetSupportPolicyDesc(v.mPolicy, v.mPolicyData, false);
    }
  }
}

// The cast back to the section's own enumeration selects the matching Unlocked overload; the plain
// integer no longer tells which kind of option it is.
bool OptionUnlocked(int32_t section, int32_t value) {
  switch (section) {
    case kTarget:
      return LocalTeamStrategy::Unlocked(static_cast<TargetPolicyOption>(value));
    case kUltra:
      return LocalTeamStrategy::Unlocked(static_cast<UltraPolicyOption>(value));
    default:
      return LocalTeamStrategy::Unlocked(static_cast<SupportPolicyOption>(value));
  }
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemTeamStrategy::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamStrategy>("UISystemTeamStrategy");
  UISystem::AddProperties(registration);
  // Callers by name pass the team id.
  RegisteredScreen::RegisterShow("UISystemTeamStrategy",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemTeamStrategy::Show(int32_t team) {
  mTeam = team;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// ---- Option values -------------------------------------------------------------------

int32_t UISystemTeamStrategy::SectionValue(const StrategyOption& option, int32_t section) {
  // Only the first element of each option array is used by this screen. Turning it into an integer
  // lets the three sections share one code path, in which 0 means that nothing is chosen.
  switch (section) {
    case kTarget:
      return static_cast<int32_t>(option.mTargetOptions[0]);
    case kUltra:
      return static_cast<int32_t>(option.mUltraOptions[0]);
    case kSupport:
      return static_cast<int32_t>(option.mSupportOptions[0]);
    default:
      return 0;
  }
}

// The value is written unchecked and must belong to the section's enumeration; 0 clears the
// section. The caller also has to bring mInUse up to date, as OnTapOption does.
void UISystemTeamStrategy::SetSectionValue(StrategyOption& option, int32_t section, int32_t value) {
  switch (section) {
    case kTarget:
      option.mTargetOptions[0] = static_cast<TargetPolicyOption>(value);
      break;
    case kUltra:
      option.mUltraOptions[0] = static_cast<UltraPolicyOption>(value);
      break;
    case kSupport:
      option.mSupportOptions[0] = static_cast<SupportPolicyOption>(value);
      break;
    default:
      break;
  }
}

int32_t UISystemTeamStrategy::SectionSize(int32_t section) {
  switch (section) {
    case kTarget:
      return static_cast<int32_t>(AvailableTargets.size());
    case kUltra:
      return static_cast<int32_t>(AvailableUltras.size());
    case kSupport:
      return static_cast<int32_t>(AvailableSupports.size());
    default:
      return 0;
  }
}

int32_t UISystemTeamStrategy::OfferedValue(int32_t section, int32_t index) {
  // SectionSize is 0 for an unknown section, so every index is turned away here and the default
  // case below is reached by the support section alone.
  if (index < 0 || index >= SectionSize(section)) return 0;
  const auto i = static_cast<size_t>(index);
  switch (section) {
    case kTarget:
      return static_cast<int32_t>(AvailableTargets[i]);
    case kUltra:
      return static_cast<int32_t>(AvailableUltras[i]);
    default:
      return static_cast<int32_t>(AvailableSupports[i]);
  }
}

// The order of the tests sets the result. An index outside the list yields value 0 and so
// Undefined: ultra has three options, so index 3 ends there. Locked comes before InUse, so a
// chosen option that is locked is reported as Locked.
UISystemTeamStrategy::OptionStatus UISystemTeamStrategy::GetStatus(int32_t section, int32_t index,
                                                                   int32_t position) const {
  if (position < 0 || position >= kPositionCount) return OptionStatus::Undefined;
  const int32_t value = OfferedValue(section, index);
  if (value == 0) return OptionStatus::Undefined;
  if (!OptionUnlocked(section, value)) return OptionStatus::Locked;
  if (SectionValue(mTeamOptions[static_cast<size_t>(position)], section) == value) return OptionStatus::InUse;
  return OptionStatus::Available;
}

// Counts the edited copies, not the stored setting, so the position limit reacts to changes that
// are not saved yet.
int32_t UISystemTeamStrategy::PositionsInUse() const {
  int32_t count = 0;
  for (const StrategyOption& option : mTeamOptions)
    if (option.mInUse) ++count;
  return count;
}

// Counts sections with a nonzero choice: target and support set with ultra at 0 gives 2.
// OnTapOption compares this number with the policy limit.
int32_t UISystemTeamStrategy::SectionsSet(int32_t position) const {
  if (position < 0 || position >= kPositionCount) return 0;
  int32_t count = 0;
  for (int32_t section = 0; section < kSectionCount; ++section)
    if (SectionValue(mTeamOptions[static_cast<size_t>(position)], section) != 0) ++count;
  return count;
}

// ---- Set-up --------------------------------------------------------------------------

void UISystemTeamStrategy::Init() {
  GameObject& root = gameObject();
  const auto bind = [this, &root](const char* path, void (UISystemTeamStrategy::*fn)()) {
    ButtonBinding::Bind(*this, &root, path, fn, "UISystemTeamStrategy");
  };
  bind("Window/Save", &UISystemTeamStrategy::OnButtonSave);
  bind("Window/Quit", &UISystemTeamStrategy::OnButtonQuit);
  if (Text* label = root.GetComponentAt<Text>("Window/Save/Label"))
    label->SetText(Localization::Get("team_strategy_save"));
  if (Text* label = root.GetComponentAt<Text>("Window/Quit/Label"))
    label->SetText(Localization::Get("team_strategy_quit"));
  if (Text* label = root.GetComponentAt<Text>("Window/Title")) label->SetText(Localization::Get("team_strategy_title"));

  mPolicyCounter = Ref<Text>(root.GetComponentAt<Text>("Window/PolicySelection/Counter/Label"));
  mPositionCounter = Ref<Text>(root.GetComponentAt<Text>("Window/PositionCount/Label"));
  // The counters' tips: what raises each limit.
  SetStrategyTooltip(root.Find("Window/PolicySelection/Counter/Notice"), TooltipsType::OneLiner,
                     TextFormat::Format(Localization::Get("team_strategy_policy_limit_notice"),
                                        LocalTeamStrategy::ExtraPolicyVipLevel, LocalTeamStrategy::PremiumPolicyLimit));
  // One line for each VIP level that raises the position limit; the line break goes in front of
  // every line but the first.
  std::string positionTip;
  for (int32_t vip : LocalTeamStrategy::GetExtraPositionVipLevels()) {
    if (!positionTip.empty()) positionTip += "\n";
    positionTip += TextFormat::Format(Localization::Get("team_strategy_position_limit_notice"), vip,
                                      LocalTeamStrategy::GetPositionLimit(vip));
  }
  SetStrategyTooltip(root.Find("Window/PositionCount/Notice"), TooltipsType::ContentOnly, positionTip);

  BuildSections();
  BuildPositionTabs();

  // The setting is kept for Save and Quit, while the options are copied out of it, so taps leave
  // the stored strategy alone.
  mPlayerSetting = LocalTeamStrategy::GetSetting(mTeam);
  for (int32_t pos = 0; pos < kPositionCount; ++pos)
    mTeamOptions[static_cast<size_t>(pos)] = mPlayerSetting->GetOptionValue(pos);
  mDisplayPos = 0;
  // Counting down makes the lowest position in use win: with 1 and 3 in use, mDisplayPos becomes 3
  // and then 1. With none in use it stays 0.
  for (int32_t pos = kPositionCount - 1; pos >= 0; --pos)
    if (mTeamOptions[static_cast<size_t>(pos)].mInUse) mDisplayPos = pos;
}

// Clones one section for each option kind and one row for each offered option, stacking them
// downward by hand. Without either template no rows are made, mEntries stays empty and
// RefreshPolicies updates only its counter.
void UISystemTeamStrategy::BuildSections() {
  GameObject& root = gameObject();
  GameObject* optionTemplate = root.Find("Window/PolicySelection/OptionTemplate");
  GameObject* content = root.Find("Window/PolicySelection/Scroll/Viewport/Content");
  GameObject* sectionTemplate = content ? content->Find("Template") : nullptr;
  if (optionTemplate) optionTemplate->SetActive(false);
  if (sectionTemplate) sectionTemplate->SetActive(false);
  // Past this check content is not null either, since the section template was found beneath it;
  // the last line of the method relies on that.
  if (!optionTemplate || !sectionTemplate) return;
  float y = 0.0f;
  for (int32_t section = 0; section < kSectionCount; ++section) {
    GameObject* sectionObject = Instantiate(*sectionTemplate, content);
    sectionObject->SetName(TextFormat::Format("Section{0}", section));
    sectionObject->SetActive(true);
    if (Text* title = sectionObject->GetComponentAt<Text>("Title/Label")) title->SetText(SectionTitle(section));
    GameObject* entries = sectionObject->Find("Entries");
    const int32_t count = SectionSize(section);
    for (int32_t index = 0; index < count && entries; ++index) {
      const int32_t value = OfferedValue(section, index);
      GameObject* option = Instantiate(*optionTemplate, entries);
      option->SetName(TextFormat::Format("Option{0}", index));
      // The templates were switched off above, so each copy is switched on explicitly.
      option->SetActive(true);
      // Rows go down from startY in steps of space: index 2 sits at 0 - 2 * 70 = -140.
      if (auto* rect = option->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0.0f, startY - static_cast<float>(index) * space});
      OptionEntry entry;
      entry.section = section;
      entry.index = index;
      entry.mCheckBox = Ref<GameObject>(option->Find("CheckBox"));
      entry.mChecked = Ref<GameObject>(option->Find("CheckBox/Checked"));
      entry.mLock = Ref<GameObject>(option->Find("Locked"));
      entry.mLabel = Ref<Text>(option->GetComponentAt<Text>("Desc"));
      if (Text* label = entry.mLabel.Get()) label->SetText(OptionDesc(section, value));
      SetShown(entry.mLock, false);
      // The tip is attached once, and only when the table row asks for a VIP level or a chapter
      // above 0. RefreshPolicies later shows or hides the lock that carries it.
      const auto row = TeamStrategyOptionUnlockTable::GetUnlockData(section, value);
      if (row && (row->mRequireVIPlevel > 0 || row->mRequireCampaignChapter > 0))
        SetStrategyTooltip(entry.mLock.Get(), TooltipsType::OneLiner,
                           TeamStrategyOptionUnlockTable::GetUnlockDesc(row));
      // Section and index are captured by value, because the loop variables are gone by the time
      // of a tap.
      if (Button* button = option->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(this), [this, section, index] { OnTapOption(section, index); });
      mEntries.push_back(std::move(entry));
    }
    // Seven targets give 7 * 70 + 50 = 540, and three ultras or supports give 260.
    const float height = static_cast<float>(count) * space + startHeight;
    if (auto* rect = sectionObject->GetComponent<RectTransform>()) {
      rect->SetSizeDelta({rect->sizeDelta().x, height});
      rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
    }
    // With heights 540, 260 and 260 the sections start at 0, -550 and -820. The sum ends at 1090,
    // which becomes the content height and includes the gap after the last section.
    y += height + kSectionGap;
  }
  if (auto* rect = content->GetComponent<RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, y});
}

// Tabs are matched to positions by child order, so the first child of MemberSelection is position
// 0. Reordering the children in the scene would make each tab edit another position.
void UISystemTeamStrategy::BuildPositionTabs() {
  GameObject* members = gameObject().Find("Window/MemberSelection");
  for (int32_t pos = 0; pos < kPositionCount; ++pos) {
    PositionTab& tab = mPositionTabs[static_cast<size_t>(pos)];
    // Set before the child is looked up, so that a tab without widgets still holds its own index
    // when RefreshPositions uses it on mTeamOptions.
    tab.position = pos;
    GameObject* child = members ? members->GetChild(pos) : nullptr;
    if (!child) continue;
    tab.mGlow = Ref<GameObject>(child->Find("Select/SelectedGlow"));
    tab.mReset = Ref<GameObject>(child->Find("Reset"));
    tab.mLabel = Ref<Text>(child->GetComponentAt<Text>("Select/Label"));
    // Positions count from 0 in the code and from 1 on screen.
    if (Text* label = tab.mLabel.Get())
      label->SetText(TextFormat::Format(Localization::Get("team_strategy_position"), pos + 1));
    if (Text* label = child->GetComponentAt<Text>("Reset/Label"))
      label->SetText(Localization::Get("team_strategy_reset"));
    SetShown(tab.mGlow, false);
    SetShown(tab.mReset, false);
    if (Button* select = child->GetComponentAt<Button>("Select"))
      select->onClick().AddListener(Ref<Object>(this), [this, pos] { OnTapPosition(pos); });
    if (Button* reset = child->GetComponentAt<Button>("Reset"))
      reset->onClick().AddListener(Ref<Object>(this), [this, pos] { OnResetPosition(pos); });
  }
}

// Needs the rows, tabs and copied options that Init prepares; the first draw happens here.
void UISystemTeamStrategy::PostInit() {
  RefreshPositions();
  RefreshPolicies();
}

// ---- Refreshes -----------------------------------------------------------------------

void UISystemTeamStrategy::RefreshPositions() {
  // The glow follows the displayed position, while the reset button follows mInUse, so a position
  // can be displayed without offering a reset.
  for (const PositionTab& tab : mPositionTabs) {
    SetShown(tab.mGlow, tab.position == mDisplayPos);
    SetShown(tab.mReset, mTeamOptions[static_cast<size_t>(tab.position)].mInUse);
  }
  if (Text* counter = mPositionCounter.Get())
    counter->SetText(TextFormat::Format(Localization::Get("team_strategy_position_count"), PositionsInUse(),
                                        LocalTeamStrategy::positionLimit()));
}

// Every row is judged against mDisplayPos, so this must run again whenever that position changes
// or its options do.
void UISystemTeamStrategy::RefreshPolicies() {
  for (const OptionEntry& entry : mEntries) {
    switch (GetStatus(entry.section, entry.index, mDisplayPos)) {
      case OptionStatus::InUse:
      case OptionStatus::Available: {
        const bool inUse = GetStatus(entry.section, entry.index, mDisplayPos) == OptionStatus::InUse;
        SetShown(entry.mCheckBox, true);
        SetShown(entry.mChecked, inUse);
        SetShown(entry.mLock, false);
        break;
      }
      case OptionStatus::Locked:
        // The check mark lies beneath the check box in the scene, so hiding the box hides the mark
        // as well.
        SetShown(entry.mCheckBox, false);
        SetShown(entry.mLock, true);
        break;
      case OptionStatus::Undefined:
        break;
    }
  }
  if (Text* counter = mPolicyCounter.Get())
    counter->SetText(TextFormat::Format(Localization::Get("team_strategy_policy_count"), SectionsSet(mDisplayPos),
                                        LocalTeamStrategy::policyLimit()));
}

// ---- Player actions ------------------------------------------------------------------

void UISystemTeamStrategy::ShowNotice(const std::string& text) {
  // Show may return no box, in which case there is nothing to lay out.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// A tap on an available option chooses it in place of the section's earlier choice, and a tap on
// the chosen one clears the section. Locked and undefined options change nothing.
void UISystemTeamStrategy::OnTapOption(int32_t section, int32_t index) {
  if (closing()) return;
  StrategyOption& option = mTeamOptions[static_cast<size_t>(mDisplayPos)];
  switch (GetStatus(section, index, mDisplayPos)) {
    case OptionStatus::Available: {
      const int32_t set = SectionsSet(mDisplayPos);
      // The limit applies only when the tap would fill an empty section. With a limit of 1 and a
      // target set, another target replaces the first, but an ultra is refused because 1 >= 1.
      if (SectionValue(option, section) == 0 && set >= LocalTeamStrategy::policyLimit()) {
        // The text depends on how many sections are already set: two or more give the first
        // message, one or none the second.
        ShowNotice(Localization::Get(set > 1 ? "team_strategy_policy_reach_real_limit"
                                             : "team_strategy_policy_reach_vip_limit"));
        return;
      }
      SetSectionValue(option, section, OfferedValue(section, index));
      break;
    }
    case OptionStatus::InUse:
      SetSectionValue(option, section, 0);
      break;
    case OptionStatus::Locked:
    case OptionStatus::Undefined:
      return;
  }
  // Recomputed after each change, so clearing a position's last choice also frees its place under
  // the position limit.
  option.mInUse = !option.IsDefaultSettng();
  RefreshPolicies();
  RefreshPositions();
}

void UISystemTeamStrategy::OnTapPosition(int32_t position) {
  if (closing() || position < 0 || position >= kPositionCount || position == mDisplayPos) return;
  // A position in use can always be opened, an unused one only below the limit. With a limit of 2
  // and positions 0 and 1 in use, a tap on 2 is refused while 1 still opens. OnTapOption has no
  // position check of its own and depends on this one, since it edits only the displayed position.
  if (!mTeamOptions[static_cast<size_t>(position)].mInUse && PositionsInUse() >= LocalTeamStrategy::positionLimit()) {
    ShowNotice(Localization::Get("team_strategy_position_reach_limit"));
    return;
  }
  mDisplayPos = position;
  RefreshPositions();
  RefreshPolicies();
}

// Works on any tab without switching to it, so the option rows are redrawn only when the reset
// position is the displayed one. The stored setting stays as it was until Save.
void UISystemTeamStrategy::OnResetPosition(int32_t position) {
  if (closing() || position < 0 || position >= kPositionCount) return;
  StrategyOption& option = mTeamOptions[static_cast<size_t>(position)];
  option.Reset();
  option.mInUse = false;
  RefreshPositions();
  if (position == mDisplayPos) RefreshPolicies();
}

void UISystemTeamStrategy::OnButtonSave() {
  if (closing() || !mPlayerSetting) return;
  // All four positions are applied, including unused ones, so that a reset reaches the stored
  // setting too. Sync has to come after the loop, when the setting holds the new options.
  for (int32_t pos = 0; pos < kPositionCount; ++pos)
    mPlayerSetting->ApplyOption(pos, mTeamOptions[static_cast<size_t>(pos)]);
  mPlayerSetting->Sync();
  ShowNotice(Localization::Get("team_strategy_save_confirmed"));
}

void UISystemTeamStrategy::OnButtonQuit() {
  if (closing()) return;
  // Without a setting, or with copies equal to it, there is nothing to lose and the screen closes
  // unasked.
  if (!mPlayerSetting || mPlayerSetting->IsSameAs(mTeamOptions)) {
    Close(kCloseLinger);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("team_strategy_close_confirm"));
  // If the question cannot be shown, the screen stays open and the edits are kept.
  if (!box) return;
  box->SetButtonLayout(2);
  // The listener holds a Ref instead of a bare this, and looks the screen up again when OK is
  // pressed, because the screen may be gone or already closing by then.
  const Ref<UISystemTeamStrategy> self(this);
  box->OnOK.AddListener([self] {
    if (UISystemTeamStrategy* screen = self.Get(); screen && !screen->closing()) screen->Close(kCloseLinger);
  });
}
