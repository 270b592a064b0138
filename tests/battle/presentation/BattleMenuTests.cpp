// The battle menu: play-rate toggle and its stored position, ultra switch, retreat with
// its prompt, pause, the time-limit countdown, the controls' silence outside a running
// battle; and the in-battle loot panel's short-lived entries.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "battle/presentation/UISystemBattleLoot.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "model/GearInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Preferences.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace battle_menu {

class MenuMode : public StillBattleMode {
 public:
  using BattleModeBase::mDrops;
  using BattleModeBase::mHasTimeLimit;
  using BattleModeBase::mKickoffTime;
  using BattleModeBase::mTimeLimit;
  void Abort() override { ++aborts; }
  int aborts = 0;
};

const char* kMenu =
    R"({"name": "BattleMenu", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenu"}},
    {"type": "UISystemBattleMenu"}],
  "children": [
    {"name": "Retreat", "components": [{"type": "RectTransform"}], "children": [
      {"name": "ButtonRetreat", "components": [{"type": "RectTransform"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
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
    Localization::Load(
        "battle_menu_speed=x{0}\nultra_auto_cast=Auto\nultra_manual_cast=Manual\nbattle_menu_retreat=Retreat");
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

// The coin batches of a money amount, by integer divisions: gems = max(1, amount / 3),
// batches = clamp(gems / 5, 1, 5), per batch = gems / batches; and the count-up's
// duration, a tenth of a second per unit up to one second.
TEST_F(BattleMenuTest, CoinBatchesAndCountUpDurationFollowTheAmount) {
  const struct {
    int amount, batches, perBatch;
  } cases[] = {{-9, 1, 1}, {0, 1, 1}, {14, 1, 4}, {30, 2, 5}, {59, 3, 6}, {100, 5, 6}, {1000, 5, 66}};
  for (const auto& c : cases) {
    const auto split = UISystemBattleMenu::CoinBatchesFor(c.amount);
    EXPECT_EQ(split.batches, c.batches) << c.amount;
    EXPECT_EQ(split.perBatch, c.perBatch) << c.amount;
  }
  EXPECT_FLOAT_EQ(UISystemBattleMenu::MoneyCountUpDuration(0, 6), 0.6f);
  EXPECT_FLOAT_EQ(UISystemBattleMenu::MoneyCountUpDuration(10, 500), 1.0f);
  EXPECT_LE(UISystemBattleMenu::MoneyCountUpDuration(40, 40), 0.0f);
  EXPECT_FLOAT_EQ(UISystemBattleMenu::MoneyCountUpDuration(-2147483647 - 1, 2147483647), 1.0f);
}

// The menu with a money counter that animates, the trail target and the money trail.
std::string MoneyMenu() {
  std::string json = kMenu;
  const std::string money = R"({"name": "Money", "children")";
  json.replace(
      json.find(money), money.size(),
      R"({"name": "Money", "components": [{"type": "Animator", "properties": {"controller": "Animations/UI/BattleMenuPanel"}}], "children")");
  json.resize(json.rfind("]}"));
  json += R"(,
    {"name": "MoneyTrailTarget", "components": [{"type": "RectTransform", "properties": {"anchoredPosition": [300, 0]}}]},
    {"name": "MoneyTrailTemplate", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Particles", "components": [{"type": "RectTransform"}, {"type": "ParticleSystem", "properties": {"playOnAwake": false, "rateOverTime": 0, "startLifetime": 5}}]}]}]})";
  return json;
}

GameObject* SceneRootNamed(const std::string& name) {
  GameObject* found = nullptr;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    if (root.name() == name) found = &root;
    return !found;
  });
  return found;
}

// A money drop with the shipped coin effect loaded: after 0.3 s the coins burst from
// the drop in two batches of five, 0.1 s apart, drawn with a private material holding
// the drop's height; 0.6 s later the trail, turned towards the counter, emits three
// particles per batch; then the counter counts up to the battle's money drop over
// 0.6 s, with "Refresh" every 0.2 s; 1 s after the trail everything is gone.
TEST_F(BattleMenuTest, MoneyDropBurstsCoinsAndCountsTheCounterUp) {
  std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Bundles" / "effects" /
                     "E_CoinDrop.template.json");
  std::stringstream effectText;
  effectText << file.rdbuf();
  ASSERT_TRUE(StartBundles({{"effects", {{"E_CoinDrop.template.json", effectText.str()}}}}));
  MerchInfo money;
  money.mType = MerchType::Money0;
  money.mData1 = 6;
  mMode->mDrops = {money};
  mMenu = Instantiate(*Template::Parse(MoneyMenu(), "BattleMenu"))->GetComponent<UISystemBattleMenu>();
  Steps(3);
  ChangeState(BattleState::InProgress);
  money.mData1 = 30;
  mMenu->Tally({0.0f, 1.5f, 0.0f}, money);
  Steps(4);
  EXPECT_EQ(SceneRootNamed("E_CoinDrop(Clone)"), nullptr);
  Steps(1);  // 0.3125 s
  GameObject* effect = SceneRootNamed("E_CoinDrop(Clone)");
  ASSERT_NE(effect, nullptr);
  ParticleSystem* coins = effect->GetChild(0)->GetComponent<ParticleSystem>();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->particleCount(), 5);
  ASSERT_NE(coins->materialInstance(), nullptr);
  EXPECT_FLOAT_EQ(coins->materialInstance()->GetFloat("_ShadowY", -1.0f), 1.5f);
  Steps(2);
  EXPECT_EQ(coins->particleCount(), 10);

  Steps(12);  // 0.6 s after the last batch's wait
  GameObject* trail = mMenu->gameObject().Find("MoneyTrailTemplate(Clone)");
  ASSERT_NE(trail, nullptr);
  EXPECT_TRUE(trail->activeSelf());
  // The trail's up axis is turned onto the target.
  const glm::vec3 up = trail->transform().localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 toTarget =
      mMenu->gameObject().Find("MoneyTrailTarget")->transform().localPosition() - trail->transform().localPosition();
  toTarget.z = 0.0f;
  toTarget /= std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
  EXPECT_NEAR(up.x, toTarget.x, 1e-4f);
  EXPECT_NEAR(up.y, toTarget.y, 1e-4f);
  ParticleSystem* particles = trail->Find("Particles")->GetComponent<ParticleSystem>();
  EXPECT_EQ(particles->particleCount(), 3);
  EXPECT_EQ(Label("Loot/Money/Number"), "0");
  Steps(2);
  EXPECT_EQ(particles->particleCount(), 6);
  EXPECT_FALSE(mMenu->moneyCountingUp());

  Animator::ClearRecords();
  Steps(2);  // the count-up begins: 0.625 units per frame toward 6
  EXPECT_TRUE(mMenu->moneyCountingUp());
  EXPECT_EQ(Label("Loot/Money/Number"), "0");
  Steps(2);
  EXPECT_EQ(Label("Loot/Money/Number"), "1");
  Steps(7);
  EXPECT_EQ(Label("Loot/Money/Number"), "5");
  Steps(1);
  EXPECT_EQ(Label("Loot/Money/Number"), "6");
  EXPECT_EQ(mMenu->curMoney(), 6);
  EXPECT_FALSE(mMenu->moneyCountingUp());
  int refreshes = 0;
  for (const AnimatorRecord& r : Animator::Records())
    refreshes += r.call == "SetTrigger" && r.target.ends_with("Loot/Money") && r.detail == "Refresh";
  EXPECT_EQ(refreshes, 3);

  Steps(6);  // 1 s after the count-up began
  EXPECT_EQ(SceneRootNamed("E_CoinDrop(Clone)"), nullptr);
  EXPECT_EQ(mMenu->gameObject().Find("MoneyTrailTemplate(Clone)"), nullptr);

  // A second drop counts from the shown value: nothing left to count, nothing moves.
  mMenu->Tally({0.0f, 0.0f, 0.0f}, money);
  Animator::ClearRecords();
  Steps(30);
  EXPECT_EQ(Label("Loot/Money/Number"), "6");
  for (const AnimatorRecord& r : Animator::Records())
    EXPECT_FALSE(r.call == "SetTrigger" && r.detail == "Refresh") << r.ToString();
}

// Without the coin effect (no effects bundle) a money drop shows nothing and leaves the
// counter alone.
TEST_F(BattleMenuTest, MoneyDropWithoutTheCoinEffectDoesNothing) {
  MerchInfo money;
  money.mType = MerchType::Money0;
  money.mData1 = 30;
  mMode->mDrops = {money};
  mMenu = Instantiate(*Template::Parse(MoneyMenu(), "BattleMenu"))->GetComponent<UISystemBattleMenu>();
  Steps(3);
  ChangeState(BattleState::InProgress);
  mMenu->Tally({0.0f, 0.0f, 0.0f}, money);
  Steps(48);
  EXPECT_EQ(SceneRootNamed("E_CoinDrop(Clone)"), nullptr);
  EXPECT_EQ(mMenu->gameObject().Find("MoneyTrailTemplate(Clone)"), nullptr);
  EXPECT_EQ(Label("Loot/Money/Number"), "0");
  EXPECT_FALSE(mMenu->moneyCountingUp());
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

// Once the fight is decided the menu fades out and is deactivated, so that nothing of it
// stays over the result screen, and its countdown stands at the time the fight took.
TEST_F(BattleMenuTest, EndOfTheFightFadesTheMenuOutAndStopsTheCountdown) {
  mMode->mHasTimeLimit = true;
  mMode->mTimeLimit = 95.0f;
  Open();
  ChangeState(BattleState::InProgress);
  Steps(8);
  const CanvasGroup* group = mMenu->gameObject().GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "faded in";
  mMode->mElapsedTime = 30.5f;
  Steps(1);
  EXPECT_EQ(Label("TimeLimit/Label"), "1:04");

  for (const BattleState state : {BattleState::EndPending, BattleState::EndCountdown, BattleState::Ended}) {
    ChangeState(state);
    mMode->mElapsedTime += 2.0f;
    Steps(1);
    EXPECT_EQ(Label("TimeLimit/Label"), "1:04") << "the countdown stopped, state " << static_cast<int>(state);
  }
  EXPECT_TRUE(mMenu->gameObject().activeSelf()) << "still fading";
  EXPECT_LT(group->alpha(), 1.0f);
  Steps(2);
  EXPECT_FALSE(mMenu->gameObject().activeSelf()) << "faded out and deactivated";

  // The next battle of a map mode shows it again.
  ChangeState(BattleState::InProgress);
  EXPECT_TRUE(mMenu->gameObject().activeSelf());
  Steps(8);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// Before chapter 1003 the retreat and the ultra switch are hidden (from then on the
// retreat shows its label); the play-rate group shows only after chapter 1001.
// The money and chest counters show only in battles that can drop loot: a match against
// another player's team has none to count. The same menu object serves battle after battle.
TEST_F(BattleMenuTest, LootCountersShowOnlyWhereTheBattleCanDropLoot) {
  Open();
  const struct {
    BattleMode mode;
    bool loot;
  } cases[] = {{BattleMode::Campaign, true}, {BattleMode::Arena, false},    {BattleMode::Friendly, false},
               {BattleMode::Xarena, false},  {BattleMode::GuildWar, false}, {BattleMode::Ranging, true},
               {BattleMode::Campaign, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BattlePersistentInfo::SetBattleInfo(c.mode, 0);
    ChangeState(BattleState::InProgress);
    EXPECT_EQ(mMenu->gameObject().Find("Loot")->activeInHierarchy(), c.loot);
    ChangeState(BattleState::EndPending);
    Steps(30);
  }
}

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
    if (c.retreat) {
      EXPECT_EQ(root.GetComponentAt<Text>("Retreat/ButtonRetreat/Label")->text(), "Retreat") << c.chapter;
    }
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
