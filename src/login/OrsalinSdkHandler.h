#pragma once
// OrsalinSdkHandler: the game's side of the publisher's account SDK on the OrsalinSDK
// pipeline, on the child "OrsalinSDK" of the SDK manager's object (activated by the
// manager on that pipeline; on any other it deactivates its own object). It registers
// its object as the SDK's listener, reports the role milestones (creation, entering the
// game, level-up, VIP level 5), hands a publisher login to the publisher login screen
// (or logs out when that screen is not open), and logs out on an account change, a
// failed login, the SDK's logout and the game's own logout.
//
// The publisher user (uid, name, signature, login time) is the SDK session: it is never
// logged and is dropped whenever the game logs out. Main thread only.

#include <optional>
#include <string>

#include "login/OrsalinSDKListener.h"
#include "platform/Ref.h"

namespace OrsalinSdk {

class OrsalinSdkHandler : public OrsalinSDKListener {
 public:
  static inline Ref<OrsalinSdkHandler> Instance;
  // Set by the publisher login screen when the server reports a new role.
  static inline bool CreateRole = false;

  static bool Inited() { return mInited; }
  static const std::optional<LoginCallbackInfo>& CachedUserInfo() { return mCachedUserInfo; }

  // OrsalinSDKListener
  void onInitSuccess() override;
  void onInitFailed(const ErrorMsg& error) override;
  void onLoginSuccess(const LoginCallbackInfo& info) override;
  void onLoginFailed(const ErrorMsg& error) override;
  void onChangeAccountSuccess(const ErrorMsg& error) override;
  void onCloseChangeAccount(const ErrorMsg& error) override;
  void onLogoutSuccess() override;
  void onSucceed(const std::string& answer) override;
  void onFailed(const std::string& answer) override;
  void onExitSuccess() override;

  // Bus handlers.
  void OnCreateRole();
  void OnEnterGame();
  void OnExitGame();
  void OnRoleLevelUp(int level);
  void OnVipLevelUp(int level);

  // The role milestone record of the account now loaded.
  static UpdateInfo MilestoneInfo();

  static void Reset();
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline bool mInited = false;
  static inline std::optional<LoginCallbackInfo> mCachedUserInfo;
};

}  // namespace OrsalinSdk
