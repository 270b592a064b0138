#pragma once
// ServerWait: the bounded wait of a screen's preparation for the server's answers. It
// shows the animated input blocker (black after 3 s), checks once a frame whether the
// answers are in and closes the blocker with a 2 s linger. A server that stays silent
// for the limit (unscaled seconds) ends the wait: the blocker goes, the player is told
// "server_disconnect" in a popup box with OK, and the caller learns that it gave up and
// closes its screen. Main thread only.

#include <functional>
#include <string_view>

#include "core/BoundedWait.h"
#include "net/PlayerMessage.h"
#include "platform/Routine.h"

namespace ServerWait {

inline constexpr float kLimit = BoundedWait::kServerReplyLimit;
inline constexpr float kBlockerFadeDelay = 3.0f;
inline constexpr float kBlockerLinger = 2.0f;

// Awaits arrived(); *gaveUp is set when the limit passed first. what names the answers in
// the log line.
Routine Await(std::function<bool()> arrived, std::string_view what, bool* gaveUp, float limit = kLimit);
// The same wait, which also ends once the world connection has handled the reply msg: a
// server whose answer leaves the awaited change undone does not hold the player for the
// whole limit. *replied (when given) tells whether the reply came.
Routine AwaitReply(PlayerMessage msg, std::function<bool()> arrived, std::string_view what, bool* gaveUp,
                   bool* replied = nullptr, float limit = kLimit);

}  // namespace ServerWait
