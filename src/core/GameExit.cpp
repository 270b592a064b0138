#include "core/GameExit.h"

#include "core/Defines.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace {

std::shared_ptr<GameExit::Session>& SessionSlot() {
  static std::shared_ptr<GameExit::Session> session;
  return session;
}

// A session that does nothing when none is installed.
GameExit::Session& CurrentSession() {
  static GameExit::Session none;
  return SessionSlot() ? *SessionSlot() : none;
}

// Made once and reused, as every confirmation box calls the same decision.
const std::function<void(bool)>& QuitDecision() {
  static const std::function<void(bool)> decision = [](bool quit) {
    if (quit) GameExit::QuitGame();
  };
  return decision;
}

}  // namespace

void GameExit::SetSession(std::shared_ptr<Session> session) { SessionSlot() = std::move(session); }

void GameExit::Register() { ComponentRegistry::Register<GameExit>("GameExit"); }

void GameExit::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) ConfirmExit();
}

void GameExit::ConfirmExit() {
  Session& session = CurrentSession();
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk && session.ChannelHasExitDialog()) {
    session.ChannelExit();
    return;
  }
  session.ShowQuitConfirmation(QuitDecision());
}

void GameExit::QuitGame() {
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk) {
    CurrentSession().ChannelExit();
    return;
  }
  Log::Info("GameExit: quitting");
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void GameExit::Logout() {
  Log::Info("GameExit: logout");
  Session& session = CurrentSession();
  session.SendPlayTimeUpdate();
  session.CloseAllScreens();
  session.ExitCastleSession();
  SceneManager::LoadScene("Entrance", LoadSceneMode::Single);
  session.ClearAccount();
  session.ClearPlayTime();
  session.CloseWorldConnection();
}

void GameExit::OnApplicationQuit() { CurrentSession().SendPlayTimeUpdate(); }
