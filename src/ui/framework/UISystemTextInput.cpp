/*
 * Asks for a line of text and hands it to a listener once it is accepted. Init finds the widgets
 * and connects the buttons, Show fills in the title, limit and placeholder, and the caller chains
 * the filter and listener. OK passes the text through the filter, closes the dialog and then calls
 * the listener, while Cancel only closes it.
 */
#include "ui/framework/UISystemTextInput.h"

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/DialogTemplate.h"

void UISystemTextInput::Register() {
  auto registration = ComponentRegistry::Register<UISystemTextInput>("UISystemTextInput");
  UISystem::AddProperties(registration);
}

UISystemTextInput* UISystemTextInput::Show(const std::string& title, int limit, const std::string& placeholder) {
  UISystemTextInput* dialog = InstantiateDialog<UISystemTextInput>("UISystemTextInput", kTemplatePath);
  if (!dialog) return nullptr;
  // The widgets are looked up in Init, and one the template lacks is skipped without stopping the
  // rest.
  if (Text* label = dialog->mTitle.Get()) label->SetText(title);
  if (InputField* field = dialog->mInputField.Get()) field->SetCharacterLimit(limit);
  if (Text* hint = dialog->mPlaceholderText.Get()) hint->SetText(placeholder);
  return dialog;
}

void UISystemTextInput::Init() {
  GameObject& root = gameObject();
  mTitle = root.GetComponentAt<Text>("Window/Header/Title");
  mInputField = root.GetComponentAt<InputField>("Window/InputField");
  // The placeholder is typed as a general graphic; if it isn't a Text the cast gives null and Show
  // sets no hint.
  if (InputField* field = mInputField.Get())
    if (Graphic* hint = field->placeholder()) mPlaceholderText = Ref<Text>(dynamic_cast<Text*>(hint));
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (Button* cancel = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonCancel"))
    cancel->onClick().AddListener(Ref<Object>(this), [this] { OnButtonCancel(); });
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label"))
    label->SetText(Localization::Get("ok"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonCancel/Label"))
    label->SetText(Localization::Get("cancel"));
}

// Holds one callback: a later call replaces the earlier one.
UISystemTextInput* UISystemTextInput::listener(ResultFunction onResult) {
  mListener = std::move(onResult);
  return this;
}

UISystemTextInput* UISystemTextInput::filter(ResultFilterFunction accepts) {
  mFilter = std::move(accepts);
  return this;
}

void UISystemTextInput::OnButtonOK() {
  // A second tap routed in the same pass as the closing one answers nothing.
  if (closing()) return;
  const InputField* field = mInputField.Get();
  // A missing input field counts as empty text, so OK then does nothing.
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) return;
  // The filter runs while the dialog is still open, so a refusal keeps the typed text for another
  // try. With no filter set, any text that isn't empty passes.
  if (mFilter && !mFilter(text)) return;
  if (!IsAlive() || closing()) return;  // the filter closed the dialog itself
  // Kept before Close: the listener may outlive what closing tears down.
  ResultFunction onResult = mListener;
  Close(2.0f);
  if (onResult) onResult(text);
}

// The check keeps a second tap from starting the close again.
void UISystemTextInput::OnButtonCancel() {
  if (!closing()) Close(2.0f);
}
