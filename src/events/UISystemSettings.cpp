/*
 * Connects the widgets of the settings window to the stores and requests behind them. Init looks
 * the widgets up, loads them with the stored values and attaches the handlers; PostInit then fills
 * in the texts and rows that depend on the current language and account. Sliders and toggles write
 * at once, while a language change or an e-mail link first passes through a picker, popup or
 * dialog whose answer arrives in a second method. OnDestroy must give back the reply subscription
 * taken in Init. The authentication pipeline and the company flag choose which rows show and how
 * the logout runs.
 */
#include "events/UISystemSettings.h"

#include <vector>

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "login/LoginHooks.h"
#include "login/OrsalinSDK.h"
#include "login/UISystemEmailVerification.h"
#include "model/AccountInfo.h"
#include "net/Addresses.h"
#include "net/NetErrorCode.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/AggregatorSdk.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/TextParse.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

namespace {

// One name serves as the component type, the key for opening the screen and the tag in its log
// messages, so a rename changes all three.
constexpr const char* kSettingsScreenName = "UISystemSettings";
constexpr const char* kSettingsGraphicsGroup = "Window/Graphics/Group";
constexpr const char* kSettingsFramerateGroup = "Window/Framerate/Group";

bool SettingsOnQuicksdk() { return Defines::AuthPipeline == AuthenticationPipline::Quicksdk; }
// Any non-zero company value counts, so a further one in the enum takes the company branches
// without a change here.
bool SettingsForCompany() { return static_cast<int32_t>(Defines::BuildForCompany) != 0; }

// The localised name of a language: "lang_{0}" with the language's number.
std::string SettingsLanguageName(SystemLanguage language) {
  return Localization::Get("lang_" + std::to_string(static_cast<int32_t>(language)));
}

// Missing account data and an empty address both read as not linked. A true result also proves
// that accountInfo() is not null, which RefreshEmailLink relies on.
bool SettingsAccountHasEmail() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && !account->mEmailAddress.empty();
}

// The toggles among the children of the group, in child order, up to the array's size.
template <size_t N>
void SettingsCollectToggles(GameObject* group, std::array<Ref<Toggle>, N>& toggles) {
  if (!group) {
    Log::Error("{0}: no toggle group in the layout", kSettingsScreenName);
    return;
  }
  // next moves on only when a child has a Toggle, so a plain child takes no level: the children
  // toggle, image, toggle fill entries 0 and 1. With too few toggles the remaining entries stay
  // empty, which is why the loops over these arrays test Get() first; toggles beyond the array's
  // size are ignored.
  size_t next = 0;
  for (int c = 0; c < group->childCount() && next < N; ++c) {
    GameObject* child = group->GetChild(c);
    if (Toggle* toggle = child->GetComponent<Toggle>()) toggles[next++] = Ref<Toggle>(toggle);
  }
}

}  // namespace

void UISystemSettings::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemSettings::Register() {
  auto registration = ComponentRegistry::Register<UISystemSettings>(kSettingsScreenName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonClose", &UISystemSettings::OnButtonClose)
      .EntryPoint("OnButtonChangeLanguage", &UISystemSettings::OnButtonChangeLanguage)
      .EntryPoint("OnButtonLink", &UISystemSettings::OnButtonLink)
      .EntryPoint("OnButtonPrivacyPolicy", &UISystemSettings::OnButtonPrivacyPolicy)
      .EntryPoint("OnButtonLogout", &UISystemSettings::OnButtonLogout);
  // Opening by name needs no arguments, so whatever the caller passes is ignored.
  RegisteredScreen::RegisterShow(kSettingsScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

std::string UISystemSettings::MaskedEmailAddress(std::string_view address) {
  // The last "@" splits the text, so an earlier one counts as part of the local part.
  const size_t at = address.rfind('@');
  if (at == std::string_view::npos || at == 0) return "***";
  const std::string_view local = address.substr(0, at);
  // Two whole characters of the local part, or one when it has no more than two.
  const std::string_view two = TextEncoding::Utf8Characters(local, 2);
  // Sizes are compared in bytes: equal sizes mean the two characters are the whole local part,
  // which would then be shown in full, so only one is kept. A local part "bob" gives "bo***" (2 <
  // 3), "bo" gives "b***" (2 is not < 2), and a single "b" gives "b***" too.
  const std::string_view kept = two.size() < local.size() ? two : TextEncoding::Utf8Characters(local, 1);
  return std::string(kept) + "***" + std::string(address.substr(at));
}

void UISystemSettings::Init() {
  GameObject& root = gameObject();
  mLanguageLabel = WidgetRefs::At<Text>(root, "Window/Language/Value");
  mLanguageButton = WidgetRefs::Child(root, "Window/Language/ButtonChange");
  mMusicSlider = WidgetRefs::At<Slider>(root, "Window/Music/Slider");
  mSfxSlider = WidgetRefs::At<Slider>(root, "Window/Sfx/Slider");
  mHideVipToggle = WidgetRefs::At<Toggle>(root, "Window/HideVip/Toggle");
  mEmailRow = WidgetRefs::Child(root, "Window/Email");
  mUnlinkedRow = WidgetRefs::Child(root, "Window/Email/Unlinked");
  mLinkedRow = WidgetRefs::Child(root, "Window/Email/Linked");
  mLinkedAddress = WidgetRefs::At<Text>(root, "Window/Email/Linked/Address");
  mLogoutLabel = WidgetRefs::At<Text>(root, "Window/ButtonLogout/Label");

  WidgetRefs::SetCaption(root, "Window/Title", "system_settings_title");
  WidgetRefs::SetCaption(root, "Window/Music/Caption", "system_settings_music");
  WidgetRefs::SetCaption(root, "Window/Sfx/Caption", "system_settings_sfx");
  WidgetRefs::SetCaption(root, "Window/Graphics/Caption", "system_settings_graphics");
  WidgetRefs::SetCaption(root, "Window/Framerate/Caption", "system_settings_framerate");
  WidgetRefs::SetCaption(root, "Window/HideVip/Caption", "system_settings_hide_vip");
  WidgetRefs::SetCaption(root, "Window/Language/Caption", "system_settings_language");
  WidgetRefs::SetCaption(root, "Window/Language/ButtonChange/Label", "system_settings_language_change");
  WidgetRefs::SetCaption(root, "Window/Email/Caption", "system_settings_email");
  WidgetRefs::SetCaption(root, "Window/Email/Unlinked/Tip", "system_settings_email_unlinked");
  WidgetRefs::SetCaption(root, "Window/Email/Unlinked/ButtonLink/Label", "system_settings_email_link");
  WidgetRefs::SetCaption(root, "Window/ButtonPrivacy/Label", "system_settings_privacy_policy");
  WidgetRefs::SetText(mLogoutLabel, Localization::Get("system_settings_logout"));

  // 1. The language; the aggregator's pipeline offers a single language.
  (void)ButtonBinding::Bind(*this, &root, "Window/Language/ButtonChange", &UISystemSettings::OnButtonChangeLanguage,
                            kSettingsScreenName);
  WidgetRefs::SetShown(mLanguageButton, !SettingsOnQuicksdk());

  // 2. The volumes, written at every movement.
  const Ref<UISystemSettings> self(this);
  if (Slider* music = mMusicSlider.Get()) {
    // The stored value goes in without notifying and before the listener is added, so opening the
    // screen does not write the volume back. The listener tests its Ref first and does nothing
    // once that is empty.
    music->SetValueWithoutNotify(LocalSettings::musicVolume());
    music->onValueChanged().AddListener(self, [self](float value) {
      if (self) self->OnSlideMusic(value);
    });
  }
  if (Slider* sfx = mSfxSlider.Get()) {
    sfx->SetValueWithoutNotify(LocalSettings::sfxVolume());
    sfx->onValueChanged().AddListener(self, [self](float value) {
      if (self) self->OnSlideSfx(value);
    });
  }

  // 3. Toggle i of a group stands for level i.
  SettingsCollectToggles(root.Find(kSettingsGraphicsGroup), mGraphicsToggles);
  SettingsCollectToggles(root.Find(kSettingsFramerateGroup), mFramerateToggles);
  for (size_t i = 0; i < mGraphicsToggles.size(); ++i) {
    // The caption is found by object name but the toggle by child order, so child i must also be
    // named i, or the text would describe another level than the one the toggle sets. Entry 2
    // takes the key "system_settings_graphics_2" and the label at "Window/Graphics/Group/2/Label".
    WidgetRefs::SetCaption(root, std::string(kSettingsGraphicsGroup) + "/" + std::to_string(i) + "/Label",
                           "system_settings_graphics_" + std::to_string(i));
    if (Toggle* toggle = mGraphicsToggles[i].Get()) {
      // At most one toggle matches the stored level; a level outside 0 to 3 matches none, and each
      // is then set off.
      toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == LocalSettings::graphicsLevel());
      toggle->onValueChanged().AddListener(self, [self](bool on) {
        if (self) self->OnToggleGraphics(on);
      });
    }
  }
  for (size_t i = 0; i < mFramerateToggles.size(); ++i) {
    WidgetRefs::SetCaption(root, std::string(kSettingsFramerateGroup) + "/" + std::to_string(i) + "/Label",
                           "system_settings_framerate_" + std::to_string(i));
    if (Toggle* toggle = mFramerateToggles[i].Get()) {
      toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == LocalSettings::framerateLevel());
      toggle->onValueChanged().AddListener(self, [self](bool on) {
        if (self) self->OnToggleFramerate(on);
      });
    }
  }

  // 4. The own VIP level shown or hidden.
  if (Toggle* hide = mHideVipToggle.Get()) {
    hide->SetIsOnWithoutNotify(LocalSettings::hideVipInfo());
    hide->onValueChanged().AddListener(self, [self](bool on) {
      if (self) self->OnToggleHideVip(on);
    });
  }

  // 5. The e-mail link, with its reminder dot.
  (void)ButtonBinding::Bind(*this, &root, "Window/Email/Unlinked/ButtonLink", &UISystemSettings::OnButtonLink,
                            kSettingsScreenName);
  if (GameObject* bubble = root.Find("Window/Email/Unlinked/ButtonLink/BubbleRoot"))
    BubbleManager::AddBubble(bubble, BubbleCondition::EmailLink);
  // Only the inner row is hidden here; RefreshEmailLink, called from PostInit, hides the whole
  // e-mail row for this pipeline.
  if (SettingsOnQuicksdk()) WidgetRefs::SetShown(mUnlinkedRow, false);

  // 6. The publisher SDK switches account rather than logging out.
  if (Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK)
    WidgetRefs::SetText(mLogoutLabel, Localization::Get("system_settings_change_account"));
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLogout", &UISystemSettings::OnButtonLogout,
                            kSettingsScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonPrivacy", &UISystemSettings::OnButtonPrivacyPolicy,
                            kSettingsScreenName);

  // 7. Closing, and the link's reply while the screen is open.
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemSettings::OnButtonClose, kSettingsScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemSettings::OnButtonClose, kSettingsScreenName);
  // This handler captures a bare this, unlike the listeners above, which go through a Ref. The
  // override must therefore be kept and restored in OnDestroy; otherwise a reply arriving after
  // the screen has gone would call into a destroyed object.
  mLinkEmailOverride = ServerProxyManager::worldServerProxy().SubscribeOverride(
      PlayerMessage::PlayerLinkEmail, this, [this](NetReader& reader) { HandlePlayerLinkEmail(reader); });
}

// Works on the label and row references stored by Init, so it has to run after it.
void UISystemSettings::PostInit() {
  WidgetRefs::SetText(mLanguageLabel, SettingsLanguageName(Localization::language()));
  RefreshEmailLink();
}

void UISystemSettings::OnDestroy() {
  // Restored before the base class tears the screen down, so that no reply can reach it half
  // destroyed.
  ServerProxyManager::worldServerProxy().Restore(mLinkEmailOverride);
  UISystem::OnDestroy();
}

void UISystemSettings::OnButtonClose() {
  // A second tap while the exit is already under way does nothing, so Close is not started twice.
  if (!closing()) Close(kCloseLinger);
}

// Called on opening and again after a successful link. At most one of the two inner rows is shown:
// an empty address gives unlinked = true and linked = false. On the aggregator pipeline or in a
// company build both stay false, which hides the outer row as well.
void UISystemSettings::RefreshEmailLink() {
  bool unlinked = false;
  bool linked = false;
  if (!SettingsOnQuicksdk() && !SettingsForCompany()) {
    linked = SettingsAccountHasEmail();
    unlinked = !linked;
  }
  WidgetRefs::SetShown(mUnlinkedRow, unlinked);
  WidgetRefs::SetShown(mLinkedRow, linked);
  WidgetRefs::SetShown(mEmailRow, unlinked || linked);
  // The account can be dereferenced without a test of its own here, because linked is true only
  // when SettingsAccountHasEmail found one.
  if (linked) {
    // The address comes from the server: masked, and kept from opening rich-text tags.
    const std::string masked = MaskedEmailAddress(LocalPlayer::accountInfo()->mEmailAddress);
    WidgetRefs::SetText(mLinkedAddress,
                        TextFormat::Format(Localization::Get("email_link"), TextParse::EscapeRichText(masked)));
  }
}

void UISystemSettings::OnButtonChangeLanguage() {
  std::vector<std::string> names;
  // The names are listed in the order of supportedLanguages(), so the index the picker returns
  // addresses the same list in OnLanguagePicked. Sorting or filtering the names here would select
  // the wrong language.
  for (SystemLanguage language : Localization::supportedLanguages()) names.push_back(SettingsLanguageName(language));
  const Ref<UISystemSettings> self(this);
  if (UISystemOptionPicker* picker =
          UISystemOptionPicker::Show(Localization::Get("settings_language_options"), names, true, false))
    picker->listener([self](int index) {
      if (self) self->OnLanguagePicked(index);
    });
}

void UISystemSettings::OnLanguagePicked(int index) {
  const auto& languages = Localization::supportedLanguages();
  // A negative index or one past the end is dropped: with three languages, 0 to 2 pass and 3 does
  // not. Picking the language already in use also ends here, which spares the player the warning
  // and the restart.
  if (index < 0 || static_cast<size_t>(index) >= languages.size()) return;
  if (languages[static_cast<size_t>(index)] == Localization::language()) return;
  // The popup answers only yes or no, so the choice waits in this field until
  // OnLanguageChangeDecision reads it. Declining leaves the field set, but nothing is applied.
  mLanguageIndex = index;
  const Ref<UISystemSettings> self(this);
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("settings_language_change_warning")))
    box->SetButtonLayout(2)->OnDecision.AddListener(self, [self](bool ok) {
      if (self) self->OnLanguageChangeDecision(ok);
    });
}

void UISystemSettings::OnLanguageChangeDecision(bool ok) {
  if (!ok) return;
  const auto& languages = Localization::supportedLanguages();
  // The stored index is checked against the list again, since the list is fetched afresh and the
  // index is used directly as a subscript.
  if (mLanguageIndex < 0 || static_cast<size_t>(mLanguageIndex) >= languages.size()) return;
  // The texts of every open screen are in the old language: the game starts again from
  // the entrance, still logged in on the server (no logout request).
  Localization::SetLanguage(languages[static_cast<size_t>(mLanguageIndex)]);
  LoginHooks::ExitCastleSession();
  LoginHooks::LoadEntrance();
}

void UISystemSettings::OnSlideMusic(float value) { LocalSettings::musicVolume(value); }

void UISystemSettings::OnSlideSfx(float value) { LocalSettings::sfxVolume(value); }

// The callback tells on or off but not which toggle sent it, so the handler looks through all of
// them for the one that is on. Going from level 1 to 3, toggle 3 reports on, and 3 differs from
// the stored 1, so 3 is written. The off report of the toggle left behind is ignored, and a toggle
// that matches the stored level writes nothing.
void UISystemSettings::OnToggleGraphics(bool on) {
  if (!on) return;
  for (size_t i = 0; i < mGraphicsToggles.size(); ++i) {
    const Toggle* toggle = mGraphicsToggles[i].Get();
    if (toggle && toggle->isOn() && static_cast<int32_t>(i) != LocalSettings::graphicsLevel())
      LocalSettings::graphicsLevel(static_cast<int32_t>(i));
  }
}

// Finds the chosen level by the same scan as OnToggleGraphics, but writes it without comparing it
// with the stored one first.
void UISystemSettings::OnToggleFramerate(bool on) {
  if (!on) return;
  for (size_t i = 0; i < mFramerateToggles.size(); ++i) {
    const Toggle* toggle = mFramerateToggles[i].Get();
    if (toggle && toggle->isOn()) LocalSettings::framerateLevel(static_cast<int32_t>(i));
  }
}

void UISystemSettings::OnToggleHideVip(bool on) {
  // Stored first, because the brief is built again from this flag; dropping the brief earlier
  // would let it pick up the old value.
  LocalSettings::hideVipInfo(on);
  // Widgets showing the player build the own brief again, with the new flag.
  AccountBriefCache::UpdateBrief(LocalPlayer::guid());
  ServerRequest::UpdateHideVip(on ? 1 : 0);
}

void UISystemSettings::OnButtonLink() {
  const Ref<UISystemSettings> self(this);
  // The dialog is remembered so that HandlePlayerLinkEmail can close it when the server accepts
  // the link. Until then it stays open, also after the player has confirmed.
  mEmailVerificator = Ref<UISystemEmailVerification>(
      UISystemEmailVerification::Show([self](const std::string& email, const std::string& code) {
        if (self) self->OnLinkConfirm(email, code);
      }));
}

// Only sends the request; the outcome comes back later through HandlePlayerLinkEmail, so no row
// changes here.
void UISystemSettings::OnLinkConfirm(const std::string& email, const std::string& code) {
  ServerRequest::PlayerLinkEmail(email, code);
}

void UISystemSettings::HandlePlayerLinkEmail(NetReader& reader) {
  // The result code is the first field of the reply and is read as 16 bits.
  const auto code = static_cast<NetErrorCode>(reader.ReadU16());
  const auto failure = [](const char* key) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
  };
  // Only success closes the dialog. The three named failures show a one-button message and leave
  // the dialog open, so the player can enter another code or address; any other code changes
  // nothing on the screen.
  switch (code) {
    case NetErrorCode::Succeeded:
      RefreshEmailLink();
      // The player may have closed the dialog before the reply came, so both an empty reference
      // and a dialog already on its way out are passed over.
      if (UISystemEmailVerification* dialog = mEmailVerificator.Get())
        if (!dialog->closing()) dialog->Close(kCloseLinger);
      break;
    case NetErrorCode::EmailVerificationExpire:
      failure("email_code_expire");
      break;
    case NetErrorCode::EmailVerificationFail:
      failure("email_code_wrong");
      break;
    case NetErrorCode::EmailVerificationAlreadyInUse:
      failure("email_in_use");
      break;
    default:
      break;
  }
}

void UISystemSettings::OnButtonPrivacyPolicy() {
  (void)LoginHooks::OpenServerUrl(Addresses::privacyPolicyUrl(), "the privacy policy");
}

void UISystemSettings::OnButtonLogout() {
  const Ref<UISystemSettings> self(this);
  // The pipeline is tested before the company flag, so a company build on the aggregator pipeline
  // logs out through the aggregator, after a confirmation.
  if (SettingsOnQuicksdk()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("logout_confirm_quick")))
      box->SetButtonLayout(2)->OnDecision.AddListener(self, [self](bool ok) {
        if (self) self->OnLogoutDecisionQuickSDK(ok);
      });
    return;
  }
  if (SettingsForCompany()) {
    // The switcher's success callback forgets the user, logs out and leaves the game.
    OrsalinSdk::OrsalinSDK::getInstance().changeAccount();
    return;
  }
  // The link state picks the question and also decides below whether OK is locked at first, so
  // text and lock cannot disagree.
  const bool linked = SettingsAccountHasEmail();
  UISystemPopupBox* box =
      UISystemPopupBox::Show(Localization::Get(linked ? "logout_confirm" : "logout_confirm_not_linked"));
  if (!box) return;
  box->SetButtonLayout(2);
  // Without an e-mail the account cannot be found again: OK waits a few seconds.
  if (!linked) box->SetProtectAgainstMistake();
  box->OnDecision.AddListener(self, [self](bool ok) {
    if (self) self->OnLogoutDecision(ok);
  });
}

void UISystemSettings::OnLogoutDecision(bool ok) {
  // Cancelling leaves the session untouched: no request is sent and no Logout event is raised.
  if (!ok) return;
  // The server's answer to the logout closes the connection through the watchdog.
  ServerRequest::PlayerLogout();
  Events::Invoke(EventEnum::Logout);
}

void UISystemSettings::OnLogoutDecisionQuickSDK(bool ok) {
  // The aggregator's logout callback forgets its user and leaves the game.
  if (ok) AggregatorSdk::Logout();
}
