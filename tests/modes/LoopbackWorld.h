#pragma once
// What a screen test on a world connection to a loopback server holds: the test clock at
// a given second, the world proxy, the server and the client's connection to it (set by
// test_support::ConnectWorld). A fixture derives from it beside ScreenTest.

#include <cstdint>
#include <memory>

#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"

struct LoopbackWorld {
  explicit LoopbackWorld(int64_t now)
      : mClock(std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + now * DateTime::kTicksPerSecond, 0)) {}

  std::shared_ptr<FakeClock> mClock;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;

  // Ends the connection and forgets what it filled: the input blocker, the account cache
  // and the replicated state; the system clock runs again. A fixture whose screens keep
  // caches of their own clears those as well.
  void DisconnectAndForget() {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
};
