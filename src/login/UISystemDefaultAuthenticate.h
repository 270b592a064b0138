#pragma once
// UISystemDefaultAuthenticate: the Default pipeline's login, the account bound to the
// device. It starts a device login at once; the login server answers on the request's
// own id (2 device, 7 e-mail) with a challenge, a refusal or a version mismatch before
// the final AccountAuthenticate, which the login automation reads.
//   challenge c: the client answers at once with the device hash and the SHA-256 of
//                the hash followed by a slice of the shared salt (AuthenticationSalt):
//                1 to 10 characters from index (c / 10) mod 80, wrapping at 80.
//   refusal 10 on id 2: this device has no account; the login options appear (log in
//                by e-mail, or play at once with a new account).
// Every refusal and a version mismatch close the login connection, so that the
// option chosen next can connect. Component of the scene "DefaultAuthenticate".
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
#include "platform/GameObject.h"
class NetPacket;
class NetReader;
class UISystemLoginAutomation;

class UISystemDefaultAuthenticate : public UISystem {
 public:
  static constexpr const char* kSceneName = "DefaultAuthenticate";

  // Loads the scene "DefaultAuthenticate" additively.
  static void Show();

  // The salt slice of a challenge; len characters from pos, each index taken modulo
  // the salt's length (a negative one brought into range).
  static std::string Salt(std::string_view salt, int32_t pos, int32_t len);
  // The slice for challenge c: pos = c / 10 (as 32 bits), len = (c mod 10) + 1, the
  // remainder of a negative c taken as its positive counterpart so that len is 1 to 10.
  static std::string ChallengeSlice(std::string_view salt, int64_t challenge);
  // SHA-256 of the UTF-8 text as 64 lower-case hexadecimal digits.
  static std::string GetHashString(std::string_view text);
  // The answer's digest: GetHashString of device hash + ChallengeSlice.
  static std::string ChallengeDigest(std::string_view deviceHash, std::string_view salt, int64_t challenge);
  // Appends the signature field (u16 0).
  static void PushSignature(NetPacket& packet);

  // The two buttons of the login options, and the e-mail screen's confirmation.
  void OnButtonLoginOptionDirect();
  void OnButtonLoginOptionEmail();
  void OnEmailVerificationConfirm(const std::string& email, const std::string& code);

  // The automation of the request in flight, or null.
  UISystemLoginAutomation* loginAutomation() const;
  bool loginOptionsShown() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void StartDeviceLogin(bool direct);
  void Track(UISystemLoginAutomation* automation);
  void HandleAccountAuthenticateDefault(NetReader& reader);
  void HandleAccountAuthenticateEmail(NetReader& reader);
  // The reply kinds shared by both ids; returns the refusal code for kind 1, none
  // when the reply was handled (challenge, mismatch, unknown kind).
  std::optional<uint16_t> HandleReply(NetReader& reader, bool email);
  std::optional<uint16_t> ReadReply(NetReader& reader, bool email);
  void CloseAutomation();
  void OnLoginFailed() {}

  Ref<UISystemLoginAutomation> mLoginAutomation;
  Ref<GameObject> mLoginOptionRoot;
  Ref<Animator> mLoginOptionAnimator;
};
