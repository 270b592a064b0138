#pragma once
// UISystemDebugAuthenticate: the developer login of the Debug pipeline, by a typed
// user name. Two tabs, login and register, send the same request (3 with the user
// name); passwords and the agreement are never sent, the register button only asks for
// the agreement toggle. The last name used is kept in the preference "saved_username":
// with one the login tab opens ready to tap (a filler fills the password input), without
// one the register tab opens. A button stays disabled while its login runs and is
// re-evaluated when the login automation closes. The user name is not logged.
// Component of the scene "DebugAuthenticate", built into developer builds only.
// Main thread only.

#include "login/AuthenticateScreen.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Toggle;
class UIModuleTabBar;

class UISystemDebugAuthenticate : public AuthenticateScreen {
 public:
  static constexpr const char* kSceneName = "DebugAuthenticate";
  static constexpr const char* kSavedUsername = "saved_username";
  enum class Tab : int32_t { Login = 0, Register = 1 };

  // Loads the scene "DebugAuthenticate" additively.
  static void Show();

  void OnTabChange(int index);
  void RefreshButtonAvailability();
  void OnButtonLogin();
  void OnButtonRegister();
  void OnButtonAgreement();
  void OnAgreementWindowClose();
  void OnButtonClose();

  Tab tab() const { return mTab; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RequestLogin(InputField* userName, Button* button);
  Routine HideAgreement();

  Ref<GameObject> mLoginArea;
  Ref<InputField> mLoginUsernameInput;
  Ref<InputField> mLoginPasswordInput;
  Ref<Button> mLoginButton;
  Ref<GameObject> mRegArea;
  Ref<InputField> mRegUsernameInput;
  Ref<InputField> mRegPasswordInput;
  Ref<Button> mRegButton;
  Ref<Toggle> mAgreementToggle;
  Ref<UIModuleTabBar> mTabBar;
  Tab mTab = Tab::Register;
  Ref<GameObject> mAgreementRoot;
  Ref<Image> mAgreementBackground;
  Ref<Animator> mAgreementWindowAnimator;
};
