#include "login/UISystemDefaultAuthenticate.h"

#include "core/Localization.h"
#include "login/AuthenticationSalt.h"
#include "login/LoginHooks.h"
#include "login/LoginLabels.h"
#include "login/LoginPopup.h"
#include "login/UISystemEmailVerification.h"
#include "login/UISystemLoginAutomation.h"
#include "net/Addresses.h"
#include "net/NetErrorCode.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Crypto.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"

namespace {

enum class ReplyKind : int16_t { VersionMismatch = -1, Challenge = 0, Refusal = 1 };

void ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

void UISystemDefaultAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemDefaultAuthenticate>("UISystemDefaultAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemDefaultAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::string UISystemDefaultAuthenticate::Salt(std::string_view salt, int32_t pos, int32_t len) {
  std::string slice;
  const auto size = static_cast<int32_t>(salt.size());
  if (size == 0) return slice;
  for (int32_t i = 0; i < len; ++i) {
    pos %= size;
    if (pos < 0) pos += size;
    slice += salt[static_cast<size_t>(pos)];
    ++pos;
  }
  return slice;
}

std::string UISystemDefaultAuthenticate::ChallengeSlice(std::string_view salt, int64_t challenge) {
  const auto pos = static_cast<int32_t>(challenge / 10);
  int64_t rest = challenge % 10;
  if (rest < 0) rest = -rest;
  return Salt(salt, pos, static_cast<int32_t>(rest) + 1);
}

std::string UISystemDefaultAuthenticate::GetHashString(std::string_view text) { return Crypto::Sha256Hex(text); }

std::string UISystemDefaultAuthenticate::ChallengeDigest(std::string_view deviceHash, std::string_view salt,
                                                         int64_t challenge) {
  std::string input(deviceHash);
  input += ChallengeSlice(salt, challenge);
  return GetHashString(input);
}

void UISystemDefaultAuthenticate::PushSignature(NetPacket& packet) { packet.Push(static_cast<uint16_t>(0)); }

void UISystemDefaultAuthenticate::Init() {
  GameObject& root = gameObject();
  GameObject* options = root.Find("LoginOptions");
  mLoginOptionRoot = options;
  if (!options) {
    Log::Error("UISystemDefaultAuthenticate: no \"LoginOptions\"");
    return;
  }
  mLoginOptionAnimator = options->GetComponent<Animator>();
  if (GameObject* email = options->Find("Window/ButtonLayout/ButtonEmail"))
    if (Button* button = email->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonLoginOptionEmail(); });
  if (GameObject* direct = options->Find("Window/ButtonLayout/ButtonDirect"))
    if (Button* button = direct->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonLoginOptionDirect(); });
  LoginLabels::Set(*options, "Window/ButtonLayout/ButtonEmail/Label", "login_option_email");
  LoginLabels::Set(*options, "Window/ButtonLayout/ButtonDirect/Label", "login_option_direct");
  options->SetActive(false);
}

void UISystemDefaultAuthenticate::PostInit() { StartDeviceLogin(false); }

UISystemLoginAutomation* UISystemDefaultAuthenticate::loginAutomation() const { return mLoginAutomation.Get(); }

bool UISystemDefaultAuthenticate::loginOptionsShown() const {
  const GameObject* options = mLoginOptionRoot.Get();
  return options && options->activeSelf();
}

void UISystemDefaultAuthenticate::OnButtonLoginOptionDirect() { StartDeviceLogin(true); }

void UISystemDefaultAuthenticate::OnButtonLoginOptionEmail() {
  Ref<UISystemDefaultAuthenticate> self(this);
  UISystemEmailVerification::Show([self](const std::string& email, const std::string& code) {
    if (UISystemDefaultAuthenticate* screen = self.Get()) screen->OnEmailVerificationConfirm(email, code);
  });
}

void UISystemDefaultAuthenticate::StartDeviceLogin(bool direct) {
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateDefault);
  request.Push(static_cast<int16_t>(0));
  PushSignature(request);
  request.Push(static_cast<int16_t>(direct ? 1 : 0));
  request.UpdateHeader();
  Track(UISystemLoginAutomation::Begin(std::move(request), true));
  ServerProxyManager::loginServerProxy().Subscribe(PlayerMessage::AccountAuthenticateDefault, this,
                                                   &UISystemDefaultAuthenticate::HandleAccountAuthenticateDefault);
}

void UISystemDefaultAuthenticate::OnEmailVerificationConfirm(const std::string& email, const std::string& code) {
  NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateEmail);
  request.Push(static_cast<int16_t>(0));
  PushSignature(request);
  request.Push(email);
  request.Push(code);
  request.UpdateHeader();
  Track(UISystemLoginAutomation::Begin(std::move(request), false));
  ServerProxyManager::loginServerProxy().Subscribe(PlayerMessage::AccountAuthenticateEmail, this,
                                                   &UISystemDefaultAuthenticate::HandleAccountAuthenticateEmail);
}

void UISystemDefaultAuthenticate::Track(UISystemLoginAutomation* automation) {
  mLoginAutomation = automation;
  if (automation) automation->OnClose.AddListener(Ref<Object>(this), [this] { OnLoginFailed(); });
}

void UISystemDefaultAuthenticate::CloseAutomation() {
  if (UISystemLoginAutomation* automation = mLoginAutomation.Get())
    if (!automation->closing()) automation->Close(2.0f);
  mLoginAutomation = nullptr;
  // The next option connects afresh.
  ServerProxyManager::DisconnectWithLoginServer();
}

std::optional<uint16_t> UISystemDefaultAuthenticate::HandleReply(NetReader& reader, bool email) {
  try {
    return ReadReply(reader, email);
  } catch (const NetReadPastEnd&) {
    Log::Error("login server reply {0} is cut short", email ? 7 : 2);
    CloseAutomation();
    return std::nullopt;
  }
}

std::optional<uint16_t> UISystemDefaultAuthenticate::ReadReply(NetReader& reader, bool email) {
  const auto kind = static_cast<ReplyKind>(reader.ReadI16());
  switch (kind) {
    case ReplyKind::Challenge: {
      const int64_t challenge = reader.ReadI64();
      const std::string* salt = AuthenticationSalt::Load() ? AuthenticationSalt::value() : nullptr;
      if (!salt) {
        Log::Error("the login challenge cannot be answered without the authentication salt");
        if (UISystemLoginAutomation* automation = mLoginAutomation.Get())
          automation->ChangeStateTo(UISystemLoginAutomation::State::AuthenticationFailed, NetErrorCode::Failed);
        ServerProxyManager::DisconnectWithLoginServer();
        return std::nullopt;
      }
      const std::string& deviceHash = LocalPlayer::deviceHash();
      NetPacket answer = NetPacket::Create(email ? PlayerMessage::AccountAuthenticateEmail
                                                 : PlayerMessage::AccountAuthenticateDefault);
      answer.Push(static_cast<int16_t>(1));
      if (!email) PushSignature(answer);
      answer.Push(deviceHash, WireEncoding::Ascii);
      answer.Push(ChallengeDigest(deviceHash, *salt, challenge), WireEncoding::Ascii);
      answer.UpdateHeader();
      ServerProxyManager::loginServerProxy().Send(answer.Base());
      return std::nullopt;
    }
    case ReplyKind::VersionMismatch:
      CloseAutomation();
      LoginPopup::ShowKeyOK("version_check_fail", [] { LoginHooks::QuitApplication(); });
      return std::nullopt;
    case ReplyKind::Refusal:
      CloseAutomation();
      return reader.ReadU16();
  }
  return std::nullopt;
}

void UISystemDefaultAuthenticate::HandleAccountAuthenticateDefault(NetReader& reader) {
  const std::optional<uint16_t> code = HandleReply(reader, false);
  if (!code) return;
  Log::Info("device login refused: {0}", *code);
  if (static_cast<NetErrorCode>(*code) != NetErrorCode::AccountAuthenticateVacant) return;
  if (GameObject* options = mLoginOptionRoot.Get()) {
    options->SetActive(true);
    if (Animator* animator = mLoginOptionAnimator.Get()) animator->SetTrigger("TransitionIn");
  }
}

void UISystemDefaultAuthenticate::HandleAccountAuthenticateEmail(NetReader& reader) {
  const std::optional<uint16_t> code = HandleReply(reader, true);
  if (!code) return;
  Log::Info("e-mail login refused: {0}", *code);
  switch (static_cast<NetErrorCode>(*code)) {
    case NetErrorCode::AccountAuthenticateDifferentServerID:
    case NetErrorCode::AccountAuthenticateSwapZoneID: {
      if (reader.Remaining() < sizeof(int32_t)) {
        Log::Error("server switch reply without a server id");
        break;
      }
      const int32_t serverId = reader.ReadI32();
      Addresses::SetLinkedSrvID(serverId);
      std::string text = Localization::Get("switch_server_by_email_code");
      ReplaceFirst(text, "{0}", Localization::Get("server_name_" + std::to_string(serverId)));
      text += ":(" + std::to_string(*code) + ")";
      LoginPopup::ShowRestart(text);
      break;
    }
    case NetErrorCode::EmailVerificationExpire:
      LoginPopup::ShowKeyOK("email_code_expire");
      break;
    case NetErrorCode::EmailVerificationFail:
      LoginPopup::ShowKeyOK("email_code_wrong");
      break;
    case NetErrorCode::EmailVerificationNotExist:
      LoginPopup::ShowKeyOK("email_code_not_exist");
      break;
    default:
      break;
  }
}
