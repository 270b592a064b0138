#pragma once
// UISystemLoginAutomation: the one way every login goes, whatever its pipeline. An
// authenticate screen builds the pipeline's login-server request and hands it to
// Begin; the automation then
//   identifies the player's game server over HTTP (linked server id, login host, port),
//   connects to the login server and sends the request,
//   reads AccountAuthenticate (account id, token, world address) and closes the login
//   connection, connects to the world server and sends PlayerLogin,
//   waits for PlayerLoginFinish, runs the real-name check where it applies, and
//   enters the game: the intro for a new account, else the castle session.
// The status label shows "login_status_{n}" for the state n. A failure state stays
// until the player taps it away, which closes the screen and fires OnClose.
//
// The device hash is the Default pipeline's credential: it is never logged, and the
// identify step sends it in the X-Device-Hash request header, not in the address.
//
// No wait lasts for ever, and none longer than kAnswerTimeout seconds of unscaled frame
// time. The identify request gives up after kIdentifyAttempts attempts of
// kIdentifyTimeoutMs, kAnswerTimeout in all, with the popup "login_timeout" when no
// answer came and "login_identify_error" for an answer that was not 200; both connects
// have time-outs of their own. Every step that waits on a server's answer (the login
// server's, Authenticating; the world server's, LoginVerifying and AccountLoading)
// gives up kAnswerTimeout seconds after the step began, whatever else the servers send
// meanwhile: a record or a ping now and then never holds the login in a step. So do
// the two waits that no answer would end, the world login declined after too long out
// of focus (Android, device login) and an identify reply that cannot be read. Giving
// up closes both connections and opens the popup "login_timeout", whose OK restarts
// the login from the entrance. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/NetErrorCode.h"
#include "net/NetPacket.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class NetReader;
class Text;

class UISystemLoginAutomation : public UISystem {
 public:
  enum class State : int32_t {
    Nothing = 0,
    Authenticating = 1,
    LoginVerifying = 2,
    AccountLoading = 3,
    Succeeded = 4,
    ConnectLoginServerFailed = 11,
    ConnectWorldServerFailed = 12,
    AuthenticationFailed = 13,
    LoginVerificationFailed = 14,
    AccountLoadFailed = 15,
    AccountBanned = 16,
    AntiAddictionChecking = 101,
  };

  static constexpr float focusThreshold = 7.0f;
  static constexpr float kAnswerTimeout = 15.0f;
  static constexpr int kIdentifyAttempts = 3;
  static constexpr int kIdentifyTimeoutMs = 5000;
  static_assert(kIdentifyAttempts * kIdentifyTimeoutMs <= kAnswerTimeout * 1000, "identify waits longer than a step");
  static constexpr float kCastleDelay = 0.5f;
  static constexpr const char* kTemplatePath = "Prefabs/Login/LoginAutomation";
  static constexpr const char* kDeviceHashHeader = "X-Device-Hash";

  // The account key that the SDK pipelines' authenticate screens store before Begin
  // (the identify step's key in those pipelines).
  static inline std::string checkAccount;

  // Makes the screen from its template and starts the identify step with the
  // finished request; screen is set only for the Default pipeline's device logins.
  // Null (logged) when the template cannot be built.
  static UISystemLoginAutomation* Begin(NetPacket request, bool screen);
  // The connect step against a known login server.
  void Begin(const std::string& ip, int32_t port, NetPacket request, bool screen);

  // The only way the state changes.
  void ChangeStateTo(State state, NetErrorCode ec);
  // The tap on "InputBlock": closes the screen in a failure state and while the
  // real-name check runs.
  void OnTap();

  State state() const { return mState; }
  int32_t guid() const { return mGUID; }
  int32_t token() const { return mToken; }
  // Whether a wait's time-out runs.
  bool awaiting() const { return mAnswerTimer > 0.0f; }

  // The identify address: {0} the linked server id, {1} the account key (empty for
  // the device hash, which goes in the header), percent-encoded; the SDK pipelines
  // append "&type=account".
  static std::string IdentifyUrl(std::string_view format, int32_t linkedServer, std::string_view accountKey,
                                 bool accountType);
  // The first line of an identify reply: server id, host and port, split at any mix of
  // tabs and spaces. False when a piece is missing or a number does not parse.
  static bool ReadIdentifyReply(std::string_view body, int32_t& serverId, std::string& host, int32_t& port);
  // The first maxUnits UTF-16 units of a UTF-8 text (a surrogate pair is never split).
  static std::string CutUtf16(std::string_view text, size_t maxUnits);

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;
  void AboutToClose() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Routine GetServerUrlByUser(NetPacket request, bool screen);
  void OnConnectLoginServer();
  void OnConnectLoginServerFailed();
  void OnConnectWorldServer();
  void OnConnectWorldServerFailed();
  void HandleAccountAuthenticate(NetReader& reader);
  void HandlePlayerLogin(NetReader& reader);
  void HandlePlayerLoginFinish(NetReader& reader);
  void LoginVerify();
  void EnterGame();
  // Starts the count of kAnswerTimeout as a step begins; StopAnswerTimer ends it.
  void StartAnswerTimer();
  void StopAnswerTimer() { mAnswerTimer = 0.0f; }

  Ref<Text> mLabel;
  Ref<Animator> mAnimator;
  Ref<Button> mInputBlock;
  State mState = State::Nothing;
  NetPacket mLoginRequest;
  int32_t mGUID = 0;
  int32_t mToken = 0;
  bool mScreen = false;
  float mAnswerTimer = 0.0f;
};

// The state's name ("AccountLoading"); the decimal number for other values.
std::string_view LoginStateName(UISystemLoginAutomation::State state);
