/*
 * Gives the login screens their common steps: InitScreen prepares the canvas and the animator, the
 * Wire methods connect buttons, BeginLogin starts a request and HandleSdkReply reads what the
 * server answers. The animator and the login automation are kept in references that InitScreen and
 * BeginLogin fill, so the transitions do nothing before InitScreen has found an animator.
 */
#include "login/AuthenticateScreen.h"

#include <utility>

#include "login/LoginHooks.h"
#include "login/LoginLabels.h"
#include "login/SdkLoginReply.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetPacket.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/framework/UIStatics.h"

void AuthenticateScreen::InitScreen(std::string_view statusKey) {
  UIStatics::ResetCanvas();
  mAnimator = gameObject().GetComponent<Animator>();
  if (!statusKey.empty()) LoginLabels::Set(gameObject(), "Window/Status", statusKey);
}

void AuthenticateScreen::InitUnavailable(std::string_view statusKey, std::string_view pipeline) {
  InitScreen(statusKey);
  LoginLabels::Set(gameObject(), "Window/ButtonQuit/Label", "login_unavailable_quit");
  WireButton("Window/ButtonQuit", [] { LoginHooks::QuitApplication(); });
  Log::Warning("the {0} pipeline has no login in this client; the player is told and may quit", pipeline);
}

bool AuthenticateScreen::WireButton(std::string_view path, std::function<void()> action) {
  Button* button = gameObject().GetComponentAt<Button>(path);
  if (!button) {
    Log::Error("{0}: no button at {1}", gameObject().name(), path);
    return false;
  }
  button->onClick().AddListener(Ref<Object>(this), std::move(action));
  return true;
}

// A scene without the button is left alone silently, where WireButton would log an error.
void AuthenticateScreen::WireTestLogin(std::function<void()> action) {
  GameObject* button = gameObject().Find("Window/ButtonTestLogin");
  if (!button) return;
#ifdef GAME_DEVELOPER_BUILD
  LoginLabels::Set(*button, "Label", "sdk_test_login");
  WireButton("Window/ButtonTestLogin", std::move(action));
#else
  (void)action;
  button->SetActive(false);
#endif
}

UISystemLoginAutomation* AuthenticateScreen::BeginLogin(NetPacket request, std::string account) {
  // Stored before Begin, so the key is in place whatever the automation does at once.
  UISystemLoginAutomation::checkAccount = std::move(account);
  mLoginAutomation = UISystemLoginAutomation::Begin(std::move(request), false);
  return mLoginAutomation.Get();
}

std::optional<uint16_t> AuthenticateScreen::HandleSdkReply(NetReader& reader, bool& createRole, std::string_view sdk) {
  const std::optional<SdkLoginReply> reply = SdkLoginReply::Read(reader);
  if (!reply) return std::nullopt;
  Log::Info("{0} login reply {1}", sdk, reply->result);
  // Any other result goes back to the caller with createRole and the automation left as they were.
  if (reply->result != SdkLoginReply::kSuccess && reply->result != SdkLoginReply::kDifferentServer)
    return reply->result;
  // Only ever raised here, so the caller must start it at false.
  if (reply->newRole) createRole = true;
  if (reply->result == SdkLoginReply::kDifferentServer) {
    // The move needs the automation, so the reference is dropped afterwards; loginAutomation()
    // then gives null until the next BeginLogin.
    reply->HandleMove(mLoginAutomation.Get());
    mLoginAutomation = nullptr;
  }
  return reply->result;
}

void AuthenticateScreen::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void AuthenticateScreen::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

UISystemLoginAutomation* AuthenticateScreen::loginAutomation() const { return mLoginAutomation.Get(); }
