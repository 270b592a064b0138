/*
 * Shows the player's avatar, milestone summary and stamina, and leads to the avatar picker,
 * renaming, settings and the server switch. Init finds the widgets and subscribes to server
 * messages, PostInit draws once, Tick redraws the stamina, and Clear ends the subscription.
 * Changes go out as requests and come back as messages, which trigger the redraw. The main page
 * and the picker swap places with animations; mPageGeneration decides which delayed hide still
 * counts. A marker object records that the screen should reopen after the server switch.
 */
#include "events/UISystemAccountDetails.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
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
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

constexpr const char* kAccountDetailsType = "UISystemAccountDetails";
constexpr const char* kAccountDetailsHubType = "UISystemCastle";

// The layout's fixed captions.
struct AccountDetailsCaption {
  const char* path;
  const char* key;
};
// Paths start at the screen's root. Init skips an entry whose label is not found, so a layout
// change that moves a label leaves it without its localised text.
constexpr AccountDetailsCaption kAccountDetailsCaptions[] = {
    {"Main/Frame/Title", "account_details_title"},
    {"Main/Frame/AvatarFrame/Label", "profile_change_avatar"},
    {"Main/Frame/ButtonRename/Label", "profile_rename"},
    {"Main/Frame/Stamina/Caption", "account_details_stamina"},
    {"Main/Frame/Stamina/NextCaption", "account_details_stamina_next"},
    {"Main/Frame/Stamina/FullCaption", "account_details_stamina_full"},
    {"Main/Frame/Milestone/Caption", "account_details_milestone"},
    {"Main/Frame/ButtonSettings/Label", "profile_settings"},
    {"Main/Frame/ButtonServer/Label", "profile_server"},
    {"AvatarPicker/Frame/Title", "profile_avatar_title"},
};

void PlayAccountDetailsTrigger(const Ref<Animator>& animator, const char* trigger) {
  if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace

UISystemAccountDetails::UISystemAccountDetails() = default;
UISystemAccountDetails::~UISystemAccountDetails() = default;

void UISystemAccountDetails::Register() {
  auto r = ComponentRegistry::Register<UISystemAccountDetails>(kAccountDetailsType);
  UISystem::AddProperties(r);
  // Lets other screens open this one by its type name; the arguments carry nothing it uses.
  RegisteredScreen::RegisterShow(kAccountDetailsType, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Loaded additively, so the hub's scene stays in place underneath.
void UISystemAccountDetails::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

bool UISystemAccountDetails::ReopenAfterServerSwitch() {
  // The marker's existence is the whole message: none means the switch was not opened from here,
  // or its scene has been unloaded since.
  GameObject* marker = mServerSwitchReturn.Get();
  if (!marker) return false;
  // Cleared and destroyed at once, so one switch reopens the screen one time and a second call
  // returns false.
  mServerSwitchReturn = nullptr;
  Object::DestroyImmediate(marker);
  Show();
  return true;
}

UISystemAccountDetails::StaminaTimes UISystemAccountDetails::ComputeStaminaTimes(int32_t stamina, int32_t limit,
                                                                                 int64_t consumeTime,
                                                                                 int64_t serverTime,
                                                                                 int64_t regenDuration) {
  StaminaTimes times;
  // Without a regeneration interval nothing comes back with time: no time to show.
  if (stamina >= limit || regenDuration <= 0) return times;
  // Time since the last full interval. With stamina 7 of 10, consume time 1000, server time 1250
  // and an interval of 100, into is 50, next is 50 and full is 50 + 100 * 2 = 250.
  int64_t into = (serverTime - consumeTime) % regenDuration;
  // In C++ the remainder takes the sign of the dividend: a consume time 20 s ahead gives -20,
  // which becomes 80 and so next = 20. After this step next lies between 1 and the interval.
  if (into < 0) into += regenDuration;  // a consume time ahead of the clock
  times.next = regenDuration - into;
  // The first missing point arrives at next, hence the -1; at one point below the limit, full
  // equals next. Widening the limit first keeps the product in 64 bits.
  times.full = times.next + regenDuration * (int64_t{limit} - stamina - 1);
  return times;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemAccountDetails::Init() {
  GameObject& root = gameObject();
  mMainPage = Ref<GameObject>(root.Find("Main"));
  if (GameObject* page = mMainPage.Get()) mMainAnimator = Ref<Animator>(page->GetComponent<Animator>());
  mPicker = Ref<GameObject>(root.Find("AvatarPicker"));
  if (GameObject* picker = mPicker.Get()) {
    mPickerAnimator = Ref<Animator>(picker->GetComponent<Animator>());
    mAvatarList = Ref<GameObject>(picker->Find("Frame/Scroll/Viewport/Content"));
    mAvatarTemplate = Ref<GameObject>(picker->Find("Frame/Scroll/Viewport/Content/Template"));
    // The entry is a pattern handed to mAvatars.Open and must not show as an avatar itself.
    if (GameObject* entry = mAvatarTemplate.Get()) entry->SetActive(false);
    // Both ways out of the picker lead back to the main page, not out of the screen.
    for (const char* path : {"Background", "Frame/ButtonClose"})
      (void)ButtonBinding::Bind(*this, picker, path, &UISystemAccountDetails::ExitFromAvatarSelector,
                                kAccountDetailsType);
    // Picker hidden and main page shown is the state the swap starts from; pickerShown reads the
    // active flag directly.
    picker->SetActive(false);
  }
  if (GameObject* page = mMainPage.Get()) page->SetActive(true);

  for (const AccountDetailsCaption& caption : kAccountDetailsCaptions)
    if (Text* label = root.GetComponentAt<Text>(caption.path)) label->SetText(Localization::Get(caption.key));
  auto text = [&root](const char* path) {
    return Ref<Text>(root.GetComponentAt<Text>(std::string("Main/Frame/") + path));
  };
  mAvatar = Ref<RawImage>(root.GetComponentAt<RawImage>("Main/Frame/AvatarFrame/Avatar"));
  // The summary finds its own icon and label below the frame and is redrawn by RefreshGeneral.
  if (GameObject* frame = root.Find("Main/Frame")) mSummary.Find(*frame, "Milestone/Icon", "Milestone/Label");
  mStamina = text("Stamina/Value");
  mStaminaNext = text("Stamina/Next");
  mStaminaFull = text("Stamina/Full");

  (void)ButtonBinding::Bind(*this, &root, "Main/Background", &UISystemAccountDetails::OnButtonClose,
                            kAccountDetailsType);
  auto bind = [&root, this](const char* path, void (UISystemAccountDetails::*handler)()) {
    (void)ButtonBinding::Bind(*this, &root, std::string("Main/Frame/") + path, handler, kAccountDetailsType);
  };
  bind("ButtonClose", &UISystemAccountDetails::OnButtonClose);
  bind("AvatarFrame", &UISystemAccountDetails::OnButtonAvatar);
  bind("ButtonRename", &UISystemAccountDetails::OnButtonRename);
  bind("ButtonSettings", &UISystemAccountDetails::OnButtonSettings);
  bind("ButtonServer", &UISystemAccountDetails::OnButtonServer);
  // The settings button carries a bubble tied to the EmailLink condition.
  if (GameObject* bubble = root.Find("Main/Frame/ButtonSettings/BubbleRoot"))
    BubbleManager::AddBubble(bubble, BubbleCondition::EmailLink);

  // The callback captures this screen, so Clear has to remove it before the screen goes away.
  mAnyMessageListener =
      ServerProxyManager::worldServerProxy().OnAnyMessage.Add(this, [this](PlayerMessage msg) { OnAnyMessage(msg); });
}

void UISystemAccountDetails::PostInit() {
  RefreshGeneral();
  RefreshStamina();
}

// The times are worked out afresh from the server clock and not counted down by the frame time, so
// they cannot drift.
void UISystemAccountDetails::Tick(float) { RefreshStamina(); }

void UISystemAccountDetails::TransitionIn() { PlayAccountDetailsTrigger(mMainAnimator, "TransitionIn"); }

void UISystemAccountDetails::TransitionOut() {
  PlayAccountDetailsTrigger(mMainAnimator, "TransitionOut");
  // The screen can close with the picker up, or still on its way out; it then leaves together with
  // the main page.
  if (pickerShown()) PlayAccountDetailsTrigger(mPickerAnimator, "TransitionOut");
}

void UISystemAccountDetails::AboutToClose() {
  // The corner of the hub shows the new avatar or nickname once the screen is gone.
  if (UISystemDashboard* dashboard = UISystemDashboard::Instance()) dashboard->Refresh();
  // The hub is reached by type and method name, which avoids a dependency on its class; if it is
  // not open there is nothing to refresh.
  if (UISystem* hub = RegisteredScreen::FindOpen(kAccountDetailsHubType))
    (void)ComponentRegistry::Invoke(*hub, "RefreshCastleAvatar");
}

void UISystemAccountDetails::Clear() {
  if (mAnyMessageListener) ServerProxyManager::worldServerProxy().OnAnyMessage.Remove(mAnyMessageListener);
  // Zero stands for no subscription, so a repeated Clear removes nothing twice.
  mAnyMessageListener = 0;
}

// ---- Account ----------------------------------------------------------------------------

void UISystemAccountDetails::RefreshGeneral() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the widgets keep what they show.
  if (!account) return;
  mSummary.Refresh();
  // An avatar kind without a row keeps the picture shown.
  if (const auto avatar = AvatarTable::Get(account->mAvatar))
    if (RawImage* image = mAvatar.Get()) UIHelper::BindTexture(image, "icons/avatar", avatar->mAssetName);
}

void UISystemAccountDetails::RefreshStamina() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  const int32_t stamina = LocalPlayer::stamina();
  const int32_t limit = LocalPlayer::staminaLimit();
  if (Text* value = mStamina.Get()) value->SetText(TextFormat::Format("{0}/{1}", stamina, limit));
  // At the limit both times keep their initial values, and the labels are still written.
  const StaminaTimes times =
      ComputeStaminaTimes(stamina, limit, account->mStaminaConsumeTime, ServerReplication::serverTime(),
                          ServerReplication::playerModule().mStaminaRegenDuration);
  if (Text* next = mStaminaNext.Get()) next->SetText(StringHelper::TimeSpanString(times.next));
  if (Text* fullIn = mStaminaFull.Get()) fullIn->SetText(StringHelper::TimeSpanString(times.full));
}

void UISystemAccountDetails::OnAnyMessage(PlayerMessage msg) {
  // A closing screen must not start page animations or redraw because of a late message.
  if (closing()) return;
  if (msg == PlayerMessage::AvatarUpdate) {
    RefreshGeneral();
    // The picker closes when the message arrives, not on the tap, so the main page returns with
    // the avatar already redrawn. With no picker up this does nothing.
    ExitFromAvatarSelector();
  } else if (msg == PlayerMessage::NicknameUpdate) {
    RefreshGeneral();
  }
}

// ---- Avatar picker ----------------------------------------------------------------------

bool UISystemAccountDetails::mainShown() const {
  const GameObject* page = mMainPage.Get();
  return page && page->activeSelf();
}

bool UISystemAccountDetails::pickerShown() const {
  const GameObject* picker = mPicker.Get();
  // Stays true during the picker's exit animation, until HidePageLater deactivates it. A tap on
  // the avatar in that time is therefore ignored by OnButtonAvatar.
  return picker && picker->activeSelf();
}

// Sends the wish only; the picture changes in OnAnyMessage.
void UISystemAccountDetails::PickAvatar(int32_t kind) { ServerRequest::AvatarUpdate(kind); }

void UISystemAccountDetails::OnButtonAvatar() {
  GameObject* picker = mPicker.Get();
  if (!picker || pickerShown()) return;
  // The picker list reports back through two callbacks, one to leave and one with the chosen
  // avatar kind.
  mAvatars.Open(Ref<Object>(this), mAvatarList.Get(), mAvatarTemplate.Get(),
                {[this] { ExitFromAvatarSelector(); }, [this](int32_t kind) { PickAvatar(kind); }});
  const int32_t generation = ++mPageGeneration;  // an earlier pending hide no longer applies
  PlayAccountDetailsTrigger(mMainAnimator, "TransitionOut");
  // The main page stays active for a while so that its exit animation can be seen.
  StartRoutine(HidePageLater(mMainPage, generation));
  // Activated before its trigger is set, so that the animator is running when it receives it.
  picker->SetActive(true);
  PlayAccountDetailsTrigger(mPickerAnimator, "TransitionIn");
}

void UISystemAccountDetails::ExitFromAvatarSelector() {
  if (!pickerShown()) return;
  // Cancels a hide still waiting from OnButtonAvatar. Opening makes the generation 1 and a quick
  // exit makes it 2; the first routine wakes with 1, sees 2 and leaves the main page visible.
  const int32_t generation = ++mPageGeneration;
  if (GameObject* page = mMainPage.Get()) page->SetActive(true);
  PlayAccountDetailsTrigger(mMainAnimator, "TransitionIn");
  PlayAccountDetailsTrigger(mPickerAnimator, "TransitionOut");
  StartRoutine(HidePageLater(mPicker, generation));
}

// Takes the page as a counted-out reference by value, since the page may be destroyed during the
// wait.
Routine UISystemAccountDetails::HidePageLater(Ref<GameObject> page, int32_t generation) {
  co_await WaitSeconds(kPageHideDelay);
  // A newer swap has taken place, and the page may be the one now on show.
  if (generation != mPageGeneration) co_return;
  if (GameObject* object = page.Get()) object->SetActive(false);
}

// ---- Buttons ----------------------------------------------------------------------------

void UISystemAccountDetails::OnButtonRename() { (void)NicknameChange::Show(); }

void UISystemAccountDetails::OnButtonSettings() {
  (void)RegisteredScreen::OpenScene("UISystemSettings", "SystemSettings");
}

void UISystemAccountDetails::OnButtonServer() {
  if (closing()) return;
  // The server switch brings the account details back when the player closes it. The
  // mark lives on the main canvas, in the hub's scene: a switch that changes the server
  // ends the session, and the mark goes with it.
  if (RegisteredScreen::OpenScene("UISystemSwitchServers", "ServerSwitch")) {
    // At most one marker exists: one left from an earlier visit is removed before the new one is
    // made.
    if (GameObject* old = mServerSwitchReturn.Get()) Object::DestroyImmediate(old);
    Canvas* canvas = UIStatics::mainCanvas();
    mServerSwitchReturn =
        GameObject::Create("AccountDetailsServerSwitchReturn", canvas ? &canvas->gameObject() : nullptr);
  }
  // The screen closes even if the switch scene did not open, but then no marker is left and
  // nothing brings it back.
  Close(kCloseLinger);
}

void UISystemAccountDetails::OnButtonClose() {
  // A second tap during the closing time must not start another close.
  if (closing()) return;
  Close(kCloseLinger);
}
