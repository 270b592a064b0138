#pragma once
// A single-line text input. A tap focuses it (while it is interactable); while focused
// it takes the text typed each step: characters are appended, "\b" deletes the last
// character and "\n" or "\r" submits, which ends the edit. Focusing selects the whole
// text, so the first character typed replaces it and a "\b" clears it. The field loses
// focus when the pointer presses elsewhere, when it is deactivated, or on submit; each
// end of an edit runs onEndEdit with the text.
//
// Every change of the text, typed or set, passes the character limit (UTF-16 units, 0
// for none; a character that does not fit whole is refused) and the content filter,
// character by character, and runs onValueChanged when the text changed. The text
// component shows the text; the placeholder is shown only while the text is empty.

#include <functional>
#include <string>
#include <string_view>

#include "platform/EventSystem.h"
#include "platform/PointerEventData.h"
#include "platform/Selectable.h"
#include "platform/Text.h"
#include "platform/UIEvent.h"

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  // What the filter lets through: Integer takes digits and a leading '-'; Decimal also
  // one '.'; Alphanumeric takes ASCII letters and digits.
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3 };
  // A filter of the owner's: the text so far and the character; returns the character
  // to append, or 0 to refuse it. Runs after the character validation.
  using Validator = std::function<char32_t(const std::string& text, char32_t c)>;

  const std::string& text() const { return mText; }
  void SetText(std::string_view text) { Assign(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

  int characterLimit() const { return mCharacterLimit; }
  void SetCharacterLimit(int limit);  // below 0 counts as 0; the text is cut to fit
  CharacterValidation characterValidation() const { return mValidation; }
  void SetCharacterValidation(CharacterValidation validation) { mValidation = validation; }
  void SetValidator(Validator validator) { mValidator = std::move(validator); }

  Text* textComponent() const { return mTextComponent.Get(); }
  void SetTextComponent(Ref<Text> text);
  const Ref<Text>& textComponentRef() const { return mTextComponent; }
  Graphic* placeholder() const { return mPlaceholder.Get(); }
  void SetPlaceholder(Ref<Graphic> placeholder);
  const Ref<Graphic>& placeholderRef() const { return mPlaceholder; }

  bool isFocused() const { return mFocused; }
  // Focuses the field (as a tap does) or ends the edit.
  void ActivateInputField();
  void DeactivateInputField();

  UIEvent<const std::string&>& onValueChanged() { return mOnValueChanged; }
  UIEvent<const std::string&>& onEndEdit() { return mOnEndEdit; }

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;
  void OnUpdateSelected(std::string_view typed) override;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  // Appends what passes the limit and the filter; returns whether anything was appended.
  bool Append(std::string& text, std::string_view typed) const;
  bool Accepts(const std::string& text, char32_t c) const;
  void Assign(std::string_view text, bool notify);
  void Change(std::string text);
  void Show();

  std::string mText;
  int mCharacterLimit = 0;
  CharacterValidation mValidation = CharacterValidation::None;
  Validator mValidator;
  Ref<Text> mTextComponent;
  Ref<Graphic> mPlaceholder;
  bool mFocused = false;
  bool mReplaceOnType = false;  // the whole text is selected since focusing
  UIEvent<const std::string&> mOnValueChanged;
  UIEvent<const std::string&> mOnEndEdit;
};
