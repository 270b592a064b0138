#pragma once
// UISystemRealNameRegistration: a player without a registered real name gives a full
// name and a national ID number before entering the game. Both are checked here with
// RealNameRegistrationHelper (a failed check names which entry is wrong, not why) and
// then sent to the world server (3401) exactly as typed; the server decides. Its reply
// runs the login check again, which reloads the record: a registered player goes on to
// the play-time rules, one still unregistered gets this screen again. Closing the
// screen offers guest play while the guest allowance lasts, else quits. The rules panel
// is shown when the screen opens; its OK hides it. The entries are never logged.
// Component of the scene "RealNameRegistration". Main thread only.

#include <functional>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class InputField;
class NetReader;

class UISystemRealNameRegistration : public UISystem {
 public:
  static constexpr const char* kSceneName = "RealNameRegistration";

  // Stores the callback that lets the player in and loads the scene additively.
  static void Show(std::function<void()> onSuccess);

  void OnButtonSubmit();
  void OnButtonClose();
  void OnButtonRuleOK();

  static void Register();

 protected:
  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Routine HideRule();
  void HandleAntiAddictionAuthenticate(NetReader& reader);

  static inline std::function<void()> mOnSuccess;

  Ref<InputField> mNameInput;
  Ref<InputField> mIDInput;
  Ref<Animator> mAnimator;
  Ref<GameObject> mRule;
  Ref<Animator> mRuleAnimator;
};
