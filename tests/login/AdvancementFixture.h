#pragma once
// The set-up the hero advancement screens' tests share: a login against the scripted
// servers on a fixed clock with the sample tables, the given texts, the roster and
// advancement screens registered and the server's rules replicated; then helpers that tap
// by path under a screen, read its texts and collect the frames the client sent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/ConfigurationBody.h"
#include "support/SampleTables.h"

class AdvancementFixture : public CastleRoadFixture {
 protected:
  static constexpr uint16_t kAlertNotify = 1165;

  explicit AdvancementFixture(const char* texts) {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(texts);
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    RegisterHeroesAdvancementComponents();
    GameObject* replication = GameObject::Create("Replication");
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
  }
  ~AdvancementFixture() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in with the account's fields and waits for the castle hub.
  TestConnection& LogInToHub(const std::string& account) {
    TestConnection& world = LogIn(account);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // A load message of the named kind with the list of records (field "records" or "teams").
  void DeliverList(TestConnection& world, const char* message, const std::string& list, const char* field = "records") {
    Deliver(world, worldProxy,
            FindServerMessage(message)->encode(ParseWireValue(std::string("{") + field + "=[" + list + "]}")));
  }

  static std::vector<uint8_t> EmptyConfiguration() { return test_support::EmptyConfiguration(); }
  template <class Marked>
  static size_t ConfigurationOffset(const std::vector<uint8_t>& body, Marked marked) {
    return test_support::ConfigurationOffset(body, marked);
  }

  // A configuration record whose skill rules give skill scrolls `ratio` of their salvage
  // experience (every other field 0).
  void DeliverSkillSalvageRatio(TestConnection& world, float ratio) {
    std::vector<uint8_t> body = EmptyConfiguration();
    const size_t at =
        ConfigurationOffset(body, [](const ServerConfiguration& c) { return c.mSkillModule.mMaxSkillLevel[0] == 1; });
    ASSERT_LT(at, body.size());
    TestFrame fields(0);
    fields.I32(3).I32(3).I32(3).I32(3).I32(3).F32(ratio);
    const std::vector<uint8_t> bytes = fields.bytes();
    std::copy(bytes.begin() + 4, bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    constexpr uint16_t configurationLoad = 167;
    Deliver(world, worldProxy, TestFrame(configurationLoad).Raw(body));
  }

  bool Tap(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    if (!text) return "<no text at " + path + ">";
    // Markup the game composes only reads as intended on a rich-text label.
    if (!text->richText() && text->text().find("</") != std::string::npos)
      return "<markup on a plain label at " + path + ">" + text->text();
    return text->text();
  }
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // Frames the client sent up to an alert request sent as a marker.
  std::vector<ReceivedFrame> SentAfterStep(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(frame);
    return frames;
  }
  static std::vector<uint16_t> Ids(const std::vector<ReceivedFrame>& frames) {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& f : frames) ids.push_back(f.id);
    return ids;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};
