/*
 * Hosts an EarlyAdopterQuestsView inside an animated screen and feeds it events. Init creates the
 * view, hands it the window's widgets and subscribes to the two claim replies, whose handlers pass
 * the reader straight on to the view. PostInit then draws everything for the first time, while
 * each tick rewrites the countdown alone. PostInit and the reply handlers count on the view that
 * Init created.
 */
#include "events/UISystemEventEarlyAdopter.h"

#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleRewardPopup.h"

namespace {

constexpr const char* kEarlyAdopterScreenName = "UISystemEventEarlyAdopter";

}  // namespace

void UISystemEventEarlyAdopter::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemEventEarlyAdopter::Register() {
  auto registration = ComponentRegistry::Register<UISystemEventEarlyAdopter>(kEarlyAdopterScreenName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemEventEarlyAdopter::runtimeSprites);
  RegisteredScreen::RegisterShow(kEarlyAdopterScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemEventEarlyAdopter::Init() {
  GameObject& root = gameObject();
  GameObject* window = root.Find("Window");
  // Created even when the window is not found, so mView is set from here on and only the binding
  // to widgets is skipped.
  mView = std::make_unique<EarlyAdopterQuestsView>(*this, EarlyAdopterQuestsView::Options{kEarlyAdopterScreenName});
  if (window)
    mView->Bind(*window, window->GetComponentAt<UIModuleRewardPopup>("RewardPopup"),
                window->GetComponentAt<Text>("RewardPopup/Requirement"), runtimeSprites.Get());
  mCountdown = WidgetRefs::At<Text>(window, "Countdown");
  WidgetRefs::SetCaption(window, "Title", "event_early_adopter_title");
  WidgetRefs::SetCaption(window, "Tiers/Caption", "event_early_adopter_points_caption");
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemEventEarlyAdopter::OnButtonClose,
                            kEarlyAdopterScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemEventEarlyAdopter::OnButtonClose,
                            kEarlyAdopterScreenName);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptQuestReward, this,
                  &UISystemEventEarlyAdopter::HandleEventEarlyAdopterAcceptQuestReward);
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptTierReward, this,
                  &UISystemEventEarlyAdopter::HandleEventEarlyAdopterAcceptTierReward);
}

void UISystemEventEarlyAdopter::PostInit() {
  // The groups are bound before one of them is selected; the screen opens on group 0.
  mView->BindGroups();
  RefreshCountdown();
  mView->RefreshTier();
  mView->SelectGroup(0);
}

void UISystemEventEarlyAdopter::Tick(float) { RefreshCountdown(); }

void UISystemEventEarlyAdopter::RefreshCountdown() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The event ends a fixed duration after the account was created, so each account has its own
  // end. Created at 1000 with a duration of 600, it ends at 1600, and at server time 1540 the
  // label gets a span of 60. A missing account counts as created at 0.
  const int64_t end =
      (account ? account->mCreateTime : 0) + int64_t{ServerReplication::playerModule().mPowerLevelingDuration};
  WidgetRefs::SetText(mCountdown, StringHelper::TimeSpanString(end - ServerReplication::serverTime()));
}

void UISystemEventEarlyAdopter::OnButtonClose() {
  // A second tap while the screen is already closing must not start Close again.
  if (!closing()) Close(kCloseLinger);
}

void UISystemEventEarlyAdopter::HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader) {
  mView->HandleQuestReply(reader);
}

void UISystemEventEarlyAdopter::HandleEventEarlyAdopterAcceptTierReward(NetReader& reader) {
  mView->HandleTierReply(reader);
}
