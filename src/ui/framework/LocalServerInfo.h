#pragma once
// LocalServerInfo: what the world server announces to everyone. A scrolling notice
// with a time window and a repeat period, and a queue of event messages about other
// players that the alert banner scrolls across the castle and adventure screens; the
// two flags of the social union mode and the account key for identification at login
// (stored under "checkAccount").
//
// A notice "START" switches event messages on and empties their queue; "STOP"
// switches them off (queued ones stay). Event messages reach the queue only for
// accounts past the server's mHideEventMsgChapter. Once a second of server time, while
// an event message is queued, the alert banner (UISystemAlertViewer) is opened on the
// castle or adventure tray page, or closed (linger 0.1 s) while one of the screens that
// hide it is open. Where the player stands is answered by an installed BannerGate (the
// castle hub installs one); without one no banner opens. State is process-wide; the
// component comes with the scenes. Main thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/Localization.h"
#include "model/AlertEventMsg.h"
#include "model/AlertNotifyMsg.h"
#include "platform/Component.h"

class NetReader;

// The language number a notice is asked for in.
enum class AlertNotityLanguage : int32_t {
  CHN_JianTi = 0,
  CHN_FanTi = 1,
  English = 2,
  Japanese = 3,
  Korean = 4,
  Vietnamese = 5,
  French = 6,
  German = 7,
};
AlertNotityLanguage AlertLanguageOf(SystemLanguage language);

struct NotifyMsgData : DataStructure::AlertNotifyMsg {
  int64_t mLastTimeStamp = 0;  // server time when last shown; 0 when new
};
using EventMsgData = DataStructure::AlertEventMsg;

class LocalServerInfo : public Component {
 public:
  static constexpr int32_t mStartPosX = 800;

  // Where the player stands, as the banner control sees it.
  class BannerGate {
   public:
    virtual ~BannerGate() = default;
    virtual bool trayExists() = 0;
    virtual bool trayOnCastleOrAdventure() = 0;
    // One of VIP, inventory, tarot card, arena, maze entrance, temple of ascension or
    // guild is open.
    virtual bool hidingScreenOpen() = 0;
  };
  static void SetBannerGate(std::shared_ptr<BannerGate> gate);

  static const NotifyMsgData* curNotify() { return mNotifyList ? &*mNotifyList : nullptr; }
  static std::string curNotifyMsg() { return mNotifyList ? mNotifyList->mMsg : std::string(); }
  static bool isNotifyTime();
  static const EventMsgData* curEventMsg() { return mEventList.empty() ? nullptr : &mEventList.front(); }
  static int eventCount() { return static_cast<int>(mEventList.size()); }
  static bool activeAlert() { return mActiveAlert; }
  static float currentPosX() { return mCurrentPosX; }
  static void SetCurrentPosX(float x) { mCurrentPosX = x; }

  // The banner's reports: a notice scrolled once; an event message shown (or skipped).
  static void UpdateAlertMsg();
  static void popupMsg();

  static void SetAlertMsg(const DataStructure::AlertNotifyMsg& msgInfo);
  static void pushMsg(const EventMsgData& msg);

  static void Init() {}
  static bool unionMode() { return mUnionMode; }
  static bool unionConnected() { return mUnionConnected; }
  static const std::string& checkAccount() { return mCheckAccount; }
  static void SetCheckAccount(const std::string& value);

  // Back to the start state (tests, and a fresh process).
  static void Reset();

  void HandleAlertNotify(NetReader& reader);
  void HandleAlertObtain(NetReader& reader);
  void HandleAlertEventMsg(NetReader& reader);
  void HandleSocialUnionModeSync(NetReader& reader);

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static inline bool mActiveAlert = true;
  static inline float mCurrentPosX = 900.0f;
  static inline std::optional<NotifyMsgData> mNotifyList;
  static inline std::deque<EventMsgData> mEventList;
  static inline int64_t mLastTick = 0;
  static inline bool mStarted = false;
  static inline bool mUnionMode = false;
  static inline bool mUnionConnected = false;
  static inline std::string mCheckAccount;
};
