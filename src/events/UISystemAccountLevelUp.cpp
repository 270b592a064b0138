/*
 * Runs a popup of two panels through a fixed sequence. Show resets the static finished flag and
 * loads the scene, Init finds the widgets and hides the conditional parts, and PostInit fills the
 * main panel from LocalPlayer and the tables. Dismissing the main panel builds the unlock rows
 * first, and their number decides between a timer that brings in the second panel and closing
 * straight from the first. TransitionOut raises the finished flag and then moves the remembered
 * level forward, so whatever compares the old level with the new one must be read before it.
 */
#include "events/UISystemAccountLevelUp.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/AvatarTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UISystemTray.h"

namespace {

constexpr const char* kAccountLevelUpName = "UISystemAccountLevelUp";

// A missing animator is skipped, so a scene without one of the four still runs the same sequence
// without that motion.
void SetAnimatorTrigger(const Ref<Animator>& animator, const char* trigger) {
  if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace

bool UISystemAccountLevelUp::mFinished = false;

void UISystemAccountLevelUp::Register() {
  auto registration = ComponentRegistry::Register<UISystemAccountLevelUp>(kAccountLevelUpName);
  UISystem::AddProperties(registration)
      .Property<nlohmann::ordered_json>(
          "unlockFeatureIcons",
          [](UISystemAccountLevelUp& s, const nlohmann::ordered_json& v) {
            // The names are gathered in a local list and moved over after the whole value has
            // passed, so one number among ten strings leaves the present icons untouched. An empty
            // array is valid and clears them.
            std::vector<std::string> icons;
            bool valid = v.is_array();
            for (const auto& e : v)
              if (valid && e.is_string()) icons.push_back(e.get<std::string>());
              else valid = false;
            if (!valid) return Log::Warning("UISystemAccountLevelUp: unlockFeatureIcons is not a list of names, kept");
            s.unlockFeatureIcons = std::move(icons);
          },
          [](const UISystemAccountLevelUp& s) { return nlohmann::ordered_json(s.unlockFeatureIcons); })
      .EntryPoint("OnButtonDismissMain", &UISystemAccountLevelUp::OnButtonDismissMain)
      .EntryPoint("OnButtonDismissSub", &UISystemAccountLevelUp::OnButtonDismissSub);
  RegisteredScreen::RegisterShow(kAccountLevelUpName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemAccountLevelUp::Show() {
  // Reset before the load, because a caller polling finished() would otherwise still see true from
  // the previous popup.
  mFinished = false;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemAccountLevelUp::Init() {
  GameObject& root = gameObject();
  mMainAnimator = WidgetRefs::At<Animator>(root, "Main");
  mMainHeaderAnimator = WidgetRefs::At<Animator>(root, "Main/Header");
  mSubAnimator = WidgetRefs::At<Animator>(root, "Sub");
  mSubHeaderAnimator = WidgetRefs::At<Animator>(root, "Sub/Header");
  mSubPanel = WidgetRefs::Child(root, "Sub");
  mNextUnlock = WidgetRefs::Child(root, "Main/Content/NextUnlock");
  mNextUnlockText = WidgetRefs::At<Text>(root, "Main/Content/NextUnlock/Text");
  mRewards = WidgetRefs::Child(root, "Main/Content/Rewards");
  mRewardList = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Main/Content/Rewards/List");
  mLevel = WidgetRefs::At<Text>(root, "Main/Header/Level");
  mMainPortrait = WidgetRefs::At<RawImage>(root, "Main/Portrait/Image");
  mSubPortrait = WidgetRefs::At<RawImage>(root, "Sub/Portrait/Image");
  mUnlockList = WidgetRefs::Child(root, "Sub/List");
  mUnlockTemplate = WidgetRefs::Child(root, "Sub/List/Template");

  // These three start hidden: PostInit shows the next unlock when there is one, ShowSubPanel shows
  // the second panel, and the template stays inactive as the source of the rows.
  WidgetRefs::SetShown(mSubPanel.Get(), false);
  WidgetRefs::SetShown(mNextUnlock.Get(), false);
  WidgetRefs::SetShown(mUnlockTemplate.Get(), false);
  // The fixed captions; the level and the lists are the account's.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Main/Header/Title"), Localization::Get("account_levelup_title"));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Main/Content/Rewards/Caption"),
                      Localization::Get("account_levelup_rewards"));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Main/TapHint"), Localization::Get("account_levelup_tap"));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Sub/Header/Title"),
                      Localization::Get("account_levelup_unlocks_title"));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Sub/ButtonConfirm/Label"), Localization::Get("ok"));
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemAccountLevelUp::OnButtonDismissMain,
                            kAccountLevelUpName);
  (void)ButtonBinding::Bind(*this, &root, "Sub/ButtonConfirm", &UISystemAccountLevelUp::OnButtonDismissSub,
                            kAccountLevelUpName);
}

void UISystemAccountLevelUp::PostInit() {
  SetupPortraits();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  const int32_t level = account->mLevel;
  // Without a level row (before or after the gain; the table answers a level it does
  // not hold with its highest row, so only an empty table has none) the panel shows the
  // portrait alone; the popup still closes as usual.
  if (!AccountLevelTable::Get(LocalPlayer::prevAccountLevel()) || !AccountLevelTable::Get(level)) return;

  // Has to be read before TransitionOut calls AccountLevelSync, which marks these levels as seen.
  const std::vector<MerchInfo> rewards = LocalPlayer::GetLevelUpReward();
  if (GameObject* section = mRewards.Get()) {
    // Becomes the last child of Content, and so comes after the NextUnlock section in sibling
    // order.
    section->SetAsLastSibling();
    section->SetActive(!rewards.empty());
  }
  if (UIModuleMerchandiseListing* list = mRewardList.Get(); list && !rewards.empty()) {
    list->Setup(&rewards, true);
    if (UIModuleGridAnimation* grid = list->gridAnimation())
      grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
  }

  WidgetRefs::SetText(mLevel, "Lv." + std::to_string(level));

  const auto next = UnlockableFeatureTable::GetNextFeature(0, UnlockCondition::AccountLevel, level, kNextUnlockRange);
  // The section was hidden in Init and is shown after its text is set; with no feature in range it
  // stays hidden.
  if (next) {
    WidgetRefs::SetText(
        mNextUnlockText,
        TextFormat::Format(Localization::Get("account_levelup_accountlevel"), next->mRequirement,
                           Localization::Get("feature_unlock_" + UnlockableFeatureName(next->mFeature))));
    WidgetRefs::SetShown(mNextUnlock.Get(), true);
  }
}

// Goes from the account's avatar to its reference pawn and uses that pawn's half-length texture,
// the icon asset name plus "_Half", for both panels. If the account, the avatar row or the pawn
// row is missing, both images keep what the scene gave them. PostInit calls it before its own
// early returns, so the portrait does not depend on the level table.
void UISystemAccountLevelUp::SetupPortraits() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto avatar = account ? AvatarTable::Get(account->mAvatar) : nullptr;
  const auto hero = avatar ? PawnTable::Get(avatar->mReferencePawn) : nullptr;
  if (!hero) return;
  for (RawImage* image : {mMainPortrait.Get(), mSubPortrait.Get()}) {
    if (!image) continue;
    image->SetUvRect(UIHelper::FitUVRectForPawn(*hero, image->uvRect()));
    UIHelper::BindTexture(image, hero->mIconBundleName, hero->mIconBundleAssetName + "_Half");
  }
}

void UISystemAccountLevelUp::TransitionIn() {
  if (Animator* a = gameObject().GetComponent<Animator>()) a->SetTrigger("TransitionIn");
  SetAnimatorTrigger(mMainHeaderAnimator, "Refresh");
}

void UISystemAccountLevelUp::TransitionOut() {
  if (Animator* a = gameObject().GetComponent<Animator>()) a->SetTrigger("TransitionOut");
  // Set on the way out, not on the first tap, so finished() stays false while the unlocks panel is
  // still to come.
  mFinished = true;
  LocalPlayer::AccountLevelSync();
  if (UISystemTray::Instance()) UISystemTray::HandlePopupBundleNewGet();
}

void UISystemAccountLevelUp::OnButtonDismissMain() {
  if (mMainDismissed || closing()) return;
  // Set before anything else, since a second tap during the delay would append the unlock rows
  // again and start another timer.
  mMainDismissed = true;
  SetAnimatorTrigger(mMainAnimator, "TransitionOut");
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The rows exist before the timer starts, so the panel is already filled when it appears. A
  // count of 0, or no account, skips the panel.
  if (account && BuildUnlockRows(account->mLevel) > 0) {
    TimerEvents::Add(kSubPanelDelay, TimerEvents::Callback(this, [this] { ShowSubPanel(); }), false);
    return;
  }
  Close(kCloseLinger);
}

// A feature gets a row when it has both a caption and an icon. Feature 3 with parameter 0, for
// example, looks up the caption "feature_3_0", takes the icon at index 2 and names its row
// "Unlock_3_0".
int32_t UISystemAccountLevelUp::BuildUnlockRows(int32_t level) {
  GameObject* source = mUnlockTemplate.Get();
  GameObject* list = mUnlockList.Get();
  for (const auto& row : UnlockableFeatureTable::GetFeatureListByLevel(static_cast<int16_t>(level))) {
    if (!row) continue;
    const auto number = static_cast<int32_t>(row->mFeature);
    const std::string caption = Localization::Get(TextFormat::Format("feature_{0}_{1}", number, row->mParameter));
    if (caption.empty()) continue;
    // Feature numbers start at 1 and the list at 0. With five icons, 1 to 5 pass while 0 and 6 are
    // skipped, which keeps the index below in bounds.
    if (number < 1 || number > static_cast<int32_t>(unlockFeatureIcons.size())) continue;
    const std::string& icon = unlockFeatureIcons[static_cast<size_t>(number - 1)];
    if (icon.empty()) continue;
    if (!source || !list) continue;
    GameObject* entry = Instantiate(*source, list);
    if (!entry) continue;
    entry->SetName(TextFormat::Format("Unlock_{0}_{1}", number, row->mParameter));
    // The template was deactivated in Init, so each copy has to be activated itself.
    entry->SetActive(true);
    WidgetRefs::SetText(WidgetRefs::At<Text>(entry, "Caption"), caption);
    if (Image* image = entry->GetComponentAt<Image>("Icon")) image->SetSprite(icon);
    mUnlockRows.emplace_back(entry);
  }
  return static_cast<int32_t>(mUnlockRows.size());
}

void UISystemAccountLevelUp::ShowSubPanel() {
  // The popup may have begun to close during the delay; the panel must not enter then.
  if (closing()) return;
  WidgetRefs::SetShown(mSubPanel.Get(), true);
  SetAnimatorTrigger(mSubAnimator, "TransitionIn");
  SetAnimatorTrigger(mSubHeaderAnimator, "Refresh");
}

void UISystemAccountLevelUp::OnButtonDismissSub() {
  if (mSubDismissed || closing()) return;
  mSubDismissed = true;
  SetAnimatorTrigger(mSubAnimator, "TransitionOut");
  Close(kCloseLinger);
}
