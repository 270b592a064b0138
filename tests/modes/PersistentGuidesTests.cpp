// The one-off help guides over a main canvas and a loopback world connection: the seen
// set the server's message replaces, automatic guides opening 0.4 s of game time later
// once, manual guides, the record sent when a guide first opens, the battle pause of the
// battle guides, the bypass, the guide buttons' animations, and the feature screens'
// guide buttons opening their guides.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "TutorialCastleFixture.h"
#include "core/Localization.h"
#include "gear/GearComponents.h"
#include "guild/GuildComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "modes/legion/LegionComponents.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/GuideTable.h"
#include "tables/Table.h"
#include "tutorial/UISystemGuide.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystem.h"
#include "ui/guidance/PersistentGuides.h"

namespace persistent_guides_tests {

// Drives the help guides through two fixtures that swap PersistentGuides' static hooks for
// recorders, so a test reads back which guide types were opened and when a battle was paused or
// resumed. The first fixture feeds the seen set either straight into the handler or through the
// loopback server, opens real UISystemGuide popups and reads the client's records off the wire.
// The second loads feature screens over the castle and answers each open request with no popup,
// keeping the type alone. The hooks and the seen set are static and outlive a component, so the
// fixtures put the saved hooks back when they are torn down, and tests that depend on the seen set
// start from a list they load themselves.
constexpr int64_t kNow = 1'767'000'000;

// Rows for the first-time star-stone guide, the star-stone panel's and the battle basics;
// the trait basics (a battle guide too) have none.
constexpr const char* kRows =
    "1029 0 t_1029 null l r p1 p2 1 g_1029 null\n"
    "1017 0 t_1017 null l r p1 p2 2 g_1017_1 null g_1017_2 null\n"
    "1001 1 t_1001 null l r p1 p2 1 g_1001 null\n";

// Message 108's body: an i16 count, then (i32 type, i64 time) records.
TestFrame ClearLoadFrame(int16_t count, const std::vector<std::pair<int32_t, int64_t>>& records) {
  TestFrame frame(static_cast<uint16_t>(PlayerMessage::GuideClearLoad));
  frame.I16(count);
  for (const auto& [type, time] : records) frame.I32(type).I64(time);
  return frame;
}
// The message body alone, as the handler's reader expects it. The count is written as given, even
// when it disagrees with the records, and cutBytes shortens the tail so that a record can break
// off midway.
std::vector<uint8_t> ClearLoad(int16_t count, const std::vector<std::pair<int32_t, int64_t>>& records,
                               size_t cutBytes = 0) {
  std::vector<uint8_t> body = ClearLoadFrame(count, records).bytes();
  // The frame's bytes begin with a four-byte header that the connection would normally strip. Left
  // in, the handler would read the count from the header.
  body.erase(body.begin(), body.begin() + 4);
  body.resize(body.size() - cutBytes);
  return body;
}

// Holds one PersistentGuides component beside a live loopback connection. Tests call the static
// entry points and then look at mOpened, mPauses, mPopup and SentClears to see what followed.
class PersistentGuidesTest : public ScreenTest, public LoopbackWorld {
 protected:
  // The server time is recorded after the reset, which would otherwise discard it; guides seen
  // during a test are stamped with it. The hooks are saved before they are replaced, and the
  // component is added once the table, the texts and the connection are ready.
  PersistentGuidesTest() : LoopbackWorld(kNow) {
    UISystemGuide::Register();
    PersistentGuides::Register();
    GuideTable().Load(kRows, false);
    Localization::SetLanguage(SystemLanguage::English);
    Localization::Load("ok=OK\nt_1029=Star Stones\nt_1017=Star Stone Panel\nt_1001=Battle Basics\ng_1029=Set them.\n");
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    test_support::ConnectWorld(mServer, mWorld, mClient);
    mSavedOpen = PersistentGuides::openGuidePages.function();
    mSavedPause = PersistentGuides::pauseBattle.function();
    // Still opens the real popup, so titles, the close button and closing behave as in the game.
    // The reference kept in mPopup follows the newest guide only; a test with two guides open has
    // to copy the first.
    PersistentGuides::openGuidePages = [this](GuideType type) -> UISystem* {
      mOpened.push_back(static_cast<int32_t>(type));
      UISystemGuide* guide = UISystemGuide::Begin(type);
      mPopup = Ref<UISystemGuide>(guide);
      return guide;
    };
    // The return value tells the caller whether a battle was there to pause. With none running it
    // answers false and records nothing, so no resume is expected when the popup closes.
    PersistentGuides::pauseBattle = [this](bool paused) {
      if (!mBattleRunning) return false;
      mPauses.push_back(paused);
      return true;
    };
    PersistentGuides::SetBypassAllGuide(false);
    mHolder = GameObject::Create("UIManagers");
    mGuides = Ref<PersistentGuides>(mHolder->AddComponent<PersistentGuides>());
    // An empty list from the server clears whatever an earlier test left in the static seen set.
    Load(ClearLoad(0, {}));
  }
  // The holder goes first, while the hooks it may call are still in place. Both hooks capture this
  // fixture, so they must be replaced before it is gone. One test destroys the holder itself,
  // hence the check.
  ~PersistentGuidesTest() override {
    if (GameObject* holder = mHolder.Get()) Object::DestroyImmediate(holder);
    PersistentGuides::openGuidePages = mSavedOpen;
    PersistentGuides::pauseBattle = mSavedPause;
    PersistentGuides::SetBypassAllGuide(false);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    Table::ClearAll();
    ServerReplication::Reset();
  }

  // Hands the body to the handler directly, without the connection, so the new seen set is in
  // force as soon as this returns.
  void Load(const std::vector<uint8_t>& body) {
    NetReader reader(body);
    mGuides->HandleGuideClearLoad(reader);
  }
  // The guide types the client recorded as seen since the last look.
  std::vector<int32_t> SentClears() {
    // Each call consumes the frames it looks at, so a later call returns newer records only, and
    // an empty result means nothing was sent in between. Any other message sent in that time fails
    // the expectation on the id. Only the leading i32, the guide type, is read from a body.
    std::vector<int32_t> types;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      EXPECT_EQ(frame.id, static_cast<uint16_t>(PlayerMessage::GuideClear));
      NetReader reader(frame.body());
      types.push_back(reader.ReadI32());
    }
    return types;
  }
  // The reference turns null once the popup is destroyed, and a popup that has begun to close no
  // longer counts as open.
  bool PopupOpen() const { return mPopup.Get() && !mPopup->closing(); }

  // A reference rather than a pointer, so that the destructor can tell when a test has already
  // destroyed the object.
  Ref<GameObject> mHolder;
  Ref<PersistentGuides> mGuides;
  Ref<UISystemGuide> mPopup;
  std::vector<int32_t> mOpened;
  std::vector<bool> mPauses;
  bool mBattleRunning = false;
  std::function<UISystem*(GuideType)> mSavedOpen;
  std::function<bool(bool)> mSavedPause;
};

TEST_F(PersistentGuidesTest, TheServersListReplacesTheSeenSet) {
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
    std::vector<int32_t> seen;
  };
  // The fourth case announces three records but carries two and loses its last 4 bytes: 2 + 12 +
  // 12 = 26 bytes become 22, so the second record keeps its type and half its time. Reading stops
  // there, and 1017 alone counts as seen. A negative count reads no record, though one follows.
  const std::vector<Case> cases = {
      {"two records", ClearLoad(2, {{1029, kNow - 5}, {1017, kNow - 9}}), {1017, 1029}},
      {"count 0", ClearLoad(0, {}), {}},
      {"a negative count", ClearLoad(-3, {{1029, kNow}}), {}},
      {"a count above the records", ClearLoad(3, {{1017, kNow}, {1029, kNow}}, 4), {1017}},
      {"no count at all", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeds the set with 1001, which no case expects afterwards. If a load merged instead of
    // replacing, or left the old set alone on a short body, 1001 would show up in the result.
    Load(ClearLoad(1, {{1001, kNow}}));
    Load(c.body);
    std::vector<int32_t> seen;
    // The set is walked in ascending order of type, which is why the first case sends 1029 before
    // 1017 but expects 1017 first.
    for (const auto& [type, time] : PersistentGuides::cleared()) seen.push_back(type);
    EXPECT_EQ(seen, c.seen);
  }
  Load(ClearLoad(1, {{1017, kNow - 5}}));
  EXPECT_EQ(PersistentGuides::cleared().at(1017), kNow - 5);
  EXPECT_TRUE(PersistentGuides::Cleared(GuideType::GemMenu));
  EXPECT_FALSE(PersistentGuides::Cleared(GuideType::FirstTimeGemTab));
}

TEST_F(PersistentGuidesTest, TheMessageArrivesThroughTheWorldConnection) {
  // Unlike Load, this sends the whole frame with its header from the server's side, so it also
  // covers the path from the message id to the handler.
  test_support::PushFenced(mWorld, *mClient, {ClearLoadFrame(1, {{1029, kNow}})}, PlayerMessage::AlertNotify,
                           [this] { Step(); });
  EXPECT_TRUE(PersistentGuides::Cleared(GuideType::FirstTimeGemTab));
}

TEST_F(PersistentGuidesTest, AnUnseenGuideOpensOnceAfterTheDelayAndIsRecorded) {
  // True means the guide has been accepted for opening, not that it is open yet. The two steps
  // below add up to 0.3 + 0.15 = 0.45 s, just past the delay.
  ASSERT_TRUE(PersistentGuides::CheckAndOpenGuide(GuideType::FirstTimeGemTab));
  Step(1, 0.3f);
  EXPECT_TRUE(mOpened.empty()) << "nothing opens before 0.4 s of game time";
  Step(1, 0.15f);
  EXPECT_EQ(mOpened, std::vector<int32_t>{1029});
  ASSERT_TRUE(PopupOpen());
  EXPECT_EQ(mPopup->gameObject().GetComponentAt<Text>("Window/Header/Title")->text(), "Star Stones");
  EXPECT_EQ(SentClears(), std::vector<int32_t>{1029});
  EXPECT_EQ(PersistentGuides::cleared().at(1029), kNow);

  // The guide is now in the seen set, so the second request is turned down at once. A further
  // second of game time shows that nothing was left scheduled.
  EXPECT_FALSE(PersistentGuides::CheckAndOpenGuide(GuideType::FirstTimeGemTab));
  Step(10, 0.1f);
  EXPECT_EQ(mOpened.size(), 1u);
  EXPECT_TRUE(SentClears().empty());
}

TEST_F(PersistentGuidesTest, ASeenGuideOpensByHandWithoutARecord) {
  Load(ClearLoad(1, {{1017, kNow - 60}}));
  // A manual guide opens within the call, so the expectations follow without a step. As the type
  // was already seen, its stored time stays at kNow - 60 and nothing goes to the server.
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  EXPECT_EQ(mOpened, std::vector<int32_t>{1017});
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(SentClears().empty());
  EXPECT_EQ(PersistentGuides::cleared().at(1017), kNow - 60);
}

TEST_F(PersistentGuidesTest, TheBypassHoldsBackAutomaticGuidesOnly) {
  PersistentGuides::SetBypassAllGuide(true);
  EXPECT_FALSE(PersistentGuides::CheckAndOpenGuide(GuideType::FirstTimeGemTab));
  Step(10, 0.1f);
  EXPECT_TRUE(mOpened.empty());
  // A guide held back is not marked as seen, so it can still open on its own after the bypass is
  // lifted. Opening it by hand under the bypass does record it.
  EXPECT_FALSE(PersistentGuides::Cleared(GuideType::FirstTimeGemTab));
  PersistentGuides::ManuallyOpenGuide(GuideType::FirstTimeGemTab);
  EXPECT_EQ(mOpened, std::vector<int32_t>{1029});
  EXPECT_EQ(SentClears(), std::vector<int32_t>{1029});
}

TEST_F(PersistentGuidesTest, WithoutTheComponentNothingOpens) {
  Load(ClearLoad(1, {{1017, kNow}}));
  // Opening a guide needs a living component, even by hand, whereas the seen set can be asked
  // about without one.
  Object::DestroyImmediate(mHolder.Get());
  EXPECT_EQ(PersistentGuides::Instance(), nullptr);
  EXPECT_FALSE(PersistentGuides::CheckAndOpenGuide(GuideType::FirstTimeGemTab));
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  Step(10, 0.1f);
  EXPECT_TRUE(mOpened.empty());
  EXPECT_TRUE(PersistentGuides::Cleared(GuideType::GemMenu)) << "the seen set outlives the component";
}

TEST_F(PersistentGuidesTest, ABattleGuidePausesARunningBattleUntilItsPopupCloses) {
  struct Case {
    bool battle;
    std::vector<bool> whileOpen;
    std::vector<bool> afterClose;
  };
  // In a battle the pause list grows from {true} while the popup is open to {true, false} once it
  // closes. Outside one the hook answers false, and the list stays empty both times.
  for (const Case& c : {Case{true, {true}, {true, false}}, Case{false, {}, {}}}) {
    SCOPED_TRACE(c.battle ? "in a battle" : "outside a battle");
    mBattleRunning = c.battle;
    mPauses.clear();
    PersistentGuides::ManuallyOpenGuide(GuideType::BattleBasics);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(mPauses, c.whileOpen);
    // Closes through the popup's own button, so the resume is shown to follow a player's tap and
    // not just a direct Close call. It has to come during the tap, before any further step.
    ASSERT_TRUE(Tap(mPopup->gameObject().Path() + "/Window/ButtonClose"));
    EXPECT_EQ(mPauses, c.afterClose);
    Step(5);
  }
  // A guide outside the battle ones never pauses.
  mBattleRunning = true;
  // The battle is running here, so an empty list shows that the guide's type decides whether the
  // pause is asked for at all.
  mPauses.clear();
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  mPopup->Close(0.0f);
  EXPECT_TRUE(mPauses.empty());
}

TEST_F(PersistentGuidesTest, TheBattleResumesWhenThePopupThatPausedItCloses) {
  mBattleRunning = true;
  // Another guide opened over the battle guide: closing it first keeps the battle paused,
  // closing the battle guide then resumes it.
  PersistentGuides::ManuallyOpenGuide(GuideType::BattleBasics);
  // The next open overwrites mPopup, so the battle guide needs its own reference to be closed
  // later.
  const Ref<UISystemGuide> battleGuide = mPopup;
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  ASSERT_NE(mPopup.Get(), battleGuide.Get());
  mPopup->Close(0.0f);
  // Closing the upper guide adds no false to the list: the resume belongs to the popup that caused
  // the pause, not to whichever closes first.
  EXPECT_EQ(mPauses, std::vector<bool>{true});
  battleGuide->Close(0.0f);
  EXPECT_EQ(mPauses, (std::vector<bool>{true, false}));
  Step(5);
  // The other way round: the battle guide over another one still resumes on its own close.
  mPauses.clear();
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  const Ref<UISystemGuide> otherGuide = mPopup;
  PersistentGuides::ManuallyOpenGuide(GuideType::BattleBasics);
  mPopup->Close(0.0f);
  EXPECT_EQ(mPauses, (std::vector<bool>{true, false}));
  otherGuide->Close(0.0f);
  // The list is unchanged after the other guide closes, so the battle gets exactly one resume.
  EXPECT_EQ(mPauses, (std::vector<bool>{true, false}));
}

TEST_F(PersistentGuidesTest, ABattleGuideWithoutARowLeavesTheBattleRunning) {
  mBattleRunning = true;
  PersistentGuides::ManuallyOpenGuide(GuideType::TraitBasics);
  EXPECT_EQ(mOpened, std::vector<int32_t>{1039});
  // With no table row the open hook still returns a popup, but one that is already closing.
  // Pausing for it could leave the battle stuck, so the pause has to depend on the popup's state
  // and not merely on getting one back.
  ASSERT_NE(mPopup.Get(), nullptr);
  EXPECT_TRUE(mPopup->closing());
  Step(30);
  EXPECT_TRUE(mPauses.empty()) << "the battle was never paused, so nothing has to resume it";
}

TEST_F(PersistentGuidesTest, AGuideButtonAnimatesWhenItsGuideCloses) {
  GameObject* button = GameObject::Create("ButtonGuide", canvas);
  Animator* animator = button->AddComponent<Animator>();
  // The controller has the Trigger parameter but no transition that would consume it. Once set it
  // stays set, and GetBool can read it after the close.
  animator->SetController(AnimatorController::Parse(
      R"({"parameters": [{"name": "Trigger", "type": "trigger"}], "clips": [{"name": "Idle", "length": 1}],
          "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
      "GuideButton.json"));
  GameObject* plain = GameObject::Create("PlainButton", canvas);
  PersistentGuides::RegisterGuideButton(GuideType::GemMenu, button);
  PersistentGuides::RegisterGuideButton(GuideType::FirstTimeGemTab, plain);
  EXPECT_FALSE(PersistentGuides::HasRegisteredButton(GuideType::FirstTimeGemTab)) << "no animator, no registration";

  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  EXPECT_FALSE(animator->GetBool("Trigger"));
  mPopup->Close(0.0f);
  EXPECT_TRUE(animator->GetBool("Trigger"));

  // A button destroyed meanwhile is dropped when its guide next closes.
  Object::DestroyImmediate(button);
  // Destroying the button does not unregister it. The stale entry stays until the next close of
  // that guide goes through its button and finds it gone.
  EXPECT_TRUE(PersistentGuides::HasRegisteredButton(GuideType::GemMenu));
  Step(5);
  PersistentGuides::ManuallyOpenGuide(GuideType::GemMenu);
  mPopup->Close(0.0f);
  EXPECT_FALSE(PersistentGuides::HasRegisteredButton(GuideType::GemMenu));
}

TEST_F(PersistentGuidesTest, TheFlyoutSpringsTowardsItsTargetAndIsGoneSoonAfter) {
  GameObject* target = GameObject::Create("Target", canvas);
  target->transform().SetLocalPosition({300.0f, -200.0f, 0.0f});
  Step();
  // The call with a null target right after this one must do nothing, neither fail nor disturb the
  // flyout already on its way.
  mGuides->CreateGuideTipsFlyTowards(&target->transform());
  mGuides->CreateGuideTipsFlyTowards(nullptr);  // nothing to fly to
  // Held by reference because the flyout destroys itself; the last expectation sees the reference
  // turn null after 0.1 + 4 × 0.1 = 0.5 s in all.
  const Ref<GameObject> flyout(canvas->Find("GuideFlyout(Clone)"));
  ASSERT_NE(flyout.Get(), nullptr);
  Step(1, 0.1f);
  EXPECT_LT(flyout->transform().localScale().x, 1.0f) << "it shrinks";
  EXPECT_GT(flyout->transform().localPosition().x, 0.0f) << "it moves towards the target";
  Step(4, 0.1f);
  EXPECT_EQ(flyout.Get(), nullptr);
}

}  // namespace persistent_guides_tests

namespace persistent_guides_callers_tests {

// The feature screens over the sample tables, each loaded from its scene beside the one
// component, the popup replaced by a record of the guide types asked for. The buttons are
// clicked through their click events: some sit in parts a screen shows once its server
// data has come.
class GuideButtonsTest : public TutorialCastleTest {
 protected:
  // The component types are registered before any scene is loaded, since the screens are built
  // from their scenes. The open hook returns null, so requests are recorded without a popup
  // covering the screen under test.
  GuideButtonsTest() {
    RegisterGearComponents();
    RegisterGuildComponents();
    RegisterLegionComponents();
    RegisterMapModeComponents();
    RegisterRealmModeComponents();
    RegisterHeroesAdvancementComponents();
    PersistentGuides::Register();
    mSavedOpen = PersistentGuides::openGuidePages.function();
    PersistentGuides::openGuidePages = [this](GuideType type) -> UISystem* {
      mOpened.push_back(static_cast<int32_t>(type));
      return nullptr;
    };
  }
  ~GuideButtonsTest() override {
    if (GameObject* holder = mHolder.Get()) Object::DestroyImmediate(holder);
    PersistentGuides::openGuidePages = mSavedOpen;
  }

  Ref<GameObject> mHolder;
  std::vector<int32_t> mOpened;
  std::function<UISystem*(GuideType)> mSavedOpen;
};

TEST_F(GuideButtonsTest, EachFeaturesGuideButtonOpensItsGuide) {
  ASSERT_NE(EnterCastle(), nullptr);
  // Made in the castle's scene, which the single load would have unloaded.
  mHolder = Ref<GameObject>(GameObject::Create("UIManagers"));
  (void)mHolder->AddComponent<PersistentGuides>();
  struct Case {
    const char* scene;
    const char* button;
    GuideType guide;
  };
  // Each path starts at the main canvas with the screen's own name. A new feature screen with a
  // guide button gets a row here, and its components have to be registered in the fixture.
  for (const Case& c : {
           Case{"Campaign", "Campaign/ButtonGuide", GuideType::CampaignMenu},
           Case{"Expedition", "Expedition/Core/ButtonGuide", GuideType::ExpeditionMenu},
           Case{"ChangeGear", "ChangeGear/Window/ButtonGuide", GuideType::ChangeGearMenu},
           Case{"FestivalEvent", "FestivalEvent/Window/ButtonGuide", GuideType::FestivalEvent},
           Case{"EventEarlyStageQuest", "EventEarlyStageQuest/Window/ButtonGuide", GuideType::EarlyStageQuest},
           Case{"LegionEntrance", "LegionEntrance/GuideButton", GuideType::LegionEntrance},
           Case{"RealmEntrance", "RealmEntrance/ButtonGuide", GuideType::Realm},
           Case{"GuildWar", "GuildWar/Entrance/ButtonGuide", GuideType::GuildWarEntrance},
           Case{"PawnFetter", "PawnFetter/Content/Top/ButtonGuide", GuideType::PawnFetter},
       }) {
    SCOPED_TRACE(c.scene);
    // Cleared before the scene loads, not just before the click, so a guide that a screen opened
    // by itself during the 20 steps would also break the expectation of exactly one type.
    mOpened.clear();
    // Additive loading keeps the castle's scene and, with it, the holder of the component. A
    // single load would take the holder away, and no guide would open.
    SceneManager::LoadScene(c.scene, LoadSceneMode::Additive);
    Step(20);
    Canvas* main = UIStatics::mainCanvas();
    ASSERT_NE(main, nullptr);
    Button* button = main->gameObject().GetComponentAt<Button>(c.button);
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
    EXPECT_EQ(mOpened, std::vector<int32_t>{static_cast<int32_t>(c.guide)});
    UISystem::CloseAll(UISystem::Get<UISystemCastle>());
    Step(30);
  }
}

// The star-stone panel opens the star stones' first-time guide when it slides in, once;
// its guide button opens the panel's own guide.
TEST_F(GuideButtonsTest, TheStarStonePanelOpensItsFirstTimeGuideThenItsButtonsGuide) {
  ASSERT_NE(EnterCastle(), nullptr);
  mHolder = Ref<GameObject>(GameObject::Create("UIManagers"));
  PersistentGuides* guides = mHolder->AddComponent<PersistentGuides>();
  // An empty body has no count and leaves the seen set empty. Without this, 1029 might still be
  // marked from an earlier test, and the first round would open nothing.
  NetReader nothingSeen(std::span<const uint8_t>{});
  guides->HandleGuideClearLoad(nothingSeen);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time == 0 ? "first time" : "second time");
    mOpened.clear();
    SceneManager::LoadScene("PawnStarStone", LoadSceneMode::Additive);
    // These steps have to cover the 0.4 s delay of automatic guides as well as the loading of the
    // screen.
    Step(20);
    // The second round expects nothing although the hook returned no popup in the first: asking
    // for the guide is enough to mark it as seen.
    EXPECT_EQ(mOpened, time == 0 ? std::vector<int32_t>{1029} : std::vector<int32_t>{});
    Button* button =
        UIStatics::mainCanvas()->gameObject().GetComponentAt<Button>("PawnStarStone/StarStoneMainPage/ButtonGuide");
    ASSERT_NE(button, nullptr);
    // Drops the automatic 1029 of the first round, so that the next expectation sees the button's
    // guide alone. The button works in both rounds because opening by hand ignores the seen set.
    mOpened.clear();
    button->onClick().Invoke();
    EXPECT_EQ(mOpened, std::vector<int32_t>{1017});
    UISystem::CloseAll(UISystem::Get<UISystemCastle>());
    Step(30);
  }
}

}  // namespace persistent_guides_callers_tests
