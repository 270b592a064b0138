#pragma once
// The Realm markers screen built from its template over the sample tables, on a world
// connection to a loopback server that records what the screen sends. The mode's side
// (zone descriptors, the player walker, whether the run explores) is given by the test
// through a screen that stands for the mode. Without a camera, world positions are
// canvas positions: (0, 0) is the screen's centre and the screen spans +-960 x +-540.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RealmRunHeroes.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "model/RealmHelper.h"
#include "model/RealmObtainable.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayerTestWire.h"
#include "state/LocalRealm.h"
#include "support/ConfigurationBody.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/RealmLevelTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIWidgetsComponents.h"

// A mode's markers screen over zones, a walker and a state the test sets.
template <class Screen>
class TestZoneMarkers : public Screen {
 public:
  static inline std::map<int32_t, RealmZoneInfo> zones;
  static inline bool exploring = true;
  static inline Ref<GameObject> player;

  // Registers the test's screen type Self under the name.
  template <class Self>
  static void RegisterAs(const char* name) {
    auto r = ComponentRegistry::Register<Self>(name);
    Screen::AddMarkerProperties(r);
  }

 protected:
  const RealmZoneInfo* ZoneInfo(int32_t zoneId) const override {
    const auto found = zones.find(zoneId);
    return found == zones.end() ? nullptr : &found->second;
  }
  const Transform* PlayerTransform() const override {
    const GameObject* walker = player.Get();
    return walker ? &walker->transform() : nullptr;
  }
  bool Exploring() const override { return exploring; }
};

class TestRealmMarkers : public TestZoneMarkers<UISystemRealmMarkers> {
 public:
  static void Register() { RegisterAs<TestRealmMarkers>("TestRealmMarkers"); }
};

class RealmMarkersTest : public ScreenTest {
 protected:
  static constexpr uint16_t kMarkerId = 0xFFFF;
  static constexpr int64_t kNow = 1'700'000'000;

  RealmMarkersTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    RegisterUIWidgetsComponents();
    RegisterRealmModeComponents();
    TestRealmMarkers::Register();
    LoadSampleTables();
    LocalRealm::ClearAll();
    TestRealmMarkers::zones.clear();
    TestRealmMarkers::exploring = true;
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_portal_preview=Level {0}\nrealm_zone_cage=(cage)\nrealm_rest_confirm=Rest {0} "
        "x{1}?\n"
        "realm_level_reach_cap=At the cap\nrealm_purchase_level_confirm=Buy a level for {0}?\n"
        "realm_currency_not_enough=Short of currency\nrealm_reset_limit_reached=At the limit\n"
        "realm_reset_confirm=Raise the zone?\nrealm_facility_rest=Rest\nrealm_portal_pay_confirm=Pay {0}?\n"
        "realm_portal_locked=Sealed\n");
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool, float) { mBlockedUntil.push_back(until); });
  }
  ~RealmMarkersTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    if (mClient) {
      ServerProxyManager::DisconnectWithWorldServer();
      mWorld.Update(0.0f);
      mWorld.Update(0.0f);
    }
    LocalRealm::ClearAll();
    TestRealmMarkers::zones.clear();
    TestRealmMarkers::player = Ref<GameObject>();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // A screen's template (a path under data/Resources) built on the canvas with its screen
  // component's type replaced by a test's type that stands for the mode.
  GameObject* InstantiateAs(std::string_view templatePath, std::string_view type, std::string_view testType) {
    std::ifstream in(GAME_SOURCE_DIR "/data/Resources/" + std::string(templatePath) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    const std::string quoted = "\"" + std::string(type) + "\"";
    const std::size_t at = document.find(quoted);
    EXPECT_NE(at, std::string::npos) << templatePath;
    if (at != std::string::npos) document.replace(at, quoted.size(), "\"" + std::string(testType) + "\"");
    const auto source = Template::Parse(document, std::string(templatePath) + ".json");
    EXPECT_NE(source, nullptr);
    return source ? Instantiate(*source, canvas) : nullptr;
  }

  // A screen's scene (a name under data/Scenes) built as a lone root, with its screen
  // component's type replaced by a test's type; the scene's references "<scene>/X" are
  // read from that root.
  static GameObject* InstantiateSceneAs(const std::string& scene, std::string_view type, std::string_view testType) {
    std::ifstream in(GAME_SOURCE_DIR "/data/Scenes/" + scene + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    const std::string quoted = "\"" + std::string(type) + "\"";
    const std::size_t at = document.find(quoted);
    EXPECT_NE(at, std::string::npos) << scene;
    if (at != std::string::npos) document.replace(at, quoted.size(), "\"" + std::string(testType) + "\"");
    const std::string reference = "\"" + scene + "/";
    for (std::size_t from = document.find(reference); from != std::string::npos; from = document.find(reference, from))
      document.replace(from, reference.size(), "\"");
    const auto source = Template::Parse(nlohmann::json::parse(document)["roots"][0].dump(), scene);
    EXPECT_NE(source, nullptr);
    return source ? Instantiate(*source, nullptr) : nullptr;
  }

  // The open screen of that type after 3 frames.
  template <class S>
  S* Opened() {
    Step(3);
    S* screen = UISystem::Get<S>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // A mode's reward choice (Picker, whose statics hold its arguments) on its scene with a
  // test's subclass (registered as testType) in its place.
  template <class Test, class Picker>
  Test* OpenPickerAs(std::string_view testType, int32_t encounter,
                     const std::vector<DataStructure::RealmObtainable>& choices,
                     const std::vector<DataStructure::RealmObtainable>& commons, std::string_view pickerType) {
    Picker::mEncounterID = encounter;
    Picker::mObtainables = choices;
    Picker::mCommonReward = commons;
    (void)InstantiateSceneAs(Picker::kSceneName, pickerType, testType);
    return Opened<Test>();
  }

  // The screen from its template, standing for the mode.
  TestRealmMarkers& Open() {
    GameObject* root = InstantiateAs(UISystemRealmMarkers::kTemplatePath, "UISystemRealmMarkers", "TestRealmMarkers");
    Step();
    auto* screen = root ? root->GetComponent<TestRealmMarkers>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // A map object at a world (here canvas) position.
  GameObject& Anchor(float x, float y, const char* name = "Anchor") {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition({x, y, 0.0f});
    return *object;
  }

  // A screen's scene loaded over the test's scene and given frames to open; the screen,
  // null (and a failure) when the scene brought none.
  template <class S>
  S* LoadScreen(const char* scene, int frames = 5) {
    (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive);
    Step(frames);
    S* screen = UISystem::Get<S>();
    EXPECT_NE(screen, nullptr) << scene;
    return screen;
  }

  // ---- The run as the server sends it
  struct RunHero {
    int32_t id;
    int32_t kind = 101;
    int16_t order = -1;
    int16_t flags = 1;  // recruited
  };
  // The run's heroes as the server's hero list (182) sends them: rarity 3, level 1, each
  // made from the player's hero of its id + 1000.
  static void LoadRunHeroes(const std::vector<RunHero>& heroes) {
    TestFrame frame(182);
    frame.I16(static_cast<int16_t>(heroes.size()));
    for (const RunHero& h : heroes)
      realm_test::AddRunHero(frame, wire::Hero{.id = h.id, .kind = h.kind, .rarity = 3, .level = 1}, h.order, h.flags);
    realm_test::Deliver(frame, &LocalRealm::HandlePawnLoad);
  }
  static void SetSave(int16_t level, int16_t zone, int32_t currency) {
    DataStructure::RealmSaveState& save = LocalRealm::saveState();
    save.mLevel = level;
    save.mCurrentZone = zone;
    save.mCurrency = currency;
  }
  struct Zone {
    int16_t id, level;
    bool facilityUnlocked = true;
    int32_t tutorKind = 0;
    int16_t tutorUse = 0, refillUse = 0;
  };
  // Each zone's record as an update: a known zone takes the new record whole.
  static void LoadZones(const std::vector<Zone>& zones) {
    for (const Zone& z : zones) {
      WireBlob body;
      body.I16(z.id).I16(z.level).I16(z.facilityUnlocked ? 1 : 0).I32(z.tutorKind).I16(z.tutorUse).I16(z.refillUse);
      NetReader reader(body.bytes());
      LocalRealm realm;
      realm.HandleZoneInstanceUpdate(reader);
    }
  }
  static void LoadPortal(int16_t a, int16_t b, int64_t cooldownEnd) {
    WireBlob body;
    body.I16(1).I16(a).I16(b).I64(cooldownEnd);
    NetReader reader(body.bytes());
    LocalRealm realm;
    realm.HandlePortalLoad(reader);
  }
  static RealmZoneInfo& AddZoneInfo(int16_t id, int16_t baseLevel, int16_t maxLevel, int32_t flags = 0) {
    RealmZoneInfo& info = TestRealmMarkers::zones[id];
    info.mZoneId = id;
    info.mBaseLevel = baseLevel;
    info.mMaxLevel = maxLevel;
    info.mFlags = flags;
    return info;
  }
  // The Realm rules of the server configuration: coins per zone, the portal cooldown and
  // its price rate (every other value 0).
  static void SetRealmRules(int32_t cooldown, float priceRate, int16_t coins = 0, int16_t reviveLimit = 0,
                            int16_t reviveInitialPrice = 0) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    rules.I16(0).I16(0).I16(0).I16(coins).I16(0).I32(cooldown).F32(priceRate).I16(reviveLimit).I16(reviveInitialPrice);
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    ASSERT_EQ(ServerReplication::realmModule().mPortalCooldown, cooldown);
    ASSERT_EQ(ServerReplication::realmModule().mNumCollectiblePerZone, coins);
  }

  // ---- The world connection
  void Connect() { test_support::ConnectWorld(mServer, mWorld, mClient); }
  // The frames sent since the last look.
  std::vector<ReceivedFrame> Sent() { return test_support::SentSinceLastLook(mWorld, *mClient); }
  // The bodies of the frames of that id sent since the last look.
  std::vector<std::vector<uint8_t>> SentBodiesOf(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // Their identifiers.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : Sent()) ids.push_back(frame.id);
    return ids;
  }

  // ---- The screen as the player sees it
  static bool Interactable(const UISystem* screen, const char* path) {
    const Button* button = screen ? screen->gameObject().GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }
  static int Count(const std::vector<uint16_t>& ids, uint16_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  // How often an animator call (SetTrigger, ResetTrigger...) with that detail was recorded.
  static int Count(std::string_view call, std::string_view detail) {
    const auto records = Animator::Records();
    return static_cast<int>(std::count_if(
        records.begin(), records.end(), [&](const AnimatorRecord& r) { return r.call == call && r.detail == detail; }));
  }
  // The test clock and the frames moved on by that many seconds.
  void Advance(double seconds) {
    mClock->Advance(seconds);
    Step(static_cast<int>(seconds / kFrame) + 1);
  }
  static UISystemPopupBox* Popup() { return UISystem::Get<UISystemPopupBox>(); }
  static std::string PopupText() {
    UISystemPopupBox* box = Popup();
    Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  static bool PopupHasCancel() {
    UISystemPopupBox* box = Popup();
    GameObject* cancel = box ? box->gameObject().Find("Window/ButtonLayout/ButtonCancel") : nullptr;
    return cancel && cancel->activeInHierarchy();
  }
  bool TapPopup(const char* button) {
    UISystemPopupBox* box = Popup();
    if (!box) return false;
    const bool found = Tap(box->gameObject().Path() + "/Window/ButtonLayout/" + button);
    Step(25);  // the box closes
    return found;
  }
  static std::string TextAt(const GameObject* root, const char* path) {
    Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : std::string("<no text at ") + path + ">";
  }
  static bool Shown(const GameObject* root, const char* path) {
    const GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  std::vector<PlayerMessage> mBlockedUntil;
};
