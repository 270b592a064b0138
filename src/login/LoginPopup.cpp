#include "login/LoginPopup.h"

#include "core/Localization.h"
#include "login/LoginHooks.h"
#include "ui/framework/UISystemPopupBox.h"

namespace LoginPopup {

UISystemPopupBox* ShowOK(const std::string& text, std::function<void()> onOK) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return nullptr;
  box->SetButtonLayout(1);
  if (onOK) box->OnOK.AddListener(std::move(onOK));
  return box;
}

UISystemPopupBox* ShowKeyOK(const std::string& key, std::function<void()> onOK) {
  return ShowOK(Localization::Get(key), std::move(onOK));
}

UISystemPopupBox* ShowDecision(const std::string& text, std::function<void(bool)> onDecision) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return nullptr;
  box->SetButtonLayout(2);
  if (onDecision) box->OnDecision.AddListener(std::move(onDecision));
  return box;
}

UISystemPopupBox* ShowRestart(const std::string& text) {
  return ShowOK(text, [] {
    LoginHooks::ExitCastleSession();
    LoginHooks::LoadEntrance();
  });
}

}  // namespace LoginPopup
