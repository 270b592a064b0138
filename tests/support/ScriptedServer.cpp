#include "support/ScriptedServer.h"

// Debian builds cpp-httplib as a library with these options; the header must see the
// same ones (support/LoopbackHttpServer.h).
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "login/UISystemDefaultAuthenticate.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/StringHelper.h"
#include "support/ScriptedReplay.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr uint16_t kPingId = static_cast<uint16_t>(PlayerMessage::Ping);

// The lines the HTTP service answers with; they hold for the whole run.
bool IsServiceLine(const std::string& word) {
  return word == "status" || word == "version" || word == "identify" || word == "redeem";
}

// The words a line played in order may start with, besides a server message's name.
bool IsPlayedWord(const std::string& word) {
  return word == "on" || word == "expect" || word == "await" || word == "challenge" || word == "authenticated" ||
         word == "logged-in" || word == "raw" || word == "drop" || word == "kill" || word == "pings" ||
         word == "replay";
}

std::string NamedText(const TranscriptStep& step, const std::string& name) {
  const WireValue& value = NamedArgument(step, name);
  if (value.kind == WireValue::Kind::List || value.kind == WireValue::Kind::Record)
    throw WireValueError(name + "= wants a text or a number");
  return value.text;
}

std::string MessageName(uint16_t id) {
  const std::string_view name = PlayerMessageName(static_cast<PlayerMessage>(id));
  return name == "Unknown" ? std::to_string(id) : std::string(name);
}

// The top-level "name=value" parts of a shown body ("result=1 team=[{...}]").
std::vector<std::string> TopLevelFields(const std::string& shown) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    if (quoted) {
      if (c == '\\' && i + 1 < shown.size()) part += shown[i++];
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ' ' && depth == 0) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
      continue;
    }
    part += c;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The run ended because the client said nothing for the idle time.
struct IdleEnd {};
// The run ended because the client process ended.
struct ClientEnd {};

// The longest single wait, so that a client that has ended is noticed.
constexpr double kWaitSlice = 0.25;

// The sync service's frames: the client's question (u16 count, then count x u16 port
// and u64 bytes sent there) and the answer (u16 count, then count x u16 port, u8 known,
// u64 bytes sent to the client there and u8 closed by the server).
constexpr uint16_t kSyncQuestion = 1;
constexpr uint16_t kSyncAnswer = 2;

template <class T>
T ReadLittle(std::span<const uint8_t> body, size_t& at) {
  T value{};
  if (at + sizeof(T) > body.size()) throw std::runtime_error("a sync question cut short");
  std::memcpy(&value, body.data() + at, sizeof(T));
  at += sizeof(T);
  return value;
}

// One of the TCP servers and the client connection it talks on.
struct Endpoint {
  explicit Endpoint(int port) : server(kHost, port) {}
  TestServer server;
  TestConnection* client = nullptr;
};

}  // namespace

struct ScriptedServer::Impl {
  ScriptedServerOptions options;
  std::vector<TranscriptStep> steps;
  Endpoint login;
  Endpoint world;
  Endpoint* current = nullptr;

  // The HTTP service's answers: set before it starts, only read on its threads after.
  std::optional<std::string> statusText;
  std::optional<std::string> versionText;
  std::optional<int32_t> identifyServer;
  std::optional<std::string> redeemRet;
  httplib::Server http;
  int httpPort = 0;
  std::thread httpThread;
  std::function<void(const std::string&)> report;                // Run's copy of the public one
  std::function<void(const std::vector<uint8_t>&)> requestSeen;  // the same
  // The last battle start sent and the keyframes the client sent after it.
  ScriptedReplay lastBattle;

  // The sync service (ScriptedServer.h). Under idleMutex: the socket the played lines
  // block on waiting for the client (-1 while they work) and whether they have ended.
  // While waitingFd is set the lines' thread touches no connection, so the service's
  // thread reads them under the lock.
  TestServer syncServer{kHost, 0};
  std::thread syncThread;
  std::atomic<bool> stopping{false};
  std::mutex idleMutex;
  std::condition_variable idleChanged;
  int waitingFd = -1;
  bool linesEnded = false;

  Impl(std::string_view transcript, ScriptedServerOptions o)
      : options(std::move(o)), login(options.loginPort), world(options.worldPort) {
    for (TranscriptStep& step : ParseTranscript(transcript)) {
      NamingTheLine(step, [&] { Check(step); });
      steps.push_back(std::move(step));
    }
    StartHttp();
    syncThread = std::thread([this] { ServeSync(); });
  }

  ~Impl() {
    stopping = true;
    idleChanged.notify_all();
    if (syncThread.joinable()) syncThread.join();
    http.stop();
    if (httpThread.joinable()) httpThread.join();
  }

  // ---- the sync service

  // Told by the lines' thread as it starts and stops blocking on a socket.
  void LinesWaitOn(int fd) {
    {
      std::lock_guard lock(idleMutex);
      waitingFd = fd;
    }
    idleChanged.notify_all();
  }

  void LinesEnded() {
    {
      std::lock_guard lock(idleMutex);
      linesEnded = true;
    }
    idleChanged.notify_all();
  }

  // Under idleMutex: whether the lines have done all that the client's bytes so far
  // ask of them: they have ended, or they block on a socket with nothing to read (no
  // byte, close or connect waiting there), having read every byte the client says it
  // sent on that connection. Bytes on the other connections wait until the lines come
  // to them, whatever the client does.
  bool LinesIdle(const std::vector<std::pair<int, uint64_t>>& sent) const {
    if (linesEnded) return true;
    if (waitingFd < 0) return false;
    pollfd entry{waitingFd, POLLIN, 0};
    if (::poll(&entry, 1, 0) != 0) return false;
    for (const Endpoint* endpoint : {&login, &world})
      for (const auto& connection : endpoint->server.connections()) {
        if (!connection->Holds(waitingFd)) continue;
        for (const auto& [port, bytes] : sent)
          if (port == connection->remotePort() && connection->bytesRead() < bytes) return false;
      }
    return true;
  }

  // Under idleMutex: the connection the client knows by its port (the newest, a port
  // being reused once closed), or null.
  const TestConnection* ConnectionFrom(int port) const {
    const TestConnection* found = nullptr;
    for (const Endpoint* endpoint : {&login, &world})
      for (const auto& connection : endpoint->server.connections())
        if (connection->remotePort() == port) found = connection.get();
    return found;
  }

  std::vector<uint8_t> AnswerSync(const ReceivedFrame& question) {
    if (question.id != kSyncQuestion) throw std::runtime_error("not a sync question");
    const std::span<const uint8_t> body = question.body();
    size_t at = 0;
    const auto count = ReadLittle<uint16_t>(body, at);
    std::vector<std::pair<int, uint64_t>> sent;
    for (uint16_t i = 0; i < count; ++i) {
      const auto port = ReadLittle<uint16_t>(body, at);
      sent.emplace_back(port, ReadLittle<uint64_t>(body, at));
    }
    std::unique_lock lock(idleMutex);
    // Every change of waitingFd notifies; the slice only bounds a wait for bytes in flight.
    while (!stopping && !LinesIdle(sent)) idleChanged.wait_for(lock, std::chrono::milliseconds(50));
    TestFrame answer(kSyncAnswer);
    answer.U16(count);
    for (const auto& [port, bytes] : sent) {
      const TestConnection* connection = ConnectionFrom(port);
      answer.U16(static_cast<uint16_t>(port)).U8(connection ? 1 : 0);
      answer.U64(connection ? connection->bytesSent() : 0).U8(connection && connection->closed() ? 1 : 0);
    }
    return answer.bytes();
  }

  // Answers one client at a time until the server goes.
  void ServeSync() {
    while (!stopping) {
      TestConnection* client = nullptr;
      try {
        client = &syncServer.Accept(kWaitSlice);
      } catch (const TestTimeout&) {
        continue;
      } catch (const std::exception&) {
        return;
      }
      try {
        while (!stopping) {
          try {
            client->SendBytes(AnswerSync(client->Receive(kWaitSlice)));
          } catch (const TestTimeout&) {
          }
        }
      } catch (const std::exception&) {
        // The client went away or asked something else: the next one is served.
      }
      client->Close();
    }
  }

  // Takes a service line's answer; a message or raw frame is built once here, so that a
  // wrong field fails before any client connects.
  void Check(const TranscriptStep& step) {
    const std::string& w = step.word;
    PlayerMessage id = PlayerMessage::Nothing;
    if (w == "status") {
      statusText = NamedText(step, "text");
    } else if (w == "version") {
      versionText = NamedText(step, "text");
    } else if (w == "identify") {
      identifyServer = NamedInt(step, "server");
    } else if (w == "redeem") {
      redeemRet = NamedText(step, "ret");
    } else if (w == "raw") {
      (void)RawStepFrame(step, id);
    } else if (w == "pings") {
      (void)PingCount(step);
    } else if (const TranscriptMessage* message = FindServerMessage(w)) {
      (void)Frame(*message, step);
    } else if (!IsPlayedWord(w)) {
      throw WireValueError("the scripted server plays no step " + w);
    }
  }

  static int32_t PingCount(const TranscriptStep& step) {
    const int32_t count = NamedInt(step, "count");
    if (count < 1) throw WireValueError("count= wants at least 1");
    return count;
  }

  static std::vector<uint8_t> Frame(const TranscriptMessage& message, const TranscriptStep& step) {
    if (!step.positional.empty()) throw WireValueError("message fields are written name=value");
    return message.encode(step.named);
  }

  std::string Url(const std::string& path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(httpPort) + path;
  }

  // Line 1 the login server, then the service's addresses in the server list's order
  // (net/Addresses.h); the lines it does not serve stay empty.
  std::string ServerList() const {
    return std::string(kHost) + " " + std::to_string(login.server.port()) + "\n" + Url("/version") + "\n\n" +
           Url("/status") + "\n\n\n\n\n" + Url("/identify?server={0}&key={1}") + "\n\n\n" +
           Url("/redeem?server={0}&player={1}&code={2}");
  }

  static void Answer(httplib::Response& response, const std::optional<std::string>& text) {
    if (!text) {
      response.status = 404;
      return;
    }
    response.set_content(*text, "text/plain");
  }

  void StartHttp() {
    http.Get("/serverlist.txt", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(ServerList(), "text/plain");
    });
    http.Get("/status", [this](const httplib::Request&, httplib::Response& response) { Answer(response, statusText); });
    http.Get("/version",
             [this](const httplib::Request&, httplib::Response& response) { Answer(response, versionText); });
    http.Get("/identify", [this](const httplib::Request& request, httplib::Response& response) {
      // The Default pipeline's credential comes in the header; a request without it, or
      // a run whose transcript names no server, gets 404.
      if (!identifyServer || request.get_header_value("X-Device-Hash").empty()) {
        response.status = 404;
        return;
      }
      response.set_content(
          std::to_string(*identifyServer) + "\t" + kHost + " " + std::to_string(login.server.port()) + "\n",
          "text/plain");
    });
    http.Get("/redeem", [this](const httplib::Request&, httplib::Response& response) {
      if (!redeemRet) {
        response.status = 404;
        return;
      }
      response.set_content(nlohmann::json{{"ret", *redeemRet}}.dump(), "application/json");
    });
    httpPort = options.httpPort == 0 ? http.bind_to_any_port(kHost) : options.httpPort;
    if (httpPort <= 0 || (options.httpPort != 0 && !http.bind_to_port(kHost, httpPort)))
      throw std::runtime_error("cannot listen for HTTP on port " + std::to_string(options.httpPort));
    httpThread = std::thread([this] { http.listen_after_bind(); });
    // A stop before the accept loop runs would be ignored and the loop never end; an
    // answer proves it runs (the port is bound, so the request waits in the backlog).
    httplib::Client probe(kHost, httpPort);
    probe.set_connection_timeout(30);
    probe.set_read_timeout(30);
    if (!probe.Get("/serverlist.txt")) {
      std::fprintf(stderr, "the scripted HTTP service did not answer within 30 s\n");
      std::abort();
    }
  }

  // ---- the played lines

  Endpoint& Current() {
    if (!current) throw WireValueError("no server chosen yet; `on login` or `on world` first");
    return *current;
  }

  void Report(const std::string& text) {
    if (report) report(text);
  }

  // Runs wait(seconds) in slices until it returns; the idle time passed throws IdleEnd,
  // a client that has ended ClientEnd.
  template <class Wait>
  decltype(auto) Waiting(Wait wait) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const double left = options.idleSeconds - spent;
      if (left <= 0) throw IdleEnd{};
      try {
        return wait(std::min(left, kWaitSlice));
      } catch (const TestTimeout&) {
        if (options.clientEnded && options.clientEnded()) throw ClientEnd{};
      }
    }
  }

  TestConnection& Client(Endpoint& endpoint) {
    if (!endpoint.client) {
      endpoint.client = &Waiting([&](double seconds) -> TestConnection& { return endpoint.server.Accept(seconds); });
      Report(std::string("  a client connected to the ") + (&endpoint == &login ? "login" : "world") + " server");
    }
    return *endpoint.client;
  }

  // The client's next request on the current server, its pings answered on the way. A
  // connection that closes first is let go and the next one taken.
  ReceivedFrame NextRequest() {
    Endpoint& endpoint = Current();
    for (;;) {
      TestConnection& client = Client(endpoint);
      try {
        ReceivedFrame frame = Waiting([&](double seconds) { return client.Receive(seconds); });
        if (frame.id != kPingId) {
          Seen(frame);
          return frame;
        }
        client.SendBytes(frame.bytes);
      } catch (const TestClosed&) {
        endpoint.client = nullptr;
      }
    }
  }

  // Answers the client's next count pings on the current server; its other requests on
  // the way are reported and left unanswered.
  void AnswerPings(int32_t count) {
    Endpoint& endpoint = Current();
    for (int32_t i = 0; i < count;) {
      try {
        TestConnection& client = Client(endpoint);
        ReceivedFrame frame = Waiting([&](double seconds) { return client.Receive(seconds); });
        if (frame.id != kPingId) {
          Seen(frame);
          Report("  left unanswered: " + MessageName(frame.id));
          continue;
        }
        endpoint.client->SendBytes(frame.bytes);
        ++i;
      } catch (const TestClosed&) {
        throw WireValueError("the client closed its connection before its ping");
      }
    }
  }

  void Seen(const ReceivedFrame& frame) {
    if (frame.id == static_cast<uint16_t>(PlayerMessage::BattleRecordKeyframe))
      lastBattle.KeyframeReceived(frame.body());
    if (requestSeen) requestSeen(frame.bytes);
  }

  ReceivedFrame Expect(PlayerMessage id) {
    ReceivedFrame frame = NextRequest();
    if (frame.id != static_cast<uint16_t>(id))
      throw WireValueError("the client sent " + MessageName(frame.id) + ", not " +
                           MessageName(static_cast<uint16_t>(id)));
    return frame;
  }

  // The client's requests up to the first id, the others on the way reported and left
  // unanswered.
  ReceivedFrame Await(PlayerMessage id) {
    for (;;) {
      ReceivedFrame frame = NextRequest();
      if (frame.id == static_cast<uint16_t>(id)) return frame;
      Report("  left unanswered: " + MessageName(frame.id));
    }
  }

  // The step's name=value arguments must be fields of the request as it was sent.
  static void CheckFields(const TranscriptStep& step, PlayerMessage id, const ReceivedFrame& frame) {
    if (step.named.fields.empty()) return;
    const TranscriptMessage* message = FindClientMessage(id);
    if (!message)
      throw WireValueError("the fields of " + MessageName(static_cast<uint16_t>(id)) + " are not described");
    const std::string shown = message->decode(frame.body());
    const std::vector<std::string> sent = TopLevelFields(shown);
    for (const WireField& field : step.named.fields) {
      if (field.value.kind == WireValue::Kind::List || field.value.kind == WireValue::Kind::Record)
        throw WireValueError(field.name + "= wants a text or a number");
      // A text is shown quoted, as the transcript writes it.
      const std::string want =
          field.name + "=" +
          (field.value.kind == WireValue::Kind::Text ? wire_reflect::Quote(field.value.text) : field.value.text);
      bool found = false;
      for (const std::string& part : sent) found = found || part == want;
      if (!found) throw WireValueError("the client sent " + MessageName(frame.id) + " " + shown + ", not " + want);
    }
  }

  void Send(const std::vector<uint8_t>& frame) {
    if (frame.size() >= 4 && (frame[2] | frame[3] << 8) == static_cast<uint16_t>(PlayerMessage::BattleStart))
      lastBattle.BattleStartSent(std::span<const uint8_t>(frame).subspan(4));
    Client(Current()).SendBytes(frame);
  }

  // Sends the challenge and reads the answer: its digest must be the salt's (when the
  // salt is known).
  void Challenge(const TranscriptStep& step) {
    const int64_t challenge = NamedInt(step, "value");
    Send(TestFrame(static_cast<uint16_t>(PlayerMessage::AccountAuthenticateDefault)).I16(0).I64(challenge).bytes());
    const ReceivedFrame answer = Expect(PlayerMessage::AccountAuthenticateDefault);
    NetReader reader(answer.body());
    if (reader.ReadI16() != 1) throw WireValueError("the client's answer is not a challenge answer");
    (void)reader.ReadU16();  // the signature
    const std::string deviceHash = StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
    const std::string digest = StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
    if (!options.salt.empty() &&
        digest != UISystemDefaultAuthenticate::ChallengeDigest(deviceHash, options.salt, challenge))
      throw WireValueError("the client's challenge answer does not match the salt");
  }

  void Play(const TranscriptStep& step) {
    const std::string& w = step.word;
    if (IsServiceLine(w)) return;
    if (w == "on") {
      if (step.positional.size() != 1) throw WireValueError("on wants login or world");
      const std::string& which = step.positional[0].text;
      if (which != "login" && which != "world") throw WireValueError("on wants login or world, not " + which);
      current = which == "login" ? &login : &world;
    } else if (w == "expect" || w == "await") {
      if (step.positional.size() != 1) throw WireValueError(w + " wants one message");
      const PlayerMessage id = ParseMessageId(step.positional[0].text);
      if (id == PlayerMessage::Nothing) throw WireValueError("no message " + step.positional[0].text);
      CheckFields(step, id, w == "expect" ? Expect(id) : Await(id));
    } else if (w == "challenge") {
      Challenge(step);
    } else if (w == "authenticated") {
      const std::string host = kHost;
      TestFrame frame(static_cast<uint16_t>(PlayerMessage::AccountAuthenticate));
      frame.U16(0).I32(NamedInt(step, "guid")).I32(NamedInt(step, "token")).U16(static_cast<uint16_t>(host.size()));
      frame.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size())).I32(world.server.port());
      Send(frame.bytes());
    } else if (w == "logged-in") {
      const int32_t server = NamedInt(step, "server");
      if (server < INT16_MIN || server > INT16_MAX) throw WireValueError("server= does not fit its field");
      TestFrame frame(static_cast<uint16_t>(PlayerMessage::PlayerLogin));
      Send(frame.U16(0).I16(static_cast<int16_t>(server)).bytes());
    } else if (w == "raw") {
      PlayerMessage id = PlayerMessage::Nothing;
      Send(RawStepFrame(step, id));
    } else if (w == "pings") {
      AnswerPings(PingCount(step));
    } else if (w == "replay") {
      const int32_t opponent = step.named.fields.empty() ? 0 : NamedInt(step, "opponent");
      if (!lastBattle.HasBattle()) Report("  no battle played: the replay is missing");
      else
        Report("  the replay of the last battle, " + std::to_string(lastBattle.keyframes()) + " keyframes, " +
               std::to_string(static_cast<int>(lastBattle.duration())) + " s");
      for (const auto& frame : lastBattle.Frames(opponent)) Send(frame);
    } else if (w == "drop" || w == "kill") {
      Endpoint& endpoint = Current();
      if (!endpoint.client) throw WireValueError(w + ": no client is connected there");
      endpoint.client->Close();
      endpoint.client = nullptr;
      if (w == "kill") endpoint.server.StopListening();
    } else {
      Send(Frame(*FindServerMessage(w), step));
    }
  }

  // After the last line: pings are answered until the client closes its connection.
  void Linger() {
    if (!current || !current->client) return;
    try {
      for (;;) {
        TestConnection& client = *current->client;
        ReceivedFrame frame = Waiting([&](double seconds) { return client.Receive(seconds); });
        if (frame.id == kPingId) client.SendBytes(frame.bytes);
      }
    } catch (const TestClosed&) {
      current->client = nullptr;
    }
  }
};

ScriptedServer::ScriptedServer(std::string_view transcript, ScriptedServerOptions options)
    : mImpl(std::make_unique<Impl>(transcript, std::move(options))) {}

ScriptedServer::~ScriptedServer() = default;

int ScriptedServer::httpPort() const { return mImpl->httpPort; }
int ScriptedServer::syncPort() const { return mImpl->syncServer.port(); }
int ScriptedServer::loginPort() const { return mImpl->login.server.port(); }
int ScriptedServer::worldPort() const { return mImpl->world.server.port(); }
std::string ScriptedServer::serverListUrl() const { return mImpl->Url("/serverlist.txt"); }

ScriptedServer::Outcome ScriptedServer::Run() {
  Impl& impl = *mImpl;
  impl.report = report;
  impl.requestSeen = requestSeen;
  SetClientWaitObserver([&impl](int fd) { impl.LinesWaitOn(fd); });
  struct Ended {
    Impl& impl;
    ~Ended() {
      SetClientWaitObserver({});
      impl.LinesEnded();
    }
  } ended{impl};
  try {
    for (const TranscriptStep& step : impl.steps) {
      if (IsServiceLine(step.word)) continue;
      NamingTheLine(step, [&] { impl.Play(step); });  // IdleEnd and ClientEnd pass through
      impl.Report("line " + std::to_string(step.line) + ": " + step.text);
    }
    impl.Linger();
  } catch (const IdleEnd&) {
    return Outcome::Idle;
  } catch (const ClientEnd&) {
    return Outcome::ClientEnded;
  }
  return Outcome::Done;
}
