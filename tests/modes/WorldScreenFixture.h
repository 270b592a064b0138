#pragma once
// A screen test of the guild library's screens built from their scenes over the sample
// tables, whose caches talk to a loopback server over the world connection. The clock is
// the test's: server time moves only when the test says, screen time with the steps.
// The derived fixture loads its texts, adds its caches and installs the hooks it needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "guild/GuildComponents.h"
#include "model/GuildInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/StateComponents.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/WorldLink.h"
#include "ui/framework/ButtonPresentation.h"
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

  // A server message written as in a transcript ("GuildGet", "info={...} members=[...]").
  static TestFrame Message(const std::string& name, const std::string& fields) {
    const TranscriptMessage* message = FindServerMessage(name);
    const std::vector<uint8_t> frame = message->encode(ParseWireValue("{" + fields + "}"));
    TestFrame out(static_cast<uint16_t>(frame[2] | frame[3] << 8));
    return out.Raw(std::span<const uint8_t>(frame).subspan(4));
  }
  // The screen opened through its Show, once it has started.
  template <class S>
  S* OpenScreen() {
    S::Show();
    Step(3);
    return UISystem::Get<S>();
  }
  // A guild of level 2 the guild info cache knows already.
  static void KnownGuild(int32_t id, const std::string& name) {
    auto info = std::make_shared<DataStructure::GuildInfo>();
    info->mID = id;
    info->mName = name;
    info->mLevel = 2;
    (void)GuildInfoCache::CacheGuildInfo(id, info);
  }
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // The guild, guild war and brief caches on one object, with the guild screens' hooks.
  static void AddGuildCaches() {
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<LocalGuildWar>();
    (void)caches->AddComponent<AccountBriefCache>();
    InstallGuildHooks();
    LinkGuildAndSocialCaches();
  }
  // The object at path below the screen's root is active in the hierarchy.
  static bool Shown(const UISystem& screen, const std::string& path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // The button at path below the screen's root looks usable.
  static bool Usable(const UISystem& screen, const std::string& path) {
    const auto* look = screen.gameObject().GetComponentAt<ButtonPresentation>(path);
    return look && look->interactable();
  }
  // A tap on the object at path below the screen's root.
  bool TapAt(const UISystem& screen, const std::string& path) { return Tap(screen.gameObject().Path() + "/" + path); }
  // The requests of the kind sent since the last look, each as its first i32 (0 when
  // shorter).
  std::vector<int32_t> SentFirstValues(uint16_t id) {
    std::vector<int32_t> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != id) continue;
      NetReader reader(frame.body());
      found.push_back(frame.body().size() >= 4 ? reader.ReadI32() : 0);
    }
    return found;
  }
  // Frames enough for that many seconds of screen time.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};
