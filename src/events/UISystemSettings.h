#pragma once
// UISystemSettings: the player's settings (additive scene "SystemSettings"): music and
// effects volumes, the graphics level, the frame rate, hiding the own VIP level, the
// language, the e-mail address linked to the account, the privacy policy and the
// logout. Opened by its type name from the player profile and the account details.
//
// The screen keeps nothing of its own: every choice is written at once through
// LocalSettings (volumes device-wide, the rest per account) or Localization. Hiding
// the VIP level also drops the own brief from AccountBriefCache and tells the server
// (UpdateHideVip). The e-mail link sends the address and code the verification dialog
// collected (PlayerLinkEmail); while the screen exists its reply 164 comes here, and
// the subscription is given back when it goes. The linked address is shown masked.
//
// What the build offers decides the rows: the aggregator (Quicksdk) pipeline has one
// language and no e-mail row and logs out through the aggregator; a company build has
// no e-mail row and switches account through the publisher SDK without asking; any
// other build asks before logging out, with OK locked for a while when no e-mail is
// linked (the account could not be found again). Voice-over is not offered: the login
// turns it off every time, so a choice would not hold. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/TcpServerProxy.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class NetReader;
class Slider;
class Text;
class Toggle;
class UISystemEmailVerification;

class UISystemSettings : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "SystemSettings";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kGraphicsToggleCount = 4;
  static constexpr int kFramerateToggleCount = 2;

  static void Show();
  static void Register();

  // An address as the linked row shows it: the first two characters of the local part,
  // "***", then "@" and the domain ("an***@example.com"). A local part of two
  // characters or fewer keeps its first one only; a text without "@" or with an empty
  // local part is all masked ("***"). Characters are UTF-8 code points, never split.
  static std::string MaskedEmailAddress(std::string_view address);

  void OnButtonClose();
  void OnButtonChangeLanguage();
  void OnLanguagePicked(int index);
  void OnLanguageChangeDecision(bool ok);
  void OnSlideMusic(float value);
  void OnSlideSfx(float value);
  void OnToggleGraphics(bool on);
  void OnToggleFramerate(bool on);
  void OnToggleHideVip(bool on);
  void OnButtonLink();
  void OnLinkConfirm(const std::string& email, const std::string& code);
  void OnButtonPrivacyPolicy();
  void OnButtonLogout();
  void OnLogoutDecision(bool ok);
  void OnLogoutDecisionQuickSDK(bool ok);
  void RefreshEmailLink();

  int32_t languageIndex() const { return mLanguageIndex; }

 protected:
  void Init() override;
  void PostInit() override;
  void OnDestroy() override;

 private:
  void HandlePlayerLinkEmail(NetReader& reader);

  int32_t mLanguageIndex = 0;
  std::array<Ref<Toggle>, kGraphicsToggleCount> mGraphicsToggles;
  std::array<Ref<Toggle>, kFramerateToggleCount> mFramerateToggles;
  Ref<Toggle> mHideVipToggle;
  Ref<Slider> mMusicSlider, mSfxSlider;
  Ref<Text> mLanguageLabel, mLinkedAddress, mLogoutLabel;
  Ref<GameObject> mLanguageButton, mEmailRow, mUnlinkedRow, mLinkedRow;
  Ref<UISystemEmailVerification> mEmailVerificator;
  TcpServerProxy::Override mLinkEmailOverride;
};
