// The skin screens after a login against the scripted servers: the hero detail
// screen's skin panel (its slots, shard counts, quality labels, wearing and the model's
// delays), making a skin from shards through ShardExchange up to the showcase that
// cannot be closed before its voice cue, and the skin shop's choice of one offer per
// hero, its sale window and its paging.

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/DialoguePortrait.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UIModuleSkinViewer.h"
#include "heroes/UISystemPawn.h"
#include "heroes/UISystemSkinShowcase.h"
#include "heroes/UISystemSkinshop.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemSkinReinforce.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "tables/TableRegistry.h"
#include "ui/framework/UISystemPopupBox.h"

namespace skin_tests {

// Ids the tests match against received frames. kShardExchange and kSkinshopLoad are used in both
// directions: for the request the client sends and for the reply frame a test builds by hand.
constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kShardExchange = 80;
constexpr uint16_t kSkinshopLoad = 1131;
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mPawnExp=900000 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
// Hero 11 (kind 101) has the skins 101011 and 101012; hero 12 (kind 104) has 101041.
constexpr const char* kRoster = "{mID=11 mKind=101 mRarity=3 mLevel=10}, {mID=12 mKind=104 mRarity=2 mLevel=12}";
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 12, 0, 0] mLoadouts=[0, 0, 0, 0]}";
// Neither loadout names a skin, so both heroes start in their default look. The first expectations
// on the panel and its buttons depend on that.
constexpr const char* kLoadouts = "{mID=1 mPawnID=11}, {mID=2 mPawnID=12}";
// Two gears of skin 101012 (qualities 1 and 3) and 49 shards of skin 101011.
constexpr const char* kGear = "{mID=61 mKind=101012 mQuality=1}, {mID=62 mKind=101012 mQuality=3}";
constexpr int32_t kSummer = 101011;
constexpr int32_t kWinter = 101012;
// The id of the one shard stack EnterHub delivers. The exchange request carries it and the replies
// repeat it. The ShardUpdate text in the exchange test spells out 71, so the two must change
// together.
constexpr int32_t kShardStack = 71;

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// Fixture for the tests that need a logged-in account. The constructor sets up clock, tables,
// texts and components; a test then calls EnterHub to log in and load the inventory, and OpenSkins
// to reach a hero's skin panel. The remaining helpers tap by path, read widgets without crashing
// on missing ones, and collect what the client sent.
class SkinTest : public CastleRoadFixture {
 protected:
  SkinTest() {
    // The offset is fixed before the clock is installed, so code that reads the time sees the fake
    // clock fully set up and not the host's time.
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt"));
    // This hook answers step 0 whatever the account record says; kAccount itself carries
    // mGuideStep=5.
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    // The object has to outlive the scene changes between login and hub, because the component on
    // it is needed after them, so it is kept across scenes before the component is added.
    GameObject* replication = GameObject::Create("Replication");
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
  }
  // What these calls reset is static and would outlast the fixture object, reaching the next test.
  // The body runs before the members are destroyed, so the fake clock is replaced while it still
  // exists.
  ~SkinTest() override {
    PawnVoiceHelper::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in, waits until the hub has finished loading, then delivers the account's gears, heroes,
  // loadouts and team as server messages. Returns the world connection, on which the test later
  // delivers replies and reads requests. With shards at 0 no stack is delivered at all, which is
  // not the same as a stack with amount 0.
  TestConnection& EnterHub(int32_t shards) {
    TestConnection& world = LogIn(kAccount);
    // The hub object can exist before its loading is done, so both are waited for.
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    // Gears and heroes go first, then the records that point at heroes by id: loadouts through
    // mPawnID, the team through mMembers.
    Deliver(world, worldProxy,
            FindServerMessage("GearLoad")->encode(ParseWireValue(std::string("{records=[") + kGear + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("LoadoutLoad")->encode(ParseWireValue(std::string("{records=[") + kLoadouts + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    if (shards > 0)
      Deliver(world, worldProxy,
              FindServerMessage("ShardLoad")
                  ->encode(ParseWireValue("{records=[{mID=" + std::to_string(kShardStack) + " mType=1003 mKind=" +
                                          std::to_string(kSummer) + " mAmount=" + std::to_string(shards) + "}]}")));
    return world;
  }
  // The hero detail screen of the hero, then a tap on its skins button.
  UIModuleSkinViewer* OpenSkins(int32_t pawnID) {
    // Finds the hero only once EnterHub has delivered the roster.
    const PawnPtr pawn = LocalPlayer::GetPawn(pawnID);
    EXPECT_NE(pawn, nullptr);
    UISystemPawn* screen = UISystemPawn::Show(pawn, nullptr);
    EXPECT_NE(screen, nullptr);
    // A failed EXPECT does not leave the function, and gtest's ASSERT macros cannot be used where
    // a value is returned. The null is therefore handled by hand, and callers assert on the
    // result.
    if (!screen) return nullptr;
    Step(3);
    EXPECT_TRUE(Tap(screen->gameObject().Path() + "/Content/LeftButtonLayout/ButtonSkin"));
    UIModuleSkinViewer* viewer = screen->gameObject().GetComponentAt<UIModuleSkinViewer>("SkinViewer");
    EXPECT_NE(viewer, nullptr);
    return viewer;
  }
  // Returns whether the path could be tapped, not whether anything reacted. One frame runs in
  // either case, so the effect of a tap can be checked right after the call.
  bool Tap(const std::string& path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }
  static std::string Path(const UIModuleSkinViewer& viewer, const std::string& below) {
    return viewer.gameObject().Path() + "/Window/" + below;
  }
  static bool Shown(GameObject* object) { return object && object->activeInHierarchy(); }
  // A missing object or one without a Button counts as disabled. An expectation of false therefore
  // proves little alone; the tests also check that the button is shown or was enabled at another
  // point.
  static bool Enabled(GameObject* object) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->interactable();
  }
  // A missing label gives a marker text instead of an empty string, so a test that expects ""
  // still fails when the label is not there.
  static std::string TextOf(GameObject* object, const std::string& below) {
    Text* text = object ? object->GetComponentAt<Text>(below) : nullptr;
    return text ? text->text() : "<no text at " + below + ">";
  }
  // The slot of the skin kind (0: the default look), or null.
  static const UIModuleSkinViewer::SkinWidget* Slot(const UIModuleSkinViewer& viewer, int32_t skin) {
    // Fillers are skipped before the id is compared, so one whose mSkin is 0 cannot pass for the
    // default look. The result points into the viewer's own list and is valid only as long as that
    // list is not rebuilt.
    for (const auto& slot : viewer.skinWidgets())
      if (!slot.mEmpty && slot.mSkin == skin) return &slot;
    return nullptr;
  }
  bool TapSlot(const UIModuleSkinViewer& viewer, int32_t skin) {
    // False when the skin has no slot, when the slot has no root object, or when the root's path
    // cannot be tapped.
    const UIModuleSkinViewer::SkinWidget* slot = Slot(viewer, skin);
    return slot && slot->mRoot && Tap(slot->mRoot.Get()->Path());
  }
  // Frames the client sent up to an alert request sent as a marker.
  std::vector<ReceivedFrame> SentAfterStep(TestConnection& world) {
    // The marker gives the reading loop a definite end, so "nothing was sent" can be checked
    // without a timeout. The call also uses up the frames it returns: tests discard a first result
    // to drop what opening a screen sent, and later calls hold only newer frames.
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    // Reading stops at the first alert frame, whoever caused it. EnterHub takes the hub's own
    // alert off the connection beforehand; left there, it would end this loop too early. The
    // marker is not among the returned frames.
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(frame);
    return frames;
  }
  void ClosePopup() {
    // Without an open popup this just runs a frame.
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step();
  }

  // Initialised before the constructor body runs, which is why the body can already configure and
  // install it.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// ---- Skin panel -------------------------------------------------------------------------

TEST_F(SkinTest, TheListHoldsTheDefaultLookAndEverySkinOfTheKindPaddedToFourSlots) {
  (void)EnterHub(49);
  // One hero with the slots expected for it. Hero 11 has 3 looks and 1 filler, hero 12 has 2 looks
  // and 2 fillers, so both come to 4.
  struct Case {
    int32_t pawnID;
    std::vector<int32_t> skins;  // slot skins, 0 for the default look
    size_t empty;
  };
  for (const Case& c : {Case{11, {0, kSummer, kWinter}, 1}, Case{12, {0, 101041}, 2}}) {
    SCOPED_TRACE(c.pawnID);
    UIModuleSkinViewer* viewer = OpenSkins(c.pawnID);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->active());
    const auto& slots = viewer->skinWidgets();
    // The size is asserted, not just expected, because the loop indexes c.skins by slot and back()
    // below needs a list that is not empty.
    ASSERT_EQ(slots.size(), c.skins.size() + c.empty);
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i].mEmpty, i >= c.skins.size()) << i;
      if (i < c.skins.size()) {
        EXPECT_EQ(slots[i].mSkin, c.skins[i]) << i;
      }
    }
    // Both cases have at least one filler, and fillers come after the skins, so the last slot is
    // one.
    const auto& filler = slots.back();
    EXPECT_TRUE(filler.mPlaceHolder.Get()->activeSelf());
    EXPECT_FALSE(filler.mNamePlate.Get()->activeSelf());
    EXPECT_FALSE(filler.mSelectButton.Get()->interactable());
    EXPECT_EQ(viewer->currentSkin(), 0) << "no skin worn: the default look";
    // The next round opens another hero's screen, so this panel is sent away first and given 30
    // frames to finish its transition.
    viewer->TransitionOut();
    Step(30);
  }
}

TEST_F(SkinTest, SlotsShowShardsForUnownedSkinsAndTheBestOwnedGearsGrade) {
  (void)EnterHub(49);
  UIModuleSkinViewer* viewer = OpenSkins(11);
  ASSERT_NE(viewer, nullptr);
  // These pointers are read again after the taps below, so selecting a skin has to update the
  // widgets in place. If it rebuilt the list they would dangle.
  const auto* summer = Slot(*viewer, kSummer);
  const auto* winter = Slot(*viewer, kWinter);
  const auto* look = Slot(*viewer, 0);
  ASSERT_TRUE(summer && winter && look);

  // Unowned: locked, the shard count against 50, no glow.
  EXPECT_TRUE(summer->mLocked.Get()->activeSelf());
  EXPECT_FALSE(summer->mQualityPlate.Get()->activeSelf());
  EXPECT_EQ(summer->mStatusLabel.Get()->text(), "49/50");
  EXPECT_FALSE(summer->mStatusGlow.Get()->activeSelf());
  // Owned twice: the quality-3 gear counts, shown as grade 4; not worn.
  EXPECT_FALSE(winter->mLocked.Get()->activeSelf());
  EXPECT_TRUE(winter->mQualityPlate.Get()->activeSelf());
  EXPECT_EQ(winter->mQuality.Get()->text(), "Grade 4");
  EXPECT_FALSE(winter->mStatus.Get()->activeSelf());
  // The default look is in use.
  EXPECT_TRUE(look->mStatus.Get()->activeSelf());
  EXPECT_EQ(look->mStatusLabel.Get()->text(), "In use");

  ASSERT_TRUE(TapSlot(*viewer, kWinter));
  EXPECT_EQ(viewer->currentSkin(), kWinter);
  ASSERT_NE(viewer->currentPlayerSkin(), nullptr);
  // Both 61 and 62 are gears of this skin; 62 has quality 3 against 1 and is the one picked.
  EXPECT_EQ(viewer->currentPlayerSkin()->id(), 62);
  EXPECT_TRUE(winter->mHighlightedFrame.Get()->activeSelf());
  EXPECT_FALSE(look->mHighlightedFrame.Get()->activeSelf());
  EXPECT_EQ(TextOf(&viewer->gameObject(), "Window/Content/DescSection/Title"), "Aldric: Winter Court");
  // The attribute lines are the quality-3 gear's, one per ability row.
  const auto low = LocalPlayer::GetGear(61), high = LocalPlayer::GetGear(62);
  ASSERT_TRUE(low && high);
  GameObject* attributes = viewer->gameObject().Find("Window/Content/BottomSection/Attributes");
  ASSERT_NE(attributes, nullptr);
  std::vector<std::string> lines;
  // Inactive or destroyed children can still sit under the parent, so only live, active ones count
  // as lines on screen.
  for (int i = 0; i < attributes->childCount(); ++i)
    if (GameObject* line = attributes->GetChild(i); line->activeSelf() && line->IsAlive())
      lines.push_back(TextOf(line, "Label"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], *GearHelper::GetAbilityDescString(*high, 1, false));
  // Shows that the check above can tell the two gears apart. If both gave the same text, a panel
  // showing gear 61 would pass as well.
  EXPECT_NE(lines[0], *GearHelper::GetAbilityDescString(*low, 1, false)) << "quality changes the value";
  // The model wears the selected skin.
  ASSERT_NE(viewer->modelPortrait(), nullptr);
  EXPECT_EQ(viewer->modelPortrait()->skinKind(), kWinter);
  EXPECT_EQ(viewer->modelPortrait()->pawnKind(), 101);

  // A skin not owned yet is previewed as made: its model and a fresh gear's lines.
  ASSERT_TRUE(TapSlot(*viewer, kSummer));
  EXPECT_EQ(viewer->currentPlayerSkin(), nullptr);
  EXPECT_EQ(viewer->modelPortrait()->skinKind(), kSummer);
  // Only the kind is set, so every other field keeps its default. The preview has to match this
  // gear, since the account owns none of this kind.
  auto fresh = std::make_shared<DataStructure::GearInstance>();
  fresh->mKind = kSummer;
  const Wrapper::Gear made(std::move(fresh));
  std::vector<std::string> preview;
  for (int i = 0; i < attributes->childCount(); ++i)
    if (GameObject* line = attributes->GetChild(i); line->activeSelf() && line->IsAlive())
      preview.push_back(TextOf(line, "Label"));
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(preview[0], *GearHelper::GetAbilityDescString(made, 1, false));
}

TEST_F(SkinTest, TheButtonsFollowTheSelectionAndWearingChangesOnlyTheLocalLoadout) {
  TestConnection& world = EnterHub(49);
  UIModuleSkinViewer* viewer = OpenSkins(11);
  ASSERT_NE(viewer, nullptr);
  GameObject* load = viewer->gameObject().Find("Window/ButtonLayout/ButtonLoad");
  GameObject* merge = viewer->gameObject().Find("Window/ButtonLayout/ButtonMerge");
  GameObject* reinforce = viewer->gameObject().Find("Window/ButtonLayout/ButtonReinforce");
  ASSERT_TRUE(load && merge && reinforce);
  (void)SentAfterStep(world);
  // The loadout is read directly because wearing a skin sends nothing by itself. The same handle
  // is watched through both wearing and taking off.
  const auto loadout = UISystem::Get<UISystemPawn>()->loadout();
  ASSERT_NE(loadout, nullptr);

  // What each selection should show. loadEnabled is compared only where the load button is shown.
  // The owned winter skin has to stay the last case, because the taps after the loop act on the
  // selection it leaves behind.
  struct Case {
    int32_t select;
    bool load, loadEnabled, merge, reinforce;
  };
  // The default look with no skin worn cannot be worn; an unowned skin can only be made.
  for (const Case& c : {Case{0, true, false, false, false}, Case{kSummer, false, false, true, false},
                        Case{kWinter, true, true, false, true}}) {
    SCOPED_TRACE(c.select);
    viewer->DisplaySkin(c.select);
    Step();  // the button row lays out what is shown
    EXPECT_EQ(Shown(load), c.load);
    if (c.load) {
      EXPECT_EQ(Enabled(load), c.loadEnabled);
    }
    EXPECT_EQ(Shown(merge), c.merge);
    EXPECT_EQ(Shown(reinforce), c.reinforce);
  }

  // Wearing the owned skin puts on its best gear; then it is disabled and in use.
  ASSERT_TRUE(Tap(load->Path()));
  ASSERT_NE(loadout->skin(), nullptr);
  // Skin 101012 was selected by kind, yet a particular gear is worn: 62, the one of higher
  // quality.
  EXPECT_EQ(loadout->skin()->id(), 62);
  EXPECT_FALSE(Enabled(load));
  EXPECT_EQ(Slot(*viewer, kWinter)->mStatusLabel.Get()->text(), "In use");
  EXPECT_FALSE(Slot(*viewer, 0)->mStatus.Get()->activeSelf());
  // The default look takes it off again.
  viewer->DisplaySkin(0);
  Step();
  EXPECT_TRUE(Enabled(load));
  ASSERT_TRUE(Tap(load->Path()));
  EXPECT_EQ(loadout->skin(), nullptr);
  EXPECT_FALSE(Enabled(load));
  // The loadout ends as it began, without a skin, but is still marked for sending: the flag
  // records that it was touched, not that it differs.
  EXPECT_TRUE(loadout->syncDirty());
  EXPECT_TRUE(SentAfterStep(world).empty()) << "sent with the hero detail's sync, not at once";

  // Reinforcing opens the reinforcement screen for the owned gear.
  RegisterHeroesAdvancementComponents();
  // The default look is still selected from the step before and hides the reinforce button, so the
  // owned skin has to be selected again.
  viewer->DisplaySkin(kWinter);
  Step();
  ASSERT_TRUE(Tap(reinforce->Path()));
  // The screen need not exist in the frame of the tap, so its appearance is waited for before its
  // skin is read.
  StepUntil([] { return UISystem::Get<UISystemSkinReinforce>() != nullptr; });
  Step(3);
  const UISystemSkinReinforce* reinforcement = UISystem::Get<UISystemSkinReinforce>();
  ASSERT_NE(reinforcement, nullptr);
  ASSERT_NE(reinforcement->skin(), nullptr);
  EXPECT_EQ(reinforcement->skin()->id(), 62);
}

TEST_F(SkinTest, TheModelShowsAfterItsDelayAndHidesUnderAnyScreenAbove) {
  (void)EnterHub(0);
  UIModuleSkinViewer* viewer = OpenSkins(11);
  ASSERT_NE(viewer, nullptr);
  DialoguePortrait* model = viewer->modelPortrait();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->pawnKind(), 101);
  // Opening the panel starts the timer instead of showing the model. Waiting for mActive to drop,
  // not for a number of frames, keeps the test independent of the frame length.
  EXPECT_TRUE(viewer->modelTimer().mActive);
  EXPECT_FLOAT_EQ(viewer->modelTimer().mDelay, UIModuleSkinViewer::kModelShowDelay);
  StepUntil([&] { return !viewer->modelTimer().mActive; });
  EXPECT_TRUE(model->visible());

  // A popup above hides it at once; when it closes the model returns 0.15 s later.
  (void)UISystemPopupBox::Show("above");
  // A single frame is enough here: hiding has no delay, unlike both ways of showing the model.
  Step();
  EXPECT_FALSE(model->visible());
  ClosePopup();
  EXPECT_TRUE(viewer->modelTimer().mActive);
  // The wait after a covering screen has its own constant, separate from the one used when the
  // panel opens.
  EXPECT_FLOAT_EQ(viewer->modelTimer().mDelay, UIModuleSkinViewer::kModelShowAfterScreen);
  StepUntil([&] { return model->visible(); });

  // Closing hands the hero detail screen back; the model leaves.
  viewer->OnButtonClose();
  // The panel's state and the released model are checked straight after the call, the object's own
  // active flag only 30 frames later, when the transition has run.
  EXPECT_FALSE(viewer->active());
  EXPECT_EQ(model->model(), nullptr);
  Step(30);
  EXPECT_FALSE(viewer->gameObject().activeSelf());
}

// ---- Making a skin ----------------------------------------------------------------------

TEST_F(SkinTest, MakingASkinIsRefusedWithItsReasonAndAReplyWithoutTheItemOpensNothing) {
  TestConnection& world = EnterHub(49);
  UIModuleSkinViewer* viewer = OpenSkins(11);
  ASSERT_NE(viewer, nullptr);
  (void)SentAfterStep(world);
  const std::string merge = Path(*viewer, "ButtonLayout/ButtonMerge");
  // 49 shards of the summer skin: one short.
  viewer->DisplaySkin(kSummer);
  ASSERT_TRUE(Tap(merge));
  // The price is 50, so 49 is the largest amount that must still be refused.
  EXPECT_EQ(TopPopupText(), Localization::Get("not_enough_skin_shards"));
  ClosePopup();
  // A skin the account already owns, asked for directly.
  viewer->DisplaySkin(kWinter);
  // Called directly because the merge button is hidden for an owned skin and could not be tapped.
  viewer->OnButtonMerge();
  Step();
  EXPECT_EQ(TopPopupText(), Localization::Get("skinshard_exchange_denied_already_possess_skin"));
  ClosePopup();
  // One check covers both refusals: neither may have sent an exchange request.
  EXPECT_TRUE(SentAfterStep(world).empty());
  // A reply naming an item the inventory does not hold only refreshes the panel.
  Deliver(world, worldProxy, TestFrame(kShardExchange).I32(kShardStack).I32(999));
  // A showcase does not have to appear in the frame of the reply, so some frames pass before its
  // absence means anything. Gear 999 is unknown because only 61 and 62 were delivered.
  Step(5);
  EXPECT_EQ(UISystem::Get<UISystemSkinShowcase>(), nullptr);
  EXPECT_TRUE(viewer->active());
}

TEST_F(SkinTest, FiftyShardsExchangeIntoAShowcaseThatCannotCloseBeforeItsVoiceCue) {
  // Exactly the price, the smallest amount that is accepted.
  TestConnection& world = EnterHub(50);
  UIModuleSkinViewer* viewer = OpenSkins(11);
  ASSERT_NE(viewer, nullptr);
  (void)SentAfterStep(world);
  ASSERT_TRUE(TapSlot(*viewer, kSummer));
  EXPECT_EQ(Slot(*viewer, kSummer)->mStatusLabel.Get()->text(), "50/50");
  ASSERT_TRUE(Tap(Path(*viewer, "ButtonLayout/ButtonMerge")));
  EXPECT_EQ(TopPopupText(), Localization::Get("skin_merge_confirm"));
  EXPECT_TRUE(SentAfterStep(world).empty()) << "nothing before the confirmation";
  TapPopupOK();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  // Asserted before sent[0] is read; exactly one request may follow the confirmation.
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].id, kShardExchange);
  NetReader body(sent[0].body());
  // The request names the shard stack, not the skin to be made.
  EXPECT_EQ(body.ReadI32(), kShardStack);

  // The server adds the skin, empties the stack and answers.
  Deliver(world, worldProxy, FindServerMessage("GearAdd")->encode(ParseWireValue("{mID=77 mKind=101011 mQuality=0}")));
  Deliver(world, worldProxy,
          FindServerMessage("ShardUpdate")->encode(ParseWireValue("{mID=71 mType=1003 mKind=101011 mAmount=0}")));
  // Sent after GearAdd because the reply names the new gear only by its id, 77. An id the
  // inventory does not hold opens no showcase, as the test above checks.
  Deliver(world, worldProxy, TestFrame(kShardExchange).I32(kShardStack).I32(77));
  StepUntil([] { return UISystem::Get<UISystemSkinShowcase>() != nullptr; });
  UISystemSkinShowcase* showcase = UISystem::Get<UISystemSkinShowcase>();
  // skin() is static, so it is read from the class and not from the screen just found.
  ASSERT_EQ(UISystemSkinShowcase::skin()->id(), 77);
  EXPECT_TRUE(Slot(*viewer, kSummer)->mQualityPlate.Get()->activeSelf()) << "the panel shows it owned";
  ASSERT_NE(showcase->modelPortrait(), nullptr) << "made from shards: with the model";
  Step(2);
  EXPECT_FALSE(UISystem::Get<UISystemPawn>()->gameObject().activeSelf()) << "the hero detail hides below";
  EXPECT_EQ(TextOf(&showcase->gameObject(), "FrontCanvas/Info/Desc"), Localization::Get("gear_desc_101011"));

  // Taps before the voice cue do nothing; after it one tap closes and the detail returns.
  const std::string shade = showcase->gameObject().Path() + "/Shade";
  // Each round takes 6 frames, one in Tap and five after it, so early taps are tried over at most
  // 30 frames. The loop ends sooner if the cue is reached, because a tap after that is allowed to
  // close.
  for (int i = 0; i < 5 && !showcase->animationEnded(); ++i) {
    ASSERT_TRUE(Tap(shade));
    EXPECT_FALSE(showcase->closing());
    Step(5);
  }
  StepUntil([&] { return showcase->animationEnded(); });
  Step();
  EXPECT_TRUE(showcase->gameObject().GetComponentAt<Text>("FrontCanvas/StarGrid/SkinName")->gameObject().activeSelf())
      << "the name was revealed first";
  ASSERT_TRUE(Tap(shade));
  EXPECT_TRUE(showcase->closing());
  EXPECT_TRUE(UISystem::Get<UISystemPawn>()->gameObject().activeSelf());
}

TEST_F(SkinTest, ABriefShowcaseWithoutAModelUsesTheBriefTrigger) {
  (void)EnterHub(0);
  UISystemSkinShowcase::Show(LocalPlayer::GetGear(61), true, false);
  StepUntil([] { return UISystem::Get<UISystemSkinShowcase>() != nullptr; });
  Step(3);
  UISystemSkinShowcase* showcase = UISystem::Get<UISystemSkinShowcase>();
  EXPECT_EQ(showcase->modelPortrait(), nullptr);
  // Both triggers are tracked because finding the brief one alone would also pass if the full one
  // had fired too.
  bool brief = false, full = false;
  for (const AnimatorRecord& r : Animator::Records()) {
    // The records hold calls from other animators as well, so only triggers set on the showcase's
    // own objects are looked at.
    if (r.call != "SetTrigger" || r.target.find("SkinShowcase") == std::string::npos) continue;
    brief = brief || r.detail == "TransitionInBrief";
    full = full || r.detail == "TransitionIn";
  }
  EXPECT_TRUE(brief);
  EXPECT_FALSE(full);
}

// Needs no login, so it runs without the fixture. From the first digit or sign the whole rest of
// the line is coloured: in "Attack +12%" that starts at index 7, while "-5 Speed" starts with its
// sign and is coloured entirely, word included. A line with neither, and an empty one, comes back
// unchanged.
TEST(SkinShowcaseTextTest, AnAttributeLineIsColouredFromItsFirstDigitOrSign) {
  struct Case {
    const char* line;
    std::string coloured;
  };
  for (const Case& c : {Case{"Attack +12%", "Attack " + StringHelper::ColorString("+12%", "E7802CFF")},
                        Case{"Max HP 150", "Max HP " + StringHelper::ColorString("150", "E7802CFF")},
                        Case{"-5 Speed", StringHelper::ColorString("-5 Speed", "E7802CFF")},
                        Case{"Plain words", "Plain words"}, Case{"", ""}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(UISystemSkinShowcase::ColorAttributeLine(c.line), c.coloured);
  }
}

// ---- Skin shop --------------------------------------------------------------------------

// Bundle rows 21 to 27 of three heroes with known grades.
void LoadGradedBundles() {
  // Goes through the registry's tables to find the bundle table by its asset name and loads only
  // that one, leaving the other sample tables as the fixture set them.
  for (const auto& table : TableRegistry::CreateAll()) {
    if (table->assetname() != "SkinshopBundleData") continue;
    // In each row the first number is the offer kind, then come the skin, the hero's kind, a
    // product text and the grade. Row 22, for example, is skin 101012 of hero 101 at grade 3.
    table->Load(
        "21 101011 101 p.21 1 0 200 101011 1\n22 101012 101 p.22 3 0 200 101012 1\n23 101011 101 p.23 2 0 200 101011 "
        "1\n"
        "24 101021 102 p.24 1 0 200 101021 1\n25 101022 102 p.25 2 0 200 101022 1\n"
        "26 101031 103 p.26 2 0 200 101031 1\n27 101032 103 p.27 3 0 200 101032 1\n",
        false);
  }
}

// Builds an offer as the shop receives it. Leaving start and limit at 0 means there is no sale
// window.
DataStructure::SkinShopInstance Offer(int32_t kind, int32_t purchased, int32_t start = 0, int32_t limit = 0) {
  DataStructure::SkinShopInstance offer;
  offer.mKind = kind;
  offer.mPurchased = purchased;
  offer.mStartPeriod = start;
  offer.mLimitPeriod = limit;
  return offer;
}

TEST_F(SkinTest, TheShopKeepsOneOfferPerHeroAndABoughtOneGivesWayToAHigherGrade) {
  LoadGradedBundles();
  // Hero 101: bought 1, bought 3, unbought 2 → the bought grade 3. Hero 102: unbought 1,
  // unbought 2 → grade 1. Hero 103: bought 2, unbought 3 → grade 3. Kind 99 has no row.
  std::vector<UISystemSkinshop::SkinshopData> purchases;
  // The heroes' offers are deliberately interleaved, so picking one per hero cannot depend on them
  // standing next to each other.
  const auto entries = UISystemSkinshop::PickEntries(
      {Offer(21, 1), Offer(24, 0), Offer(99, 0), Offer(22, 1), Offer(26, 1), Offer(23, 0), Offer(25, 0), Offer(27, 0)},
      &purchases);
  std::vector<int32_t> kinds;
  for (const auto& e : entries) kinds.push_back(e.mData.mKind);
  // Compares the order as well as the content: the entries must come out as heroes 101, 102, 103.
  EXPECT_EQ(kinds, (std::vector<int32_t>{22, 24, 27}));
  // Eight offers went in and only kind 99 is dropped. Unbought offers are collected too, despite
  // the name of the list.
  EXPECT_EQ(purchases.size(), 7u) << "every offer with a row";
}

TEST_F(SkinTest, TheShopShowsItsSaleWindowAndPagesRoundWithItsMarks) {
  TestConnection& world = EnterHub(0);
  LoadGradedBundles();
  constexpr int32_t kNow = 1767000000;
  // The sale windows are measured against the server's time, not the fake clock, which starts at
  // the epoch. All window bounds below are therefore written relative to kNow.
  ServerReplication::RecordServerTime(kNow);
  (void)SentAfterStep(world);
  UISystemSkinshop::Show();
  StepUntil([] { return UISystem::Get<UISystemSkinshop>() != nullptr; });
  Step(3);
  UISystemSkinshop* shop = UISystem::Get<UISystemSkinshop>();
  // No page is selected until the server's list arrives; the reply below moves the cursor to 0.
  EXPECT_EQ(shop->cursor(), -1);
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kSkinshopLoad);

  // Three heroes: no window; a window closing in 10 s; a window opening in an hour.
  TestFrame reply(kSkinshopLoad);
  // The count comes first and must equal the number of offers written by the loop below.
  reply.I16(3);
  for (const auto& o : {Offer(22, 0), Offer(24, 0, kNow - 100, kNow + 10), Offer(27, 0, kNow + 3600, kNow + 7200)})
    reply.I32(o.mKind).I32(o.mPurchased).I64(0).I64(0).I32(o.mStartPeriod).I32(o.mLimitPeriod);
  Deliver(world, worldProxy, reply);
  Step();
  ASSERT_EQ(shop->pawnList().size(), 3u);
  EXPECT_EQ(shop->cursor(), 0);
  GameObject& root = shop->gameObject();
  GameObject* buy = root.Find("Window/Content/ButtonLayout/ButtonRecharge");
  // The names of the live, active page marks in display order. Inactive children, such as a hidden
  // template, are left out, so the "(Clone)" names stand for the pages.
  const auto marks = [&root] {
    std::vector<std::string> names;
    GameObject* grid = root.Find("Window/Header/Grid");
    for (int i = 0; grid && i < grid->childCount(); ++i)
      if (GameObject* m = grid->GetChild(i); m->activeSelf() && m->IsAlive()) names.push_back(m->name());
    return names;
  };
  EXPECT_EQ(TextOf(&root, "Window/Header/Title"), "Aldric: Winter Court");
  // Offer 22 has no window. Because TextOf marks a missing label, this also proves that the label
  // exists.
  EXPECT_EQ(TextOf(&root, "Window/Promo/LimitPeriod"), "");
  EXPECT_TRUE(Enabled(buy));
  EXPECT_EQ(UISystemSkinshop::displayPawn()->GetDisplaySkinKind(), kWinter);

  // One tap and what the shop shows after it. The pages build on each other, each tap starting
  // where the last one ended: 0 to 1, 2 and round to 0, then left from 0 round to 2.
  struct Page {
    bool right;
    int32_t cursor;
    std::string period;
    bool buyable;
  };
  // The window of offer 24 still has 10 s to run, yet the shop is expected to treat it as closed
  // for buying. Offer 27 opens at kNow + 3600, which gives the 3600 s in its waiting text.
  for (const Page& p :
       {Page{true, 1, Localization::Get("skinshop_disactive_purchase"), false},
        Page{true, 2, Localization::Get("skinshop_wait_purchase") + " " + StringHelper::TimeSpanString(3600), false},
        Page{true, 0, "", true},
        Page{false, 2, Localization::Get("skinshop_wait_purchase") + " " + StringHelper::TimeSpanString(3600),
             false}}) {
    SCOPED_TRACE(p.cursor);
    ASSERT_TRUE(Tap(root.Path() + (p.right ? "/Window/Content/RightCursor" : "/Window/Content/LeftCursor")));
    EXPECT_EQ(shop->cursor(), p.cursor);
    EXPECT_EQ(TextOf(&root, "Window/Promo/LimitPeriod"), p.period);
    EXPECT_EQ(Enabled(buy), p.buyable);
    // One mark per page, all inactive but the one at the cursor: for cursor 1 that is inactive,
    // active, inactive.
    std::vector<std::string> expected(3, "TemplateInactive(Clone)");
    expected[static_cast<size_t>(p.cursor)] = "Template(Clone)";
    EXPECT_EQ(marks(), expected);
  }
}

}  // namespace skin_tests
