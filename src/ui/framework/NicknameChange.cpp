/*
 * Chains the rename checks: the name filter runs first and calls Submit only for text it accepts,
 * and Submit's answer becomes the filter's answer.
 */
#include "ui/framework/NicknameChange.h"

#include "core/Defines.h"
#include "core/Localization.h"
#include "net/ServerRequest.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTextInput.h"

UISystemTextInput* NicknameChange::Show() {
  UISystemTextInput* input =
      UISystemTextInput::Show(Localization::Get("personal_nickname_change"), Defines::MaxNicknameLength,
                              Localization::Get("personal_nickname_input_prompt"));
  if (input) (void)input->filter(PlayerText::NameFilter(&NicknameChange::Submit));
  return input;
}

bool NicknameChange::Submit(const std::string& nickname) {
  // An empty name is refused without a message.
  if (nickname.empty()) return false;
  if (CensorshipTable::HasCensoredPhrase(nickname)) {
    // The refusal does not depend on the popup: if no box could be shown, the name is still not
    // sent.
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("misc_nickname_input_censored"), true))
      box->SetButtonLayout(1);
    return false;
  }
  ServerRequest::NicknameUpdate(nickname);
  return true;
}
