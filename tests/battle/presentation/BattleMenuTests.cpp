// The battle menu: play-rate toggle and its stored position, ultra switch, retreat with
// its prompt, pause, the time-limit countdown, the controls' silence outside a running
// battle; and the in-battle loot panel's short-lived entries.

#include <memory>
#include <string>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "battle/presentation/UISystemBattleLoot.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "core/EventEnum.h"
#include "core/Localization.h"
#include "core/Events.h"
#include "model/BattleMode.h"
#include "model/GearInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/CanvasScaler.h"
#include "platform/Preferences.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace battle_menu {

class MenuMode : public StillBattleMode {
 public:
  using BattleModeBase::mHasTimeLimit;
  using BattleModeBase::mKickoffTime;
  using BattleModeBase::mTimeLimit;
  void Abort() override { ++aborts; }
  int aborts = 0;
};

const char* kMenu = R"({"name": "BattleMenu", "components": [{"type": "RectTransform"}, {"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}},
    {"type": "UISystemBattleMenu"}],
  "children": [
    {"name": "Retreat", "components": [{"type": "RectTransform"}], "children": [
      {"name": "ButtonRetreat", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
    {"name": "Playback", "components": [{"type": "RectTransform"}], "children": [
      {"name": "ButtonSpeedToggle", "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}}],
       "children": [{"name": "Speed", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "ButtonUltraControll", "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                    {"name": "Manual", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "TimeLimit", "components": [{"type": "RectTransform"}, {"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Loot", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Money", "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Chest", "components": [{"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}}],
       "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
    {"name": "DropTrailTarget", "components": [{"type": "RectTransform", "properties": {"anchoredPosition": [300, 200]}}]},
    {"name": "DropTemplate", "components": [{"type": "RectTransform"}], "children": [
      {"name": "AnimGroup", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Thumbnail", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "TrailTemplate", "components": [{"type": "RectTransform"}]}]})";

constexpr int32_t kPlayer = 4242;

class BattleMenuTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    RegisterUIFrameworkComponents();
    Localization::Load("battle_menu_speed=x{0}\nultra_auto_cast=Auto\nultra_manual_cast=Manual");
    Preferences::OpenInMemory();
    BattleStatics::Clear();
    LocalPlayer::Clear();
    LocalPlayer::Setup(kPlayer, 1);
    LocalPlayer::SetLoaded();
    LocalPlayerTestAccess::account().mCurrentChapter = 1005;
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 0);
    GameObject* main = GameObject::Create("MainCanvas");
    main->SetTag("MainCanvas");
    (void)main->AddComponent<Canvas>();
    main->AddComponent<CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
    UIStatics::ResetCanvas();
    mMode = GameObject::Create("Battle")->AddComponent<MenuMode>();
  }
  void TearDown() override {
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    LocalPlayer::Clear();
    UIStatics::Clear();
    Preferences::Close();
    Localization::Reset();
    PresentationFixture::TearDown();
  }
  void Open() {
    mMenu = Instantiate(*Template::Parse(kMenu, "BattleMenu"))->GetComponent<UISystemBattleMenu>();
    Steps(3);  // the start sequence hides the screen
  }
  void ChangeState(BattleState state) {
    mMode->mState = state;
    Events::Invoke<BattleState>(EventEnum::BattleStateChange, state);
  }
  void Tap(const char* path) {
    Button* button = mMenu->gameObject().GetComponentAt<Button>(path);
    ASSERT_NE(button, nullptr) << path;
    button->onClick().Invoke();
  }
  std::string Label(const char* path) const { return mMenu->gameObject().GetComponentAt<Text>(path)->text(); }
  static int StoredSpeed() { return Preferences::GetInt("speed_toggle_4242", -7); }

  MenuMode* mMode = nullptr;
  UISystemBattleMenu* mMenu = nullptr;
};

constexpr const char* kSpeed = "Playback/ButtonSpeedToggle";
constexpr const char* kUltra = "Playback/ButtonUltraControll";

// A new account plays at x1 with manual ultras; without the VIP privilege the toggle
// cycles x1 -> x2 -> x1, stores each position + 1 and sets the play rate.
TEST_F(BattleMenuTest, NewAccountStartsAtOneAndTheToggleCyclesTwoRates) {
  Open();
  EXPECT_FALSE(mMenu->gameObject().activeSelf());
  ChangeState(BattleState::InProgress);
  EXPECT_TRUE(mMenu->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
  EXPECT_EQ(StoredSpeed(), 1);
  EXPECT_TRUE(mMode->ultraTriggerManually());
  EXPECT_TRUE(mMenu->gameObject().GetComponentAt<Image>("Playback/ButtonUltraControll/Manual")->enabled());

  Tap(kSpeed);
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 2.0f);
  EXPECT_EQ(StoredSpeed(), 2);
  Tap(kSpeed);
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
  EXPECT_EQ(StoredSpeed(), 1);
}

// A stored x3 comes back at the next battle even without the privilege; the next tap
// goes to position (2 + 1) mod 2 = x2. A stored 0 leaves the rate alone, and a value
// beyond the table plays at the fastest rate.
TEST_F(BattleMenuTest, StoredRateIsRestoredAtKickoff) {
  const struct {
    int stored;
    float rate;
    float afterTap;
  } cases[] = {{3, 3.0f, 2.0f}, {2, 2.0f, 1.0f}, {0, 1.0f, 2.0f}, {9, 3.0f, 2.0f}};
  for (const auto& c : cases) {
    Preferences::SetInt("speed_toggle_4242", c.stored);
    BattleSlowMotion::SetPlayRate(1.0f);
    Open();
    ChangeState(BattleState::InProgress);
    EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), c.rate) << c.stored;
    Tap(kSpeed);
    EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), c.afterTap) << c.stored;
    Object::Destroy(&mMenu->gameObject());
    ChangeState(BattleState::Countdown);
    Steps(1);
  }
}

// Without a signed-in account the battle keeps its play rate and ultra mode, and
// nothing is stored.
TEST_F(BattleMenuTest, WithoutAnAccountTheBattleKeepsItsRateAndUltraMode) {
  LocalPlayer::Clear();
  Preferences::SetInt("speed_toggle_0", 2);
  BattleSlowMotion::SetPlayRate(1.0f);
  mMode->SetUltraTriggerMode(false);
  Open();
  ChangeState(BattleState::InProgress);
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
  EXPECT_FALSE(mMode->ultraTriggerManually());
  EXPECT_EQ(Preferences::GetInt("ultra_controll_0", -1), -1);
}

// Outside InProgress no control does anything: no rate, no pause, no abort, no switch.
TEST_F(BattleMenuTest, ControlsAreSilentOutsideAStartedBattle) {
  Open();
  ChangeState(BattleState::InProgress);
  for (BattleState state : {BattleState::Countdown, BattleState::EndPending, BattleState::PostBattle}) {
    mMode->mState = state;
    Tap(kSpeed);
    Tap(kUltra);
    Tap("Retreat/ButtonRetreat");
    mMenu->OnPause();
    EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
    EXPECT_TRUE(mMode->ultraTriggerManually());
    EXPECT_FALSE(mMode->paused());
    EXPECT_EQ(mMode->aborts, 0);
    EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  }
}

// Tapping the speed toggle while paused resumes first; the ultra switch flips the mode
// and stores 0 for automatic, 1 for manual, with the label and icon following.
TEST_F(BattleMenuTest, PauseSpeedAndUltraSwitch) {
  Open();
  ChangeState(BattleState::InProgress);
  mMenu->OnPause();
  EXPECT_TRUE(mMode->paused());
  Tap(kSpeed);
  EXPECT_FALSE(mMode->paused());
  EXPECT_FALSE(mMenu->paused());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 2.0f);

  Tap(kUltra);
  EXPECT_FALSE(mMode->ultraTriggerManually());
  EXPECT_EQ(Preferences::GetInt("ultra_controll_4242", -1), 0);
  EXPECT_EQ(Label("Playback/ButtonUltraControll/Label"), "Auto");
  EXPECT_FALSE(mMenu->gameObject().GetComponentAt<Image>("Playback/ButtonUltraControll/Manual")->enabled());
  Tap(kUltra);
  EXPECT_TRUE(mMode->ultraTriggerManually());
  EXPECT_EQ(Preferences::GetInt("ultra_controll_4242", -1), 1);

  // At the end the toggle (above x1) and the switch (only in automatic mode) animate out.
  Animator::ClearRecords();
  ChangeState(BattleState::EndPending);
  int speedOut = 0, ultraOut = 0;
  for (const AnimatorRecord& r : Animator::Records()) {
    if (r.detail != "TransitionOut") continue;
    speedOut += r.target.ends_with("ButtonSpeedToggle");
    ultraOut += r.target.ends_with("ButtonUltraControll");
  }
  EXPECT_EQ(speedOut, 1);
  EXPECT_EQ(ultraOut, 0);
}

// The guides' in-progress flag follows the battle 4 s after kickoff and drops 0.1 s
// after the end is pending (scaled time).
TEST_F(BattleMenuTest, InProgressFlagLagsTheBattleState) {
  Open();
  ChangeState(BattleState::InProgress);
  Steps(63);
  EXPECT_FALSE(mMenu->battleInProgress());
  Steps(2);
  EXPECT_TRUE(mMenu->battleInProgress());
  ChangeState(BattleState::EndPending);
  EXPECT_TRUE(mMenu->battleInProgress());
  Steps(3);
  EXPECT_FALSE(mMenu->battleInProgress());
}

// Two drops at once: each shows a thumbnail for 2 s, staggered 0.5 s apart, and the
// chest counter goes up once per drop when its trail has landed. Money drops are not
// counted there.
TEST_F(BattleMenuTest, DropsAreTalliedIntoTheChestCounter) {
  Open();
  ChangeState(BattleState::InProgress);
  MerchInfo drop;
  drop.mType = MerchType::Money0;
  drop.mData1 = 50;
  mMenu->Tally({0.0f, 0.0f, 0.0f}, drop);
  drop.mType = MerchType::Money1;
  drop.mData1 = 1;
  mMenu->Tally({0.0f, 0.0f, 0.0f}, drop);
  mMenu->Tally({1.0f, 0.0f, 0.0f}, drop);
  EXPECT_EQ(mMenu->curTally(), 2);
  Steps(16);  // 1 s: both thumbnails are up
  int thumbnails = 0;
  for (int i = 0; i < mMenu->gameObject().childCount(); ++i)
    thumbnails += mMenu->gameObject().GetChild(i)->name() == "DropTemplate(Clone)";
  EXPECT_EQ(thumbnails, 2);
  Steps(32);  // 3 s: the first has landed, both thumbnails are gone
  EXPECT_EQ(Label("Loot/Chest/Number"), "1");
  EXPECT_EQ(mMenu->curTally(), 0);
  Steps(8);
  EXPECT_EQ(Label("Loot/Chest/Number"), "2");
  EXPECT_EQ(Label("Loot/Money/Number"), "0");
}

// The retreat prompt pauses the battle; declining only resumes, confirming aborts.
TEST_F(BattleMenuTest, RetreatAsksAndOnlyAConfirmationAborts) {
  Open();
  ChangeState(BattleState::InProgress);
  for (bool confirm : {false, true}) {
    Tap("Retreat/ButtonRetreat");
    Steps(2);
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(mMode->paused());
    box->gameObject()
        .GetComponentAt<Button>(confirm ? "Window/ButtonLayout/ButtonOK" : "Window/ButtonLayout/ButtonCancel")
        ->onClick()
        .Invoke();
    EXPECT_FALSE(mMode->paused());
    EXPECT_EQ(mMode->aborts, confirm ? 1 : 0);
    Steps(40);  // the box lingers out
  }
}

// 95 s at kickoff shows 1:35; the warning fires once, at 0:29; past the limit, 0:00.
TEST_F(BattleMenuTest, TimeLimitCountsDownAndWarnsOnce) {
  mMode->mHasTimeLimit = true;
  mMode->mTimeLimit = 95.0f;
  Open();
  ChangeState(BattleState::InProgress);
  const struct {
    float elapsed;
    const char* shown;
    bool nearEnd;
  } steps[] = {{0.0f, "1:35", false}, {30.5f, "1:04", false}, {65.0f, "0:30", false},
               {65.5f, "0:29", true}, {94.9f, "0:00", true},  {200.0f, "0:00", true}};
  Animator::ClearRecords();
  for (const auto& s : steps) {
    mMode->mElapsedTime = s.elapsed;
    Steps(1);
    EXPECT_EQ(Label("TimeLimit/Label"), s.shown) << s.elapsed;
    EXPECT_EQ(mMenu->timeLimitNearEnd(), s.nearEnd) << s.elapsed;
  }
  int warnings = 0;
  for (const AnimatorRecord& r : Animator::Records())
    warnings += r.target.ends_with("TimeLimit") && r.detail == "TransitionIn";
  EXPECT_EQ(warnings, 1);
}

// Before chapter 1003 the retreat and the ultra switch are hidden; the play-rate group
// shows only after chapter 1001.
TEST_F(BattleMenuTest, EarlyChaptersHideRetreatAndPlayback) {
  const struct {
    int32_t chapter;
    bool retreat, ultra, playback;
  } cases[] = {{1001, false, false, false}, {1002, false, false, true}, {1003, true, true, true}};
  for (const auto& c : cases) {
    LocalPlayerTestAccess::account().mCurrentChapter = c.chapter;
    Open();
    GameObject& root = mMenu->gameObject();
    EXPECT_EQ(root.Find("Retreat")->activeSelf(), c.retreat) << c.chapter;
    EXPECT_EQ(root.Find(kUltra)->activeSelf(), c.ultra) << c.chapter;
    EXPECT_EQ(root.Find("Playback")->activeSelf(), c.playback) << c.chapter;
    Object::Destroy(&root);
    Steps(1);
  }
}

const char* kLoot = R"({"name": "BattleLoot", "components": [{"type": "RectTransform"}, {"type": "UISystemBattleLoot",
    "properties": {"lootEntryTemplate": "Entry"}}],
  "children": [
    {"name": "Layout", "components": [{"type": "RectTransform"}]},
    {"name": "Entry", "components": [{"type": "RectTransform", "properties": {"sizeDelta": [200, 40]}}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
                  {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";

// Each call adds one entry under the layout, in call order, that disappears after 3 s;
// the returned point is the entry's centre in the panel's space. A kind without a table
// row leaves the entry blank instead of failing.
TEST_F(BattleMenuTest, LootEntriesStackAndExpire) {
  auto* loot = Instantiate(*Template::Parse(kLoot, "BattleLoot"))->GetComponent<UISystemBattleLoot>();
  Steps(2);
  DataStructure::GearInstance gear;
  gear.mKind = 987654;
  const glm::vec3 at = loot->AddLoot(gear);
  EXPECT_FLOAT_EQ(at.x, 100.0f);
  EXPECT_FLOAT_EQ(at.y, 20.0f);
  Steps(16);  // 1 s
  (void)loot->AddLoot(gear);
  ASSERT_EQ(loot->layout()->childCount(), 2);
  Steps(33);  // past the first entry's 3 s
  EXPECT_EQ(loot->layout()->childCount(), 1);
  Steps(16);
  EXPECT_EQ(loot->layout()->childCount(), 0);
}

}  // namespace battle_menu
