#pragma once
// The Arena screen built from its scene over the sample tables, its caches (LocalArena,
// LocalPlayer) on the world connection to a loopback server that records what the
// client sends. The server's Arena replies are handed to the caches' handlers as their
// bodies; the clock is the test's, so server time moves only when the test says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/TeamInstance.h"
#include "model/WireBlob.h"
#include "modes/arena/ArenaComponents.h"
#include "modes/arena/UISystemArena.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

// Stands for the team entry screen, registered under its type name.
class TeamEntryStandIn : public UISystem {};

class ArenaScreenTest : public ScreenTest {
 protected:
  static constexpr int64_t kNow = 1'767'000'000;
  static constexpr int32_t kSeason = 3;
  static constexpr uint16_t kArenaSync = 110, kArenaLoad = 111, kArenaParticipate = 112,
                            kArenaParticipantReplicate = 114, kArenaTopPlayerReplicate = 118, kArenaDefenseLoad = 119,
                            kArenaLeaderboardReplicate = 122;

  ArenaScreenTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    RegisterUIWidgetsComponents();
    RegisterArenaComponents();
    InstallArenaHooks();
    LoadSampleTables();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nserver_disconnect=Lost\narena_season=Season {0}\narena_duration=Ends in {0}\n"
        "arena_post_duration=Opens in {0}\narena_defense_team_verification_fail=No defence\n"
        "arena_period_mismatch=Season changed\narena_tier_flavor_4=Gold flavour\n");
    GameObject* caches = GameObject::Create("Caches");
    mArena = caches->AddComponent<LocalArena>();
    (void)caches->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalArena::Clear();
    Account().mArenaSeason = kSeason;
    Account().mArenaTier = 4;
    Account().mArenaSubTier = 2;
    SetDefenseTeam({11, 12, 0, 0});
    mSavedShows = RegisteredScreen::SaveShows();
    mSavedTypes = ComponentRegistry::Save();
    ComponentRegistry::Register<TeamEntryStandIn>("UISystemBattleEntrance2");
    for (const char* type : {"UISystemTeamSettings", "UISystemMerchant", "UISystemBattleEntrance2"})
      RegisteredScreen::RegisterShow(type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments& a) {
        mOpened.push_back(name + ":" + std::to_string(a.value0));
      });
  }
  void SetUp() override {
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  }
  ~ArenaScreenTest() override {
    RegisteredScreen::RestoreShows(mSavedShows);
    ComponentRegistry::Restore(mSavedTypes);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalArena::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // An open team entry screen over the Arena.
  void BattleEntranceStandIn() {
    (void)GameObject::Create("BattleEntrance2", canvas)->AddComponent<TeamEntryStandIn>();
    Step(1);
    ASSERT_NE(RegisteredScreen::FindOpen("UISystemBattleEntrance2"), nullptr);
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  static void SetDefenseTeam(std::array<int32_t, 4> members) { LocalPlayer::GetOrCreateTeam(101)->mMembers = members; }

  // ---- The server's Arena replies, as their bodies ------------------------------------
  void DeliverSync(int16_t state = 1, int64_t next = kNow + 3600, int64_t seasonEnd = kNow + 86400,
                   int32_t season = kSeason) {
    WireBlob body;
    body.I32(season).I16(state).I32(5).I64(next).I64(seasonEnd);
    NetReader reader(body.bytes());
    mArena->HandleArenaSync(reader);
  }
  void DeliverRivalsEnd() {
    WireBlob body;
    body.I16(-1);
    NetReader reader(body.bytes());
    mArena->HandleArenaLoad(reader);
  }
  void DeliverParticipant(int32_t points = 1520, int32_t standing = 37) {
    WireBlob body;
    body.I32(7).I32(4711).I16(4).I32(points).I64(4001520).I32(standing);
    for (int i = 0; i < 10; ++i) body.I32(0);
    NetReader reader(body.bytes());
    mArena->HandleArenaParticipantReplicate(reader);
  }

  // The Arena's own replies to the screen: the participation (112), the mismatch (115).
  static void ReplyParticipate(UISystemArena& arena) {
    NetReader reader{std::span<const uint8_t>()};
    arena.HandleArenaParticipate(reader);
  }
  static void SendSeasonMismatch(UISystemArena& arena) {
    NetReader reader{std::span<const uint8_t>()};
    arena.HandleArenaSeasonMismatch(reader);
  }

  // ---- A panel built alone from its template, inactive until the test opens it ---------
  template <class Panel>
  Panel& Build(const char* templatePath) {
    GameObject* root = Instantiate(Resources::Load(templatePath), canvas);
    EXPECT_NE(root, nullptr) << templatePath;
    Step();
    root->SetActive(false);
    auto* panel = root->GetComponent<Panel>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }

  // ---- The screen ---------------------------------------------------------------------
  // Loads the scene as its Show does and steps a frame: the preparation has begun.
  UISystemArena* Begin(bool toChallenge = false, bool toDefenseRecord = false) {
    if (toDefenseRecord) UISystemArena::ShowAndOpenDefenseRecord();
    else UISystemArena::Show(toChallenge);
    Step(2);
    UISystemArena* arena = UISystemArena::Get();
    EXPECT_NE(arena, nullptr);
    return arena;
  }
  // The screen opened with every reply given: season current, rivals loaded (unless
  // rivals is false), participant.
  UISystemArena* Open(bool toChallenge = false, bool toDefenseRecord = false, bool rivals = true) {
    DeliverSync();
    if (rivals) DeliverRivalsEnd();
    UISystemArena* arena = Begin(toChallenge, toDefenseRecord);
    Step(4);
    DeliverParticipant();
    Step(5);
    EXPECT_TRUE(arena && arena->postInitFinish());
    return arena;
  }

  // The screen open, then a check-in by an account that has not joined the season: the
  // participation is on its way.
  UISystemArena* CheckInUnjoined() {
    UISystemArena* arena = Open();
    if (!arena) return nullptr;
    Account().mArenaSeason = 0;
    arena->CheckIn();
    Step(2);
    return arena;
  }

  // The frames' identifiers sent since the last look: a marker frame of ours goes out
  // after them on the same connection.
  std::vector<uint16_t> SentIds() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<uint16_t> ids;
    for (uint16_t id = mClient->Receive().id; id != 0xFFFF; id = mClient->Receive().id) ids.push_back(id);
    return ids;
  }
  static int Count(const std::vector<uint16_t>& ids, uint16_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  // Game time and server time moved on together.
  void Advance(double seconds) {
    mClock->Advance(seconds);
    Step(static_cast<int>(seconds / kFrame) + 1);
  }
  // A screen's or a panel's child by path.
  static bool Shown(const Component* owner, const std::string& path) {
    const GameObject* object = owner ? owner->gameObject().Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }
  static std::string TextAt(const Component* owner, const std::string& path) {
    const Text* text = owner ? owner->gameObject().GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const Component& owner, const std::string& path) { return Shown(&owner, path); }
  static std::string TextAt(const Component& owner, const std::string& path) { return TextAt(&owner, path); }
  static bool Interactable(const UISystem* screen, const char* path) {
    const Button* button = screen ? screen->gameObject().GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }
  static UISystemPopupBox* Popup() { return UISystem::Get<UISystemPopupBox>(); }
  static std::string PopupText() {
    UISystemPopupBox* box = Popup();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  LocalArena* mArena = nullptr;
  RegisteredScreen::SavedShows mSavedShows;
  decltype(ComponentRegistry::Save()) mSavedTypes;
  std::vector<std::string> mOpened;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
};
