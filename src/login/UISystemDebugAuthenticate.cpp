#include "login/UISystemDebugAuthenticate.h"

#include "login/LoginHooks.h"
#include "login/LoginLabels.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetPacket.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

// Fills the password input of a remembered login so that its button can be enabled
// without typing; it is never sent.
constexpr const char* kPasswordFiller = "********";

bool HasText(const Ref<InputField>& field) { return field && !field->text().empty(); }

}  // namespace

void UISystemDebugAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemDebugAuthenticate>("UISystemDebugAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemDebugAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemDebugAuthenticate::Init() {
  InitScreen();
  GameObject& root = gameObject();
  mLoginArea = root.Find("Window/LoginArea");
  mLoginUsernameInput = root.GetComponentAt<InputField>("Window/LoginArea/UsernameInput");
  mLoginPasswordInput = root.GetComponentAt<InputField>("Window/LoginArea/PasswordInput");
  mLoginButton = root.GetComponentAt<Button>("Window/LoginArea/ButtonLogin");
  mRegArea = root.Find("Window/RegisterArea");
  mRegUsernameInput = root.GetComponentAt<InputField>("Window/RegisterArea/UsernameInput");
  mRegPasswordInput = root.GetComponentAt<InputField>("Window/RegisterArea/PasswordInput");
  mRegButton = root.GetComponentAt<Button>("Window/RegisterArea/ButtonLogin");
  mAgreementToggle = root.GetComponentAt<Toggle>("Window/RegisterArea/Agreement");
  mTabBar = root.GetComponentAt<UIModuleTabBar>("Window/Tabs");
  if (!mLoginUsernameInput || !mLoginButton || !mRegUsernameInput || !mRegButton || !mTabBar)
    Log::Error("UISystemDebugAuthenticate: the scene lacks an input, a button or the tab bar");

  const std::string saved = Preferences::GetString(kSavedUsername);
  if (saved.empty()) {
    mTab = Tab::Register;
  } else {
    if (InputField* name = mLoginUsernameInput.Get()) name->SetTextWithoutNotify(saved);
    if (InputField* password = mLoginPasswordInput.Get()) password->SetTextWithoutNotify(kPasswordFiller);
    mTab = Tab::Login;
  }

  for (const Ref<InputField>& field : {mLoginUsernameInput, mLoginPasswordInput, mRegUsernameInput, mRegPasswordInput})
    if (InputField* input = field.Get())
      input->onValueChanged().AddListener(Ref<Object>(this),
                                          [this](const std::string&) { RefreshButtonAvailability(); });
  if (Toggle* toggle = mAgreementToggle.Get())
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool) { RefreshButtonAvailability(); });
  WireButton("Window/LoginArea/ButtonLogin", [this] { OnButtonLogin(); });
  WireButton("Window/RegisterArea/ButtonLogin", [this] { OnButtonRegister(); });
  WireButton("Window/Header/ButtonClose", [this] { OnButtonClose(); });
  WireButton("Window/RegisterArea/Agreement/Agreement", [this] { OnButtonAgreement(); });

  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
    bar->RefreshTab(static_cast<int>(mTab));
  }
  OnTabChange(static_cast<int>(mTab));
  RefreshButtonAvailability();

  LoginLabels::Set(root, "Window/Header/Title", "debug_login_title");
  LoginLabels::Set(root, "Window/LoginArea/ButtonLogin/Label", "debug_login_login");
  LoginLabels::Set(root, "Window/RegisterArea/ButtonLogin/Label", "debug_login_register");
  LoginLabels::Set(root, "Window/RegisterArea/Agreement/Agreement/Label", "debug_login_agreement");
  LoginLabels::Set(root, "Window/Tabs/TabLogin/Label", "debug_login_tab_login");
  LoginLabels::Set(root, "Window/Tabs/TabRegister/Label", "debug_login_tab_register");
  for (const char* area : {"LoginArea", "RegisterArea"}) {
    LoginLabels::Set(root, std::string("Window/") + area + "/UsernameInput/Placeholder", "debug_login_user_name");
    LoginLabels::Set(root, std::string("Window/") + area + "/PasswordInput/Placeholder", "debug_login_password");
  }

  mAgreementRoot = root.Find("Agreement");
  if (GameObject* agreement = mAgreementRoot.Get()) {
    mAgreementBackground = agreement->GetComponentAt<Image>("Background");
    mAgreementWindowAnimator = agreement->GetComponent<Animator>();
    if (Button* close = agreement->GetComponentAt<Button>("Window/Header/ButtonClose"))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnAgreementWindowClose(); });
    LoginLabels::Set(*agreement, "Window/Text", "debug_login_agreement_text");
    agreement->SetActive(false);
  }
}

void UISystemDebugAuthenticate::PostInit() {
  // The bar builds its tabs when it initialises, which may come after this screen.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mTab));
}

void UISystemDebugAuthenticate::OnTabChange(int index) {
  mTab = index == 0 ? Tab::Login : Tab::Register;
  if (GameObject* login = mLoginArea.Get()) login->SetActive(mTab == Tab::Login);
  if (GameObject* reg = mRegArea.Get()) reg->SetActive(mTab != Tab::Login);
}

void UISystemDebugAuthenticate::RefreshButtonAvailability() {
  if (Button* login = mLoginButton.Get())
    login->SetInteractable(HasText(mLoginUsernameInput) && HasText(mLoginPasswordInput));
  if (Toggle* toggle = mAgreementToggle.Get())
    if (GameObject* mark = toggle->gameObject().Find("Checkmark")) mark->SetActive(toggle->isOn());
  if (Button* reg = mRegButton.Get())
    reg->SetInteractable(HasText(mRegUsernameInput) && HasText(mRegPasswordInput) && mAgreementToggle &&
                         mAgreementToggle->isOn());
}

void UISystemDebugAuthenticate::OnButtonLogin() { RequestLogin(mLoginUsernameInput.Get(), mLoginButton.Get()); }

void UISystemDebugAuthenticate::OnButtonRegister() { RequestLogin(mRegUsernameInput.Get(), mRegButton.Get()); }

void UISystemDebugAuthenticate::RequestLogin(InputField* userName, Button* button) {
  if (!userName || userName->text().empty()) return;
  const std::string name = userName->text();
  if (button) button->SetInteractable(false);
  // Only the length: the name is an account's.
  Log::Info("debug login, user name of {0} bytes", name.size());
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateDebug);
  request.Push(name);
  request.UpdateHeader();
  if (UISystemLoginAutomation* automation = BeginLogin(std::move(request), name))
    automation->OnClose.AddListener(Ref<Object>(this), [this] { RefreshButtonAvailability(); });
  Preferences::SetString(kSavedUsername, name);
}

void UISystemDebugAuthenticate::OnButtonAgreement() {
  GameObject* agreement = mAgreementRoot.Get();
  if (!agreement) return;
  agreement->SetActive(true);
  if (Animator* animator = mAgreementWindowAnimator.Get()) animator->SetTrigger("TransitionIn");
  if (Image* background = mAgreementBackground.Get()) {
    glm::vec4 color = background->color();
    color.w = 0.0f;
    background->SetColor(color);
    BounceUIAlpha::Begin(background->gameObject(), 0.8f, 0.0f);
  }
}

void UISystemDebugAuthenticate::OnAgreementWindowClose() {
  if (Animator* animator = mAgreementWindowAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (Image* background = mAgreementBackground.Get()) BounceUIAlpha::Begin(background->gameObject(), 0.0f, 0.0f);
  StartRoutine(HideAgreement());
}

Routine UISystemDebugAuthenticate::HideAgreement() {
  co_await WaitSeconds(0.5f);
  if (GameObject* agreement = mAgreementRoot.Get()) agreement->SetActive(false);
}

void UISystemDebugAuthenticate::OnButtonClose() { LoginHooks::QuitApplication(); }
