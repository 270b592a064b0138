// The Arena challenge page built from its template over the sample tables, on a world
// connection to a loopback server that records what it sends: the rows' heroes, ultras,
// skins and rating, the empty rows before the rivals came, the refresh reply with its
// cool-down on unscaled time, the replies it refuses, the replace effect after a battle
// and the Challenge button's three ways.

#include <gtest/gtest.h>

#include "ArenaScreenFixture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/screens/UIBattleComponents.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "modes/arena/ArenaComponents.h"
#include "modes/arena/UIModuleArenaChallenge.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WireRecords.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace arena_challenge_tests {

// Sent() stops reading at this id, so it must differ from the id of each message the client itself
// sends.
constexpr uint16_t kMarkerId = 0xFFFF;
constexpr int32_t kUltra = 21011;         // a skill of type Skill, sub-type Ultra
constexpr int32_t kLaterUltra = 21012;    // another ultra
constexpr int32_t kSkin = 101011;         // a skin of hero 101
constexpr int32_t kOtherSkin = 101012;    // hero 101's second skin
constexpr int32_t kForeignSkin = 101021;  // a skin of hero 102

// Kind 0 stands for an empty slot. The order of the gear is kept, and the row test relies on it
// for the last ultra and the first skin.
struct Member {
  int32_t kind = 0;
  std::vector<int32_t> gear;
};

// Builds a rival for cache row `index`. Slots beyond the given members keep their default values,
// and members beyond the team's size are dropped, so a short list gives a short team.
DataStructure::ArenaRivalAggregation Rival(int16_t index, int32_t player, std::vector<Member> members) {
  DataStructure::ArenaRivalAggregation rival;
  rival.mInfo.mIndex = index;
  rival.mInfo.mMirrorID = 3100 + index;
  rival.mMirror.mServerID = 7;
  rival.mMirror.mPlayerID = player;
  for (std::size_t slot = 0; slot < members.size() && slot < rival.mTeam.size(); ++slot) {
    DataStructure::PawnBattleInfoAggregation& hero = rival.mTeam[slot];
    // Distinct per row and slot, so a hero can be traced back to its rival: row 2, slot 1 gives
    // 31000 + 20 + 1 = 31021.
    hero.mPawnInstance.mID = static_cast<int32_t>(31000 + index * 10 + slot);
    hero.mPawnInstance.mKind = members[slot].kind;
    hero.mPawnInstance.mRarity = 3;
    hero.mPawnInstance.mLevel = 20;
    for (std::size_t g = 0; g < members[slot].gear.size(); ++g) {
      // Row 2, slot 1, first piece gives 800000 + 200 + 10 + 0 = 800210; up to ten pieces fit
      // before the ids run into the next slot's.
      hero.mGearInstances[g].mID = static_cast<int32_t>(800000 + index * 100 + slot * 10 + g);
      hero.mGearInstances[g].mKind = members[slot].gear[g];
      hero.mGearInstances[g].mLevel = 1;
    }
  }
  // One talent for each rival: the rating test passes the talents on to the rating, and the
  // challenge test recognises them by kind 101.
  rival.mTalents[0].mKind = 101;
  rival.mTalents[0].mLevel = 2;
  return rival;
}

// The rival as the server's ArenaLoad (111) delivers it into the cache.
void Deliver(const DataStructure::ArenaRivalAggregation& rival, bool refreshed = false) {
  TranscriptBody::ArenaRivalLoad body;
  body.index = rival.mInfo.mIndex;
  body.rival = rival;
  body.refreshed = refreshed ? 1 : 0;
  NetPacket packet = NetPacket::Create(PlayerMessage::ArenaLoad);
  wire_reflect::Put(packet, body);
  // The header is completed only after the whole body is written. A failed ASSERT leaves just this
  // helper, not the test that called it.
  ASSERT_TRUE(packet.UpdateHeader());
  // The handler reads the body alone, so the four header bytes are skipped: two of length and two
  // of message id, as in the marker frame of Sent().
  NetReader reader(packet.Base().subspan(4));
  // A temporary object is enough here, because the tests read the result back through LocalArena's
  // static accessors.
  LocalArena().HandleArenaLoad(reader);
}

// Fills rows 0 to 3 with players 5101 to 5104, all with the same four heroes. With
// refreshedOddRows, rows 1 and 3 arrive flagged as replaced and rows 0 and 2 do not.
void DeliverFour(bool refreshedOddRows = false) {
  for (int16_t i = 0; i < 4; ++i)
    Deliver(Rival(i, 5101 + i, {{101}, {104}, {107}, {110}}), refreshedOddRows && i % 2 == 1);
}

// Tests put rivals into the cache with Deliver, build the page with Open, and then look at three
// outlets: the frames sent, the animator records and the names of opened screens in mOpened.
class ArenaChallengeTest : public ArenaScreenTest {
 protected:
  ArenaChallengeTest() {
    RegisterBattlePresentationComponents();
    // The label and popup checks compare against these texts; the cool-down pattern turns 3 into
    // "3s".
    Localization::Load(
        "ok=OK\ncancel=Cancel\narena_refresh=Refresh\narena_refresh_cooldown={0}s\narena_refresh_rival_too_often=Too "
        "often\n"
        "arena_not_enough_stamina=No stamina\nlevel_expression=Lv. {0}\n");
    LocalVip::Clear();
    DeliverSync();
    // The entrance parameters are static and outlive a test. They are cleared before and after
    // each one, so that an enemy team found set was set by the test itself.
    UISystemBattleEntrance2::ClearOldParams();
    // These screens get a recorder as their show function, so opening one adds its name to
    // mOpened. The recorder captures the fixture and may run only while it is alive.
    for (const char* type :
         {"UISystemPurchaseArenaStaminaPopup", "UISystemPurchaseGoldPopup", "UISystemTeamSynergyViewer"})
      RegisteredScreen::RegisterShow(
          type, [this, name = std::string(type)](const RegisteredScreen::ShowArguments&) { mOpened.push_back(name); });
  }
  ~ArenaChallengeTest() override { UISystemBattleEntrance2::ClearOldParams(); }

  // The frames the client sent since the last look, the player cards' brief requests
  // left out.
  std::vector<ReceivedFrame> Sent() {
    // A frame with nothing but its header: length 4 in little-endian order, counting the header
    // itself, then id 0xFFFF.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    // The marker travels on the same connection behind everything the client has already sent.
    // Reading up to it therefore collects all earlier frames, and an empty result shows that
    // nothing was sent, without waiting for a timeout.
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      if (frame.id != static_cast<uint16_t>(PlayerMessage::AccountBriefLoad)) frames.push_back(frame);
    return frames;
  }

  // The page from its template, shown as the Arena screen shows it.
  UIModuleArenaChallenge& Open() {
    const auto source = Resources::Load("Prefabs/Arena/ArenaChallenge");
    EXPECT_NE(source, nullptr);
    GameObject* root = source ? Instantiate(*source, canvas) : nullptr;
    auto* page = root ? root->GetComponent<UIModuleArenaChallenge>() : nullptr;
    EXPECT_NE(page, nullptr);
    page->TransitionIn();
    Step();
    // Drops what the page's entry has recorded, so EffectRows() sees only triggers fired after the
    // page is up.
    Animator::ClearRecords();
    return *page;
  }
  // The 113 reply with the replaced row's index.
  static void Reply(UIModuleArenaChallenge& page, int16_t index) {
    // The reply goes straight to the page's handler instead of over the socket. The index is
    // signed, so a refusal can be given as -1.
    NetPacket packet = NetPacket::Create(PlayerMessage::ArenaRivalRefresh);
    packet.Push(index);
    ASSERT_TRUE(packet.UpdateHeader());
    NetReader reader(packet.Base().subspan(4));
    page.HandleArenaRivalRefresh(reader);
  }
  static Button* ButtonOf(const UIModuleArenaChallenge& page, int row, const char* name) {
    return page.entry(row)->root()->GetComponentAt<Button>(name);
  }
  static std::string RefreshLabel(const UIModuleArenaChallenge& page, int row) {
    return page.entry(row)->root()->GetComponentAt<Text>("ButtonRefresh/Label")->text();
  }
  // The rows whose replace effect was triggered since the records were cleared.
  static std::vector<int> EffectRows() {
    // Rows come in the order their triggers fired, and a row triggered twice appears twice.
    // Comparing with an exact list thus also checks that each effect played once.
    std::vector<int> rows;
    for (const AnimatorRecord& record : Animator::Records())
      if (record.call == "SetTrigger" && record.detail == "TransitionOut")
        for (int i = 0; i < 4; ++i)
          if (record.target.ends_with("Rival" + std::to_string(i))) rows.push_back(i);
    return rows;
  }
};

// ---- Rows --------------------------------------------------------------------------------

TEST_F(ArenaChallengeTest, ARowShowsItsHeroesTheirLastUltraTheirFirstOwnSkinAndTheRatingOfTheCards) {
  // Slot 0 mixes the gear on purpose: the skin of hero 102 comes first and must be passed over,
  // kSkin must win over the later kOtherSkin, and kLaterUltra over the earlier kUltra.
  const auto rival = Rival(0, 5101,
                           {{101, {kForeignSkin, kSkin, kUltra, kOtherSkin, kLaterUltra}},
                            {0, {kUltra}},  // an empty slot: no hero, its gear ignored
                            {104, {}},
                            {107, {kUltra}}});
  Deliver(rival);
  UIModuleArenaChallenge& page = Open();
  const UIModuleArenaChallenge::RivalEntry& row = *page.entry(0);

  ASSERT_TRUE(row.teamPawns()[0]);
  EXPECT_EQ(row.teamPawns()[0]->GetDisplaySkinKind(), kSkin);
  EXPECT_EQ(row.teamPawns()[1], nullptr);
  EXPECT_EQ(row.ultraKind(0), kLaterUltra);
  // Two different ways to have no ultra: slot 1 has an ultra but no hero, slot 2 has a hero but no
  // gear.
  EXPECT_EQ(row.ultraKind(1), std::nullopt);
  EXPECT_EQ(row.ultraKind(2), std::nullopt);
  EXPECT_EQ(row.ultraKind(3), kUltra);
  // The frame of each card follows its ultra.
  auto* cards = row.root()->GetComponentAt<UIModulePawnListing>("Team");
  ASSERT_NE(cards, nullptr);
  const auto frameShown = [&](int slot) { return cards->GetEntry(slot)->object()->Find("Ultra")->activeSelf(); };
  EXPECT_TRUE(frameShown(0));
  EXPECT_FALSE(frameShown(1));
  EXPECT_FALSE(frameShown(2));

  // The rating adds the three heroes' cards, rated with their gear and the talents.
  double expected = 0.0;
  // Slot 1 is left out because it holds no hero.
  for (std::size_t slot : {0u, 2u, 3u})
    expected +=
        PowerRatingHelper::GetShownPowerRatingOf(*PowerRatingHelper::RatedHeroOf(rival.mTeam[slot], rival.mTalents));
  // Without this check, a rating of zero on both sides would let the comparison below pass.
  EXPECT_GT(expected, 0.0);
  EXPECT_DOUBLE_EQ(row.teamRating(), expected);
  const std::string rating = row.root()->GetComponentAt<Text>("RatingBg/Rating")->text();
#ifdef GAME_DEVELOPER_BUILD
  // The 7 is the mServerID that Rival() gives to every rival.
  EXPECT_EQ(rating, TeamPowerText::Short(expected) + " (7)") << "developer builds show the rival's server";
#else
  EXPECT_EQ(rating, TeamPowerText::Short(expected)) << "release builds keep the rival's server to themselves";
#endif
}

TEST_F(ArenaChallengeTest, APageShownBeforeTheRivalsCameHasEmptyRowsUntilEachRivalArrives) {
  UIModuleArenaChallenge& page = Open();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(page.entry(i)->hasRival());
    EXPECT_FALSE(ButtonOf(page, i, "ButtonChallenge")->interactable());
    EXPECT_FALSE(ButtonOf(page, i, "ButtonRefresh")->interactable());
  }
  // Both handlers are invoked although their buttons are disabled; neither may send a frame or
  // fill the entrance parameters.
  ButtonOf(page, 2, "ButtonRefresh")->onClick().Invoke();
  ButtonOf(page, 2, "ButtonChallenge")->onClick().Invoke();
  EXPECT_TRUE(Sent().empty()) << "an empty row asks for nothing";
  EXPECT_FALSE(UISystemBattleEntrance2::mEnemyTeam.has_value());

  // The rival arrives while the page is already open, so the row has to pick it up without a new
  // TransitionIn. Row 1 is checked afterwards to show that only the delivered row changes.
  Deliver(Rival(2, 5103, {{101}, {104}}));
  Step();
  EXPECT_TRUE(page.entry(2)->hasRival());
  EXPECT_TRUE(ButtonOf(page, 2, "ButtonChallenge")->interactable());
  EXPECT_TRUE(ButtonOf(page, 2, "ButtonRefresh")->interactable());
  EXPECT_FALSE(page.entry(1)->hasRival());
  EXPECT_FALSE(ButtonOf(page, 1, "ButtonChallenge")->interactable());
}

// ---- Refresh -----------------------------------------------------------------------------

TEST_F(ArenaChallengeTest, ARefreshSendsTheRowReplacesItAndCountsThreeSecondsOnEveryButtonInUnscaledTime) {
  DeliverFour();
  UIModuleArenaChallenge& page = Open();
  ButtonOf(page, 2, "ButtonRefresh")->onClick().Invoke();
  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, static_cast<uint16_t>(PlayerMessage::ArenaRivalRefresh));
  // The body is the row index as a little-endian 16-bit number, so row 2 is the bytes 2, 0.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), (std::vector<uint8_t>{2, 0}));

  // The server has put the new rival into the cache before its reply.
  Deliver(Rival(2, 5200, {{107}, {110}, {101}}));
  // The reply names only the row and carries no rival, so the new one must be in the cache by now.
  Reply(page, 2);
  EXPECT_EQ(page.entry(2)->rival()->mMirror.mPlayerID, 5200);
  // Row 1 keeps its first rival, 5101 + 1 = 5102.
  EXPECT_EQ(page.entry(1)->rival()->mMirror.mPlayerID, 5102);
  EXPECT_EQ(EffectRows(), std::vector<int>{2});

  // Paused game time: the count runs on unscaled time.
  Time::SetTimeScale(0.0f);
  // Taken right after the reply with no frame between, so the offsets below count from the start
  // of the cool-down.
  const float start = Time::unscaledTime();
  // The samples keep clear of the whole seconds, where frame length could tip the result. The
  // labels match the time left rounded up: after 0.85 s, 2.15 s remain and show "3s"; after 1.15
  // s, 1.85 s remain and show "2s".
  for (const auto& [after, label] : std::vector<std::pair<float, std::string>>{
           {0.0f, "3s"}, {0.85f, "3s"}, {1.15f, "2s"}, {2.25f, "1s"}, {3.35f, "Refresh"}}) {
    StepUntil(start + after);
    // The cool-down belongs to the page: the rows that were not replaced are locked and count down
    // too.
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(RefreshLabel(page, row), label) << "row " << row << " after " << after << " s";
      EXPECT_EQ(ButtonOf(page, row, "ButtonRefresh")->interactable(), label == "Refresh") << "row " << row;
    }
  }
  EXPECT_FALSE(page.coolingDown());
}

TEST_F(ArenaChallengeTest, ARefusedOrUnknownReplyLeavesTheRowsAndStartsNoCoolDown) {
  struct Case {
    int16_t index;
    bool popup;
  };
  // -1 is the server's refusal and the only case with a message; 4 is the first index past the
  // last row, and 300 is far beyond it.
  for (const Case c : {Case{-1, true}, Case{4, false}, Case{300, false}}) {
    SCOPED_TRACE(c.index);
    DeliverFour();
    UIModuleArenaChallenge& page = Open();
    Reply(page, c.index);
    Step(2);
    UISystemPopupBox* box = Popup();
    EXPECT_EQ(box != nullptr, c.popup);
    if (box) {
      EXPECT_EQ(PopupText(), "Too often");
      // Removed so that the next case, which expects no popup, does not find this one.
      GameObject::Destroy(&box->gameObject());
    }
    EXPECT_FALSE(page.coolingDown());
    EXPECT_TRUE(EffectRows().empty());
    for (int row = 0; row < 4; ++row) EXPECT_EQ(RefreshLabel(page, row), "Refresh");
    GameObject::Destroy(&page.gameObject());
    Step();
  }
}

// ---- Entering the page -------------------------------------------------------------------

TEST_F(ArenaChallengeTest, FromTheEntranceTheReplacedFlagsClearAtOnceWithoutEffects) {
  DeliverFour(true);
  UIModuleArenaChallenge& page = Open();
  page.RivalRefresh(false);
  // Checked before any further frame runs, since the flags must be gone when the call returns.
  EXPECT_EQ(LocalArena::rivalRefreshed(), (std::array<bool, 4>{}));
  // Several frames pass so that an effect started late would still be caught.
  Step(5);
  EXPECT_TRUE(EffectRows().empty());
}

TEST_F(ArenaChallengeTest, AfterABattleOnlyTheFlaggedRowsPlayTheirEffectOnceTheLoadingScreenIsGone) {
  DeliverFour(true);
  UISystemFade::Show();
  Step(3);
  ASSERT_TRUE(UISystemFade::loading() || UISystem::Get<UISystemFade>());
  UIModuleArenaChallenge& page = Open();
  page.RivalRefresh(true);
  Step(10);
  EXPECT_TRUE(EffectRows().empty()) << "the loading screen is still up";
  // The flags must survive the wait, as they tell which rows still have an effect to play.
  EXPECT_EQ(LocalArena::rivalRefreshed(), (std::array<bool, 4>{false, true, false, true}));

  UISystemFade::RemoveLoading();
  // The wait is bounded to 100 frames, so a loading screen that never leaves fails the assertion
  // below instead of hanging the test.
  for (int i = 0; i < 100 && (UISystemFade::loading() || UISystem::Get<UISystemFade>()); ++i) Step();
  ASSERT_FALSE(UISystem::Get<UISystemFade>());
  Step();
  EXPECT_EQ(EffectRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(LocalArena::rivalRefreshed(), (std::array<bool, 4>{}));
}

// ---- Challenge ---------------------------------------------------------------------------

TEST_F(ArenaChallengeTest, ChallengeOpensTheTeamEntryWithStaminaElseThePurchaseOrTheWayToGold) {
  DeliverFour();
  UIModuleArenaChallenge& page = Open();

  // Stamina left: the team entry against row 3's team.
  Account().mArenaStamina = 2;
  ButtonOf(page, 3, "ButtonChallenge")->onClick().Invoke();
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Arena);
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 0);
  // The sub data carries the row that was challenged.
  EXPECT_EQ(UISystemBattleEntrance2::mSubData, 3);
  ASSERT_TRUE(UISystemBattleEntrance2::mEnemyTeam.has_value());
  ASSERT_EQ(UISystemBattleEntrance2::mEnemyTeam->size(), 4u);
  // Row 3, slot 0 has id 31000 + 30 + 0 = 31030, which no other row shares.
  EXPECT_EQ((*UISystemBattleEntrance2::mEnemyTeam)[0].mPawnInstance.mID,
            LocalArena::rivals()[3]->mTeam[0].mPawnInstance.mID);
  ASSERT_TRUE(UISystemBattleEntrance2::mEnemyTalents.has_value());
  EXPECT_EQ((*UISystemBattleEntrance2::mEnemyTalents)[0].mKind, 101);
  EXPECT_TRUE(mOpened.empty());

  // None left, a purchase allowed today (the VIP table's one at level 0): the purchase.
  UISystemBattleEntrance2::ClearOldParams();
  Account().mArenaStamina = 0;
  // Guards the setup: with no purchase left, the button would take the third way instead.
  ASSERT_GT(LocalArena::arenaStaminaPurchaseLimit(), 0);
  ButtonOf(page, 3, "ButtonChallenge")->onClick().Invoke();
  EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemPurchaseArenaStaminaPopup"});
  EXPECT_FALSE(UISystemBattleEntrance2::mEnemyTeam.has_value());

  // Nor a purchase: the message, whose OK leads to the gold purchase.
  mOpened.clear();
  Account().mArenaStaminaPurchaseCount = 1;
  // The count is set together with the current day of service, so that it stands for a purchase
  // made today and uses up the limit.
  Account().mArenaStaminaPurchaseDay = ServerReplication::dayOfService();
  ASSERT_EQ(LocalArena::arenaStaminaPurchaseLimit(), 0);
  ButtonOf(page, 3, "ButtonChallenge")->onClick().Invoke();
  Step(10);
  EXPECT_FALSE(UISystemBattleEntrance2::mEnemyTeam.has_value()) << "no team entry without stamina";
  // The gold purchase must wait for the player's OK and not open along with the message.
  EXPECT_TRUE(mOpened.empty());
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  Button* ok = box->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
  ASSERT_NE(ok, nullptr);
  ok->onClick().Invoke();
  EXPECT_EQ(mOpened, std::vector<std::string>{"UISystemPurchaseGoldPopup"});
}

}  // namespace arena_challenge_tests
