#pragma once
// LocalAntiAddiction: the real-name and play-time rules for players of the Chinese-
// language market. After the world server confirmed a login, the login automation hands
// it the rest of the login (CheckRealNameRegistration): it loads the play-time record
// (message 3400), on the Quicksdk pipeline also the channel's settings line, opens the
// real-name registration of a player without one, refuses entry outside the allowed
// hours or past the day's allowance (AntiAddictionHelper), and only then lets the login
// go on. From then until Clear it checks once a second of game time and, when a limit is
// reached, tells the player and logs out. The client keeps no play-time count: it reads
// the record, and the logout sends the update 3403.
//
// Every wait ends: a 3400 reply that does not come within kLoadTimeout seconds of game
// time ends the login with the sync-failed popup and a logout. On Quicksdk, no channel
// line of the aggregator's channel means no setting (popup and logout as well), and no
// channel record makes the player a guest of unknown age.
//
// The record holds the registered name and identity number: they are never logged, and
// Clear (logout, destruction) drops them. One component on a persistent object of the
// start-up scene; records and switches are static. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/AntiAddictionInfo_QuickSDK.h"
#include "model/AntiAddictionInfo_Tarnvel.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class NetReader;

class LocalAntiAddiction : public Component {
 public:
  static constexpr float UPDATE_INTERVAL = 1.0f;
  static constexpr float kLoadTimeout = 10.0f;
  static constexpr int64_t kGuestAllowance = 3600;
  // A silent settings service holds the login 15 s at most, as every other wait does.
  static constexpr int kChannelSettingAttempts = 3;
  static constexpr int kChannelSettingTimeoutMs = 5000;
  static constexpr int kChannelCallAttempts = 3;
  static constexpr float kChannelCallTimeout = 10.0f;

  // The switches of the aggregator channel: below 1, the channel registers real names
  // itself, or the game's own play-time rules do not apply on it.
  struct ChannelSetting {
    int32_t mChannelID = 0;
    int32_t mUseGameRegistration = 0;
    int32_t mUseGameAntiAddiction = 0;
    bool operator==(const ChannelSetting&) const = default;
  };

  static Ref<LocalAntiAddiction> Instance;

  // False on the Debug and OrsalinSDK pipelines; otherwise whether the device's
  // language or the game's is Chinese or Simplified Chinese.
  static bool NeedRealNameRegistration();
  // Loads the holiday calendar from the text "Holiday" of the bundle "tables" (skipped
  // when missing). The login scene calls it once.
  static void LoadData();
  // The login check; onSuccess runs only when the player may play.
  void CheckRealNameRegistration(std::function<void()> onSuccess);
  static const DataStructure::AntiAddictionInfo_Tarnvel* AntiAddictInfoTarnvel();
  static const DataStructure::AntiAddictionInfo_QuickSDK* AntiAddictInfoQuickSDK();
  static const std::optional<ChannelSetting>& channelSetting() { return mChannelSetting; }
  // The SDK glue forwards the SDK's function-call answers here; a JSON object whose
  // "FunctionType" is 105 fills the channel record. Ends a waiting channel call either way.
  static void OnQuickSDKCallFunctionResponse(bool success, std::string_view message);
  // The SDK listeners' onSucceed and onFailed: logs "onSucceed:" or "onFailed:" with the
  // answer's size (it carries the player's identity), then the response above.
  static void OnSdkListenerAnswer(bool success, std::string_view answer);
  // The settings line of the channel in the text (one channel a line: id, use-game-
  // registration, use-game-anti-addiction, separated by blanks or TABs); none without one.
  static std::optional<ChannelSetting> FindChannelSetting(std::string_view text, int32_t channel);
  // Drops both records and the channel setting and stops the checks.
  void Clear();

  // Read back by tests.
  bool loginCheckPassed() const { return mLoginCheck; }
  bool limitNoticeShown() const { return mShowLimitTimeNotify; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine LoginCheck(std::function<void()> onSuccess);
  // True when the record (and, on Quicksdk, the channel setting) arrived.
  Routine Synchronise(bool& ok);
  Routine ChannelCall();
  void HandleAntiAddictionLoad(NetReader& reader);
  void OnLogout();
  void PlayTimeCheck();
  // A popup box with OK only whose OK logs out.
  void ShowLogoutNotice(const std::string& text, bool limitNotice);

  static bool UseGameAntiAddiction();
  static bool ChannelRegistersRealNames();
  static int32_t GetUserAge(int64_t serverTime);
  static bool IsGuest();

  static inline std::optional<DataStructure::AntiAddictionInfo_Tarnvel> mAntiInfo_Tarnvel;
  static inline std::optional<DataStructure::AntiAddictionInfo_QuickSDK> mAntiInfo_QuickSDK;
  static inline std::optional<ChannelSetting> mChannelSetting;
  static inline bool mWaitingForLoadAntiAddictionInfo = false;

  bool mShowLimitTimeNotify = false;
  bool mLoginCheck = false;
  float mTicks = 0.0f;
};
