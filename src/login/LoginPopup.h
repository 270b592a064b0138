#pragma once
// LoginPopup: the message boxes of the login screens, built once here.

#include <functional>
#include <string>

class UISystemPopupBox;

namespace LoginPopup {

// A box with the text and the OK button only; onOK (may be empty) runs on OK.
UISystemPopupBox* ShowOK(const std::string& text, std::function<void()> onOK = {});
// The same with the localised text of key.
UISystemPopupBox* ShowKeyOK(const std::string& key, std::function<void()> onOK = {});
// A box with OK and Cancel; onDecision is told true for OK.
UISystemPopupBox* ShowDecision(const std::string& text, std::function<void(bool)> onDecision);
// OK leaves the castle session and restarts the login from the entrance.
UISystemPopupBox* ShowRestart(const std::string& text);

}  // namespace LoginPopup
