/*
 * Passes both typed and assigned text through one character filter, Append, before storing it.
 * Setters go through Assign; typing goes through OnUpdateSelected, which edits a working copy and
 * hands it to Change. Both store the text and refresh the visible components before notifying, so
 * listeners find the new text in place. Focus goes with the event system's selection, and the ways
 * out of an edit meet in DeactivateInputField.
 */
#include "platform/InputField.h"

#include <utf8.h>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {

// Characters from U+10000 up take a surrogate pair, so one such emoji uses two units of the limit.
int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Needs valid UTF-8, since utf8::next throws on broken sequences.
int Utf16Length(std::string_view text) {
  int units = 0;
  for (auto it = text.begin(); it != text.end();) units += Utf16Units(utf8::next(it, text.end()));
  return units;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Drops the last character (a whole UTF-8 sequence).
void PopCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Continuation bytes look like 10xxxxxx, so popping goes on until the lead byte is gone: for
    // C3 A9, A9 continues the loop and C3 ends it.
    if ((byte & 0xC0) != 0x80) break;
  }
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
  mCharacterLimit = limit < 0 ? 0 : limit;
  // Filters the present text again under the new limit: "abcde" with limit 3 becomes "abc", and
  // listeners are told.
  Assign(mText, true);
}

void InputField::SetTextComponent(Ref<Text> text) {
  mTextComponent = text;
  Show();
}

void InputField::SetPlaceholder(Ref<Graphic> placeholder) {
  mPlaceholder = placeholder;
  Show();
}

bool InputField::Accepts(const std::string& text, char32_t c) const {
  switch (mValidation) {
    case CharacterValidation::None:
      return true;
    case CharacterValidation::Integer:
      return IsDigit(c) || (c == '-' && text.empty());
    case CharacterValidation::Decimal:
      // Each test looks at the text accepted so far, so "1.2.3" keeps its first point only and
      // becomes "1.23".
      return IsDigit(c) || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string::npos);
    case CharacterValidation::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
  }
  return false;
}

bool InputField::Append(std::string& text, std::string_view typed) const {
  // Typed or stored text may hold broken UTF-8; the broken bytes are dropped.
  const std::string clean = utf8::replace_invalid(std::string(typed));
  int units = Utf16Length(text);
  bool any = false;
  for (auto it = clean.begin(); it != clean.end();) {
    char32_t c = utf8::next(it, clean.end());
    // U+FFFD is what replace_invalid puts in place of broken bytes, so a genuine U+FFFD is dropped
    // too.
    if (c == 0xFFFD || c < 0x20 || c == 0x7F) continue;  // broken bytes and control characters
    if (!Accepts(text, c)) continue;
    // Runs before the limit check because the validator may swap in a character of another width.
    if (mValidator && (c = mValidator(text, c)) == 0) continue;
    // Stops instead of skipping, so later, narrower characters cannot slip past one that did not
    // fit.
    if (mCharacterLimit > 0 && units + Utf16Units(c) > mCharacterLimit) break;
    units += Utf16Units(c);
    utf8::append(c, text);
    any = true;
  }
  return any;
}

void InputField::Assign(std::string_view text, bool notify) {
  std::string accepted;
  Append(accepted, text);
  // Compared after filtering, so input that reduces to the present text causes no refresh and no
  // event.
  if (accepted == mText) return;
  mText = std::move(accepted);
  Show();
  if (notify) mOnValueChanged.Invoke(mText);
}

void InputField::Change(std::string text) {
  if (text == mText) return;
  mText = std::move(text);
  Show();
  mOnValueChanged.Invoke(mText);
}

void InputField::Show() {
  if (Text* t = mTextComponent.Get()) t->SetText(mText);
  if (Graphic* p = mPlaceholder.Get()) p->SetEnabled(mText.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::SetSelectedGameObject(&gameObject());
  mFocused = true;
  mReplaceOnType = true;
}

void InputField::DeactivateInputField() {
  if (!mFocused) return;
  // Cleared before the selection is dropped: should that call OnDeselect, the guard above returns
  // and onEndEdit still runs once.
  mFocused = false;
  mReplaceOnType = false;
  if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  mOnEndEdit.Invoke(mText);
}

void InputField::OnPointerClick(PointerEventData& data) {
  // A click on a field already focused does not select its text again.
  if (data.button == InputButton::Left && !mFocused) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnUpdateSelected(std::string_view typed) {
  if (!mFocused || typed.empty()) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Edits gather in this copy, so one step's typing raises onValueChanged at most once, whatever
  // its length.
  std::string text = mText;
  size_t start = 0;
  while (start < typed.size()) {
    const size_t stop = typed.find_first_of("\b\n\r", start);
    const std::string_view run =
        typed.substr(start, stop == std::string_view::npos ? typed.size() - start : stop - start);
    if (!run.empty()) {
      std::string base = mReplaceOnType ? std::string() : text;
      // While the text is selected, a run that is refused whole changes nothing: in an Integer
      // field holding "42", "x" leaves "42" selected, and "7" then replaces it with "7".
      if (Append(base, run) || !mReplaceOnType) {
        text = std::move(base);
        mReplaceOnType = false;
      }
    }
    if (stop == std::string_view::npos) break;
    if (typed[stop] == '\b') {
      if (mReplaceOnType) text.clear();
      else PopCharacter(text);
      mReplaceOnType = false;
    } else {
      // Stored before the edit ends, so onValueChanged comes first and onEndEdit receives the
      // submitted text.
      Change(std::move(text));
      DeactivateInputField();  // submitted: what follows is not for this field
      return;
    }
    start = stop + 1;
  }
  Change(std::move(text));
}
