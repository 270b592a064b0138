#pragma once
// UISystemPopupBox: the client's one message box (confirmations, warnings, error
// reports, two-answer questions), made from the template "Prefabs/Common/PopupBox".
//
//   UISystemPopupBox::Show(Localization::Get("quit_confirm"), true)
//       ->SetButtonLayout(2)
//       ->OnDecision.AddListener([](bool yes) { ... });
//
// Set-up chained after Show lands before the box's start sequence, and the labels show
// it from the frame the box opens, in the current language. The box closes
// itself (linger 2) when OK or Cancel is pressed, after raising OnOK or OnCancel and
// then OnDecision; after that it takes no further taps. A toggle change raises
// OnTapToggle and leaves the box open. Several boxes may be open, the newest on top.
// The box ticks every frame on unscaled time: the protection countdown on OK and the
// optional line counting down to the end of the server day. Main thread only.

#include <string>

#include "platform/Ref.h"
#include "platform/UIEvent.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;

class UISystemPopupBox : public AnimatedScreen {
 public:
  // The sorting order of the canvas a box opened without a main canvas gets: over a
  // battle's HUD and screens.
  static constexpr int kOwnCanvasSortingOrder = 100;
  // Seconds OK stays disabled under SetProtectAgainstMistake.
  static constexpr float protectDuration = 4.0f;
  static constexpr const char* kTemplatePath = "Prefabs/Common/PopupBox";

  // Opens a box with the text: in the rich-text label with richText (the plain label
  // emptied), else in the plain label. showRemainingTime (rich text only) appends a
  // line counting down to the end of the server day. Null (logged) when the template
  // cannot be built.
  static UISystemPopupBox* Show(const std::string& text, bool richText = true, bool showRemainingTime = false);

  // 1: OK only; 2: OK and Cancel; 3: OK and Cancel, OK reading "action_goto" (at once
  // before the start sequence, else from the next label refresh on). Any other number
  // changes nothing.
  UISystemPopupBox* SetButtonLayout(int layout);
  // Stores the OK label's text and refreshes the label.
  void SetButtonOKLable(const std::string& label);
  void SetButtonCancelLabel(const std::string& label);
  // Shows the toggle with the tip, when the template has one.
  UISystemPopupBox* SetToggleActive(const std::string& toggleTip);
  // Disables OK for protectDuration seconds, counting down on its label.
  UISystemPopupBox* SetProtectAgainstMistake();

  UIEvent<> OnOK;
  UIEvent<> OnCancel;
  UIEvent<bool> OnDecision;   // true for OK, false for Cancel
  UIEvent<bool> OnTapToggle;  // the toggle's new state

  // Read back by screens and tests.
  bool protectedAgainstMistake() const { return mProtected; }
  const std::string& remainingTimeLabel() const { return mRemainingTimeLabel; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void OnButtonOK();
  void OnButtonCancel();
  void OnButtonToggle(bool isOn);
  void RefreshOKLabel();
  // "hh:mm:ss" until the end of the server day, "-" once it has passed.
  static std::string RemainingTime();

  Ref<Text> mTextField;         // rich text
  Ref<Text> mGeneralTextField;  // plain text
  Ref<Button> mButtonOK;
  Ref<Text> mButtonOKLabel;
  Ref<Button> mButtonCancel;
  Ref<Text> mButtonCancelLabel;
  Ref<Toggle> mButtonToggle;
  Ref<Text> mToggleTipLabel;

  bool mStartSequenceRan = false;  // PostInit has run
  bool mProtected = false;
  float mProtectTimer = 0.0f;
  std::string mOKButtonLable;
  std::string mCancelButtonLabel;
  bool mShowRemainingTime = false;
  std::string mRemainingTimeLabel;
  std::string mTempTextFieldText;
};
