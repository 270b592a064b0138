#pragma once
// The process-wide world connection against a test server, for screen tests whose
// screens and caches talk to the world server.

#include <gtest/gtest.h>

#include "net/ServerProxyManager.h"
#include "support/TestServer.h"

// Connects the world connection to server and returns the server's end (pings ignored).
inline TestConnection& ConnectWorld(TestServer& server) {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(server.address(), server.port()));
  TestConnection& end = server.Accept();
  end.Ignore(0);
  EXPECT_TRUE(PumpUntil([&] { return world.connected(); }, [&] { world.Update(0.0f); }));
  return end;
}

// Leaves the world connection idle for the next test.
inline void IdleWorld() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  ServerProxyManager::DisconnectWithWorldServer();
  world.Update(0.0f);
  world.Update(0.0f);
}
