#pragma once
// A scripted identify service (HTTP), login server and world server (TCP), all on
// 127.0.0.1, that play a transcript (docs/transcripts.md) to a real client: the client's
// own discovery, login scene and login flow run against it unchanged.
//
// The HTTP service answers at any time with what the transcript's `status`, `version`,
// `identify` and `redeem` lines set, wherever they stand: the server list
// (serverListUrl(), naming the login server and this service's other addresses), the
// server status, the client version, the identify reply and the redeem-code reply. The other lines play in
// order on one thread (Run): `on login` / `on world` choose the server the next lines
// talk on, `expect MESSAGE` waits for the client's next request there, `pings count=N`
// for its next N pings, `drop` closes its connection there and `kill` also stops that
// server listening, and server messages, `challenge`, `authenticated`, `logged-in` and
// `raw` are sent to it. The
// client's pings are answered on every connection while a line waits; a connection
// that closes having sent only pings (the discovery's speed test) is let go and the
// next one accepted. Once the last line has played, the run answers pings until the
// client closes its connection.
//
// `await MESSAGE` leaves the client's other requests unanswered until MESSAGE comes;
// name=value arguments of `expect` and `await` must be fields of the request as sent.
//
// The sync service (syncPort(), TCP on 127.0.0.1) tells a client when the lines have
// done everything its bytes so far ask of them, so that a client stepping frames can
// take every answer in the frame after its question, however fast either side runs.
// The client sends, in a frame of id 1, its open connections' ports and the bytes it
// has sent on each (u16 count, then u16 port and u64 bytes each); once the lines have
// ended, or block waiting for the client with nothing to read and every byte it names
// on that connection read, the service answers in a frame of id 2 with, for each port
// asked, whether the server knows the connection, the bytes it has sent there and
// whether it closed it (u16 count, then u16 port, u8 known, u64 bytes, u8 closed).
//
// Every wait for the client lasts at most the idle time; a longer silence ends the run
// (Outcome::Idle). A wait also ends the run when clientEnded says the client process
// has ended (Outcome::ClientEnded): it is asked while a wait goes on, every quarter
// second. A line that cannot be played, or a client that answers otherwise than
// the transcript expects, throws TranscriptError naming the line. The device hash and
// the salt are never reported.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ScriptedServerOptions {
  int httpPort = 0;  // 0: any free port, for each of the three
  int loginPort = 0;
  int worldPort = 0;
  double idleSeconds = 30.0;  // the longest wait for the client
  // The 80-character salt; when set, a challenge's answer is checked against it.
  std::string salt;
  // Whether the client the server serves has ended; unset: never asked.
  std::function<bool()> clientEnded;
};

class ScriptedServer {
 public:
  enum class Outcome { Done, Idle, ClientEnded };

  // Parses the transcript and listens; throws TranscriptError for a line that cannot be
  // parsed, names no server step or whose frame cannot be built, std::runtime_error
  // when a port is taken.
  ScriptedServer(std::string_view transcript, ScriptedServerOptions options);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  int httpPort() const;
  int syncPort() const;
  int loginPort() const;
  int worldPort() const;
  // The server-list address to give the client.
  std::string serverListUrl() const;

  // Plays the lines in order, once; see above.
  Outcome Run();

  // Told one line for each line played and each connection taken; set before Run, called
  // on Run's thread.
  std::function<void(const std::string&)> report;
  // Told each request frame the client sends (header included, pings left out), in the
  // order they arrive; set before Run, called on Run's thread.
  std::function<void(const std::vector<uint8_t>&)> requestSeen;

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};
