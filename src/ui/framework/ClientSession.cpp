#include "ui/framework/ClientSession.h"

#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/AggregatorSdk.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "state/StateComponents.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

constexpr float kBlockerLinger = 2.0f;
constexpr float kResumeBlockerDarkens = 3.0f;

// Opens the box; without one (no template) the decision runs at once as a cancel, so
// the watchdog never waits on a box that does not exist.
void OpenBox(const std::string& text, int buttonLayout, std::function<void(bool)> decision) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text, true, false);
  if (!box) {
    Log::Error("ClientSession: no popup box for \"{0}\"", text);
    if (decision) decision(false);
    return;
  }
  if (buttonLayout > 0) box->SetButtonLayout(buttonLayout);
  if (decision) box->OnDecision.AddListener(std::move(decision));
}

}  // namespace

void ClientSession::Install() {
  auto session = std::make_shared<ClientSession>();
  ConstantNetworkConnectionEnforcer::SetHost(session);
  GameExit::SetSession(session);
}

bool ClientSession::accountLoaded() { return LocalPlayer::loaded(); }
int32_t ClientSession::playerId() { return LocalPlayer::guid(); }
std::string ClientSession::deviceHash() { return LocalPlayer::deviceHash(); }

void ClientSession::CloseAllInputBlockers() { UISystemInputBlocker::CloseEvery(kBlockerLinger); }

void ClientSession::OpenResumeBlocker() {
  CloseResumeBlocker();
  mResumeBlocker = UISystemInputBlocker::Show(true, kResumeBlockerDarkens);
}

void ClientSession::CloseResumeBlocker() {
  if (UISystemInputBlocker* blocker = mResumeBlocker.Get(); blocker && !blocker->closing())
    blocker->Close(kBlockerLinger);
  mResumeBlocker = {};
}

void ClientSession::ShowPopup(const std::string& textKey, int buttonLayout, std::function<void(bool)> decision) {
  // The loading fade sits above every popup and takes its taps; with the connection
  // gone nothing it waits for will come, so it goes and the player can answer.
  UISystemFade::RemoveLoading();
  OpenBox(textKey.empty() ? std::string() : Localization::Get(textKey), buttonLayout, std::move(decision));
}

bool ClientSession::battleExists() { return battleHooks.exists && battleHooks.exists(); }
bool ClientSession::battleRunning() { return battleHooks.running && battleHooks.running(); }
bool ClientSession::battlePaused() { return battleHooks.paused && battleHooks.paused(); }
void ClientSession::PauseBattle(bool paused) {
  if (battleHooks.pause) battleHooks.pause(paused);
}

void ClientSession::ReturnToEntrance() {
  ExitCastleSession();
  if (battleHooks.leave) battleHooks.leave();
  SceneManager::LoadScene("Entrance", LoadSceneMode::Single);
  // A loaded account would arm the watchdog on the next login's world connection
  // before that login has loaded its own.
  ClearAccount();
}

void ClientSession::SendPlayTimeUpdate() { ServerRequest::RequestAntiAddictionUpdatePlayTime(); }
void ClientSession::CloseAllScreens() { UISystem::CloseAll(nullptr); }
void ClientSession::ExitCastleSession() {
  if (exitCastleSession) exitCastleSession();
  else TimerEvents::Clear();
}
void ClientSession::ClearAccount() { ClearAccountCaches(); }
void ClientSession::CloseWorldConnection() { ServerProxyManager::DisconnectWithWorldServer(); }

void ClientSession::ShowQuitConfirmation(std::function<void(bool)> decision) {
  OpenBox(Localization::Get("quit_confirm"), 2, std::move(decision));
}

bool ClientSession::ChannelHasExitDialog() { return AggregatorSdk::ChannelHasExitDialog(); }
void ClientSession::ChannelExit() { AggregatorSdk::Exit(); }
