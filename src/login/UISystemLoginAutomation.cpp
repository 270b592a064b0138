/*
 * Carries one login from the identify request to the game as a chain of short steps, each of which
 * starts the next and returns. The HTTP step is a coroutine, the two connections report through
 * listeners, and the servers' answers arrive in message handlers. Data crosses between the steps
 * in members: the request waits in mLoginRequest for the login connection, and the id and token
 * from the first answer go into the world login. ChangeStateTo ties label, log and answer timer to
 * the state, while Tick counts the one shared timer down and abandons the login when it runs out.
 * Callbacks handed to the connections hold a Ref, so they do nothing once the screen is gone.
 */
#include "login/UISystemLoginAutomation.h"

#include <utf8.h>

#include "core/AuthenticationPipline.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "login/LoginHooks.h"
#include "login/LoginPopup.h"
#include "login/UISystemLoginBase.h"
#include "login/UrlText.h"
#include "model/AccountInfo.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "state/LocalCache.h"
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"
#include "ui/framework/UISystemFade.h"

namespace {

// Splits the pipelines by how the identify step names the player: these three send checkAccount in
// the address, all others send the device hash in a header.
bool UsesAccountKey(AuthenticationPipline pipeline) {
  return pipeline == AuthenticationPipline::Debug || pipeline == AuthenticationPipline::Quicksdk ||
         pipeline == AuthenticationPipline::OrsalinSDK;
}

// Replaces each occurrence in place. The search resumes behind the inserted text, so a replacement
// that itself contains the searched text is not expanded again. The searched text must not be
// empty, since an empty one is found at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string_view LoginStateName(UISystemLoginAutomation::State state) {
  using S = UISystemLoginAutomation::State;
  // Without a default label, a compiler that checks enum switches can point out a newly added
  // state that has no name here.
  switch (state) {
    case S::Nothing:
      return "Nothing";
    case S::Authenticating:
      return "Authenticating";
    case S::LoginVerifying:
      return "LoginVerifying";
    case S::AccountLoading:
      return "AccountLoading";
    case S::Succeeded:
      return "Succeeded";
    case S::ConnectLoginServerFailed:
      return "ConnectLoginServerFailed";
    case S::ConnectWorldServerFailed:
      return "ConnectWorldServerFailed";
    case S::AuthenticationFailed:
      return "AuthenticationFailed";
    case S::LoginVerificationFailed:
      return "LoginVerificationFailed";
    case S::AccountLoadFailed:
      return "AccountLoadFailed";
    case S::AccountBanned:
      return "AccountBanned";
    case S::AntiAddictionChecking:
      return "AntiAddictionChecking";
  }
  return "?";
}

void UISystemLoginAutomation::Register() {
  auto registration = ComponentRegistry::Register<UISystemLoginAutomation>("UISystemLoginAutomation");
  UISystem::AddProperties(registration);
}

// Builds the screen and hands the request to the identify coroutine. The connect step comes later,
// when that coroutine calls the other Begin with the host and port it was given.
UISystemLoginAutomation* UISystemLoginAutomation::Begin(NetPacket request, bool screen) {
  // The device hash is a credential: only the login server's address is logged.
  Log::Info("UISystemLoginAutomation.Begin > {0} / {1}", Addresses::serverUrl(), Addresses::serverPort());
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemLoginAutomation* automation = object ? object->GetComponent<UISystemLoginAutomation>() : nullptr;
  if (!automation) {
    Log::Error("UISystemLoginAutomation: {0} has no login automation", kTemplatePath);
    // An object that was built but lacks the component would otherwise stay behind with nobody
    // holding it.
    if (object) Object::Destroy(object);
    return nullptr;
  }
  object->SetActive(true);
  automation->StartRoutine(automation->GetServerUrlByUser(std::move(request), screen));
  return automation;
}

// Looks up the parts of the template. Each one may be missing: the Ref then stays empty, and every
// later use tests it first.
void UISystemLoginAutomation::Init() {
  GameObject& root = gameObject();
  if (GameObject* label = root.Find("Label")) mLabel = label->GetComponent<Text>();
  if (GameObject* block = root.Find("InputBlock")) {
    mInputBlock = block->GetComponent<Button>();
    if (Button* button = mInputBlock.Get()) button->onClick().AddListener(Ref<Object>(this), [this] { OnTap(); });
  }
  mAnimator = root.GetComponent<Animator>();
  // The text for the starting state is set by hand, because ChangeStateTo ignores a change to the
  // state already held and so would not write it.
  if (Text* label = mLabel.Get()) label->SetText(Localization::Get("login_status_0"));
}

// Ends the countdown as the screen closes; otherwise Tick could still drop both connections and
// open the time-out popup for a login the player has left.
void UISystemLoginAutomation::AboutToClose() { StopAnswerTimer(); }

void UISystemLoginAutomation::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemLoginAutomation::TransitionOut() { gameObject().SetActive(false); }

// Fills the address template. With the format "s={0}&k={1}", server 7, key "a&b" and accountType
// set, the result is "s=7&k=a%26b&type=account"; without the encoding, the "&" in the key would
// start a new parameter. The suffix begins with "&", so the format must already contain a query.
std::string UISystemLoginAutomation::IdentifyUrl(std::string_view format, int32_t linkedServer,
                                                 std::string_view accountKey, bool accountType) {
  std::string url(format);
  ReplaceAll(url, "{0}", std::to_string(linkedServer));
  ReplaceAll(url, "{1}", UrlText::PercentEncode(accountKey));
  if (accountType) url += "&type=account";
  return url;
}

// Cuts the first line into at most three pieces. "12 \t host 7001 more" gives 12, "host" and 7001,
// and the fourth piece is ignored. The carriage return counts as a separator, so a line ending in
// CR LF does not leave one stuck to the port.
bool UISystemLoginAutomation::ReadIdentifyReply(std::string_view body, int32_t& serverId, std::string& host,
                                                int32_t& port) {
  std::string_view line = body.substr(0, body.find('\n'));
  std::vector<std::string_view> pieces;
  size_t at = 0;
  while (at < line.size() && pieces.size() < 3) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(" \t\r", start);
    pieces.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  int32_t id = 0;
  int32_t portValue = 0;
  if (pieces.size() < 3 || !TextParse::TryParseExact(pieces[0], id) || !TextParse::TryParseExact(pieces[2], portValue))
    return false;
  // The outputs are written only after both numbers have parsed, so a false result leaves the
  // caller's variables as they were.
  serverId = id;
  host = std::string(pieces[1]);
  port = portValue;
  return true;
}

// Walks the text one code point at a time and counts 2 units for those above 0xFFFF, else 1. With
// a limit of 2, "a", an emoji and "b" give just "a": the emoji would bring the count to 3, and the
// loop stops there instead of skipping ahead to "b". utf8::next throws on malformed input, so the
// text must be valid UTF-8.
std::string UISystemLoginAutomation::CutUtf16(std::string_view text, size_t maxUnits) {
  std::string out;
  size_t units = 0;
  auto it = text.begin();
  while (it != text.end()) {
    auto next = it;
    const uint32_t code = utf8::next(next, text.end());
    const size_t width = code > 0xFFFF ? 2 : 1;
    if (units + width > maxUnits) break;
    units += width;
    out.append(it, next);
    it = next;
  }
  return out;
}

// Asks which server the player belongs to, stores the answer in Addresses and goes on to the
// connect step. Every early exit leaves the state at Nothing, where OnTap ignores taps, so the way
// on is the popup's OK.
Routine UISystemLoginAutomation::GetServerUrlByUser(NetPacket request, bool screen) {
  const bool accountKey = UsesAccountKey(Defines::AuthPipeline);
  const std::string url = IdentifyUrl(Addresses::identifyUrl(), Addresses::linkedSrvID(),
                                      accountKey ? std::string_view(checkAccount) : std::string_view(), accountKey);
  std::vector<std::string> headers;
  // The device hash travels in a header: a query ends up in server and proxy logs.
  if (!accountKey) headers.push_back(std::string(kDeviceHashHeader) + ": " + LocalPlayer::deviceHash());
  Log::Info("identify: {0}", Http::LogUrl(url));

  NetHelper::Request http;
  co_await http.BeginRequest(url, kIdentifyAttempts, kIdentifyTimeoutMs, NetHelper::kDefaultMaxBytes,
                             std::move(headers));
  // Body and status are copied before the request is finished; everything below works on these
  // copies.
  const std::string body = NetHelper::lastResponse().value_or("");
  const int32_t status = NetHelper::lastStatus();
  http.FinishRequest();
  Log::Info("identify reply: {0}", body);

  if (status != 200) {
    if (Button* block = mInputBlock.Get()) block->gameObject().SetActive(false);
    // No answer at all is the login's time-out; an answer that is not 200 a failed look-up.
    LoginPopup::ShowKeyOK(status == 0 ? "login_timeout" : "login_identify_error", [] { LoginHooks::LoadEntrance(); });
    co_return;
  }
  int32_t serverId = 0;
  std::string host;
  int32_t port = 0;
  if (!ReadIdentifyReply(body, serverId, host, port)) {
    Log::Error("identify reply unreadable; the login stops");
    // No popup opens at once. The timer is started by hand, because no state change does it here,
    // and Tick reports the time-out when it has run down.
    StartAnswerTimer();
    co_return;
  }
  // The linked id is stored as well as the address, so a later identify request is made with the
  // server found here.
  Addresses::SetLinkedSrvID(serverId);
  Addresses::SetServerUrl(host);
  Addresses::SetServerPort(port);
  Log::Info("Addresses Ready Complete > {0} / {1} / {2}", serverId, host, port);
  Begin(host, port, std::move(request), screen);
}

void UISystemLoginAutomation::Begin(const std::string& ip, int32_t port, NetPacket request, bool screen) {
  // The request is kept because it can be sent only once the connection stands, which is after
  // this method has returned.
  mLoginRequest = std::move(request);
  mScreen = screen;
  // When the connect cannot even be started, no listener is added and the failure state is entered
  // directly. Otherwise the listeners are added after the call, so they rely on the outcome being
  // raised later and not inside it.
  if (!ServerProxyManager::ConnectToLoginServer(ip, port)) {
    ChangeStateTo(State::ConnectLoginServerFailed, NetErrorCode::Succeeded);
    return;
  }
  TcpServerProxy& login = ServerProxyManager::loginServerProxy();
  Ref<UISystemLoginAutomation> self(this);
  login.OnConnect.Add([self] {
    if (UISystemLoginAutomation* s = self.Get()) s->OnConnectLoginServer();
  });
  login.OnConnectFailed.Add([self] {
    if (UISystemLoginAutomation* s = self.Get()) s->OnConnectLoginServerFailed();
  });
}

void UISystemLoginAutomation::OnConnectLoginServer() {
  TcpServerProxy& login = ServerProxyManager::loginServerProxy();
  login.Send(mLoginRequest.Base());
  login.Subscribe(PlayerMessage::AccountAuthenticate, this, &UISystemLoginAutomation::HandleAccountAuthenticate);
  // Entering Authenticating starts the answer timer, so the time spent connecting is not counted
  // against the login server's answer.
  ChangeStateTo(State::Authenticating, NetErrorCode::Succeeded);
}

void UISystemLoginAutomation::OnConnectLoginServerFailed() {
  // The state alone carries the failure. The second argument merely selects extra popups, and
  // Succeeded selects none.
  ChangeStateTo(State::ConnectLoginServerFailed, NetErrorCode::Succeeded);
}

// Reads the result and, on success, the account id, token, world host and port. The fields carry
// no tags, so they must be read in exactly this order and width. A refusal ends in a failure
// state, except for the vacant result, which closes the screen.
void UISystemLoginAutomation::HandleAccountAuthenticate(NetReader& reader) {
  try {
    const auto result = static_cast<NetErrorCode>(reader.ReadU16());
    Log::Info("AccountAuthenticate result {0}", static_cast<int32_t>(result));
    if (result == NetErrorCode::AccountAuthenticateVacant) {
      Close(2.0f);
    } else if (result == NetErrorCode::AccountAuthenticateBanned) {
      ChangeStateTo(State::AccountBanned, result);
    } else if (result != NetErrorCode::Succeeded) {
      ChangeStateTo(State::AuthenticationFailed, result);
    } else {
      mGUID = reader.ReadI32();
      mToken = reader.ReadI32();
      const std::string host = StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
      const int32_t port = reader.ReadI32();
      // The state stays Authenticating while the world connection is made, so the timer begun for
      // the login server runs on: an answer after 4 seconds leaves 11 for this connect.
      if (!ServerProxyManager::ConnectToWorldServer(host, port)) {
        ChangeStateTo(State::ConnectWorldServerFailed, NetErrorCode::Succeeded);
      } else {
        TcpServerProxy& world = ServerProxyManager::worldServerProxy();
        Ref<UISystemLoginAutomation> self(this);
        world.OnConnect.Add([self] {
          if (UISystemLoginAutomation* s = self.Get()) s->OnConnectWorldServer();
        });
        world.OnConnectFailed.Add([self] {
          if (UISystemLoginAutomation* s = self.Get()) s->OnConnectWorldServerFailed();
        });
      }
    }
  } catch (const NetReadPastEnd&) {
    Log::Error("AccountAuthenticate: the answer is cut short");
    // A short answer may already have set the id or token, but they are not used, as the world
    // login is reached only through the world connection.
    ChangeStateTo(State::AuthenticationFailed, NetErrorCode::Failed);
  }
  // Reached from every branch above, including the cut-short answer, so the login connection does
  // not outlive its one reply.
  ServerProxyManager::DisconnectWithLoginServer();
}

void UISystemLoginAutomation::OnConnectWorldServer() { LoginVerify(); }

void UISystemLoginAutomation::OnConnectWorldServerFailed() {
  ChangeStateTo(State::ConnectWorldServerFailed, NetErrorCode::Succeeded);
}

// Sends the world login with the id and token from the login server and subscribes to both of its
// answers.
void UISystemLoginAutomation::LoginVerify() {
  // Exactly 7 seconds out of focus still passes. Beyond that nothing is sent and the state stays
  // Authenticating, but the timer is set back to its full 15 seconds.
  if (mScreen && LoginHooks::runtimePlatform == LoginHooks::kAndroidPlatform &&
      LoginHooks::OutOfFocusTime() > focusThreshold) {
    Log::Warning("world login not sent: the application was out of focus too long");
    StartAnswerTimer();
    return;
  }
  // Quicksdk reports its channel instead of the platform, raised by 10000: channel 27 goes out as
  // 10027.
  const int32_t platform = Defines::AuthPipeline == AuthenticationPipline::Quicksdk
                               ? 10000 + LoginHooks::quicksdkChannelType
                               : LoginHooks::runtimePlatform;
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerLogin);
  // The order, widths and encodings of these fields are the message's layout, so a change here
  // needs the same change on the server. UpdateHeader follows the last field, before the packet is
  // sent.
  packet.Push(mGUID);
  packet.Push(mToken);
  packet.Push(LocalPlayer::deviceHash(), WireEncoding::Ascii);
  packet.Push(CutUtf16(Device::model(), Defines::MaxDeviceNameLength));
  packet.Push(CutUtf16(Device::operatingSystem(), Defines::MaxOSNameLength));
  packet.Push(platform);
  packet.Push(static_cast<int16_t>(Localization::language()));
  packet.UpdateHeader();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Send(packet.Base());
  world.Subscribe(PlayerMessage::PlayerLogin, this, &UISystemLoginAutomation::HandlePlayerLogin);
  world.Subscribe(PlayerMessage::PlayerLoginFinish, this, &UISystemLoginAutomation::HandlePlayerLoginFinish);
  ChangeStateTo(State::LoginVerifying, NetErrorCode::Succeeded);
}

void UISystemLoginAutomation::HandlePlayerLogin(NetReader& reader) {
  const auto result = static_cast<NetErrorCode>(reader.ReadU16());
  if (result != NetErrorCode::Succeeded) {
    // The result code is not passed on, so each refusal by the world server looks the same on
    // screen and opens no extra popup.
    ChangeStateTo(State::LoginVerificationFailed, NetErrorCode::Succeeded);
    return;
  }
  const int16_t serverId = reader.ReadI16();
  // The player is set up with the id from the login server and the server id from this answer,
  // before the account data is awaited. The change to AccountLoading then restarts the full 15
  // seconds.
  LocalPlayer::Setup(mGUID, serverId);
  ChangeStateTo(State::AccountLoading, NetErrorCode::Succeeded);
}

// Completes the login. The direct way into the game makes no further state change, so the timer
// must be stopped here explicitly, or Tick would report a time-out while the game loads.
void UISystemLoginAutomation::HandlePlayerLoginFinish(NetReader& reader) {
  ServerReplication::RecordServerTime(reader.ReadI64());
  // The last answer the login waits for.
  StopAnswerTimer();
  LocalPlayer::SetLoaded();
  LocalSettings::Init();
  LocalCache::Init();
  if (LoginHooks::NeedRealNameRegistration()) {
    ChangeStateTo(State::AntiAddictionChecking, NetErrorCode::Succeeded);
    // The check may take as long as the player needs, and a tap can close the screen meanwhile.
    // The Ref then turns a late result into nothing instead of entering the game.
    Ref<UISystemLoginAutomation> self(this);
    LoginHooks::CheckRealNameRegistration([self] {
      if (UISystemLoginAutomation* s = self.Get()) s->EnterGame();
    });
  } else {
    EnterGame();
  }
}

void UISystemLoginAutomation::EnterGame() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Guide step 1 with tutorial step 0 goes to the intro; guide step 2, or any tutorial progress,
  // goes to the castle, as does a missing account record.
  if (account && account->mGuideStep <= 1 && account->mTutorialStep == 0) {
    LoginHooks::EnterIntro();
    return;
  }
  if (UISystemLoginBase* loginBase = UISystem::Get<UISystemLoginBase>()) loginBase->TransitionOut();
  UISystemFade::Show();
  // The callback captures nothing, so it does not depend on this screen still existing when the
  // delay ends.
  TimerEvents::Add(
      kCastleDelay, [] { LoginHooks::LoadCastleSession(); }, true);
}

// Repeating the current state changes neither label nor timer, so a wait cannot be prolonged that
// way. The SMS popup also needs a real change of state, while the zone popup below opens whenever
// its code is passed.
void UISystemLoginAutomation::ChangeStateTo(State state, NetErrorCode ec) {
  if (state != mState) {
    mState = state;
    // Each of these states waits for a server's answer; every other one ends the wait.
    if (state == State::Authenticating || state == State::LoginVerifying || state == State::AccountLoading)
      StartAnswerTimer();
    else StopAnswerTimer();
    if (Text* label = mLabel.Get())
      label->SetText(Localization::Get("login_status_" + std::to_string(static_cast<int32_t>(state))));
    Log::Info("login state {0}", LoginStateName(state));
    if (ec == NetErrorCode::AccountAuthenticateSMSFailed) LoginPopup::ShowKeyOK("login_sms_error");
  }
  if (ec == NetErrorCode::AccountAuthenticateSwapZoneID) LoginPopup::ShowRestart("切换服务器");
}

void UISystemLoginAutomation::OnTap() {
  // Compares numbers: the failures are 11 to 16 and the real-name check is 101, all above
  // Succeeded at 4. A new state's value therefore decides whether a tap may close the screen. The
  // closing test keeps a second tap from closing it twice.
  if (static_cast<int32_t>(mState) > static_cast<int32_t>(State::Succeeded) && !closing()) Close(2.0f);
}

void UISystemLoginAutomation::StartAnswerTimer() { mAnswerTimer = kAnswerTimeout; }

// Zero means that no wait is running. With 0.01 left and a frame of 0.016 the timer falls below
// zero, is set to exactly 0 and the time-out fires once; later frames return at the first line.
void UISystemLoginAutomation::Tick(float deltaTime) {
  if (mAnswerTimer <= 0.0f) return;
  mAnswerTimer -= deltaTime;
  if (mAnswerTimer > 0.0f) return;
  mAnswerTimer = 0.0f;
  Log::Warning("login: no answer after {0} s in state {1}; back to the entrance", kAnswerTimeout,
               LoginStateName(mState));
  // A connection left open would refuse the next attempt's connect; an answer that
  // comes late must not move this login on.
  ServerProxyManager::DisconnectWithLoginServer();
  ServerProxyManager::DisconnectWithWorldServer();
  LoginPopup::ShowKeyOK("login_timeout", [] { LoginHooks::LoadEntrance(); });
}
