/*
 * Shows the player's profile and leads from it to renaming, the avatar selector and several other
 * screens. Init binds the scene, PostInit fills it, and RefreshGeneral redraws it from the account
 * data. Avatar picks are only requested here; the confirmed change comes back through the hook set
 * in Register. An open VIP screen is hidden while the profile is up, and mIsVipOpen records that
 * CloseScene has to show it again. Most ways out therefore go through CloseScene, while the server
 * switch clears the flag and closes directly.
 */
#include "heroes/advancement/UISystemCharacter.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalCache.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/AccountLevelTable.h"
#include "tables/AvatarTable.h"
#include "tables/MilestoneTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/NicknameChange.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

// The VIP and hub screens are reached by these registered names, so a name changed at its
// registration has to change here too.
constexpr const char* kVipType = "UISystemVIP";
constexpr const char* kVipShow = "UpdateShow";
constexpr const char* kHubType = "UISystemCastle";
constexpr float kMilestoneVipDelay = 0.5f;
constexpr float kTalentVipDelay = 0.5f;
constexpr float kNoticeDelay = 0.5f;

// The layout's fixed captions.
struct Caption {
  const char* path;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {"Window/Title", "profile_title"},
    {"Window/ButtonRename/Label", "profile_rename"},
    {"Window/ButtonChangePortrait/Label", "profile_change_avatar"},
    {"Window/ButtonTalent/Label", "profile_talent"},
    {"Window/ButtonSettings/Label", "profile_settings"},
    {"Window/ButtonServer/Label", "profile_server"},
    {"Window/AvatarSelector/Frame/Title", "profile_avatar_title"},
};

// Asks an open VIP screen to show (1) or hide (0) itself; false when none is open.
bool UpdateVipShow(bool show) {
  UISystem* vip = RegisteredScreen::FindOpen(kVipType);
  if (!vip) return false;
  // A failed call is only logged. The result says that a VIP screen is open, not that it obeyed,
  // and PostInit relies on that meaning.
  if (!ComponentRegistry::Invoke(*vip, kVipShow, show ? 1 : 0)) Log::Warning("{0} takes no {1}", kVipType, kVipShow);
  return true;
}

}  // namespace

UISystemCharacter::UISystemCharacter() = default;
UISystemCharacter::~UISystemCharacter() = default;

void UISystemCharacter::Register() {
  auto r = ComponentRegistry::Register<UISystemCharacter>("UISystemCharacter");
  UISystem::AddProperties(r).EntryPoint("OnButtonTalent", &UISystemCharacter::OnButtonTalent);
  RegisteredScreen::RegisterShow("UISystemCharacter", [](const RegisteredScreen::ShowArguments&) { Show(); });
  // The account cache reports confirmed avatar and nickname changes to the open profile.
  LocalPlayer::SetProfileUpdateHook([](bool avatar) {
    // The open profile is looked up at each report instead of being captured, because the hook
    // outlives any one screen. Without a profile, or while it is closing, the report is dropped.
    UISystemCharacter* profile = UISystem::Get<UISystemCharacter>();
    if (!profile || profile->closing()) return;
    if (avatar) profile->OnAvatarUpdate();
    else profile->OnNicknameUpdate();
  });
}

void UISystemCharacter::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemCharacter::ShowRenamePanel() {
  // PostInit consumes this mode and clears it, so one call opens the rename dialog once and a
  // later plain Show does not.
  mMode = kRenameMode;
  Show();
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemCharacter::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mWindow = Ref<GameObject>(root.Find("Window"));
  mSelector = Ref<GameObject>(root.Find("Window/AvatarSelector"));
  if (GameObject* selector = mSelector.Get()) {
    mSelectorAnimator = Ref<Animator>(selector->GetComponent<Animator>());
    mAvatarList = Ref<GameObject>(selector->Find("Scroll/Viewport/Content"));
    mAvatarTemplate = Ref<GameObject>(selector->Find("Scroll/Viewport/Content/Template"));
    // The template only serves as the pattern handed to mAvatars.Open, so it must not show up as
    // an entry itself.
    if (GameObject* entry = mAvatarTemplate.Get()) entry->SetActive(false);
    for (const char* path : {"Background", "Frame/ButtonClose"})
      if (Button* button = selector->GetComponentAt<Button>(path))
        button->onClick().AddListener(Ref<Object>(this), [this] { CloseAvatarSelector(); });
    // Hidden from the start, so selectorShown is false until OnButtonAvatar opens it.
    selector->SetActive(false);
  }
  for (const Caption& caption : kCaptions)
    if (Text* label = root.GetComponentAt<Text>(caption.path)) label->SetText(Localization::Get(caption.key));
  auto text = [&root](const char* path) { return Ref<Text>(root.GetComponentAt<Text>(std::string("Window/") + path)); };
  if (GameObject* window = root.Find("Window"))
    mSummary.Find(*window, "ButtonMilestone/Milestone", "ButtonMilestone/Label");
  mSummary.shortExperience = true;
  mServerName = text("ServerName");
  mPortrait = Ref<UIModulePawnPagePortrait>(root.GetComponentAt<UIModulePawnPagePortrait>("Window/Portrait"));

  // Paths given to this helper are relative to Window, and the handlers are members of this class.
  auto bind = [&root, this](const char* path, void (UISystemCharacter::*handler)()) {
    (void)ButtonBinding::Bind(*this, &root, std::string("Window/") + path, handler, "UISystemCharacter");
  };
  bind("ButtonClose", &UISystemCharacter::OnButtonClose);
  bind("VipFrame", &UISystemCharacter::OnButtonVip);
  bind("ButtonMilestone", &UISystemCharacter::OnButtonMilestone);
  bind("ButtonSettings", &UISystemCharacter::OnButtonSettings);
  bind("ButtonServer", &UISystemCharacter::OnButtonServer);
  bind("ButtonChangePortrait", &UISystemCharacter::OnButtonAvatar);
  bind("ButtonRename", &UISystemCharacter::OnButtonRename);
  bind("ButtonTalent", &UISystemCharacter::OnButtonTalent);

  if (GameObject* bubble = root.Find("Window/ButtonSettings/BubbleRoot"))
    BubbleManager::AddBubble(bubble, BubbleCondition::EmailLink);
  if (GameObject* bubble = root.Find("Window/ButtonMilestone/BubbleRoot"))
    (void)UIStateBubble::AddBubble(bubble, {[] {
                                              // True while today's daily reward has not been
                                              // taken: last reward day 41 on service day 42 gives
                                              // true, and 42 on day 42 gives false. Without
                                              // account data it is false.
                                              const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
                                              return account && account->mLastDailyMilestoneRewardDay !=
                                                                    ServerReplication::dayOfService();
                                            },
                                            [] { return LocalPlayer::CheckMilestoneProceedCondition(); },
                                            [] { return LocalPlayer::CheckMilestoneQuestReward(); }});
}

void UISystemCharacter::PostInit() {
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->SetUVRectIndex(kPortraitRectIndex);
  RefreshGeneral();
  if (mMode == kRenameMode) {
    OnButtonRename();
    mMode.clear();
  }
  // Hides a VIP screen that is already open and remembers it. With none open the flag is left
  // alone, so CloseScene has nothing to bring back.
  if (UpdateVipShow(false)) mIsVipOpen = true;
}

void UISystemCharacter::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemCharacter::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
}

void UISystemCharacter::AboutToClose() {
  if (UISystemDashboard* dashboard = UISystemDashboard::Instance()) dashboard->Refresh();
}

// ---- Account section --------------------------------------------------------------------

void UISystemCharacter::RefreshGeneral() {
  // Without account data the whole refresh is skipped and the screen keeps what it showed.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  mSummary.Refresh();
  if (Text* server = mServerName.Get())
    server->SetText(
        TextFormat::Format(Localization::Get("curr_server_name_display"),
                           Localization::Get(TextFormat::Format("server_name_{0}", LocalPlayer::currServerID()))));

  if (const auto avatar = AvatarTable::Get(account->mAvatar)) {
    // The portrait widget draws a hero, so a temporary one is built from the avatar's reference
    // hero and skin. It is not taken from the player's heroes. An avatar without a table row
    // leaves the portrait as it was.
    auto record = std::make_shared<DataStructure::PawnInstance>();
    record->mKind = avatar->mReferencePawn;
    auto pawn = std::make_shared<Wrapper::Pawn>(record);
    pawn->SetDisplaySkinKind(avatar->mSKinKind);
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(pawn);
  }

  // The hub shows the avatar as well, so it is told to redraw when it is open.
  if (UISystem* hub = RegisteredScreen::FindOpen(kHubType))
    (void)ComponentRegistry::Invoke(*hub, "RefreshCastleAvatar");
}

void UISystemCharacter::OnAvatarUpdate() {
  // The selector closes on the confirmed change, not on the tap in PickAvatar. If the player has
  // closed it meanwhile, the second call does nothing.
  RefreshGeneral();
  CloseAvatarSelector();
}

void UISystemCharacter::OnNicknameUpdate() { RefreshGeneral(); }

void UISystemCharacter::PickAvatar(int32_t kind) { ServerRequest::AvatarUpdate(kind); }

// ---- Avatar selector --------------------------------------------------------------------

bool UISystemCharacter::selectorShown() const {
  const GameObject* selector = mSelector.Get();
  return selector && selector->activeSelf();
}

void UISystemCharacter::OnButtonAvatar() {
  GameObject* selector = mSelector.Get();
  if (!selector) return;
  // The list is handed over on each opening, with one callback for closing and one for picking a
  // kind.
  mAvatars.Open(Ref<Object>(this), mAvatarList.Get(), mAvatarTemplate.Get(),
                {[this] { CloseAvatarSelector(); }, [this](int32_t kind) { PickAvatar(kind); }});
  ++mSelectorGeneration;  // a pending hide of an earlier close does not hide it now
  selector->SetActive(true);
  if (Animator* animator = mSelectorAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemCharacter::CloseAvatarSelector() {
  if (!selectorShown()) return;
  if (Animator* animator = mSelectorAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The selector stays active until the routine hides it, which leaves time for the closing
  // animation.
  StartRoutine(HideSelectorLater());
}

Routine UISystemCharacter::HideSelectorLater() {
  // The number is read before the wait so that it can be compared afterwards. If a close starts at
  // 4 and the player reopens the selector, the number becomes 5 and the old routine ends without
  // hiding it.
  const int32_t generation = mSelectorGeneration;
  co_await WaitSeconds(kSelectorHideDelay);
  if (generation != mSelectorGeneration) co_return;
  if (GameObject* selector = mSelector.Get()) selector->SetActive(false);
}

// ---- Nickname ---------------------------------------------------------------------------

void UISystemCharacter::OnButtonRename() { (void)NicknameChange::Show(); }

bool UISystemCharacter::OnNicknameSubmit(const std::string& nickname) { return NicknameChange::Submit(nickname); }

// ---- Leaving ----------------------------------------------------------------------------

void UISystemCharacter::OnButtonMilestone() {
  (void)RegisteredScreen::OpenScene("UISystemMilestone", "Milestone");
  CloseScene(kMilestoneVipDelay);
}

void UISystemCharacter::OnButtonVip() {
  // A VIP screen that is open but hidden is not loaded twice; CloseScene with a delay of 0 shows
  // it again at once.
  if (!RegisteredScreen::FindOpen(kVipType)) (void)RegisteredScreen::OpenScene(kVipType, "VIP");
  CloseScene(0.0f);
}

void UISystemCharacter::OnButtonSettings() { (void)RegisteredScreen::OpenScene("UISystemSettings", "SystemSettings"); }

void UISystemCharacter::OnButtonServer() {
  if (closing()) return;
  (void)RegisteredScreen::OpenScene("UISystemSwitchServers", "ServerSwitch");
  // Cleared because this way out does not bring the VIP screen back. It also skips CloseScene, so
  // the window is not hidden first and a different linger applies.
  mIsVipOpen = false;
  Close(kServerCloseLinger);
}

void UISystemCharacter::OnButtonTalent() {
  (void)RegisteredScreen::OpenScene("UISystemTalentTree", "TalentTree");
  // The notice waits for the tree to be open, so that it shows over it.
  if (const int32_t count = LocalCache::newCommonTalentBook(); count > 0)
    TimerEvents::Add(
        kNoticeDelay,
        [count] {
          // The timer can fire after the profile has closed, so the callback holds a copy of the
          // count and no pointer to this screen.
          if (UISystemPopupBox* box = UISystemPopupBox::Show(
                  TextFormat::Format(Localization::Get("new_commontalent_rewards"), count), true)) {
            box->SetButtonLayout(1);
            box->OnDecision.AddListener([](bool ok) {
              // The new books are confirmed only when the popup reports a positive decision.
              if (ok) LocalPlayer::ConfirmNewCommonTalentBook();
            });
          }
        },
        true);
  CloseScene(kTalentVipDelay);
}

void UISystemCharacter::OnButtonClose() { CloseScene(0.0f); }

void UISystemCharacter::CloseScene(float vipDelay) {
  // A second tap must not schedule the VIP screen or start the close again.
  if (closing()) return;
  // The flag alone is not enough, since the VIP screen may have been closed in the meantime. A
  // positive delay brings it back through a timer, which lets the newly opened screen appear
  // first, and 0 does so immediately.
  if (mIsVipOpen && RegisteredScreen::FindOpen(kVipType)) {
    if (vipDelay <= 0.0f) (void)UpdateVipShow(true);
    else
      TimerEvents::Add(
          vipDelay, [] { (void)UpdateVipShow(true); }, true);
  }
  mIsVipOpen = false;
  // The window disappears at once, although the screen itself is closed with a linger.
  if (GameObject* window = mWindow.Get()) window->SetActive(false);
  Close(kCloseLinger);
}
