/*
 * Turns the server's refusal code into a localised popup: code 3 shows the text of
 * "pawnfetter_msg_3".
 */
#include "heroes/advancement/FetterWidgets.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "ui/framework/UISystemPopupBox.h"

void FetterWidgets::ShowRefusal(int16_t code) {
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(Localization::Get(TextFormat::Format("pawnfetter_msg_{0}", code)), true))
    box->SetButtonLayout(1);
}
