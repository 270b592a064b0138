#pragma once
// QuickSDKHandler: the game's side of the channel login aggregator on the Quicksdk
// pipeline, on the object "QuickSDK" that the SDK manager creates. It is the
// aggregator's listener: it initialises the aggregator once per process, hands a
// channel login to the aggregator login screen (or logs out when that screen is not
// open), logs out on the aggregator's account switch and logout, reports the role on
// login, level-up and role updates, forwards function answers to the play-time rules,
// and on the short-video platform's channel (1787) feeds the maker's own SDKs.
//
// The channel user (id, token, name) is the SDK session: it is never logged, and it is
// dropped on a failed login, the aggregator's logout and the game's logout (a user the
// aggregator hands over with a logout, on an account switch or while its screen is
// closed, is kept for the login that follows). Main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/AggregatorSdk.h"
#include "platform/Ref.h"

class QuickSDKHandler : public AggregatorListener {
 public:
  static constexpr int32_t kShortVideoChannel = 1787;
  static constexpr const char* kObjectName = "QuickSDK";

  static inline Ref<QuickSDKHandler> Instance;
  // Set by the aggregator login screen when the server reports a new role; cleared
  // once the role has been reported with the creation flag.
  static inline bool CreateRole = false;

  static bool Inited() { return mInited; }
  static const std::optional<AggregatorSdk::User>& CachedUserInfo() { return mCachedUserInfo; }
  // The aggregator's channel type, read when the handler was created (0 before).
  static int32_t channelType();

  // AggregatorListener
  void onInitSuccess() override;
  void onInitFailed(const std::string& reason) override;
  void onLoginSuccess(AggregatorSdk::User user) override;
  void onSwitchAccountSuccess(AggregatorSdk::User user) override;
  void onLoginFailed(const std::string& reason) override;
  void onLogoutSuccess() override;
  void onSucceed(const std::string& answer) override;
  void onFailed(const std::string& answer) override;
  void onExitSuccess() override;

  // Bus handlers.
  void OnLogin();
  void OnLevelUp(int level);
  void OnUpdateRoleInfo(bool created);
  void OnLogout();

  // Everything static back to a fresh process's values; for tests.
  static void Reset();
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void ReportRole(bool created);

  static inline bool mInited = false;
  static inline std::optional<AggregatorSdk::User> mCachedUserInfo;
};
