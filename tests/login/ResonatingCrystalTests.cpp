// The resonating crystal after a login against the scripted servers, opened from the
// barracks' crystal button: its slots in each state, the capacity, crystal and level
// labels, the top heroes' models; every slot tap (place, take out, end a cooldown,
// unlock, out of reach) with its popups and outgoing frames; the unlock reply that the
// screen hears in front of the crystal cache and hands back when it goes; a withheld
// reply that ends in a time-out.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemResonatingCrystal.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "platform/FakeClock.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "support/SampleTables.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace resonating_crystal_tests {

constexpr uint16_t kServerConfigurationLoad = 167;
constexpr uint16_t kSetPawn = 3450;
constexpr uint16_t kRemovePawn = 3451;
constexpr uint16_t kAccelerate = 3452;
constexpr uint16_t kUnlock = 3453;
constexpr int64_t kNow = 1767000000;  // the login's server time
constexpr int64_t kCoolDown = 86400;
constexpr int32_t kPricePerHour = 20;

// Crystals 60 and gold 250: unlock rows 2 to 4 cost 50, 100 and 200 crystals or 100, 200
// and 400 gold.
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 250] mGuideStep=5 mCrystal=60}";
constexpr const char* kTexts =
    "crystal_capacity=Used {0}/{1}\ncyrstal_pawn_lv=Lv{0}\ncrystal_cooldown=Wait {0}\n"
    "crystal_slot_cant_arrive=Too far\ncrystal_slot_unlock_confirm=Unlock for {0}?\n"
    "crystal_slot_unlock_confirm_1=Need {0}; pay {1}?\ncrystal_slot_unlock_not_enough_money=Costs {0}\n"
    "crystal_slot_reset_confirm=Take out?\ncrystal_slot_accelerate_confirm=Speed up for {0}?\n"
    "crystal_not_enough_money=No gold\ncrystal_request_timeout=No answer\n";

using Slot = UISystemResonatingCrystal::SlotState;

class ResonatingCrystalTest : public AdvancementFixture {
 protected:
  ResonatingCrystalTest() : AdvancementFixture(kTexts) {
    GameObject* cache = GameObject::Create("CrystalCache");
    SceneManager::KeepAcrossScenes(cache);
    (void)cache->AddComponent<LocalResonatingCrystal>();
    RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup",
                                   [this](const RegisteredScreen::ShowArguments&) { ++goldPurchaseOpened; });
  }
  ~ResonatingCrystalTest() override {
    RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup", nullptr);
    LocalResonatingCrystal::Clear();
  }

  // Slots shown 6, default 1 (+ 2 unlocked = capacity 3), a day's cooldown, a crystal that
  // never grows, and level caps by tier.
  void DeliverCrystalRules(TestConnection& world, int16_t shown) {
    std::vector<uint8_t> body = EmptyConfiguration();
    // The crystal module's place: the first byte that moves its first field.
    const size_t at = ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mCrystalModule.mMaxResonatingCrystalNum == 1; });
    ASSERT_LT(at, body.size());
    TestFrame fields(0);
    fields.I16(shown).I16(1).I64(kCoolDown).I32(kPricePerHour).I32(100).I32(140).I32(180).I32(9999);
    const std::vector<uint8_t> bytes = fields.bytes();
    std::copy(bytes.begin() + 4, bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    Deliver(world, worldProxy, TestFrame(kServerConfigurationLoad).Raw(body));
    ASSERT_EQ(ServerReplication::crystalModule().mMaxResonatingCrystalNum, shown);
    ASSERT_EQ(ServerReplication::crystalModule().mCrystalMinLevel, 9999);
  }
  void DeliverMessage(TestConnection& world, const char* name, const std::string& value) {
    Deliver(world, worldProxy, FindServerMessage(name)->encode(ParseWireValue(value)));
  }
  // Heroes 11 to 15; 11, 12 and 13 on top (the fourth place empty); 14 in slot 1; slot 2
  // left by a hero an hour and a second of cooldown ago; slot 3 free.
  TestConnection& EnterWithCrystal(int16_t shown = 6) {
    TestConnection& world = LogInToHub(kAccount);
    DeliverCrystalRules(world, shown);
    DeliverMessage(world, "PawnLoad",
                   "{records=[{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
                   "{mID=13 mKind=107 mRarity=4 mLevel=25}, {mID=14 mKind=102 mRarity=2 mLevel=3}, "
                   "{mID=15 mKind=103 mRarity=2 mLevel=5}]}");
    DeliverMessage(world, "ResonatingCrystalTopPawnsNotify", "{pawns=[13, 11, 12, 0]}");
    DeliverMessage(world, "ResonatingCrystalSlotInfoNotify",
                   "{unlocked=2 slots=[{mSlot=1 mPawn=14 mLastResetTime=1766000000}, "
                   "{mSlot=2 mPawn=0 mLastResetTime=" +
                       std::to_string(kNow - kCoolDown + 3601) + "}]}");
    return world;
  }
  UISystemResonatingCrystal* OpenFromBarracks() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(30);
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Barracks/TeamSection/ButtonLayout/ButtonResonate"));
    StepUntil([] { return UISystem::Get<UISystemResonatingCrystal>() != nullptr; });
    UISystemResonatingCrystal* crystal = UISystem::Get<UISystemResonatingCrystal>();
    Step(20);  // past the start sequence and the crystal ball's delay
    return crystal;
  }
  static bool Shown(const GameObject* root, const std::string& path) {
    GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }
  void TapSlot(const UISystemResonatingCrystal& crystal, int32_t slot) {
    ASSERT_TRUE(
        UITestDriver::TapPath(crystal.gameObject().Path() + "/Scroll/Viewport/Grid/Slot_" + std::to_string(slot)));
    Step(3);
  }
  static UISystemPopupBox* TopPopup() { return UISystem::Get<UISystemPopupBox>(); }
  static std::string PopupText() {
    UISystemPopupBox* box = TopPopup();
    if (!box) return "<no popup>";
    Text* rich = box->gameObject().GetComponentAt<Text>("Window/TextField");
    return rich ? rich->text() : "<no rich text>";
  }
  void TapPopup(const char* button) {
    UISystemPopupBox* box = TopPopup();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/" + button));
    Step(3);
  }

  int goldPurchaseOpened = 0;
};

TEST_F(ResonatingCrystalTest, OpensWithEachSlotStateItsLabelsAndTheTopHeroesOnTheirPedestals) {
  (void)EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);
  EXPECT_EQ(LocalResonatingCrystal::Capacity(), 3);

  const auto& entries = crystal->slotEntries();
  ASSERT_EQ(entries.size(), 6u);
  const std::vector<Slot> states{Slot::Used, Slot::NotCoolDown, Slot::Empty, Slot::Locked, Slot::Locked, Slot::Locked};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(entries[i]->Index, static_cast<int32_t>(i + 1));
    EXPECT_EQ(entries[i]->mState, states[i]);
    const GameObject* root = entries[i]->root();
    EXPECT_EQ(Shown(root, "Pawn"), i != 1 && i < 3);
    EXPECT_EQ(Shown(root, "CoolDown"), i == 1);
    EXPECT_EQ(Shown(root, "Locked"), i >= 3);
    // The next slot to unlock looks reachable; those after it do not.
    EXPECT_EQ(Shown(root, "Locked/Reachable"), i >= 4);
  }
  EXPECT_EQ(TextAt(*crystal, "Scroll/Viewport/Grid/Slot_2/CoolDown/Number"), "Wait 01:00:01");
  EXPECT_EQ(TextAt(*crystal, "Capacity/Label"), "Used 1/3");
  EXPECT_EQ(TextAt(*crystal, "Crystal/Label"), "<sprite name=\"crystal\">  60");

  // Not growing, one top place empty: the crystal level is 1, and slot 1's hero takes it.
  EXPECT_EQ(LocalPlayer::GetPawn(14)->level(), 1);
  EXPECT_EQ(TextAt(*crystal, "PawnInfos/Info_0/LevelBG/Level"), "Lv25");
  EXPECT_EQ(TextAt(*crystal, "PawnInfos/Info_2/LevelBG/Level"), "Lv12");
  EXPECT_FALSE(Shown(&crystal->gameObject(), "PawnInfos/Info_3/LevelBG"));
  EXPECT_TRUE(Shown(&crystal->gameObject(), "CrystalBall"));

  // The stage with a pedestal per top place, filmed into the viewer (the models come from
  // the packed bundles, which the client's own runs load).
  GameObject* portraits = crystal->portraits();
  ASSERT_NE(portraits, nullptr);
  for (int i = 1; i <= 4; ++i)
    EXPECT_NE(portraits->Find("PortraitRig_" + std::to_string(i) + "/Pedestal"), nullptr) << i;
  RawImage* viewer = crystal->gameObject().GetComponentAt<RawImage>("PortraitsViewer");
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(crystal->renderTexture(), nullptr);
  EXPECT_EQ(viewer->renderTexture().get(), crystal->renderTexture());

  // The cooldown counts down each tick and the slot frees itself once it has run out.
  clock->Advance(3600.0);
  Step(30);
  EXPECT_EQ(TextAt(*crystal, "Scroll/Viewport/Grid/Slot_2/CoolDown/Number"), "Wait 00:00:01");
  clock->Advance(1.0);
  Step(30);
  EXPECT_EQ(entries[1]->mState, Slot::Empty);
  EXPECT_TRUE(Shown(entries[1]->root(), "Pawn"));
}

TEST_F(ResonatingCrystalTest, TakingAHeroOutSendsTheSlotAndTheReplyStartsItsCooldown) {
  TestConnection& world = EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);

  TapSlot(*crystal, 1);
  EXPECT_EQ(PopupText(), "Take out?");
  TapPopup("ButtonOK");
  const ReceivedFrame sent = world.Expect(kRemovePawn);
  EXPECT_EQ(std::vector<uint8_t>(sent.body().begin(), sent.body().end()), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(crystal->awaitedReply(), PlayerMessage::ResonatingCrystalSlotRemovePawn);

  DeliverMessage(world, "ResonatingCrystalSlotRemovePawn", "{mSlot=1 mPawn=0 mLastResetTime=1767000000}");
  Step(3);
  EXPECT_EQ(crystal->awaitedReply(), PlayerMessage::Nothing);
  EXPECT_EQ(crystal->slotEntries()[0]->mState, Slot::NotCoolDown);
  EXPECT_EQ(TextAt(*crystal, "Capacity/Label"), "Used 0/3");
  EXPECT_FALSE(LocalResonatingCrystal::IsPawnInCrystal(14));
}

TEST_F(ResonatingCrystalTest, EndingACooldownIsPricedByStartedHoursAndChecksTheGoldFirst) {
  struct Case {
    int64_t remaining;
    int64_t price;
  };
  TestConnection& world = EnterWithCrystal();
  for (const Case& c : {Case{3601, 40}, Case{3600, 20}, Case{1, 20}, Case{0, 0}, Case{86400, 480}}) {
    SCOPED_TRACE(c.remaining);
    EXPECT_EQ(UISystemResonatingCrystal::AccelerateCost(c.remaining), c.price);
  }
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);
  // 3601 s left: two hours' price, with no blank after the gold sprite.
  TapSlot(*crystal, 2);
  EXPECT_EQ(PopupText(), "Speed up for <sprite name=\"money_1\">40?");
  TapPopup("ButtonOK");
  const ReceivedFrame sent = world.Expect(kAccelerate);
  EXPECT_EQ(std::vector<uint8_t>(sent.body().begin(), sent.body().end()), (std::vector<uint8_t>{2, 0, 0, 0}));
  DeliverMessage(world, "ResonatingCrystalSlotAccelerate", "{mSlot=2 mPawn=0 mLastResetTime=1766000000}");
  Step(3);
  EXPECT_EQ(crystal->slotEntries()[1]->mState, Slot::Empty);

  // A cooldown dearer than the gold held: refused before anything is sent.
  DeliverMessage(world, "ResonatingCrystalSlotRemovePawn", "{mSlot=1 mPawn=0 mLastResetTime=1767000000}");
  Step(3);
  TapSlot(*crystal, 1);
  EXPECT_EQ(PopupText(), "Speed up for <sprite name=\"money_1\">480?");
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "No gold");
  TapPopup("ButtonOK");
  EXPECT_EQ(crystal->awaitedReply(), PlayerMessage::Nothing);
}

TEST_F(ResonatingCrystalTest, SlotsBeyondTheNextRefuseAndAnUnaffordableUnlockLeadsToTheGoldPurchase) {
  (void)EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);

  TapSlot(*crystal, 5);  // capacity 3: slot 4 is the next one
  EXPECT_EQ(PopupText(), "Too far");
  TapPopup("ButtonOK");
  Step(150);  // a box still closing keeps the next one's buttons from taps

  // Slot 4 asks 200 crystals or 400 gold: the way to buy gold, which also leaves the crystal.
  TapSlot(*crystal, 4);
  EXPECT_EQ(PopupText(), "Costs <sprite name=\"money_1\"> 400");
  TapPopup("ButtonOK");
  EXPECT_EQ(goldPurchaseOpened, 1);
  EXPECT_TRUE(crystal->closing());
}

TEST_F(ResonatingCrystalTest, TheUnlockReplyIsTheScreensWhileOpenAndTheCachesAgainOnceItIsGone) {
  TestConnection& world = EnterWithCrystal();
  DeliverMessage(world, "ResonatingCrystalSlotUnlock", "{unlocked=0}");  // capacity 1: slot 2 is next
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);

  TapSlot(*crystal, 2);  // row 2: 50 crystals, 60 held
  EXPECT_EQ(PopupText(), "Unlock for <sprite name=\"crystal\"> 50?");
  TapPopup("ButtonOK");
  const ReceivedFrame sent = world.Expect(kUnlock);
  EXPECT_TRUE(sent.body().empty());

  // The cache's handler would redraw through screenRefresh; the screen's own does not.
  int cacheRefreshes = 0;
  auto screenRefresh = LocalResonatingCrystal::screenRefresh;
  LocalResonatingCrystal::screenRefresh = [&] {
    ++cacheRefreshes;
    screenRefresh();
  };
  DeliverMessage(world, "ResonatingCrystalSlotUnlock", "{unlocked=1}");
  Step(3);
  EXPECT_EQ(cacheRefreshes, 0);
  EXPECT_EQ(LocalPlayer::accountInfo()->mResonatingCrystalSlot, 1);
  EXPECT_EQ(TextAt(*crystal, "Capacity/Label"), "Used 1/2");
  EXPECT_EQ(crystal->slotEntries()[1]->mState, Slot::NotCoolDown);
  EXPECT_EQ(crystal->awaitedReply(), PlayerMessage::Nothing);
  LocalResonatingCrystal::screenRefresh = screenRefresh;

  // Fewer crystals than the row asks, gold enough: the gold offer, crystals without a sprite.
  TapSlot(*crystal, 3);
  EXPECT_EQ(PopupText(), "Need 100; pay <sprite name=\"money_1\">200?");
  TapPopup("ButtonCancel");

  ASSERT_TRUE(UITestDriver::TapPath(crystal->gameObject().Path() + "/ButtonBack"));
  Step(200);
  ASSERT_EQ(UISystem::Get<UISystemResonatingCrystal>(), nullptr);
  EXPECT_FALSE(LocalResonatingCrystal::screenRefresh);
  DeliverMessage(world, "ResonatingCrystalSlotUnlock", "{unlocked=2}");
  EXPECT_EQ(LocalPlayer::accountInfo()->mResonatingCrystalSlot, 2) << "the cache hears 3453 again";
}

TEST_F(ResonatingCrystalTest, AFreeSlotPicksAHeroOutsideTheCrystalAndSendsTheSlotAndId) {
  TestConnection& world = EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);

  TapSlot(*crystal, 3);
  UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(crystal->lastTapedSlot(), 3);
  std::vector<int32_t> listed;
  for (const auto& pawn : picker->listing()->filteredList()) listed.push_back(pawn ? pawn->id() : 0);
  EXPECT_EQ(listed, (std::vector<int32_t>{15})) << "slot 1's hero and the top heroes are left out";

  RectTransform* entry = picker->listing()->GetTransformOfPawn(LocalPlayer::GetPawn(15));
  ASSERT_NE(entry, nullptr);
  glm::vec2 at{0.0f};
  ASSERT_TRUE(UITestDriver::ScreenCenter(entry->gameObject(), at));
  UITestDriver::TapPoint(at);
  Step();
  ASSERT_TRUE(UITestDriver::TapPath(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(3);
  const ReceivedFrame sent = world.Expect(kSetPawn);
  EXPECT_EQ(std::vector<uint8_t>(sent.body().begin(), sent.body().end()),
            (std::vector<uint8_t>{3, 0, 0, 0, 15, 0, 0, 0}));
  DeliverMessage(world, "ResonatingCrystalSlotSetPawn", "{mSlot=3 mPawn=15 mLastResetTime=0}");
  Step(3);
  EXPECT_EQ(crystal->slotEntries()[2]->mState, Slot::Used);
  EXPECT_EQ(TextAt(*crystal, "Capacity/Label"), "Used 2/3");
}

TEST_F(ResonatingCrystalTest, AWithheldReplyEndsInATimeOutThatFreesTheScreen) {
  TestConnection& world = EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);
  TapSlot(*crystal, 1);
  TapPopup("ButtonOK");
  (void)world.Expect(kRemovePawn);
  EXPECT_GT(UISystemInputBlocker::openCount(), 0);

  // Taps wait while the request is on its way.
  TapSlot(*crystal, 5);
  EXPECT_EQ(TopPopup(), nullptr);

  const int frames = static_cast<int>(UISystemResonatingCrystal::kReplyTimeout * 60.0f) + 60;
  StepUntil([&] { return crystal->awaitedReply() == PlayerMessage::Nothing; }, frames);
  EXPECT_EQ(crystal->awaitedReply(), PlayerMessage::Nothing);
  Step(5);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_EQ(PopupText(), "No answer");
  TapPopup("ButtonOK");
  TapSlot(*crystal, 5);
  EXPECT_EQ(PopupText(), "Too far") << "the screen takes taps again";
}

TEST_F(ResonatingCrystalTest, FewerSlotsShownDropTheFirstEntriesAndRenumberTheRest) {
  TestConnection& world = EnterWithCrystal();
  UISystemResonatingCrystal* crystal = OpenFromBarracks();
  ASSERT_NE(crystal, nullptr);
  GameObject* lastBefore = crystal->slotEntries().back()->root();
  DeliverCrystalRules(world, 4);
  DeliverMessage(world, "ResonatingCrystalTopPawnsNotify", "{pawns=[13, 11, 12, 0]}");  // redraws
  Step(3);
  const auto& entries = crystal->slotEntries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.back()->root(), lastBefore);
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->Index, static_cast<int32_t>(i + 1));
  EXPECT_EQ(entries[0]->mState, Slot::Used);
  EXPECT_EQ(entries[3]->mState, Slot::Locked);
}

TEST_F(ResonatingCrystalTest, TheGoToActionAndAQuickReopenEachLeaveOneScreenHookedToTheCache) {
  (void)EnterWithCrystal();
  ASSERT_TRUE(ActionHelper::DoAction({ActionHelper::ActionType::ResonatingCrystal, 0}));
  StepUntil([] { return UISystem::Get<UISystemResonatingCrystal>() != nullptr; });
  Ref<UISystemResonatingCrystal> first(UISystem::Get<UISystemResonatingCrystal>());
  ASSERT_NE(first.Get(), nullptr);
  Step(20);
  EXPECT_NE(UISystem::Get<UISystemBarracks>(), nullptr) << "the crystal opens over the barracks";

  // Back, and the crystal again before the first one's linger ends: the new screen keeps
  // the cache's hook when the old one goes.
  ASSERT_TRUE(UITestDriver::TapPath(first->gameObject().Path() + "/ButtonBack"));
  Step(3);
  ASSERT_TRUE(first->closing());
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemResonatingCrystal", "ResonatingCrystal"));
  StepUntil([] { return UISystem::Get<UISystemResonatingCrystal>() != nullptr; });
  UISystemResonatingCrystal* second = UISystem::Get<UISystemResonatingCrystal>();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first.Get(), nullptr) << "the first one still lingers";
  Step(200);
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_TRUE(LocalResonatingCrystal::screenRefresh);
  EXPECT_EQ(UISystem::Get<UISystemResonatingCrystal>(), second);
}

}  // namespace resonating_crystal_tests
