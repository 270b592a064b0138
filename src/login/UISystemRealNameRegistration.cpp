/*
 * Collects a real name and an ID number, sends them to the world server and lets the player into
 * the game once the rules allow it. Show keeps the entry callback in the static mOnSuccess, which
 * both ways in use: the server's reply, by way of LocalAntiAddiction, and the guest choice in
 * OnButtonClose. Being static, it outlives any one instance of the screen.
 */
#include "login/UISystemRealNameRegistration.h"

#include "core/Localization.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginHooks.h"
#include "login/LoginLabels.h"
#include "login/LoginPopup.h"
#include "login/RealNameRegistrationHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/framework/UISystemPopupBox.h"

void UISystemRealNameRegistration::Register() {
  auto registration = ComponentRegistry::Register<UISystemRealNameRegistration>("UISystemRealNameRegistration");
  UISystem::AddProperties(registration);
}

void UISystemRealNameRegistration::Show(std::function<void()> onSuccess) {
  // No instance exists yet when Show runs, so the callback waits in a static member. A later Show
  // replaces it.
  mOnSuccess = std::move(onSuccess);
  SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemRealNameRegistration::Init() {
  GameObject& root = gameObject();
  mNameInput = root.GetComponentAt<InputField>("Window/Name");
  mIDInput = root.GetComponentAt<InputField>("Window/ID");
  mAnimator = root.GetComponent<Animator>();
  // Ties one button to one member function. A missing button is logged and the others are still
  // wired.
  const auto wire = [this, &root](std::string_view path, void (UISystemRealNameRegistration::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    else Log::Error("UISystemRealNameRegistration: no button {0}", path);
  };
  wire("Window/ButtonClose", &UISystemRealNameRegistration::OnButtonClose);
  wire("Window/ButtonSubmit", &UISystemRealNameRegistration::OnButtonSubmit);
  wire("Window/Rule/Window/ButtonOK", &UISystemRealNameRegistration::OnButtonRuleOK);
  // Without the panel both references stay empty, and HideRule tests each before use.
  if (GameObject* rule = root.Find("Window/Rule")) {
    mRule = rule;
    mRuleAnimator = rule->GetComponent<Animator>();
  }
  LoginLabels::Set(root, "Window/Header/Title", "real_name_reg_title");
  LoginLabels::Set(root, "Window/Name/Placeholder", "real_name_reg_name_hint");
  LoginLabels::Set(root, "Window/ID/Placeholder", "real_name_reg_id_hint");
  LoginLabels::Set(root, "Window/ButtonSubmit/Label", "real_name_reg_submit");
  LoginLabels::Set(root, "Window/Rule/Window/Text", "real_name_reg_rule");
  LoginLabels::Set(root, "Window/Rule/Window/ButtonOK/Label", "ok");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::AntiAddictionAuthenticate, this,
                                                   &UISystemRealNameRegistration::HandleAntiAddictionAuthenticate);
}

void UISystemRealNameRegistration::OnButtonRuleOK() { StartRoutine(HideRule()); }

Routine UISystemRealNameRegistration::HideRule() {
  if (Animator* animator = mRuleAnimator.Get()) animator->SetTrigger("TransitionOut");
  // Gives the closing animation half a second before the panel is switched off. The panel is
  // looked up again after the wait, as it may have been destroyed meanwhile.
  co_await WaitSeconds(0.5f);
  if (GameObject* rule = mRule.Get()) rule->SetActive(false);
}

void UISystemRealNameRegistration::OnButtonSubmit() {
  const std::string name = mNameInput ? mNameInput->text() : std::string();
  const std::string id = mIDInput ? mIDInput->text() : std::string();
  // The name is checked before the ID, so with both wrong only the name popup appears. A missing
  // input field counts as empty text.
  if (!RealNameRegistrationHelper::CheckName(name)) {
    LoginPopup::ShowKeyOK("real_name_reg_check_name");
    return;
  }
  if (RealNameRegistrationHelper::CheckID(id) != RealNameRegistrationHelper::ErrCode::OK) {
    LoginPopup::ShowKeyOK("real_name_reg_check_id");
    return;
  }
  ServerRequest::RequestAntiAddictionAuthenticate(name, id);
}

void UISystemRealNameRegistration::HandleAntiAddictionAuthenticate(NetReader& reader) {
  (void)reader;  // the server's verdict comes with the reloaded record
  LocalAntiAddiction* rules = LocalAntiAddiction::Instance.Get();
  // Closing comes before the rules check, because that check may open this screen anew. The test
  // keeps a screen that is already closing from being closed twice.
  if (!closing()) Close(2.0f);
  if (!rules) {
    Log::Error("real-name registration answered without the play-time rules");
    return;
  }
  rules->CheckRealNameRegistration(mOnSuccess);
}

// What closing means depends on the play-time record. Without one, or with the guest allowance
// used up, the popup leads to quitting. The comparison is strict, so a play time exactly equal to
// the allowance already counts as used up.
void UISystemRealNameRegistration::OnButtonClose() {
  const DataStructure::AntiAddictionInfo_Tarnvel* record = LocalAntiAddiction::AntiAddictInfoTarnvel();
  if (!record) {
    LoginPopup::ShowKeyOK("real_name_reg_quit", [] { LoginHooks::QuitApplication(); });
  } else if (record->mLastDayPlayTime < LocalAntiAddiction::kGuestAllowance) {
    // The popup may be answered after this screen is gone, so the screen is reached through a Ref.
    // The callback needs no instance and runs either way; declining leaves the screen open.
    Ref<UISystemRealNameRegistration> self(this);
    LoginPopup::ShowDecision(Localization::Get("real_name_reg_quit_start_guest_mode"), [self](bool ok) {
      if (!ok) return;
      UISystemRealNameRegistration* screen = self.Get();
      if (screen && !screen->closing()) screen->Close(2.0f);
      // Calling an empty std::function throws, hence the test.
      if (mOnSuccess) mOnSuccess();
    });
  } else {
    LoginPopup::ShowKeyOK("real_name_reg_quit_guest_mode_end", [] { LoginHooks::QuitApplication(); });
  }
}

void UISystemRealNameRegistration::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemRealNameRegistration::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}
