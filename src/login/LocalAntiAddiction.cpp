/*
 * Runs the login check as a coroutine and, once that has passed, a periodic play-time check from
 * Update. LoginCheck awaits Synchronise, which requests the record and waits frame by frame until
 * an answer clears mWaitingForLoadAntiAddictionInfo or the time runs out. The records and the
 * channel setting then decide, through ChannelRegistersRealNames and UseGameAntiAddiction, whose
 * age and guest status count and whether play time is limited. mLoginCheck opens the periodic
 * check; failed loads and reached limits go through ShowLogoutNotice, whose popup clears the state
 * and logs out.
 */
#include "login/LocalAntiAddiction.h"

#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "core/AuthenticationPipline.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "login/AntiAddictionHelper.h"
#include "login/DouYinHelper.h"
#include "login/LoginHooks.h"
#include "login/LoginPopup.h"
#include "login/RealNameRegistrationHelper.h"
#include "login/UISystemRealNameRegistration.h"
#include "model/AccountInfo.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/AggregatorSdk.h"
#include "platform/Asset.h"
#include "platform/ComponentRegistry.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"

namespace {

constexpr int32_t kRealNameFunction = 105;
constexpr int32_t kShortVideoChannel = 1787;

bool IsSimplifiedChinese(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified;
}

// The fields of a line split on blanks and TABs, empty ones dropped.
std::vector<std::string_view> Fields(std::string_view line) {
  // The fields are views into line and must not outlive it. With two blanks between 0 and 1, the
  // second blank makes end equal to at, so no empty field is added.
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

}  // namespace

Ref<LocalAntiAddiction> LocalAntiAddiction::Instance;

void LocalAntiAddiction::Register() { ComponentRegistry::Register<LocalAntiAddiction>("LocalAntiAddiction"); }

void LocalAntiAddiction::Awake() {
  Instance = this;
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::AntiAddictionLoad, this,
                                                   &LocalAntiAddiction::HandleAntiAddictionLoad);
  Events::Subscribe(EventEnum::Logout, this, &LocalAntiAddiction::OnLogout);
}

void LocalAntiAddiction::OnDestroy() {
  // Another component may have taken Instance since, and its entry must stay.
  if (Instance.Get() == this) Instance = nullptr;
  Clear();
}

void LocalAntiAddiction::OnLogout() { Clear(); }

// The records and the wait flag are static, so this empties them for the whole client; lowering
// the flag also ends a running wait loop at its next test.
void LocalAntiAddiction::Clear() {
  mAntiInfo_Tarnvel.reset();
  mAntiInfo_QuickSDK.reset();
  mChannelSetting.reset();
  mWaitingForLoadAntiAddictionInfo = false;
  mShowLimitTimeNotify = false;
  mLoginCheck = false;
  Log::Info("LocalAntiAddiction cleared");
}

bool LocalAntiAddiction::NeedRealNameRegistration() {
  if (Defines::AuthPipeline == AuthenticationPipline::Debug ||
      Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK)
    return false;
  return IsSimplifiedChinese(Localization::systemLanguage()) || IsSimplifiedChinese(Localization::language());
}

void LocalAntiAddiction::LoadData() {
  if (const auto names = ABM::TryLoad<TextAsset>("tables", "FamilyName"))
    RealNameRegistrationHelper::LoadFamilyName(names->text());
  else Log::Warning("no family-name text in the bundle tables");
  if (const auto holiday = ABM::TryLoad<TextAsset>("tables", "Holiday"))
    AntiAddictionHelper::LoadOfficicalHolidays(holiday->text());
  else Log::Warning("no holiday text in the bundle tables");
}

// Points into the static record, so the pointer holds only until the record is reset; fetch it
// again instead of keeping it.
const DataStructure::AntiAddictionInfo_Tarnvel* LocalAntiAddiction::AntiAddictInfoTarnvel() {
  return mAntiInfo_Tarnvel ? &*mAntiInfo_Tarnvel : nullptr;
}

const DataStructure::AntiAddictionInfo_QuickSDK* LocalAntiAddiction::AntiAddictInfoQuickSDK() {
  return mAntiInfo_QuickSDK ? &*mAntiInfo_QuickSDK : nullptr;
}

void LocalAntiAddiction::HandleAntiAddictionLoad(NetReader& reader) {
  // Read into a local first, so a reply cut short leaves the stored record alone. The wait flag
  // stays set in that case, and Synchronise runs on to its timeout and the logout notice.
  DataStructure::AntiAddictionInfo_Tarnvel record;
  try {
    record.Read(reader);
  } catch (const NetReadPastEnd&) {
    Log::Error("anti-addiction record 3400 is cut short");
    return;
  }
  // Only the status: the record holds the player's name and identity number.
  Log::Info("HandleAntiAddictionLoad {0}", record.mStatus);
  mAntiInfo_Tarnvel = std::move(record);
  mWaitingForLoadAntiAddictionInfo = false;
}

void LocalAntiAddiction::OnSdkListenerAnswer(bool success, std::string_view answer) {
  Log::Info("{0}: {1} bytes", success ? "onSucceed" : "onFailed", answer.size());
  OnQuickSDKCallFunctionResponse(success, answer);
}

void LocalAntiAddiction::OnQuickSDKCallFunctionResponse(bool success, std::string_view message) {
  // The answer carries the player's identity: only its outcome is logged.
  Log::Info("OnQuickSDKCallFunctionResponse, {0}, {1} bytes", success, message.size());
  // Lowered before the outcome is looked at, so a failed or unusable answer ends the wait at once
  // and ChannelCall can try again.
  mWaitingForLoadAntiAddictionInfo = false;
  if (!success) return;
  // With exceptions off, text that is not JSON gives a discarded value, which is no object and
  // ends here. The type tests below likewise keep get from throwing on an unexpected field.
  const nlohmann::json answer = nlohmann::json::parse(message, nullptr, false);
  if (!answer.is_object()) return;
  const auto type = answer.find("FunctionType");
  if (type == answer.end() || !type->is_number_integer() || type->get<int64_t>() != kRealNameFunction) return;
  const auto text = [&answer](const char* key) {
    const auto it = answer.find(key);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const auto flag = [&answer](const char* key) {
    const auto it = answer.find(key);
    return it != answer.end() && it->is_boolean() && it->get<bool>();
  };
  DataStructure::AntiAddictionInfo_QuickSDK record;
  record.mUID = text("uid");
  if (const auto age = answer.find("age"); age != answer.end() && age->is_number_integer()) {
    // A value outside the int32_t range becomes 0 instead of being cut down to 32 bits: 5000000000
    // gives 0.
    const int64_t value = age->get<int64_t>();
    record.mAge = value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
  }
  record.mRealName = flag("realName");
  record.mResumeGame = flag("resumeGame");
  record.mOther = text("other");
  mAntiInfo_QuickSDK = std::move(record);
}

// The first line with the channel's id wins, and fields after the third are ignored. For channel
// 7, a line "5 1 1" is passed over and a following "7 0 1" returns registration 0 and
// anti-addiction 1.
std::optional<LocalAntiAddiction::ChannelSetting> LocalAntiAddiction::FindChannelSetting(std::string_view text,
                                                                                         int32_t channel) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 3) continue;
    ChannelSetting setting;
    // A line whose first three fields are not integers is skipped like a short one.
    if (!TextParse::TryParseExact(fields[0], setting.mChannelID) ||
        !TextParse::TryParseExact(fields[1], setting.mUseGameRegistration) ||
        !TextParse::TryParseExact(fields[2], setting.mUseGameAntiAddiction))
      continue;
    if (setting.mChannelID == channel) return setting;
  }
  return std::nullopt;
}

// Without a setting, or off Quicksdk, the game's rules apply: only a known switch below 1 turns
// them off.
bool LocalAntiAddiction::UseGameAntiAddiction() {
  return !(Defines::AuthPipeline == AuthenticationPipline::Quicksdk && mChannelSetting &&
           mChannelSetting->mUseGameAntiAddiction < 1);
}

bool LocalAntiAddiction::ChannelRegistersRealNames() {
  return Defines::AuthPipeline == AuthenticationPipline::Quicksdk && mChannelSetting &&
         mChannelSetting->mUseGameRegistration < 1;
}

// The source follows who registers the name: the channel's record, a fixed 99 on OrsalinSDK, or
// the identity number measured against Beijing time. -1 means that the record needed is not there.
int32_t LocalAntiAddiction::GetUserAge(int64_t serverTime) {
  if (ChannelRegistersRealNames()) return mAntiInfo_QuickSDK ? mAntiInfo_QuickSDK->mAge : -1;
  if (Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK) return 99;
  if (!mAntiInfo_Tarnvel) return -1;
  return RealNameRegistrationHelper::GetAge(mAntiInfo_Tarnvel->mIDNum, AntiAddictionHelper::GetBeijingTime(serverTime));
}

// Asks the same sources in the same order as GetUserAge; without the record concerned the player
// counts as a guest.
bool LocalAntiAddiction::IsGuest() {
  if (ChannelRegistersRealNames()) return !mAntiInfo_QuickSDK || !mAntiInfo_QuickSDK->mRealName;
  if (Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK) return false;
  return !mAntiInfo_Tarnvel || mAntiInfo_Tarnvel->mStatus < 1;
}

void LocalAntiAddiction::CheckRealNameRegistration(std::function<void()> onSuccess) {
  StartRoutine(LoginCheck(std::move(onSuccess)));
}

// onSuccess is taken by value because the routine runs on over later frames, when the caller's
// argument may be gone.
Routine LocalAntiAddiction::LoginCheck(std::function<void()> onSuccess) {
  Log::Info("Check real name registration");
  mLoginCheck = false;
  if (!NeedRealNameRegistration()) {
    co_await NextFrame();
    mLoginCheck = true;
    if (onSuccess) onSuccess();
    co_return;
  }
  // Lives in this routine's frame, so the reference that Synchronise holds stays valid over its
  // waits.
  bool synchronised = false;
  co_await Synchronise(synchronised);
  if (!synchronised) co_return;  // the sync-failed notice logs out

  const DataStructure::AntiAddictionInfo_Tarnvel& record = *mAntiInfo_Tarnvel;
  if (Defines::AuthPipeline != AuthenticationPipline::OrsalinSDK && !ChannelRegistersRealNames() &&
      record.mStatus < 1) {
    // The registration screen decides from here: it runs the check again after a reply,
    // or lets a guest in through the callback.
    Ref<LocalAntiAddiction> self(this);
    // mLoginCheck is set for a guest too, so that PlayTimeCheck goes on to limit the session. The
    // component is reached through a Ref, as it may be gone when the screen calls back; onSuccess
    // runs in either case.
    UISystemRealNameRegistration::Show([self, onSuccess] {
      if (LocalAntiAddiction* live = self.Get()) live->mLoginCheck = true;
      if (onSuccess) onSuccess();
    });
    co_return;
  }
  if (UseGameAntiAddiction()) {
    const auto verdict =
        AntiAddictionHelper::IsTimeToPlay(GetUserAge(record.mServerTime), record.mServerTime, record.mLastDayPlayTime);
    if (verdict != AntiAddictionHelper::PlayTimeError::OK) {
      // The enumerator's number is part of the text key: a verdict of value 2 asks for
      // "anti_addiction_check_error_2", so renumbering PlayTimeError changes which text appears.
      // No limit notice is marked, as mLoginCheck is still false and Update does not check yet.
      ShowLogoutNotice(
          Localization::Get(TextFormat::Format("anti_addiction_check_error_{0}", static_cast<int>(verdict))), false);
      co_return;
    }
  }
  mLoginCheck = true;
  if (onSuccess) onSuccess();
}

Routine LocalAntiAddiction::Synchronise(bool& ok) {
  ok = false;
  NetPacket request = NetPacket::Create(PlayerMessage::AntiAddictionLoad);
  request.UpdateHeader();
  // The old record goes first, so that one found after the wait must have arrived during it.
  mAntiInfo_Tarnvel.reset();
  mWaitingForLoadAntiAddictionInfo = true;
  ServerProxyManager::worldServerProxy().Send(request.Base());
  Log::Info("load anti-addiction info from server...");
  float waited = 0.0f;
  while (mWaitingForLoadAntiAddictionInfo && waited < kLoadTimeout) {
    co_await NextFrame();
    waited += Time::deltaTime();
  }
  if (!mAntiInfo_Tarnvel) {
    mWaitingForLoadAntiAddictionInfo = false;
    Log::Error("no anti-addiction record within {0} s", kLoadTimeout);
    ShowLogoutNotice(Localization::Get("anti_addiction_sync_channel_failed"), false);
    co_return;
  }

  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk) {
    // A guest of the short-video platform's channel has no channel record to ask for.
    const bool skip = LoginHooks::quicksdkChannelType == kShortVideoChannel && DouYinHelper::IsGuest();
    // Where the call is skipped and no record is held, a channel that registers names itself
    // leaves the player a guest of age -1.
    if (!skip && AggregatorSdk::IsFunctionSupported(kRealNameFunction)) {
      co_await ChannelCall();
      // Its failure has shown the logout notice already: one notice, not a second over it.
      if (!mAntiInfo_QuickSDK) co_return;
    }
    NetHelper::Request http;
    co_await http.BeginRequest(Addresses::realNameRegistrationUrl(), kChannelSettingAttempts, kChannelSettingTimeoutMs);
    // No response becomes an empty body, which has no line for the channel and so ends in the
    // notice below.
    const std::string body = NetHelper::lastResponse().value_or("");
    http.FinishRequest();
    mChannelSetting = FindChannelSetting(body, LoginHooks::quicksdkChannelType);
    if (!mChannelSetting) {
      Log::Error("No real name registration setting found for channel");
      ShowLogoutNotice(Localization::Get("anti_addiction_sync_channel_failed"), false);
      co_return;
    }
    Log::Info("real name registration setting: channel = {0}, mUseGameRegistration = {1}, mUseGameAntiAddiction = {2}",
              mChannelSetting->mChannelID, mChannelSetting->mUseGameRegistration,
              mChannelSetting->mUseGameAntiAddiction);
  }
  ok = true;
}

// The aggregator's real-name function, answered through OnQuickSDKCallFunctionResponse
// by the aggregator glue: up to kChannelCallAttempts tries of kChannelCallTimeout s.
Routine LocalAntiAddiction::ChannelCall() {
  // A failed answer ends its wait at once and leads to the next try; silence costs the full 10 s,
  // so three silent tries take about 30 s. With a record already held no call is made.
  for (int attempt = 0; attempt < kChannelCallAttempts && !mAntiInfo_QuickSDK; ++attempt) {
    AggregatorSdk::CallFunction(kRealNameFunction);
    mWaitingForLoadAntiAddictionInfo = true;
    float waited = 0.0f;
    while (mWaitingForLoadAntiAddictionInfo && waited < kChannelCallTimeout) {
      co_await NextFrame();
      waited += Time::deltaTime();
    }
    mWaitingForLoadAntiAddictionInfo = false;
  }
  if (!mAntiInfo_QuickSDK) {
    Log::Error("no channel real-name record after {0} attempts", kChannelCallAttempts);
    ShowLogoutNotice(Localization::Get("anti_addiction_sync_channel_failed"), false);
  }
}

void LocalAntiAddiction::ShowLogoutNotice(const std::string& text, bool limitNotice) {
  // Keeps Update from opening another popup at the next interval; Clear lowers it when the player
  // confirms.
  if (limitNotice) mShowLimitTimeNotify = true;
  Ref<LocalAntiAddiction> self(this);
  LoginPopup::ShowOK(text, [self] {
    // Only Clear needs the component: the logout runs even when it is gone.
    if (LocalAntiAddiction* live = self.Get()) live->Clear();
    LoginHooks::Logout();
  });
}

void LocalAntiAddiction::Update() {
  if (!mLoginCheck || mShowLimitTimeNotify) return;
  mTicks += Time::deltaTime();
  if (mTicks <= UPDATE_INTERVAL) return;
  // The excess is kept, so the checks do not drift: a frame of 3.5 s leaves 2.5 s, and the next
  // two frames check as well.
  mTicks -= UPDATE_INTERVAL;
  PlayTimeCheck();
}

void LocalAntiAddiction::PlayTimeCheck() {
  if (!LocalPlayer::loaded() || !NeedRealNameRegistration() || !UseGameAntiAddiction()) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account || !mAntiInfo_Tarnvel) return;
  const int64_t now = ServerReplication::serverTime();
  const int64_t sinceLogin = now - account->mLastLoginTime;
  const DataStructure::AntiAddictionInfo_Tarnvel& record = *mAntiInfo_Tarnvel;
  if (IsGuest()) {
    // The limit itself is still allowed: 3000 s recorded and 600 s since login give 3600 and play
    // goes on, while 601 s end the session.
    if (record.mLastDayPlayTime + sinceLogin > kGuestAllowance)
      ShowLogoutNotice(Localization::Get("anti_addiction_guest_mode_end"), true);
    return;
  }
  int64_t played = sinceLogin;
  // Recorded time counts only when it belongs to the current service day: 1800 s recorded and 600
  // s since login give 2400 on the same day, but 600 on another.
  if (record.mLastPlayDay == ServerReplication::dayOfService()) played += record.mLastDayPlayTime;
  // Uses the present server time, where LoginCheck uses the record's, so a limit that begins
  // during the session takes effect.
  const auto verdict = AntiAddictionHelper::IsTimeToPlay(GetUserAge(now), now, played);
  if (verdict != AntiAddictionHelper::PlayTimeError::OK)
    ShowLogoutNotice(Localization::Get(TextFormat::Format("anti_addiction_check_error_{0}", static_cast<int>(verdict))),
                     true);
}
