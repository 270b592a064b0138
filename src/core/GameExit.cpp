#include "core/GameExit.h"

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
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
  // A listener of the bus's Logout may ask for the logout that raised it.
  static bool loggingOut = false;
  if (loggingOut) return;
  loggingOut = true;
  struct Done {
    ~Done() { loggingOut = false; }
  } done;
  Log::Info("GameExit: logout");
  Session& session = CurrentSession();
  session.SendPlayTimeUpdate();
  session.CloseAllScreens();
  session.ExitCastleSession();
  SceneManager::LoadScene("Entrance", LoadSceneMode::Single);
  session.ClearAccount();
  session.ClearPlayTime();
  // The play-time rules and the SDK glue end their session on the bus's Logout.
  try {
    Events::Invoke(EventEnum::Logout);
  } catch (const std::exception& e) {
    Log::Exception(e, "the Logout event");
  }
  session.CloseWorldConnection();
}

void GameExit::OnApplicationQuit() { CurrentSession().SendPlayTimeUpdate(); }
