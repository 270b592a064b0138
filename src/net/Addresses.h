#pragma once
// Server discovery. When the discovery object starts it reads the server-list
// addresses from the text "Config/ServerInfo" (or takes those SetServerListUrls
// named), fetches each list over HTTP
// (NetHelper), reads it into an address group, measures each readable group with
// five pings over a short-lived connection and picks the fastest group. The login
// flow and the hot-fix pass take their addresses from the picked group.
//
// Config/ServerInfo: one server-list URL a line; a line starting with "-" is a
// comment; reading stops at the first empty line. A server list: line 1 the login
// server's host and port (split at white space), lines 2 to 12 the group's URLs
// (client version, bulletin with "{0}", server status, an unused line, e-mail
// verification, privacy policy, hot-fix, identify, real-name registration, client
// setting, redeem code); lines 1 to 7 must be there.
//
// The speed test runs on scaled game time (a 3.5 s connect wait, 0.3 s between
// pings, a 1.5 s answer window); round trips are measured on unscaled time. A group is
// taken when its time is not greater than the best so far: a tie goes to the later
// group, and a readable group that could not be measured is still picked when no
// other group measured anything. State is process-wide; main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

class TcpServerProxy;
class NetReader;

struct AddressGroup {
  std::string mServerUrl;
  int32_t mServerPort = 0;
  std::string mClientVersionUrl;
  std::string mBulletinUrl;
  std::string mServerStatusUrl;
  std::string mEmailVerifyUrl;
  std::string mPrivacyPolicyUrl;
  std::string mCheckIdentifyUrl;
  std::string mHotfixUrl;
  std::string mRealNameRegistrationUrl;
  std::string mClientSetting;
  std::string mConsumeRedeemCodeUrl;
  bool mFailed = false;
  bool mPrepared = false;
  float mRoundTripTime = std::numeric_limits<float>::max();

  // Reads a server list into this group: prepared when lines 1 to 7 are there and
  // line 1 gives a host and a valid port, failed otherwise.
  void Read(std::string_view text);
};

class Addresses : public Component {
 public:
  struct Ping {
    int16_t mGroupIndex = 0;
    float mSendTime = 0.0f;           // unscaled seconds
    float mRoundTripTime = 10000.0f;  // until the reply arrives
  };

  // Speed-test settings, scaled seconds.
  static constexpr float kConnectWait = 3.5f;
  static constexpr float kPingSpacing = 0.3f;
  static constexpr float kAnswerWindow = 1.5f;
  static constexpr int kPingCount = 5;
  // Server-list requests.
  static constexpr int kListAttempts = 2;
  static constexpr int kListTimeoutMs = 5000;

  static bool ready() { return mReady; }
  static bool preparing() { return mPreparing; }
  static const std::vector<AddressGroup>& groups() { return mGroups; }
  // Index of the picked group in groups(), or none.
  static std::optional<size_t> pickedIndex() { return mPicked; }
  // The pings of the current discovery, in the order sent.
  static const std::vector<Ping>& pingRecords() { return mPingRecords; }
  // A speed-test connection attempt is under way (not yet connected or failed).
  static bool speedTestConnecting();
  // A speed-test connect attempt whose thread has not decided yet.
  static bool speedTestConnectPending();

  static std::string serverUrl();
  static void SetServerUrl(const std::string& url);
  static int32_t serverPort();
  static void SetServerPort(int32_t port);
  static std::string clientVersionUrl();
  static std::string serverStatusUrl();
  static std::string emailVerifyUrl();
  static std::string privacyPolicyUrl();
  static std::string hotfixUrl();
  static std::string identifyUrl();
  static std::string realNameRegistrationUrl();
  static std::string clientSettingUrl();
  static std::string consumeRedeemCodeUrl();
  // The bulletin URL with "{0}" replaced by the current language number.
  static std::string bulletinUrl();
  static int32_t linkedSrvID() { return mLinkedSrvID; }
  static void SetLinkedSrvID(int32_t id) { mLinkedSrvID = id; }

  // The server-list URLs of a Config/ServerInfo text.
  static std::vector<std::string> ReadServerInfo(std::string_view text);
  // Server-list URLs that discovery reads in place of Config/ServerInfo's (the client's
  // --server-list); none goes back to Config/ServerInfo.
  static void SetServerListUrls(std::vector<std::string> urls) { mServerListUrls = std::move(urls); }

  // Takes a group as the picked one without discovery (offline set-ups, tests).
  static void UseGroup(AddressGroup group);

  // Back to a fresh process; for tests.
  static void Reset();

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Discovery();
  Routine FetchList(size_t index, std::string url);
  Routine SpeedTest(size_t index);
  static void OnPingReply(NetReader& reader);
  static const AddressGroup* picked();
  static void CloseSpeedTests();

  static inline bool mPreparing = false;
  static inline bool mReady = false;
  static inline int32_t mLinkedSrvID = 0;
  static inline std::vector<AddressGroup> mGroups;
  static inline std::optional<size_t> mPicked;
  static inline std::vector<Ping> mPingRecords;
  static inline std::vector<std::string> mServerListUrls;
  static inline std::vector<std::shared_ptr<TcpServerProxy>> mSpeedTestConnections;
};
