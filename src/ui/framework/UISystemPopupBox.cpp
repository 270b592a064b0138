/*
 * Builds a message box, fills its labels and passes the player's answer on through events. Init
 * finds the widgets and resets the label state, Show then writes the text, and the chained setters
 * adjust the box before PostInit marks the start sequence as run. RefreshOKLabel alone writes the
 * OK label, so the layout, a custom label and the protection countdown all reach it through shared
 * fields. Tick drives both countdowns.
 */
#include "ui/framework/UISystemPopupBox.h"

#include <cmath>

#include <fmt/format.h>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "ui/framework/DialogTemplate.h"

namespace {

// A label the template lacks leaves its Ref empty, and the text is then dropped without a message.
void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->SetText(std::move(text));
}

void SetShown(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void UISystemPopupBox::Register() {
  auto registration = ComponentRegistry::Register<UISystemPopupBox>("UISystemPopupBox");
  UISystem::AddProperties(registration);
}

// The text is written after BuildScreen because Init, which finds the labels and clears the
// remaining-time state, has to come first; earlier values would be lost.
UISystemPopupBox* UISystemPopupBox::Show(const std::string& text, bool richText, bool showRemainingTime) {
  auto* box = BuildScreen<UISystemPopupBox>(kTemplatePath);
  if (!box) {
    Log::Error("UISystemPopupBox: {0} has no popup box; \"{1}\" not shown", kTemplatePath, text);
    return nullptr;
  }
  // Where no main canvas takes the box (a battle's scenes have none) it stays a root, and
  // without a canvas of its own it would be neither drawn nor tappable: a notice whose OK
  // is the only way on (a replay's end) would hold the player for good.
  GameObject& root = box->gameObject();
  if (!root.GetComponentInParent<Canvas>()) {
    root.AddComponent<Canvas>()->SetSortingOrder(kOwnCanvasSortingOrder);
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    scaler->SetMatchWidthOrHeight(0.5f);
    (void)root.AddComponent<GraphicRaycaster>();
  }
  // Exactly one of the two labels carries the text and the other is emptied, so text already in
  // the template doesn't show beside it.
  if (richText) {
    SetText(box->mTextField, text);
    SetText(box->mGeneralTextField, "");
    if (showRemainingTime) {
      box->mShowRemainingTime = true;
      // The bare text is kept because Tick rebuilds the whole label from it; appending to the
      // label itself would add another countdown each frame.
      box->mTempTextFieldText = text;
    }
  } else {
    SetText(box->mTextField, "");
    SetText(box->mGeneralTextField, text);
  }
  return box;
}

void UISystemPopupBox::Init() {
  GameObject& root = gameObject();
  mTextField = root.GetComponentAt<Text>("Window/TextField");
  mGeneralTextField = root.GetComponentAt<Text>("Window/Text");
  mButtonOK = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
  mButtonOKLabel = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label");
  mButtonCancel = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonCancel");
  mButtonCancelLabel = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonCancel/Label");
  mButtonToggle = root.GetComponentAt<Toggle>("Window/ToggleButton");
  mToggleTipLabel = root.GetComponentAt<Text>("Window/ToggleButton/Label");

  SetText(mButtonCancelLabel, Localization::Get("cancel"));
  if (Toggle* toggle = mButtonToggle.Get()) {
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool isOn) { OnButtonToggle(isOn); });
    // The toggle stays hidden until SetToggleActive, so a plain box shows none.
    toggle->gameObject().SetActive(false);
  }
  if (Button* ok = mButtonOK.Get()) ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (Button* cancel = mButtonCancel.Get())
    cancel->onClick().AddListener(Ref<Object>(this), [this] { OnButtonCancel(); });

  // Transparent until the transition animation brings them in.
  if (GameObject* background = root.Find("Background"))
    if (Image* image = background->GetComponent<Image>()) image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  if (GameObject* window = root.Find("Window")) window->GetOrAddComponent<CanvasGroup>()->SetAlpha(0.0f);

  // Set before the refresh below, which copies it to the label.
  mOKButtonLable = Localization::Get("ok");
  mShowRemainingTime = false;
  mRemainingTimeLabel.clear();
  mTempTextFieldText.clear();
  // Both labels read in the current language from the frame the box opens.
  RefreshOKLabel();
}

// From here on SetButtonLayout and SetProtectAgainstMistake no longer refresh the label
// themselves.
void UISystemPopupBox::PostInit() {
  mStartSequenceRan = true;
  RefreshOKLabel();
}

// OK is shown for each accepted layout, and Cancel for 2 and 3. Layout 3 also replaces the stored
// OK text, so a custom label has to be set after it to last.
UISystemPopupBox* UISystemPopupBox::SetButtonLayout(int layout) {
  if (layout < 1 || layout > 3) return this;
  SetShown(mButtonOK.Get(), true);
  SetShown(mButtonCancel.Get(), layout != 1);
  if (layout == 3) {
    mOKButtonLable = Localization::Get("action_goto");
    // Set up chained after Show shows at once; later, from the next refresh on.
    if (!mStartSequenceRan) RefreshOKLabel();
  }
  return this;
}

// While OK is protected the refresh still shows the countdown; the new text appears once the
// protection ends.
void UISystemPopupBox::SetButtonOKLable(const std::string& label) {
  mOKButtonLable = label;
  RefreshOKLabel();
}

void UISystemPopupBox::SetButtonCancelLabel(const std::string& label) {
  mCancelButtonLabel = label;
  SetText(mButtonCancelLabel, label);
}

UISystemPopupBox* UISystemPopupBox::SetToggleActive(const std::string& toggleTip) {
  if (Toggle* toggle = mButtonToggle.Get()) {
    toggle->gameObject().SetActive(true);
    SetText(mToggleTipLabel, toggleTip);
  }
  return this;
}

// Calling it again restarts the full wait. Tick does the counting and enables OK again.
UISystemPopupBox* UISystemPopupBox::SetProtectAgainstMistake() {
  mProtected = true;
  mProtectTimer = protectDuration;
  ExtensionFunctions::SetInteractable(mButtonOK.Get(), false);
  if (!mStartSequenceRan) RefreshOKLabel();
  return this;
}

// Rounds the remaining seconds up: 4.0 and 3.2 both read "4", and 0.5 reads "1". Without
// protection the stored text is shown.
void UISystemPopupBox::RefreshOKLabel() {
  if (mProtected) SetText(mButtonOKLabel, fmt::format("{0}", static_cast<int>(std::ceil(mProtectTimer))));
  else SetText(mButtonOKLabel, mOKButtonLable);
}

void UISystemPopupBox::Tick(float deltaTime) {
  if (mProtected) {
    mProtectTimer -= deltaTime;
    // The flag is cleared before the refresh below, so the frame that enables OK also puts its
    // normal text back.
    if (mProtectTimer < 0.0f) {
      ExtensionFunctions::SetInteractable(mButtonOK.Get(), true);
      mProtected = false;
    }
    RefreshOKLabel();
  }
  if (mShowRemainingTime) {
    mRemainingTimeLabel = "\n\n" + Localization::Get("fast_loot_countdown") + RemainingTime();
    // An emptied rich-text label is left empty, with no countdown line added.
    if (Text* field = mTextField.Get(); field && !field->text().empty())
      field->SetText(mTempTextFieldText + mRemainingTimeLabel);
  }
}

// Whole hours, then the minutes and seconds left over: 3725 seconds give "01:02:05". Exactly 0
// still gives "00:00:00", as only a negative rest gives the dash.
std::string UISystemPopupBox::RemainingTime() {
  const int64_t left = ServerReplication::dayEndTime() - ServerReplication::serverTime();
  if (left < 0) return "-";
  return fmt::format("{0:02}:{1:02}:{2:02}", left / 3600, left / 60 % 60, left % 60);
}

void UISystemPopupBox::OnButtonOK() {
  // Interaction is off from Close on; a second click delivered in the same routing pass
  // must not answer again either.
  if (closing()) return;
  OnOK.Invoke();
  OnDecision.Invoke(true);
  // A listener may have closed or destroyed the box during the events above, so both are checked
  // again before closing.
  if (IsAlive() && !closing()) Close(2.0f);
}

// Same order as OK: the specific event first, then the decision, and the box closes last, so
// listeners run while it is still open.
void UISystemPopupBox::OnButtonCancel() {
  if (closing()) return;
  OnCancel.Invoke();
  OnDecision.Invoke(false);
  if (IsAlive() && !closing()) Close(2.0f);
}

void UISystemPopupBox::OnButtonToggle(bool isOn) { OnTapToggle.Invoke(isOn); }
