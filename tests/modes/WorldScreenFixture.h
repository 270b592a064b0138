#pragma once
// A screen test of the guild library's screens built from their scenes over the sample
// tables, whose caches talk to a loopback server over the world connection. The clock is
// the test's: server time moves only when the test says, screen time with the steps.
// The derived fixture loads its texts, adds its caches and installs the hooks it needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "guild/GuildComponents.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"

class WorldScreenTest : public ScreenTest, protected LoopbackWorld {
 protected:
  explicit WorldScreenTest(int64_t now) : LoopbackWorld(now) {
    StartModeScreens(mClock, now, &RegisterGuildComponents, {});
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the caches wake and subscribe
  }
  ~WorldScreenTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // A tap on the object at path below the screen's root.
  bool TapAt(const UISystem& screen, const std::string& path) { return Tap(screen.gameObject().Path() + "/" + path); }
  // Frames enough for that many seconds of screen time.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};
