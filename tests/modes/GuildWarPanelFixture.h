#pragma once
// A test of one guild war panel built from its template over the sample tables, with the
// guild caches (guild, guild war, briefs, guild infos) on a world connection to a
// loopback server. The clock is the test's; season 1's war period is the default now.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "guild/GuildComponents.h"
#include "model/GuildInfo.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"

class GuildWarPanelTest : public WorldScreenTest {
 protected:
  static constexpr int64_t kWarTime = 1'802'100'000;  // season 1's war period
  static constexpr int32_t kMe = 4711;

  explicit GuildWarPanelTest(int64_t now = kWarTime) : WorldScreenTest(now) {
    LocalPlayer::Clear();  // a fresh account record, so that each test passes alone
    LocalPlayer::Setup(kMe, 1);
    AddGuildCaches();
    (void)GameObject::Create("GuildInfos")->AddComponent<GuildInfoCache>();
  }
  ~GuildWarPanelTest() override {
    LocalGuildWar::Clear();
    LocalGuild::Clear();
    GuildInfoCache::Clear();
    LocalPlayer::Clear();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static void Known(int32_t id, const std::string& name) { KnownGuild(id, name); }
  // The ids of the frames the client sent since the last look, briefs and guild infos
  // left out.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id != static_cast<uint16_t>(PlayerMessage::AccountBriefLoad) &&
          frame.id != static_cast<uint16_t>(PlayerMessage::GuildGetInfo))
        ids.push_back(frame.id);
    return ids;
  }
  // The panel P of the template, hidden as the guild war screen holds it, then brought in.
  template <class P>
  P& OpenPanel(const std::string& path) {
    const auto source = Resources::Load(path);
    EXPECT_NE(source, nullptr);
    GameObject* root = source ? Instantiate(*source, canvas) : nullptr;
    auto* panel = root ? root->GetComponent<P>() : nullptr;
    EXPECT_NE(panel, nullptr);
    root->SetActive(false);
    panel->TransitionIn();
    Step();
    return *panel;
  }
  static std::string TextOf(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // The text as the player reads it, without the escaping's zero-width breaks.
  static std::string Readable(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    std::string shown = text ? text->ReadableText() : "<no text at " + path + ">";
    for (auto at = shown.find("\u200B"); at != std::string::npos; at = shown.find("\u200B")) shown.erase(at, 3);
    return shown;
  }
};
