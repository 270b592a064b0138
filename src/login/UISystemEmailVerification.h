#pragma once
// UISystemEmailVerification: the dialog in which the player enters an e-mail address,
// has a verification code mailed to it and enters that code. It does not decide what
// the pair is for: confirm hands both texts to the opener's callback and the dialog
// stays open, so that the opener's reply popups can be followed by another try.
//
// A code may be requested once per sendInterval seconds of unscaled time for the whole
// process: the earliest next request time is kept across dialogs, so reopening the
// dialog shows a running cool-down counting down on the send button. A request's reply
// whose ninth character is the digit 0 tells that the mail went out ("email_verification_sent").
// The address is checked against IsValidEmailAddress before send is enabled; the code
// only for being non-empty. Made from the template "Prefabs/Common/EmailVerification".
// Neither the address nor the code is logged. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class InputField;
class Text;

class UISystemEmailVerification : public UISystem {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/EmailVerification";
  static constexpr float sendInterval = 120.0f;
  static constexpr int kRequestAttempts = 1;
  static constexpr int kRequestTimeoutMs = 15000;

  using ResultCallback = std::function<void(const std::string& email, const std::string& code)>;

  // Makes the dialog from its template and stores the callback; null (logged) when the
  // template cannot be built.
  static UISystemEmailVerification* Show(ResultCallback callback);

  // The address rule, ignoring case, over the whole text. Before the "@": a quoted
  // string of at least one character whose closing quote is not escaped by a
  // backslash, or a run that starts and ends with a letter or digit and in between
  // holds word characters, single dots and the characters -!#$%&'*+/=?^`{}|~. After
  // the "@": an IPv4 literal in square brackets, or dot-closed labels (a letter or
  // digit, then letters, digits and hyphens) followed by a last label of 2 to 24
  // letters, digits and hyphens starting and ending with a letter or digit.
  static bool IsValidEmailAddress(std::string_view address);

  // Seconds of unscaled time until the next code may be requested (0 when it may now).
  static float remainingCooldown();
  // Back to a fresh process: no cool-down running; for tests.
  static void ResetSendCooldown() { mNextEarliestSendTime = 0.0f; }

  void OnButtonSend();
  void OnButtonConfirm();
  void OnButtonCancel();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void OnSubmitEmailAddress(const std::string& text);
  void OnSubmitCode(const std::string& text);
  void RefreshSendAvailability();
  Routine SendProcess(std::string email);
  std::string EmailText() const;
  std::string CodeText() const;

  static inline float mNextEarliestSendTime = 0.0f;

  Ref<InputField> mInputFieldEmail;
  Ref<InputField> mInputFieldCode;
  Ref<Button> mButtonSend;
  Ref<Text> mButtonSendLabel;
  Ref<Button> mButtonConfirm;
  Ref<Animator> mAnimator;
  ResultCallback mCallback;
  bool mIsValidEmailAddress = false;
  bool mIsValidSendTime = false;
};
