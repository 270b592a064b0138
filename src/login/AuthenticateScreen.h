#pragma once
// AuthenticateScreen: what the login screens of the pipelines share. Each is a
// screen of its own scene, opened additively by the login scene above the login base:
// it resets the shared canvas references and takes its animator (whose triggers
// "TransitionIn" and "TransitionOut" are its transitions), shows a status line, hands
// its login-server request to the login automation with the identify step's account
// key, and the SDK screens read the server's intermediate reply (a new role, or the
// account living on another game server). Screens of a pipeline this client has no
// login for tell the player so and offer to quit. The developer builds' test login of
// the SDK screens sits behind "Window/ButtonTestLogin", hidden in other builds.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class NetPacket;
class NetReader;
class UISystemLoginAutomation;

class AuthenticateScreen : public UISystem {
 public:
  // The automation of the request in flight, or null.
  UISystemLoginAutomation* loginAutomation() const;

 protected:
  // Resets the canvas references and takes the animator; a non-empty statusKey sets
  // "Window/Status" to its localised text.
  void InitScreen(std::string_view statusKey = {});
  // The screen of a pipeline without a login in this client: the status tells the
  // player (statusKey), "Window/ButtonQuit" quits the application, and the pipeline's
  // absence is logged.
  void InitUnavailable(std::string_view statusKey, std::string_view pipeline);
  // Sends the clicks of the button at path (under the screen) to action; false, logged,
  // when there is no such button.
  bool WireButton(std::string_view path, std::function<void()> action);
  // Developer builds show "Window/ButtonTestLogin" and send its clicks to action; other
  // builds hide it and never call action.
  void WireTestLogin(std::function<void()> action);

  // Stores account as the identify step's key (checkAccount) and hands request to the
  // login automation, without a screen of its own. Returns the automation, which
  // loginAutomation() gives until a reply moves the account.
  UISystemLoginAutomation* BeginLogin(NetPacket request, std::string account);
  // Reads the intermediate reply of an SDK login (3001, 5017): on result 0 or 11 a new
  // role sets createRole; 11 also closes and forgets the automation and moves the
  // account to the server named (SdkLoginReply::HandleMove). The result, or none for a
  // reply cut short. sdk names the SDK in the log.
  std::optional<uint16_t> HandleSdkReply(NetReader& reader, bool& createRole, std::string_view sdk);

  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Ref<Animator> mAnimator;
  Ref<UISystemLoginAutomation> mLoginAutomation;
};
