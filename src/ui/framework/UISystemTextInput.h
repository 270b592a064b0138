#pragma once
// UISystemTextInput: asks the player for one line of text (a nickname, a team name),
// made from the template "Prefabs/Common/TextInput": a title, an input field with a
// character limit and a placeholder, Cancel and OK.
//
//   UISystemTextInput::Show(Localization::Get("nickname_title"), 16, Localization::Get("nickname_prompt"))
//       ->filter(PlayerText::NameFilter([](const std::string& name) { /* send */ return true; }))
//       ->listener([](const std::string& name) { ... });
//
// OK with an empty text, or with a text the filter refuses, does nothing and the dialog
// stays open (callers that send a request do it in the filter and answer whether the
// dialog may close). Otherwise the dialog closes (linger 2) and then the listener gets
// the text. Cancel closes it and reports nothing. Main thread only.

#include <functional>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class InputField;
class Text;

class UISystemTextInput : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/TextInput";
  using ResultFunction = std::function<void(const std::string&)>;
  using ResultFilterFunction = std::function<bool(const std::string&)>;

  // Opens the dialog; a limit of 0 or less takes any length. Null (logged) when the
  // template cannot be built.
  static UISystemTextInput* Show(const std::string& title, int limit, const std::string& placeholder);

  UISystemTextInput* listener(ResultFunction onResult);
  UISystemTextInput* filter(ResultFilterFunction accepts);

  static void Register();

 protected:
  void Init() override;

 private:
  void OnButtonOK();
  void OnButtonCancel();

  Ref<Text> mTitle;
  Ref<InputField> mInputField;
  Ref<Text> mPlaceholderText;
  ResultFunction mListener;
  ResultFilterFunction mFilter;
};
