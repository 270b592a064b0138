/*
 * Receives the aggregator's callbacks and the game's bus events and turns each into a login
 * request, a logout, a role report or a call to another SDK. Awake stores the checked channel
 * type, which later decides whether the short-video SDKs are fed, and Start subscribes the bus
 * handlers. The channel user lives in one static cache: the login callbacks fill it, OnLogin reads
 * its uid, and the failure and logout handlers empty it. Where a callback both logs out and brings
 * a new user, the logout has to come first.
 */
#include "login/QuickSDKHandler.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "login/DouYinHelper.h"
#include "login/DunmoSdkSupportAndroid.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginHooks.h"
#include "login/LoginPopup.h"
#include "login/LumetraySupportAndroid.h"
#include "login/UISystemQuicksdkAuthenticate.h"
#include "model/RoleInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystem.h"

namespace {

// The keys are passed to the aggregator as they stand, so renaming one changes what it receives.
// The values are the texts of the role record, unconverted.
std::vector<std::pair<std::string, std::string>> RoleFields(const RoleInfo& role) {
  return {{"serverName", role.mServerName},
          {"serverId", role.mServerID},
          {"roleName", role.mRoleName},
          {"roleId", role.mRoleID},
          {"balance", role.mBalance},
          {"vipLevel", role.mVipLevel},
          {"roleLevel", role.mRoleLevel},
          {"partyName", role.mPartyName},
          {"roleCreateTime", role.mRoleCreateTime},
          {"partyId", role.mPartyID},
          {"gender", role.mGender},
          {"power", role.mPower},
          {"partyRoleId", role.mPartyRoleID},
          {"partyRoleName", role.mPartyRoleName},
          {"professionId", role.mProfessionID},
          {"profession", role.mProfession},
          {"friendList", role.mFriendList}};
}

// The channel goes on the wire as 10000 + its type: a type the aggregator answers
// below 0, or so large that the sum would overflow, is refused and read as 0.
int32_t CheckedChannelType(int32_t type) {
  // The bound is tested by subtraction, so the test itself cannot overflow: the largest type let
  // through is 2147473647, and 1787 goes out as 11787.
  if (type >= 0 && type <= std::numeric_limits<int32_t>::max() - 10000) return type;
  Log::Error("the aggregator's channel type {0} is out of range; 0 is used", type);
  return 0;
}

bool OnShortVideoChannel() { return QuickSDKHandler::channelType() == QuickSDKHandler::kShortVideoChannel; }

}  // namespace

void QuickSDKHandler::Register() {
  auto registration = ComponentRegistry::Register<QuickSDKHandler>("QuickSDKHandler");
  AddEntryPoints(registration);
}

void QuickSDKHandler::Reset() {
  mInited = false;
  mCachedUserInfo.reset();
  CreateRole = false;
  DouYinHelper::Reset();
}

int32_t QuickSDKHandler::channelType() { return LoginHooks::quicksdkChannelType; }

void QuickSDKHandler::Awake() {
  Instance = this;
  // On another pipeline only Instance is set; neither the channel type nor the aggregator is
  // touched.
  if (Defines::AuthPipeline != AuthenticationPipline::Quicksdk) return;
  LoginHooks::quicksdkChannelType = CheckedChannelType(AggregatorSdk::ChannelType());
  AggregatorSdk::SetListener(gameObject().name());
  // mInited is static and set only by onInitSuccess. A handler created after a success skips the
  // initialisation, while one created after a failure tries it again.
  if (!mInited) AggregatorSdk::Init();
}

void QuickSDKHandler::Start() {
  AggregatorSdk::SetListener(gameObject().name());
  Events::Subscribe(EventEnum::Login, this, &QuickSDKHandler::OnLogin);
  Events::Subscribe(EventEnum::RoleLevelUp, this, &QuickSDKHandler::OnLevelUp);
  Events::Subscribe(EventEnum::UpdateRoleInfo, this, &QuickSDKHandler::OnUpdateRoleInfo);
  Events::Subscribe(EventEnum::Logout, this, &QuickSDKHandler::OnLogout);
}

void QuickSDKHandler::OnDestroy() {
  // Cleared only by its current owner: a newer handler that has already taken Instance in its
  // Awake is not unhooked when the older one is destroyed.
  if (Instance.Get() == this) Instance = nullptr;
}

void QuickSDKHandler::onInitSuccess() {
  mInited = true;
  Log::Info("Quick SDK init success, current SDK version is {0}", AggregatorSdk::SdkVersion());
}

void QuickSDKHandler::onInitFailed(const std::string&) { Log::Error("Failed to init Quick SDK."); }

void QuickSDKHandler::onLoginSuccess(AggregatorSdk::User user) {
  // The user record is the channel session: only the event is logged.
  Log::Info("QuickSDK login success");
  if (OnShortVideoChannel()) DouYinHelper::ProcessUserInfo(user);
  if (UISystemQuicksdkAuthenticate* screen = UISystem::Get<UISystemQuicksdkAuthenticate>()) {
    // Cached before the request, by copy because the request needs the user too; OnLogin later
    // takes the uid from this cache.
    mCachedUserInfo = user;
    screen->RequestLogin(user);
    return;
  }
  // The logout ends the game's session; the new channel user is kept for the login
  // that follows it.
  LoginHooks::Logout();
  // Stored after the logout, because OnLogout empties the cache: a user stored earlier would be
  // lost when the Logout event arrives during that call.
  mCachedUserInfo = std::move(user);
}

void QuickSDKHandler::onSwitchAccountSuccess(AggregatorSdk::User user) {
  Log::Info("onSwitchAccountSuccess");
  LoginHooks::Logout();
  // The same order as in onLoginSuccess: log out first, then keep the new user.
  mCachedUserInfo = std::move(user);
}

void QuickSDKHandler::onLoginFailed(const std::string&) {
  Log::Error("QuickSDK failed to login, try again...");
  mCachedUserInfo.reset();
  // OK goes back through the logout to a new login; declining asks the aggregator to exit, and the
  // game itself is ended in onExitSuccess.
  LoginPopup::ShowDecision(Localization::Get("login_failed_retry_confirm"), [](bool ok) {
    if (ok) LoginHooks::Logout();
    else AggregatorSdk::Exit();
  });
}

void QuickSDKHandler::onLogoutSuccess() {
  mCachedUserInfo.reset();
  Log::Info("onLogoutSuccess");
  LoginHooks::Logout();
}

void QuickSDKHandler::onSucceed(const std::string& answer) { LocalAntiAddiction::OnSdkListenerAnswer(true, answer); }

void QuickSDKHandler::onFailed(const std::string& answer) { LocalAntiAddiction::OnSdkListenerAnswer(false, answer); }

void QuickSDKHandler::onExitSuccess() {
  Log::Info("onExitSuccess");
  AggregatorSdk::ExitGame();
}

void QuickSDKHandler::OnLogin() {
  if (!OnShortVideoChannel()) return;
  // Without a cached user the uid is empty, and both SDKs are still called with it.
  const std::string uid = mCachedUserInfo ? mCachedUserInfo->uid : std::string();
  Lumetra::Login(uid, "mobile", true);
  DunmoSDK::Login(uid);
}

void QuickSDKHandler::OnLevelUp(int level) {
  ReportRole(false);
  if (OnShortVideoChannel()) Lumetra::LevelUp(level);
}

void QuickSDKHandler::OnUpdateRoleInfo(bool created) {
  if (!created) {
    ReportRole(false);
    return;
  }
  ReportRole(true);
  // Cleared only on this path, after the report with the creation flag; an ordinary update leaves
  // the flag standing.
  CreateRole = false;
  if (OnShortVideoChannel()) Lumetra::CreateRole(std::to_string(LocalPlayer::guid()));
}

void QuickSDKHandler::OnLogout() { mCachedUserInfo.reset(); }

// The role is read from LocalPlayer at each call, so a report carries the values of that moment,
// not those of the event that caused it.
void QuickSDKHandler::ReportRole(bool created) {
  AggregatorSdk::UpdateRoleInfo(RoleFields(LocalPlayer::GetRoleInfo()), created);
}
