// The batch card showcase opened by the summon hall's pull reply after a login against
// the scripted servers: the heroes dealt in reply order from the last card, the skip
// mode and the dealing and turning on the frame clock, reveal-all's order and pace, the
// rarity frames and effects, wish marks, the handbook detail queue, the close offer
// and the summon-again request the hall answers with another batch.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "login/SummonScreensFixture.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/FakeClock.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "summon/SummonComponents.h"
#include "summon/UISystemPawnCardShowcase.h"
#include "summon/UISystemSummon.h"
#include "support/SampleTables.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace card_showcase_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kPawnPull = 52;
constexpr uint16_t kPawnSalvage = 55;
constexpr const char* kDetail = "UISystemPawnHandbookDetail";
using Card = UISystemPawnCardShowcase::PawnCard;

constexpr const char* kTexts =
    "summon_confirm=Pay {0}?\nsummon_showcase_reveal_all=Reveal all\nsummon_showcase_summon_again=Again\n"
    "summon_showcase_tap_to_close=Tap to close\n";

// Ninety scrolls, the free pull an hour away: pool 1 (one scroll a pull) is on display.
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mLastFreePullTime=1767003600 mMoney=[5000, 500] "
    "mSummon=[90, 0] mGuideStep=5}";

// Heroes 51..60 with rarities 1..10. Kinds: 109, 112 and 110 have origin rarity 3, the
// others 1 or 2; the handbook counts 109 and 112 once (new) and 110 twice (not new).
constexpr int32_t kKinds[] = {101, 102, 104, 103, 109, 105, 110, 106, 112, 107};

class CardShowcaseTest : public SummonScreensFixture {
 protected:
  CardShowcaseTest() : SummonScreensFixture(kTexts) {
    // The detail screen is another screen's: its requests by name are recorded.
    RegisteredScreen::RegisterShow(kDetail, [this](const RegisteredScreen::ShowArguments& a) {
      detailRequests.push_back({a.value0, a.value1});
    });
  }
  ~CardShowcaseTest() override {
    RegisteredScreen::RegisterShow(kDetail, nullptr);
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    RegisteredScreen::RegisterShow("UISystemPawnCardShowcase", nullptr);
    UISystemSummon::SetDisplaySpecificPool(0);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in, delivers the heroes, the wish list (faction 1 wishes 102) and the handbook,
  // and opens the hall on pool 1 with the skip toggle as asked.
  void EnterHub() {
    world = &LogIn(kAccount);
    StepUntil([] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world->Expect(kAlertNotify);  // the hub's own
  }
  UISystemSummon* OpenHall(bool skipAnimation) {
    EnterHub();
    std::string records;
    for (int i = 0; i < 10; ++i)
      records += (i ? ", " : "") + std::string("{mID=") + std::to_string(51 + i) +
                 " mKind=" + std::to_string(kKinds[i]) + " mRarity=" + std::to_string(i + 1) + " mLevel=1}";
    Push("PawnLoad", "{records=[" + records + "]}");
    Push("WishLoad", "{wishes=[{mFaction=1 mCapacity=3 mPawnid=[102]}]}");
    Push("PlayerPawnHandbookLoad",
         "{records=[{mPawnKind=109 mEverPossess=1 mTotalNum=1}, {mPawnKind=112 mEverPossess=1 mTotalNum=1}, "
         "{mPawnKind=110 mEverPossess=1 mTotalNum=2}, {mPawnKind=103 mEverPossess=1 mTotalNum=1}]}");
    EXPECT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Summon), 1));
    StepUntil([] {
      UISystemSummon* hall = UISystem::Get<UISystemSummon>();
      return hall && hall->LoadFinish();
    });
    UISystemSummon* hall = UISystem::Get<UISystemSummon>();
    if (hall && skipAnimation) {
      EXPECT_TRUE(UITestDriver::TapPath(hall->gameObject().Path() + "/ButtonRoot/ToggleSkipAnimation/Toggle"));
      Step();
    }
    return hall;
  }
  void Push(const char* message, const std::string& fields) {
    Deliver(*world, worldProxy, FindServerMessage(message)->encode(ParseWireValue(fields)));
  }
  void DeliverPull(std::initializer_list<int32_t> ids) {
    TestFrame frame(kPawnPull);
    frame.I16(static_cast<int16_t>(ids.size()));
    for (int32_t id : ids) frame.I32(id);
    Deliver(*world, worldProxy, frame);
  }
  // The showcase once it has opened.
  UISystemPawnCardShowcase* Showcase() {
    StepUntil([] { return UISystem::Get<UISystemPawnCardShowcase>() != nullptr; });
    return UISystem::Get<UISystemPawnCardShowcase>();
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  static std::vector<int32_t> DealtIds(const UISystemPawnCardShowcase& showcase) {
    std::vector<int32_t> ids;
    for (const auto& card : showcase.cards()) ids.push_back(card->pawn() ? card->pawn()->id() : 0);
    return ids;
  }
  static std::vector<bool> Revealed(const UISystemPawnCardShowcase& showcase) {
    std::vector<bool> revealed;
    for (const auto& card : showcase.cards()) revealed.push_back(card->revealed());
    return revealed;
  }
  static bool Shown(const UISystem& screen, const char* path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  static bool Interactable(const UISystem& screen, const char* path) {
    Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  bool TapBack(const Card& card) {
    const bool found = UITestDriver::TapPath(card.root()->Path() + "/Back/BackButton");
    Step();
    return found;
  }
  // The card sounds played on the menu source since the calls were last cleared.
  static std::vector<std::string> CardSounds() {
    std::vector<std::string> sounds;
    for (const AudioCall& call : Audio::Calls())
      if (call.call == "PlayOneShot" && call.detail.starts_with("Audio/Summon/")) sounds.push_back(call.detail);
    return sounds;
  }
  std::vector<ReceivedFrame> Sent() {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world->Receive(); frame.id != kAlertNotify; frame = world->Receive())
      frames.push_back(std::move(frame));
    return frames;
  }

  TestConnection* world = nullptr;
  std::vector<std::pair<int32_t, int32_t>> detailRequests;  // hero id, mode
};

TEST_F(CardShowcaseTest, SkipModeDealsTheKnownHeroesFaceUpFromTheLastCardAndTheRepeatBatchPullsAgain) {
  UISystemSummon* hall = OpenHall(true);
  ASSERT_NE(hall, nullptr);
  DeliverPull({51, 52, 53, 999, 55, 56, 57, 58, 59, 60});
  UISystemPawnCardShowcase* showcase = Showcase();
  ASSERT_NE(showcase, nullptr);
  EXPECT_TRUE(UISystemPawnCardShowcase::skipAnimation());
  // Dealing order is reply order with the unknown id left out; the cards are the
  // layout's children reversed, so the first hero lies on the last child.
  ASSERT_EQ(showcase->cards().size(), 10u);
  EXPECT_EQ(DealtIds(*showcase), (std::vector<int32_t>{51, 52, 53, 55, 56, 57, 58, 59, 60, 0}));
  EXPECT_EQ(showcase->cards().front()->root()->name(), "Card9");
  EXPECT_FALSE(showcase->cards().back()->root()->activeSelf()) << "a card without a hero stays out of sight";

  StepUntil([&] { return showcase->dealt(); });
  for (const auto& card : showcase->cards()) {
    if (!card->pawn()) continue;
    EXPECT_TRUE(card->revealed());
    EXPECT_TRUE(card->root()->Find("Front")->activeSelf());
    EXPECT_FALSE(card->root()->Find("Back")->activeSelf());
  }
  EXPECT_TRUE(detailRequests.empty()) << "skip mode opens no detail, even for the new heroes 55 and 59";
  EXPECT_TRUE(showcase->displayPawns().empty());
  EXPECT_FALSE(Shown(*showcase, "RevealButton"));
  // Closing is offered enableTapAndRevealDelay (0.5 s) after dealing, with the price
  // of the hall's batch: 10 x 1 - 5 scrolls.
  EXPECT_FALSE(Interactable(*showcase, "Shade"));
  EXPECT_FALSE(Shown(*showcase, "ExitButton"));
  StepSeconds(0.6f);
  EXPECT_TRUE(Interactable(*showcase, "Shade"));
  EXPECT_TRUE(Shown(*showcase, "ExitButton"));
  ASSERT_TRUE(Shown(*showcase, "ButtonBatchSummon"));
  EXPECT_EQ(showcase->gameObject().GetComponentAt<Text>("ButtonBatchSummon/Price/Icon")->text(),
            "<sprite name=\"summon\"> x 5");

  // Summon again: the showcase closes at once, the hall asks for the batch anew; until
  // then the hall waits on the showcase.
  StepSeconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  (void)Sent();
  const Ref<UISystemPawnCardShowcase> shown(showcase);
  ASSERT_TRUE(UITestDriver::TapPath(showcase->gameObject().Path() + "/ButtonBatchSummon"));
  Step();
  EXPECT_TRUE(!shown.Get() || shown->closing()) << "closing at once, or already gone";
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; });
  const UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_TRUE(UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step();
  std::vector<std::vector<int32_t>> pulls;
  for (const ReceivedFrame& frame : Sent()) {
    if (frame.id != kPawnPull) continue;
    const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
    NetReader reader(body);
    std::vector<int32_t> fields;
    while (reader.Remaining() >= 4) fields.push_back(reader.ReadI32());
    pulls.push_back(fields);
  }
  EXPECT_EQ(pulls, (std::vector<std::vector<int32_t>>{{1, 1, 0, 0}})) << "one batch pull of pool 1";
}

TEST_F(CardShowcaseTest, FullAnimationDealsOnTheFrameClockAndACardTurnsOnATapOnItsBack) {
  UISystemSummon* hall = OpenHall(false);
  ASSERT_NE(hall, nullptr);
  DeliverPull({51, 52, 53, 54, 55, 56, 57, 58, 59, 60});
  UISystemPawnCardShowcase* showcase = Showcase();
  ASSERT_NE(showcase, nullptr);
  EXPECT_FALSE(UISystemPawnCardShowcase::skipAnimation());
  const Card& first = *showcase->cards()[0];  // hero 51
  // Dealing takes 2.4 s: the cards take no taps and the reveal button waits.
  StepSeconds(2.0f);
  EXPECT_FALSE(showcase->dealt());
  EXPECT_FALSE(first.backButton()->interactable());
  EXPECT_FALSE(Shown(*showcase, "RevealButton"));
  StepUntil([&] { return showcase->dealt(); });
  EXPECT_TRUE(first.backButton()->interactable());
  EXPECT_TRUE(Shown(*showcase, "RevealButton"));
  EXPECT_FALSE(first.root()->Find("Front/ImgBack")->activeSelf());
  EXPECT_TRUE(first.root()->Find("Back")->activeInHierarchy()) << "face down";

  // A tap on hero 52's back (faction 1, wished) turns it: the flip shows the front and
  // the wish mark; hero 51 (not wished) shows none.
  const Card& wished = *showcase->cards()[1];
  // The menu sounds play on the main canvas's audio source.
  if (Canvas* canvas = UIStatics::mainCanvas(); canvas && !canvas->gameObject().GetComponent<AudioSource>()) {
    (void)canvas->gameObject().AddComponent<AudioSource>();
    UIStatics::ResetCanvas();
  }
  ASSERT_NE(UIStatics::menuAudio(), nullptr);
  Audio::ClearCalls();
  ASSERT_TRUE(TapBack(wished));
  EXPECT_TRUE(wished.revealed());
  StepSeconds(0.6f);
  EXPECT_TRUE(wished.root()->Find("Front")->activeSelf());
  EXPECT_FALSE(wished.root()->Find("Back")->activeSelf());
  EXPECT_TRUE(wished.wishMark()->activeSelf());
  ASSERT_TRUE(TapBack(first));
  StepSeconds(0.6f);
  EXPECT_FALSE(first.wishMark()->activeSelf());
  EXPECT_TRUE(detailRequests.empty()) << "neither hero is a new one of origin rarity 3";
  // Rarity 9 and above sound the good card, below it the normal one.
  ASSERT_TRUE(TapBack(*showcase->cards()[8]));
  EXPECT_EQ(CardSounds(),
            (std::vector<std::string>{"Audio/Summon/CardNormal", "Audio/Summon/CardNormal", "Audio/Summon/CardGood"}));
  // A second tap on a face-up back does nothing; the front's tap opens the detail
  // of any hero and holds the card's buttons for 1 s.
  ASSERT_TRUE(UITestDriver::TapPath(first.root()->Path() + "/Front/FrontButton"));
  Step();
  ASSERT_EQ(detailRequests.size(), 1u);
  EXPECT_EQ(detailRequests[0], (std::pair<int32_t, int32_t>{51, 0})) << "mode ViewPawn";
  EXPECT_FALSE(first.frontButton()->interactable());
  StepSeconds(0.8f);
  EXPECT_FALSE(first.frontButton()->interactable());
  StepSeconds(0.3f);
  EXPECT_TRUE(first.frontButton()->interactable());
}

TEST_F(CardShowcaseTest, RevealAllTurnsTheFaceDownCardsInReplyOrderOneEveryTenthAndQueuesTheNewHeroesDetails) {
  UISystemSummon* hall = OpenHall(false);
  ASSERT_NE(hall, nullptr);
  DeliverPull({51, 52, 53, 54, 55, 56, 57, 58, 59, 60});
  UISystemPawnCardShowcase* showcase = Showcase();
  ASSERT_NE(showcase, nullptr);
  StepUntil([&] { return showcase->dealt(); });
  const auto& cards = showcase->cards();
  // Three cards face up first: 54 (kind 103) is new but of origin rarity 2, 57 (kind 110)
  // of origin rarity 3 but no new one.
  for (size_t i : {1u, 3u, 6u}) ASSERT_TRUE(TapBack(*cards[i]));
  StepSeconds(1.0f);
  EXPECT_FALSE(Shown(*showcase, "ExitButton"));
  // A tap on the shade with cards face down reveals them instead of closing.
  Audio::ClearCalls();
  ASSERT_TRUE(UITestDriver::TapPath(showcase->gameObject().Path() + "/Shade"));
  Step();
  EXPECT_FALSE(showcase->closing());
  EXPECT_TRUE(showcase->revealAll());
  EXPECT_FALSE(Interactable(*showcase, "RevealButton"));
  EXPECT_FALSE(Interactable(*showcase, "Shade"));
  // Queued at the press, in reply order: 55 (kind 109) and 59 (kind 112).
  std::vector<int32_t> queued;
  for (const auto& pawn : UISystemPawnCardShowcase::displayPawns()) queued.push_back(pawn->id());
  EXPECT_EQ(queued, (std::vector<int32_t>{55, 59}));
  // Seven face-down cards turn 0.1 s apart: the last 0.6 s after the press.
  std::vector<int> turnedAt(cards.size(), -1);
  for (int frame = 0; frame < 50; ++frame) {
    for (size_t i = 0; i < cards.size(); ++i)
      if (turnedAt[i] < 0 && cards[i]->revealed()) turnedAt[i] = frame;
    Step();
  }
  const std::vector<size_t> order{0, 2, 4, 5, 7, 8, 9};
  for (size_t n = 1; n < order.size(); ++n) {
    const float gap = static_cast<float>(turnedAt[order[n]] - turnedAt[order[n - 1]]) * kFrame;
    EXPECT_NEAR(gap, 0.1f, kFrame * 1.01f) << "card " << order[n];
  }
  EXPECT_NEAR(static_cast<float>(turnedAt[9] - turnedAt[0]) * kFrame, 0.6f, kFrame * 1.01f);
  EXPECT_TRUE(CardSounds().empty()) << "reveal-all turns the cards silently";

  // Each flip of a queued hero works the queue off: one detail, 0.5 s, the next
  // (the detail never opens here, so each is dropped after its wait).
  StepSeconds(2.0f);
  EXPECT_EQ(detailRequests, (std::vector<std::pair<int32_t, int32_t>>{{55, 0}, {59, 0}}));
  EXPECT_TRUE(UISystemPawnCardShowcase::displayPawns().empty());
  EXPECT_FALSE(showcase->revealAllDisplay());
  // Every card face up: closing is offered, and the shade now closes.
  StepSeconds(2.0f);
  EXPECT_TRUE(Shown(*showcase, "ExitButton"));
  EXPECT_FALSE(Shown(*showcase, "RevealButton"));
  ASSERT_TRUE(UITestDriver::TapPath(showcase->gameObject().Path() + "/Shade"));
  Step();
  EXPECT_TRUE(showcase->closing());
}

TEST_F(CardShowcaseTest, RarityBandsSetTheFrameColourAndPulseAndTheEffect) {
  UISystemSummon* hall = OpenHall(true);
  ASSERT_NE(hall, nullptr);
  DeliverPull({51, 52, 53, 54, 55, 56, 57, 58, 59, 60});
  UISystemPawnCardShowcase* showcase = Showcase();
  ASSERT_NE(showcase, nullptr);
  struct Band {
    bool frame;
    glm::vec4 colour;
    float alpha;
    const char* effect;  // the effect's name, or null
  };
  const Band none{false, {}, 0.0f, nullptr};
  const Band bands[] = {{true, {51, 128, 255, 255}, 0.145f, "Band0"},
                        {true, {175, 23, 255, 255}, 0.145f, "Band1"},
                        {true, {255, 140, 0, 255}, 0.145f, "Band2"},
                        {true, {255, 41, 41, 255}, 0.29f, "Band3"}};
  // Rarity 1..10 on cards 0..9.
  const Band expected[] = {none, none, bands[0], bands[0], bands[1], bands[1], bands[2], bands[2], bands[3], bands[3]};
  for (size_t i = 0; i < 10; ++i) {
    const Card& card = *showcase->cards()[i];
    SCOPED_TRACE(testing::Message() << "rarity " << card.pawn()->rarity());
    EXPECT_EQ(card.highlightFrame()->gameObject().activeSelf(), expected[i].frame);
    GameObject* effects = card.effectRoot();
    if (!expected[i].frame) {
      EXPECT_EQ(effects->childCount(), 0);
      continue;
    }
    const glm::vec4 colour = card.highlightFrame()->color() * 255.0f;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(colour[c], expected[i].colour[c], 0.01f);
    EXPECT_FLOAT_EQ(card.frameAlpha()->baseAlpha, expected[i].alpha);
    EXPECT_FLOAT_EQ(card.frameAlpha()->amplitudeScale, expected[i].alpha);
    ASSERT_EQ(effects->childCount(), 1);
    EXPECT_EQ(effects->GetChild(0)->name(), expected[i].effect);
    EXPECT_TRUE(effects->GetChild(0)->activeSelf());
  }
}

TEST_F(CardShowcaseTest, WithoutTheHallTheBatchButtonStaysHiddenAndSalvageRepliesComeBackWhenTheShowcaseGoes) {
  EnterHub();
  Push("PawnLoad", "{records=[{mID=51 mKind=101 mRarity=3 mLevel=1}, {mID=52 mKind=102 mRarity=9 mLevel=1}]}");
  int salvageReplies = 0;
  worldProxy.Subscribe(PlayerMessage::PawnSalvage, [&](NetReader&) { ++salvageReplies; });
  UISystemPawnCardShowcase::Show({LocalPlayer::GetPawn(51), LocalPlayer::GetPawn(52)}, true);
  UISystemPawnCardShowcase* showcase = Showcase();
  ASSERT_NE(showcase, nullptr);
  Deliver(*world, worldProxy, TestFrame(kPawnSalvage).I16(0));
  EXPECT_EQ(salvageReplies, 0) << "the showcase hears salvage replies while it is up";
  StepSeconds(1.0f);
  EXPECT_TRUE(Shown(*showcase, "ExitButton"));
  EXPECT_FALSE(Shown(*showcase, "ButtonBatchSummon")) << "no hall to pull again from";
  showcase->OnButtonBatchSummon();
  EXPECT_FALSE(showcase->closing());
  ASSERT_TRUE(UITestDriver::TapPath(showcase->gameObject().Path() + "/Shade"));
  Step();
  EXPECT_TRUE(showcase->closing());
  const Ref<UISystemPawnCardShowcase> gone(showcase);
  StepUntil([&] { return !gone; });
  Deliver(*world, worldProxy, TestFrame(kPawnSalvage).I16(0));
  EXPECT_EQ(salvageReplies, 1) << "the handler it stood in front of is back";
}

}  // namespace card_showcase_tests
