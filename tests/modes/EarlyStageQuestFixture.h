#pragma once
// What the early-stage quest views' tests start from: the events library's components
// over the sample second set of the early-adopter table, an account created an hour ago
// on day of service kCreateDay, the event running a week from the creation, and the quest
// and event caches fed by a loopback world connection, to which the claims go out and from
// which their replies (146, 147) come back. The derived test gives its own texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "tables/QuestTable.h"

namespace early_stage_fixture {

constexpr int64_t kNow = 1'790'000'000;
constexpr int32_t kCreateDay = 3100;
constexpr int32_t kWindow = 7 * 86400;  // the event runs a week from the creation
constexpr uint16_t kQuestClaim = static_cast<uint16_t>(PlayerMessage::EventEarlyAdopterAcceptQuestReward);
constexpr uint16_t kTierClaim = static_cast<uint16_t>(PlayerMessage::EventEarlyAdopterAcceptTierReward);
constexpr uint16_t kEarlyAdopterUpdate = static_cast<uint16_t>(PlayerMessage::EventEarlyAdopterUpdate);
// Byte offset of the event's duration in the server configuration, and its size.
constexpr std::size_t kPowerLevelingDuration = 2, kConfigurationSize = 616;

class EarlyStageWorldTest : public WorldScreenTest {
 protected:
  explicit EarlyStageWorldTest(std::string_view texts) : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    LocalQuests::Register();  // the quest order reads the quest cache
    Localization::Load(texts);
    LocalPlayer::Clear();
    LocalQuests::Clear();
    LocalPlayerTestAccess::account().mCreateTime = kNow - 3600;
    LocalPlayerTestAccess::account().mCreateDay = kCreateDay;
    LocalPlayerTestAccess::account().mLevel = 60;
    LocalPlayer::SetLoaded();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalQuests>();
    (void)caches->AddComponent<LocalEvents>();
    Configuration(kWindow);
    Day(kCreateDay);
    Step();
  }
  ~EarlyStageWorldTest() override {
    LocalPlayer::Clear();
    LocalQuests::Clear();
    LocalEvents::Clear();
    QuestTable::SetQuestLookup(nullptr);
  }

  // The server's day of service is now day.
  static void Day(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 40000).I32(day / 7).I32(day / 30).I16(1).I16(12);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The server's configuration with the event running duration seconds from the creation.
  static void Configuration(int32_t duration) {
    std::vector<uint8_t> body(kConfigurationSize, 0);
    for (std::size_t i = 0; i < 4; ++i)
      body[kPowerLevelingDuration + i] = static_cast<uint8_t>(static_cast<uint32_t>(duration) >> (8 * i));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The quest records as the login brings them.
  void Records(const std::string& records) { Push({Message("QuestLoad", "records=[" + records + "]")}); }
  static TestFrame AdopterFrame(int32_t points, int16_t s0, int16_t s1 = 0, int16_t s2 = 0) {
    return TestFrame(kEarlyAdopterUpdate).I32(points).I16(s0).I16(s1).I16(s2);
  }
  void EventState(int32_t points, int16_t s0, int16_t s1, int16_t s2) { Push({AdopterFrame(points, s0, s1, s2)}); }
  // The claims sent since the last look, by identifier.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kQuestClaim || frame.id == kTierClaim) ids.push_back(frame.id);
    return ids;
  }
};

}  // namespace early_stage_fixture
