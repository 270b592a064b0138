#include "login/UISystemEmailVerification.h"

#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "login/LoginLabels.h"
#include "login/LoginPopup.h"
#include "login/UrlText.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// A word character: letters, digits and underscore; a byte of a multi-byte UTF-8
// character counts as part of a letter.
bool IsWordByte(char c) { return IsAsciiAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsLocalSpecial(char c) {
  static constexpr std::string_view kSpecials = "-!#$%&'*+/=?^`{}|~";
  return kSpecials.find(c) != std::string_view::npos;
}

// "[d.d.d.d]" with 1 to 3 digits a group.
bool IsAddressLiteral(std::string_view domain) {
  if (domain.size() < 2 || domain.front() != '[' || domain.back() != ']') return false;
  domain = domain.substr(1, domain.size() - 2);
  int groups = 0;
  size_t at = 0;
  while (true) {
    size_t digits = 0;
    while (at < domain.size() && IsAsciiDigit(domain[at])) ++at, ++digits;
    if (digits < 1 || digits > 3) return false;
    ++groups;
    if (at == domain.size()) return groups == 4;
    if (domain[at] != '.' || groups == 4) return false;
    ++at;
  }
}

// One or more dot-closed labels, then a last label of 2 to 24 characters.
bool IsDomainName(std::string_view domain) {
  const size_t lastDot = domain.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  const std::string_view last = domain.substr(lastDot + 1);
  if (last.size() < 2 || last.size() > 24 || !IsAsciiAlnum(last.front()) || !IsAsciiAlnum(last.back())) return false;
  for (char c : last)
    if (!IsAsciiAlnum(c) && c != '-') return false;
  size_t start = 0;
  while (start <= lastDot) {
    const size_t dot = domain.find('.', start);
    if (dot == start || !IsAsciiAlnum(domain[start])) return false;  // an empty label or one led by a hyphen
    for (size_t i = start; i < dot; ++i)
      if (!IsAsciiAlnum(domain[i]) && domain[i] != '-') return false;
    start = dot + 1;
  }
  return true;
}

bool IsDomain(std::string_view domain) {
  if (!domain.empty() && domain.front() == '[') return IsAddressLiteral(domain);
  return IsDomainName(domain);
}

// The unquoted local part: letters or digits at both ends, no two dots in a row.
bool IsDotAtom(std::string_view local) {
  if (local.empty() || !IsAsciiAlnum(local.front()) || !IsAsciiAlnum(local.back())) return false;
  for (size_t i = 1; i < local.size(); ++i) {
    const char c = local[i];
    if (c == '.') {
      if (i + 1 < local.size() && local[i + 1] == '.') return false;
    } else if (!IsWordByte(c) && !IsLocalSpecial(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void UISystemEmailVerification::Register() {
  auto registration = ComponentRegistry::Register<UISystemEmailVerification>("UISystemEmailVerification");
  UISystem::AddProperties(registration);
}

bool UISystemEmailVerification::IsValidEmailAddress(std::string_view address) {
  if (address.empty()) return false;
  if (address.front() == '"') {
    // The closing quote may be any unescaped quote followed by "@" and a valid domain.
    for (size_t quote = 2; quote + 1 < address.size(); ++quote) {
      if (address[quote] != '"' || address[quote + 1] != '@' || address[quote - 1] == '\\') continue;
      if (address.substr(1, quote - 1).find('\n') != std::string_view::npos) return false;
      if (IsDomain(address.substr(quote + 2))) return true;
    }
    return false;
  }
  const size_t at = address.find('@');
  if (at == std::string_view::npos) return false;
  return IsDotAtom(address.substr(0, at)) && IsDomain(address.substr(at + 1));
}

float UISystemEmailVerification::remainingCooldown() {
  const float remaining = mNextEarliestSendTime - Time::unscaledTime();
  return remaining > 0.0f ? remaining : 0.0f;
}

UISystemEmailVerification* UISystemEmailVerification::Show(ResultCallback callback) {
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemEmailVerification* screen = object ? object->GetComponent<UISystemEmailVerification>() : nullptr;
  if (!screen) {
    Log::Error("UISystemEmailVerification: {0} has no e-mail verification screen", kTemplatePath);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  screen->mCallback = std::move(callback);
  return screen;
}

void UISystemEmailVerification::Init() {
  GameObject& root = gameObject();
  mInputFieldEmail = root.GetComponentAt<InputField>("Window/InputField");
  mInputFieldCode = root.GetComponentAt<InputField>("Window/InputFieldCode");
  mButtonSend = root.GetComponentAt<Button>("Window/ButtonSend");
  mButtonSendLabel = root.GetComponentAt<Text>("Window/ButtonSend/Label");
  mButtonConfirm = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonConfirm");
  mAnimator = root.GetComponent<Animator>();
  if (!mInputFieldEmail || !mInputFieldCode || !mButtonSend || !mButtonConfirm)
    Log::Error("UISystemEmailVerification: the template lacks an input or a button");

  if (InputField* email = mInputFieldEmail.Get())
    email->onValueChanged().AddListener(Ref<Object>(this), [this](const std::string& t) { OnSubmitEmailAddress(t); });
  if (InputField* code = mInputFieldCode.Get())
    code->onValueChanged().AddListener(Ref<Object>(this), [this](const std::string& t) { OnSubmitCode(t); });
  if (Button* send = mButtonSend.Get()) send->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSend(); });
  if (Button* confirm = mButtonConfirm.Get())
    confirm->onClick().AddListener(Ref<Object>(this), [this] { OnButtonConfirm(); });
  if (Button* cancel = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonCancel"))
    cancel->onClick().AddListener(Ref<Object>(this), [this] { OnButtonCancel(); });

  LoginLabels::Set(root, "Window/Header/Title", "email_verification_title");
  LoginLabels::Set(root, "Window/InputField/Placeholder", "email_address_hint");
  LoginLabels::Set(root, "Window/InputFieldCode/Placeholder", "email_code_hint");
  LoginLabels::Set(root, "Window/ButtonSend/Label", "email_code_request");
  LoginLabels::Set(root, "Window/ButtonLayout/ButtonConfirm/Label", "ok");
  LoginLabels::Set(root, "Window/ButtonLayout/ButtonCancel/Label", "cancel");
}

void UISystemEmailVerification::PostInit() {
  if (Button* send = mButtonSend.Get()) send->SetInteractable(false);
  if (Button* confirm = mButtonConfirm.Get()) confirm->SetInteractable(false);
}

std::string UISystemEmailVerification::EmailText() const {
  const InputField* field = mInputFieldEmail.Get();
  return field ? field->text() : std::string();
}

std::string UISystemEmailVerification::CodeText() const {
  const InputField* field = mInputFieldCode.Get();
  return field ? field->text() : std::string();
}

void UISystemEmailVerification::Tick(float deltaTime) {
  (void)deltaTime;
  if (mIsValidSendTime) return;
  const float remaining = mNextEarliestSendTime - Time::unscaledTime();
  Text* label = mButtonSendLabel.Get();
  if (remaining > 0.0f) {
    if (label)
      label->SetText(TextFormat::Format("{0}({1})", Localization::Get("email_code_request"),
                                        static_cast<int>(std::ceil(remaining))));
    return;
  }
  mIsValidSendTime = true;
  if (label) label->SetText(Localization::Get("email_code_request"));
  RefreshSendAvailability();
}

void UISystemEmailVerification::OnSubmitEmailAddress(const std::string& text) {
  mIsValidEmailAddress = IsValidEmailAddress(text);
  RefreshSendAvailability();
}

void UISystemEmailVerification::OnSubmitCode(const std::string& text) {
  if (Button* confirm = mButtonConfirm.Get()) confirm->SetInteractable(!text.empty() && mIsValidEmailAddress);
}

void UISystemEmailVerification::RefreshSendAvailability() {
  if (Button* send = mButtonSend.Get()) send->SetInteractable(mIsValidEmailAddress && mIsValidSendTime);
}

void UISystemEmailVerification::OnButtonSend() {
  std::string email = EmailText();
  if (!IsValidEmailAddress(email)) return;
  if (Button* send = mButtonSend.Get()) send->SetInteractable(false);
  StartRoutine(SendProcess(std::move(email)));
}

Routine UISystemEmailVerification::SendProcess(std::string email) {
  const std::string url = TextFormat::Format(Addresses::emailVerifyUrl(), UrlText::PercentEncode(email), 1,
                                             static_cast<int32_t>(Localization::language()));
  NetHelper::Request http;
  co_await http.BeginRequest(url, kRequestAttempts, kRequestTimeoutMs);
  const std::string body = NetHelper::lastResponse().value_or("");
  // The body may echo the address: only its size and verdict are logged.
  const bool sent = body.size() >= 9 && body[8] == '0';
  Log::Info("e-mail code request: status {0}, {1} bytes, {2}", NetHelper::lastStatus(), body.size(),
            sent ? "sent" : "not sent");
  if (sent) LoginPopup::ShowKeyOK("email_verification_sent");
  http.FinishRequest();
  mNextEarliestSendTime = Time::unscaledTime() + sendInterval;
  mIsValidSendTime = false;
  if (Button* send = mButtonSend.Get()) send->SetInteractable(false);
}

void UISystemEmailVerification::OnButtonConfirm() {
  if (mCallback) mCallback(EmailText(), CodeText());
}

void UISystemEmailVerification::OnButtonCancel() {
  if (!closing()) Close(2.0f);
}

void UISystemEmailVerification::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemEmailVerification::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}
