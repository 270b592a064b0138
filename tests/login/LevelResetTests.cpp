// The level reset after a login against the scripted servers, reached from the barracks'
// reset button: the listed heroes and their order, the choice and its preview, the
// defence-team release, the reset's outgoing frames in order with their bodies, the
// result, the refusal for want of gold, a withheld reply ending in a time-out, and the
// close back to the barracks.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemPawnLevelResetor.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace level_reset_tests {

constexpr uint16_t kSkillLearn = 69;
constexpr uint16_t kTeamUpdatePawn = 86;
constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kPawnLevelReset = 1301;
constexpr uint16_t kServerConfigurationLoad = 167;
constexpr int16_t kPrice = 50;

constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}";
constexpr const char* kTexts =
    "mode_arena=Arena\nguild_pvp=Guild war\nmode_arena_chain=Chain\nlevel_reset_defense_unlock_confirm=Defends in {0}\n"
    "purchase_not_enough_currency=Short\nlevel_reset_timeout=Too slow\npawn_level_reset_price=Price {0}\n";

// Hero 13 wears a weapon (24), an armour piece (25) and two passives (31, 32) and defends
// in the arena and two Xarena teams; 14 is level 1; 11 and 16 tie on level, rarity and
// limit break, so base class and kind decide.
constexpr const char* kRoster =
    "{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
    "{mID=13 mKind=107 mRarity=4 mLevel=25}, {mID=14 mKind=101 mRarity=5 mLevel=1}, "
    "{mID=16 mKind=104 mRarity=3 mLevel=20}";
constexpr const char* kGear = "{mID=24 mKind=40101}, {mID=25 mKind=50111}, {mID=31 mKind=30011}, {mID=32 mKind=30012}";
constexpr const char* kLoadouts = "{mID=3 mPawnID=13 mGears=[24, 31, 32, 25] mGearPlaces=[0, 0, 1, 0]}";
constexpr const char* kTeams =
    "{mID=0 mName=\"Main\" mMembers=[11, 13, 0, 0] mLoadouts=[0, 3, 0, 0]}, "
    "{mID=101 mName=\"A\" mMembers=[12, 13, 0, 0] mLoadouts=[0, 3, 0, 0] mStrategyPreset=[1, 2, 0, 0]}, "
    "{mID=201 mName=\"X0\" mMembers=[0, 0, 13, 0] mLoadouts=[0, 0, 3, 0]}, "
    "{mID=202 mName=\"X1\" mMembers=[13, 0, 0, 0] mLoadouts=[3, 0, 0, 0]}";

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

class LevelResetTest : public AdvancementFixture {
 protected:
  LevelResetTest() : AdvancementFixture(kTexts) {}

  // Logs in with the heroes above and the reset price, opens the barracks from the tray
  // and the level reset from its button.
  UISystemPawnLevelResetor* Open() {
    world = &LogInToHub(kAccount);
    DeliverPrice(kPrice);
    Deliver(*world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    Deliver(*world, worldProxy,
            FindServerMessage("GearLoad")->encode(ParseWireValue(std::string("{records=[") + kGear + "]}")));
    Deliver(*world, worldProxy,
            FindServerMessage("LoadoutLoad")->encode(ParseWireValue(std::string("{records=[") + kLoadouts + "]}")));
    Deliver(*world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeams + "]}")));
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(30);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Barracks/TeamSection/ButtonLayout/ButtonLevelReset"));
    StepUntil([] { return UISystem::Get<UISystemPawnLevelResetor>() != nullptr; });
    Step(5);
    EXPECT_TRUE(UISystem::Get<UISystemBarracks>() == nullptr || UISystem::Get<UISystemBarracks>()->closing());
    (void)Sent();
    return UISystem::Get<UISystemPawnLevelResetor>();
  }
  void DeliverPrice(int16_t price) {
    std::vector<uint8_t> body(4096, 0);
    NetReader probe(body);
    ServerConfiguration record;
    record.Read(probe);
    body.resize(body.size() - probe.Remaining());
    body[28] = static_cast<uint8_t>(price);
    body[29] = static_cast<uint8_t>(price >> 8);
    Deliver(*world, worldProxy, TestFrame(kServerConfigurationLoad).Raw(body));
    ASSERT_EQ(ServerReplication::playerModule().mPawnLevelResetPrice, price);
  }
  // Every frame the client sent up to now, marked off by an alert request of ours.
  std::vector<ReceivedFrame> Sent() {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world->Receive(); frame.id != kAlertNotify; frame = world->Receive())
      frames.push_back(std::move(frame));
    return frames;
  }
  // The frames of the ids the reset is made of, in order, each as its id and body.
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> SentOfReset() {
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> kept;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == kSkillLearn || frame.id == kTeamUpdatePawn || frame.id == kLoadoutUpdateGear ||
          frame.id == kPawnLevelReset)
        kept.emplace_back(frame.id, std::vector<uint8_t>(frame.body().begin(), frame.body().end()));
    return kept;
  }
  static std::vector<uint8_t> I32s(std::initializer_list<int32_t> values) {
    TestFrame frame(0);
    for (int32_t v : values) frame.I32(v);
    const std::vector<uint8_t>& bytes = frame.bytes();
    return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
  }
  static std::vector<uint8_t> TeamBody(int16_t id, std::array<int32_t, 4> members, std::array<int32_t, 4> loadouts) {
    TestFrame frame(0);
    frame.I16(id);
    for (std::size_t i = 0; i < 4; ++i) frame.I32(members[i]).I32(loadouts[i]);
    const std::vector<uint8_t>& bytes = frame.bytes();
    return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
  }

  static std::vector<int32_t> ListedIds(const UISystemPawnLevelResetor& screen) {
    std::vector<int32_t> ids;
    for (const PawnPtr& pawn : screen.PawnList()->filteredList()) ids.push_back(pawn ? pawn->id() : 0);
    return ids;
  }
  // A tap on the list entry showing the hero.
  bool TapHero(const UISystemPawnLevelResetor& screen, int32_t id) {
    for (const auto& entry : screen.PawnList()->Entries())
      if (entry->mPawn && entry->mPawn->id() == id && entry->object()->activeSelf()) {
        // Every entry is named alike: tapped at its centre, not by path.
        glm::vec2 at;
        const bool found = UITestDriver::ScreenCenter(*entry->object(), at);
        if (found) UITestDriver::TapPoint(at);
        Step();
        return found;
      }
    return false;
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Chooses hero 13 through its release popup and waits out the release.
  void ChooseDefender(UISystemPawnLevelResetor& screen) {
    ASSERT_TRUE(TapHero(screen, 13));
    EXPECT_EQ(TopPopupText(), "Defends in Arena, Chain");
    EXPECT_EQ(screen.selectedPawn(), nullptr) << "chosen only once released";
    TapPopupOK();
    StepUntil([&] { return screen.selectedPawn() != nullptr; }, 60);
    Step(5);
  }

  TestConnection* world = nullptr;
};

TEST_F(LevelResetTest, TheListHoldsHeroesAboveLevelOneInOrderAndTheChoiceShowsItsPreview) {
  UISystemPawnLevelResetor* screen = Open();
  ASSERT_NE(screen, nullptr);
  // 14 (level 1) is left out; 11 and 16 tie up to base class, then kind.
  const int32_t classOf11 = LocalPlayer::GetPawn(11)->baseClass();
  const int32_t classOf16 = LocalPlayer::GetPawn(16)->baseClass();
  const bool elevenFirst = classOf11 != classOf16 ? classOf11 < classOf16 : true;
  EXPECT_EQ(ListedIds(*screen), (std::vector<int32_t>{13, elevenFirst ? 11 : 16, elevenFirst ? 16 : 11, 12}));
  EXPECT_EQ(screen->invalidCount(), 2u) << "12 and 13 defend";
  EXPECT_EQ(screen->highlightCount(), 0u);
  EXPECT_TRUE(Shown(*screen, "Window/SelectedPawn/Guide"));
  EXPECT_FALSE(Shown(*screen, "Window/SelectedPawn/Preview"));
  EXPECT_FALSE(screen->gameObject().GetComponentAt<Button>("Window/SelectedPawn/ButtonReset")->interactable());

  // A free hero is chosen at once; its preview is the hero at level 1 and its returns.
  ASSERT_TRUE(TapHero(*screen, 11));
  ASSERT_NE(screen->selectedPawn(), nullptr);
  EXPECT_EQ(screen->selectedPawn()->id(), 11);
  EXPECT_EQ(screen->preResultPawn()->level(), 1);
  EXPECT_EQ(LocalPlayer::GetPawn(11)->level(), 20) << "the roster hero is untouched";
  EXPECT_EQ(screen->previewResult().size(), LocalPlayer::GetPawn(11)->GetReturnMerchList(false).size());
  EXPECT_FALSE(screen->previewResult().empty());
  EXPECT_TRUE(Shown(*screen, "Window/SelectedPawn/Preview"));
  EXPECT_FALSE(Shown(*screen, "Window/SelectedPawn/Guide"));
  EXPECT_EQ(TextAt(*screen, "Window/SelectedPawn/Preview/Price/Label"), "Price 50");
  EXPECT_TRUE(screen->gameObject().GetComponentAt<Button>("Window/SelectedPawn/ButtonReset")->interactable());
  EXPECT_EQ(screen->highlightCount(), 1u);

  // The same hero again clears the choice; so does the chosen-hero slot.
  ASSERT_TRUE(TapHero(*screen, 11));
  EXPECT_EQ(screen->selectedPawn(), nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/SelectedPawn/Preview"));
  ASSERT_TRUE(TapHero(*screen, 16));
  ASSERT_NE(screen->selectedPawn(), nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/Template"));
  EXPECT_EQ(screen->selectedPawn(), nullptr);

  // Cancelling the release leaves no hero chosen and every team as it was.
  ASSERT_TRUE(TapHero(*screen, 16));
  ASSERT_TRUE(TapHero(*screen, 13));
  EXPECT_EQ(TopPopupText(), "Defends in Arena, Chain");
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  Step();
  EXPECT_EQ(screen->selectedPawn(), nullptr);
  EXPECT_TRUE(LocalPlayer::GetTeam(101)->ContainsMember(13));
  EXPECT_TRUE(SentOfReset().empty());

  // The class tab narrows the list.
  const int32_t classOf13 = UISystemBarracks::ClassOf(*LocalPlayer::GetPawn(13));
  ASSERT_TRUE(Tap(*screen, "Window/Content/ClassFilter/Tab" + std::to_string(classOf13)));
  for (const PawnPtr& pawn : screen->PawnList()->filteredList()) EXPECT_EQ(UISystemBarracks::ClassOf(*pawn), classOf13);

  // The close button goes back to the barracks.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonClose"));
  EXPECT_TRUE(screen->closing());
  StepUntil(
      [] { return UISystem::Get<UISystemBarracks>() != nullptr && !UISystem::Get<UISystemBarracks>()->closing(); });
}

TEST_F(LevelResetTest, ADefenderIsReleasedStrippedAndResetInOrder) {
  UISystemPawnLevelResetor* screen = Open();
  ASSERT_NE(screen, nullptr);
  ChooseDefender(*screen);
  EXPECT_EQ(screen->selectedPawn()->id(), 13);
  EXPECT_FALSE(LocalPlayer::GetTeam(101)->ContainsMember(13));
  EXPECT_EQ(LocalPlayer::GetTeam(101)->mStrategyPreset, (std::array<int16_t, 4>{1, 0, 0, 0}));
  EXPECT_FALSE(LocalPlayer::GetTeam(201)->ContainsMember(13));
  EXPECT_TRUE(LocalPlayer::GetTeam(202)->ContainsMember(13)) << "only the first Xarena defence team is released";
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);

  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/ButtonReset"));
  EXPECT_TRUE(screen->sequenceRunning());
  EXPECT_EQ(screen->unequipSkillCount(), 2);
  // Both removals are confirmed; a 69 of another hero or of a learned skill counts for nothing.
  Deliver(*world, worldProxy, TestFrame(kSkillLearn).I32(11).I32(0).I32(31));
  Deliver(*world, worldProxy, TestFrame(kSkillLearn).I32(13).I32(40).I32(31));
  StepSeconds(3.0f);
  EXPECT_EQ(screen->unequipSkillCount(), 2) << "still waiting";
  Deliver(*world, worldProxy, TestFrame(kSkillLearn).I32(13).I32(0).I32(31));
  Deliver(*world, worldProxy, TestFrame(kSkillLearn).I32(13).I32(0).I32(32));
  StepSeconds(1.0f);  // the gear removal and the loadout update
  const auto loadout = LocalPlayer::GetLoadout(3);
  ASSERT_NE(loadout, nullptr);
  for (int32_t gear : {24, 25, 31, 32}) EXPECT_FALSE(loadout->ContainsGear(gear)) << gear;

  std::vector<uint8_t> emptyLoadout = I32s({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  emptyLoadout.resize(emptyLoadout.size() + 40, 0);  // the 20 places
  const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> expected{
      {kTeamUpdatePawn, TeamBody(101, {12, 0, 0, 0}, {0, 0, 0, 0})},
      {kTeamUpdatePawn, TeamBody(201, {0, 0, 0, 0}, {0, 0, 0, 0})},
      {kSkillLearn, I32s({0, 13, 31})},
      {kSkillLearn, I32s({0, 13, 32})},
      {kLoadoutUpdateGear, I32s({3})},
      {kPawnLevelReset, I32s({13})},
  };
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> sent = SentOfReset();
  ASSERT_EQ(sent.size(), expected.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].first, expected[i].first);
    if (sent[i].first == kLoadoutUpdateGear) {
      // The loadout id, then its 20 gear ids and 20 places, every slot now empty.
      ASSERT_GE(sent[i].second.size(), 4u);
      EXPECT_EQ(std::vector<uint8_t>(sent[i].second.begin(), sent[i].second.begin() + 4), expected[i].second);
      EXPECT_TRUE(std::all_of(sent[i].second.begin() + 4, sent[i].second.end(), [](uint8_t b) { return b == 0; }));
    } else {
      EXPECT_EQ(sent[i].second, expected[i].second);
    }
  }

  // The reply opens the result from the preview; the body and OK follow.
  const std::vector<MerchInfo> preview = screen->previewResult();
  Deliver(*world, worldProxy, TestFrame(kPawnLevelReset));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(*screen, "ResultWindow"));
  EXPECT_FALSE(Shown(*screen, "ResultWindow/ResultBody"));
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown(*screen, "ResultWindow/ResultBody"));
  EXPECT_EQ(screen->selectedPawn(), nullptr);
  EXPECT_FALSE(screen->sequenceRunning());
  EXPECT_FALSE(screen->gameObject().GetComponentAt<Button>("ResultWindow/ResultBody/ButtonOK")->interactable());
  StepSeconds(0.6f);
  EXPECT_TRUE(screen->gameObject().GetComponentAt<Button>("ResultWindow/ResultBody/ButtonOK")->interactable());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  ASSERT_TRUE(Tap(*screen, "ResultWindow/ResultBody/ButtonOK"));
  EXPECT_FALSE(Shown(*screen, "ResultWindow"));
}

// The parameter is how many of the two skill confirmations the server sends: with one the
// wait on the other times out; with both the wait on the reset reply does.
class LevelResetTimeoutTest : public LevelResetTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelResetTimeoutTest, AWithheldReplyEndsInATimeOutWithTheScreenFree) {
  const int confirmations = GetParam();
  UISystemPawnLevelResetor* screen = Open();
  ASSERT_NE(screen, nullptr);
  ChooseDefender(*screen);
  (void)Sent();
  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/ButtonReset"));
  for (int32_t gear : {31, 32})
    if (gear - 30 <= confirmations) Deliver(*world, worldProxy, TestFrame(kSkillLearn).I32(13).I32(0).I32(gear));
  StepSeconds(UISystemPawnLevelResetor::kReplyTimeout - 1.0f);
  EXPECT_TRUE(screen->sequenceRunning()) << "still within the bound";
  EXPECT_EQ(TopPopupText(), "");
  StepSeconds(2.0f);
  EXPECT_EQ(TopPopupText(), "Too slow");
  EXPECT_FALSE(screen->sequenceRunning());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "the screen is free again";
  EXPECT_FALSE(Shown(*screen, "ResultWindow"));
  std::vector<uint16_t> ids;
  for (const auto& [id, body] : SentOfReset()) ids.push_back(id);
  if (confirmations == 1) {
    EXPECT_EQ(ids, (std::vector<uint16_t>{kSkillLearn, kSkillLearn})) << "no reset sent";
  } else {
    EXPECT_EQ(ids, (std::vector<uint16_t>{kSkillLearn, kSkillLearn, kLoadoutUpdateGear, kPawnLevelReset}));
  }
  // After the popup the hero is still chosen and the reset button answers again.
  TapPopupOK();
  Step(5);
  ASSERT_NE(screen->selectedPawn(), nullptr);
  EXPECT_EQ(screen->selectedPawn()->id(), 13);
  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/ButtonReset"));
  EXPECT_TRUE(screen->sequenceRunning());
}

INSTANTIATE_TEST_SUITE_P(Withheld, LevelResetTimeoutTest, ::testing::Values(1, 2));

TEST_F(LevelResetTest, TooLittleGoldIsRefusedAndNothingIsSent) {
  UISystemPawnLevelResetor* screen = Open();
  ASSERT_NE(screen, nullptr);
  LocalPlayerTestAccess::account().mMoney[1] = kPrice - 1;
  ASSERT_TRUE(TapHero(*screen, 11));
  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/ButtonReset"));
  EXPECT_EQ(TopPopupText(), "Short");
  EXPECT_FALSE(screen->sequenceRunning());
  EXPECT_TRUE(SentOfReset().empty());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  // Exactly the price is enough; hero 11 has no passives, so its loadout goes out at once.
  LocalPlayerTestAccess::account().mMoney[1] = kPrice;
  ASSERT_TRUE(Tap(*screen, "Window/SelectedPawn/ButtonReset"));
  EXPECT_TRUE(screen->sequenceRunning());
  EXPECT_EQ(screen->unequipSkillCount(), 0);
  StepSeconds(1.0f);
  std::vector<uint16_t> ids;
  for (const auto& [id, body] : SentOfReset()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{kPawnLevelReset})) << "nothing worn, nothing to update";
}

}  // namespace level_reset_tests
