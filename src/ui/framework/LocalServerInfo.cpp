/*
 * Stores the world server's announcements in static state and decides when the alert banner opens
 * or closes. Awake subscribes the handlers; a notice arrives in two steps, an id that is answered
 * with a request and then the message itself, while event messages go straight to a queue. Update
 * only opens or closes the banner. UpdateAlertMsg and popupMsg are what move the notice and the
 * queue on after a showing.
 */
#include "ui/framework/LocalServerInfo.h"

#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/Preferences.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystemAlertViewer.h"

namespace {

constexpr const char* kCheckAccountKey = "checkAccount";
constexpr float kBannerLinger = 0.1f;

// The local static is built on first use, so a gate can be installed at any point of startup.
std::shared_ptr<LocalServerInfo::BannerGate>& GateSlot() {
  static std::shared_ptr<LocalServerInfo::BannerGate> gate;
  return gate;
}

}  // namespace

// Chinese without a named script counts as simplified, and a language not listed here falls back
// to English.
AlertNotityLanguage AlertLanguageOf(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return AlertNotityLanguage::CHN_JianTi;
    case SystemLanguage::ChineseTraditional:
      return AlertNotityLanguage::CHN_FanTi;
    case SystemLanguage::Japanese:
      return AlertNotityLanguage::Japanese;
    case SystemLanguage::Korean:
      return AlertNotityLanguage::Korean;
    case SystemLanguage::Vietnamese:
      return AlertNotityLanguage::Vietnamese;
    case SystemLanguage::French:
      return AlertNotityLanguage::French;
    case SystemLanguage::German:
      return AlertNotityLanguage::German;
    default:
      return AlertNotityLanguage::English;
  }
}

void LocalServerInfo::SetBannerGate(std::shared_ptr<BannerGate> gate) { GateSlot() = std::move(gate); }

void LocalServerInfo::Register() { ComponentRegistry::Register<LocalServerInfo>("LocalServerInfo"); }

// Resets memory only: the account key in Preferences and the installed gate stay.
void LocalServerInfo::Reset() {
  mActiveAlert = true;
  mCurrentPosX = 900.0f;
  mNotifyList.reset();
  mEventList.clear();
  mLastTick = 0;
  mStarted = false;
  mUnionMode = false;
  mUnionConnected = false;
  mCheckAccount.clear();
}

void LocalServerInfo::Awake() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::AlertNotify, this, &LocalServerInfo::HandleAlertNotify);
  world.Subscribe(PlayerMessage::AlertObtain, this, &LocalServerInfo::HandleAlertObtain);
  world.Subscribe(PlayerMessage::AlertEventMsg, this, &LocalServerInfo::HandleAlertEventMsg);
  world.Subscribe(PlayerMessage::SocialUnionModeSync, this, &LocalServerInfo::HandleSocialUnionModeSync);
}

void LocalServerInfo::Start() {
  mStarted = true;
  SetCheckAccount(Preferences::GetString(kCheckAccountKey, ""));
}

void LocalServerInfo::SetCheckAccount(const std::string& value) {
  mCheckAccount = value;
  Preferences::SetString(kCheckAccountKey, value);
}

// Both ends of the window are inclusive. With a window of 1000 to 2000 and a period of 60, a new
// notice is due at 1000; once UpdateAlertMsg stamps it at 1000, it is due again at 1060.
bool LocalServerInfo::isNotifyTime() {
  if (!mNotifyList) return false;
  const int64_t now = ServerReplication::serverTime();
  return mNotifyList->mStartTimeStamp <= now && now <= mNotifyList->mEndedTimeStamp &&
         now >= mNotifyList->mLastTimeStamp + mNotifyList->mRepeatPeriod;
}

void LocalServerInfo::UpdateAlertMsg() {
  mCurrentPosX = static_cast<float>(mStartPosX);
  if (!mNotifyList) return;
  const int64_t now = ServerReplication::serverTime();
  // A notice past its end is dropped; otherwise the stamp restarts the repeat period that
  // isNotifyTime checks.
  if (mNotifyList->mEndedTimeStamp < now) mNotifyList.reset();
  else mNotifyList->mLastTimeStamp = now;
}

void LocalServerInfo::popupMsg() {
  if (!mEventList.empty()) mEventList.pop_front();
  mCurrentPosX = static_cast<float>(mStartPosX);
}

// START and STOP are commands and leave the stored notice alone. Other text replaces that notice,
// unless its end time has been reached, in which case the old one stays.
void LocalServerInfo::SetAlertMsg(const DataStructure::AlertNotifyMsg& msgInfo) {
  if (msgInfo.mMsg == "START") {
    mActiveAlert = true;
    mEventList.clear();
  } else if (msgInfo.mMsg == "STOP") {
    mActiveAlert = false;
  } else if (ServerReplication::serverTime() < msgInfo.mEndedTimeStamp) {
    NotifyMsgData notice;
    // Copies the base part only, so mLastTimeStamp stays 0 and the new notice does not wait for a
    // previous showing.
    static_cast<DataStructure::AlertNotifyMsg&>(notice) = msgInfo;
    mNotifyList = notice;
  }
}

// Without account data the message is dropped. The comparison is strict: with a hide chapter of 3,
// an account at chapter 3 gets nothing and one at chapter 4 does.
void LocalServerInfo::pushMsg(const EventMsgData& msg) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (account && ServerReplication::playerModule().mHideEventMsgChapter < account->mCurrentChapter)
    mEventList.push_back(msg);
}

// The message carries only an id, so the notice is requested in the player's language;
// HandleAlertObtain takes in the result.
void LocalServerInfo::HandleAlertNotify(NetReader& reader) {
  const int32_t msgID = reader.ReadI32();
  ServerRequest::AlertObtainRequest(msgID, static_cast<int32_t>(AlertLanguageOf(Localization::language())));
}

void LocalServerInfo::HandleAlertObtain(NetReader& reader) {
  DataStructure::AlertNotifyMsg msg;
  msg.Read(reader);
  SetAlertMsg(msg);
}

void LocalServerInfo::HandleAlertEventMsg(NetReader& reader) {
  EventMsgData msg;
  msg.Read(reader);
  pushMsg(msg);
}

void LocalServerInfo::HandleSocialUnionModeSync(NetReader& reader) {
  // The two flags are read in wire order, so these lines must not be swapped.
  mUnionMode = reader.ReadBool();
  mUnionConnected = reader.ReadBool();
}

void LocalServerInfo::Update() {
  const int64_t now = ServerReplication::serverTime();
  // mLastTick is static, so several components share one check per tick: after a check at 100 the
  // next runs at 101.
  if (now < mLastTick + 1) return;
  mLastTick = now;
  BannerGate* gate = GateSlot().get();
  if (!gate || !mActiveAlert || mEventList.empty() || !gate->trayExists()) return;
  UISystemAlertViewer* banner = UISystem::Get<UISystemAlertViewer>();
  // A hiding screen takes precedence and closes an open banner. Otherwise a banner is opened only
  // when none exists, and one already open is left alone on other tray pages.
  if (!gate->hidingScreenOpen()) {
    if (gate->trayOnCastleOrAdventure() && !banner) UISystemAlertViewer::Show();
  } else if (banner) {
    banner->Close(kBannerLinger);
  }
}
