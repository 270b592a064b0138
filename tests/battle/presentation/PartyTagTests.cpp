// The party tag strip: one tag per player hero added a frame at a time, the HP and
// ultra gauges chasing the hero, the status icons and their tooltips' values, the
// manual ultra trigger with its conditions, the tutorial's entry points, the screen's
// visibility over the battle states; and the team synergy icon's faction rules.

#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePawnUltraControl.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "battle/presentation/SynergyGenerator.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/BattleTestViews.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace party_tag {

using T = BattleEffectType;
using S = BattleState;

class TagMode : public StillBattleMode {
 public:
  using BattleModeBase::mUltraTriggerManually;
};

// A hero with plain ultra values the test sets.
class TagUnit : public Component, public TestUnit, public BattlePawnUltraControl {
 public:
  TagUnit() : TestUnit(1000.0f, 1000.0f) {}
  bool carriesUltra() const override { return mHasUltra; }
  float currentUltraCharge() const override { return mCharge; }
  float ultraChargeRequirement() const override { return mRequirement; }
  const GearTable::Data* ultraGearRow() const override { return nullptr; }
  int32_t wornSkinKind() const override { return 0; }
  bool cannotMove() const override { return mCannotMove; }
  bool ultraTaskReady() const override { return mTaskReady; }
  bool manualUltraRequested() const override { return mRequested; }
  void RequestManualUltra() override {
    mRequested = true;
    ++mRequests;
  }

  bool mHasUltra = true;
  float mCharge = 0.0f;
  float mRequirement = 100.0f;
  bool mCannotMove = false;
  bool mTaskReady = true;
  bool mRequested = false;
  int mRequests = 0;
};

const char* kScreen = R"({"name": "PartyTag", "components": [
    {"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "CanvasGroup"},
    {"type": "UISystemPartyTag", "properties": {"deathIconMaterial": "Materials/UI/M_ButtonGrayout", "statusIcons": [
      {"effect": 2007, "icon": "Barrier"}, {"effect": 2009, "icon": "Shield"}, {"effect": 3006, "icon": "Taunt"},
      {"effect": 25, "icon": "CritUp"}, {"effect": 26, "icon": "CritDown"}, {"effect": 33, "icon": "AttackUp"}]}}],
  "children": [
    {"name": "Layout", "components": [{"type": "RectTransform"}, {"type": "UIModuleGridAnimation"}], "children": [
      {"name": "Template", "components": [{"type": "RectTransform", "properties": {"sizeDelta": [200, 200]}},
                                          {"type": "Animator", "properties": {"controller": "Animations/UI/ResultRefresh"}}],
       "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
        {"name": "HPSlider", "components": [{"type": "RectTransform", "properties": {"sizeDelta": [20, 120]}}, {"type": "Slider"}],
         "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Hat", "components": [{"type": "RectTransform", "properties": {"anchoredPosition": [3, 0], "sizeDelta": [0, 9]}}, {"type": "Image"}]}]},
        {"name": "Ultra", "components": [{"type": "RectTransform"}, {"type": "Animator", "properties": {"controller": "Animations/UI/ResultRefresh"}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "IconGray", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "IconGlow", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "EffectBlink", "components": [{"type": "RectTransform"}]},
        {"name": "StatusGrid", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Template", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "UltraTrigger", "components": [{"type": "RectTransform", "properties": {"sizeDelta": [100, 100]}}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "CastNotice", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "SynergyIcon", "components": [{"type": "RectTransform", "properties": {"anchoredPosition": [600, 0], "sizeDelta": [50, 50]}}, {"type": "Image"}, {"type": "Button"}, {"type": "SynergyGenerator"}],
     "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"}, {"name": "F"}, {"name": "G"},
                  {"name": "H"}, {"name": "Frame"}]}]})";

class PartyTagTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    Localization::Load(
        "status_l_2007=Barrier {0}\nstatus_l_2009=Shields {0}\nstatus_l_3006=Taunted by {0}\nstatus_l_25=Crit {0}\n"
        "status_l_26=Crit down {0}\nparty_tag_hp=HP\nparty_tag_fallen=Fallen");
    BattleStatics::Clear();
    LocalPlayer::Clear();
    LocalPlayer::Setup(4242, 1);
    LocalPlayer::SetLoaded();
    LocalPlayerTestAccess::account().mCurrentChapter = 1005;
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 0);
    GameObject* main = GameObject::Create("MainCanvas");
    main->SetTag("MainCanvas");
    (void)main->AddComponent<Canvas>();
    main->AddComponent<CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
    UIStatics::ResetCanvas();
    mMode = GameObject::Create("Battle")->AddComponent<TagMode>();
  }
  void TearDown() override {
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    LocalPlayer::Clear();
    UIStatics::Clear();
    Localization::Reset();
    PresentationFixture::TearDown();
  }
  void Open() {
    mScreen = Instantiate(*Template::Parse(kScreen, "PartyTag"))->GetComponent<UISystemPartyTag>();
    Steps(2);
  }
  void ChangeState(S state) {
    mMode->mState = state;
    Events::Invoke<BattleState>(EventEnum::BattleStateChange, state);
  }
  TagUnit& Spawn(int32_t id, int32_t team = 1, int32_t kind = 0) {
    auto* unit = GameObject::Create("Unit")->AddComponent<TagUnit>();
    unit->mInfo.mID = id;
    unit->mInfo.mTeam = team;
    if (kind > 0) {
      unit->mHero.emplace();
      unit->mHero->mKind = kind;
    }
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
    return *unit;
  }
  // Opens the screen, starts the countdown, spawns the heroes and steps until each has a
  // tag, then starts the battle.
  std::vector<TagUnit*> Party(int n) {
    Open();
    ChangeState(S::Countdown);
    std::vector<TagUnit*> units;
    for (int i = 0; i < n; ++i) units.push_back(&Spawn(i + 1, 1, 100 + i));
    Steps(n);
    ChangeState(S::InProgress);
    return units;
  }
  UISystemPartyTag::PawnTag& Tag(std::size_t i) const { return *mScreen->tags().at(i); }
  template <class C>
  C* TagPart(std::size_t i, const char* path) const {
    GameObject* found = Tag(i).root()->Find(path);
    return found ? found->GetComponent<C>() : nullptr;
  }
  bool Shown(std::size_t i, const char* path) const { return Tag(i).root()->Find(path)->activeSelf(); }
  static DataStructure::BattleEffect Effect(T type, float value, float data = 0.0f, int32_t integer = 0) {
    DataStructure::BattleEffect e;
    e.mType = type;
    e.mInputValue = value;
    e.mEffectData = data;
    e.mInputValueInt = integer;
    return e;
  }

  TagMode* mMode = nullptr;
  UISystemPartyTag* mScreen = nullptr;
};

// Four heroes get their tags on four consecutive frames in the battle's pawn order;
// enemies and spawned allies (with an enemy description) get none. The strip is
// invisible during the countdown, shown at InProgress, faded at EndPending and empty at
// Ended, ready for the next battle.
TEST_F(PartyTagTest, OneTagAFrameForEachPlayerHeroAcrossTheBattleStates) {
  Open();
  CanvasGroup* group = mScreen->gameObject().GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(mScreen->gameObject().Find("Layout/Template")->activeSelf());
  Spawn(7);
  Steps(2);
  EXPECT_TRUE(mScreen->tags().empty());  // idle until the countdown

  ChangeState(S::Countdown);
  Spawn(8, 2);
  TagUnit& summoned = Spawn(9);
  const DataStructure::BattlePawnProxyDesc desc;
  summoned.mProxyDesc = &desc;
  Spawn(10);
  Spawn(11);
  Spawn(12);
  std::vector<int32_t> ids;
  for (int frame = 0; frame < 6; ++frame) {
    Steps(1);
    ids.push_back(mScreen->tags().empty() ? 0 : mScreen->tags().back()->pawn()->battleInfo().mID);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 10, 11, 12, 12, 12}));
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  ChangeState(S::InProgress);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  ChangeState(S::EndPending);
  Steps(8);  // 0.5 s
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  GameObject* first = Tag(0).root();
  ASSERT_NE(first, nullptr);
  ChangeState(S::Ended);
  EXPECT_TRUE(mScreen->tags().empty());
  EXPECT_FALSE(mScreen->started());
  Steps(1);
  EXPECT_EQ(mScreen->gameObject().Find("Layout")->childCount(), 1);  // the template alone
}

// HP and charge chase the hero at 8 x the unscaled frame time; the hat is widest at
// half HP and gone when empty or full; an empty gauge greys its texts; a charge of
// 99.9 of 100 counts as charged and fires "Refresh" once per rise; a hero without an
// ultra shows no ultra part and never counts as charged; a dead hero's tag greys out.
TEST_F(PartyTagTest, GaugesFollowTheHero) {
  Open();
  ChangeState(S::Countdown);
  TagUnit& hero = Spawn(1, 1, 100);
  TagUnit& plain = Spawn(2, 1, 101);
  plain.mHasUltra = false;
  plain.mCharge = 500.0f;
  Steps(2);
  ChangeState(S::InProgress);
  EXPECT_TRUE(Shown(0, "Ultra"));
  EXPECT_FALSE(Shown(1, "Ultra"));
  EXPECT_EQ(TagPart<Text>(0, "HPSlider/Number")->text(), "1000");
  EXPECT_EQ(TagPart<Text>(0, "HPSlider/Label")->text(), "HP");

  hero.mHitpoints = 500.0f;
  Steps(1);
  EXPECT_FLOAT_EQ(Tag(0).curHp(), 1000.0f + (500.0f - 1000.0f) * 0.5f);  // k = 8 / 16
  Steps(40);
  EXPECT_NEAR(TagPart<Slider>(0, "HPSlider")->value(), 0.5f, 1e-4f);
  EXPECT_NEAR(TagPart<RectTransform>(0, "HPSlider/Hat")->sizeDelta().x, 67.0f, 0.01f);
  EXPECT_FLOAT_EQ(TagPart<RectTransform>(0, "HPSlider/Hat")->sizeDelta().y, 9.0f);
  EXPECT_NEAR(TagPart<RectTransform>(0, "HPSlider/Hat")->anchoredPosition().y, 0.5f * 104.0f + 8.0f, 0.01f);
  EXPECT_FLOAT_EQ(TagPart<RectTransform>(0, "HPSlider/Hat")->anchoredPosition().x, 3.0f);

  UISystemPartyTag::PawnTag& tag = Tag(0);
  tag.SetHitpoint(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(TagPart<RectTransform>(0, "HPSlider/Hat")->sizeDelta().x, 0.0f);
  EXPECT_FLOAT_EQ(TagPart<Text>(0, "HPSlider/Number")->color().w, 0.5f);
  EXPECT_FLOAT_EQ(TagPart<Text>(0, "HPSlider/Label")->color().w, 0.5f);
  tag.SetHitpoint(1000.0f, 1.0f);
  EXPECT_FLOAT_EQ(TagPart<RectTransform>(0, "HPSlider/Hat")->sizeDelta().x, 0.0f);
  EXPECT_FLOAT_EQ(TagPart<Text>(0, "HPSlider/Number")->color().w, 1.0f);

  Animator::ClearRecords();
  auto refreshes = [] {
    int n = 0;
    for (const AnimatorRecord& r : Animator::Records())
      if (r.call == "SetTrigger" && r.detail == "Refresh" && r.target.ends_with("/Ultra")) ++n;
    return n;
  };
  hero.mCharge = 50.0f;
  Steps(1);
  EXPECT_FLOAT_EQ(Tag(0).curCharge(), 25.0f);
  EXPECT_FLOAT_EQ(TagPart<Image>(0, "Ultra/Fill")->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(TagPart<Image>(0, "Ultra/Icon")->fillAmount(), 0.25f);
  EXPECT_FALSE(Tag(0).UltraCharged());
  hero.mCharge = 99.9f;
  Steps(3);
  EXPECT_TRUE(Tag(0).UltraCharged());
  hero.mCharge = 100.0f;
  Steps(3);
  EXPECT_EQ(refreshes(), 1);
  hero.mCharge = 0.0f;
  Steps(1);
  EXPECT_FALSE(Tag(0).UltraCharged());
  hero.mCharge = 100.0f;
  Steps(1);
  EXPECT_EQ(refreshes(), 2);

  Steps(2);
  EXPECT_FALSE(Tag(1).UltraCharged());
  EXPECT_EQ(mScreen->GetChargedUltra(0), Tag(0).root());

  // Death greys every graphic of the tag, the gauge drains to 0 and its caption says
  // the hero has fallen, with no number beside it; revived, the tag is as it was.
  hero.TestUnit::mAlive = false;
  Steps(1);
  EXPECT_EQ(TagPart<Image>(0, "Ultra/Fill")->material(), mScreen->deathIconMaterial);
  EXPECT_EQ(TagPart<Text>(0, "HPSlider/Label")->text(), "Fallen");
  EXPECT_FALSE(TagPart<Text>(0, "HPSlider/Number")->enabled());
  EXPECT_LT(TagPart<RawImage>(0, "Icon")->color().x, 0.5f) << "the portrait dims";
  Steps(60);
  EXPECT_EQ(TagPart<Text>(0, "HPSlider/Number")->text(), "0");
  EXPECT_LT(TagPart<Slider>(0, "HPSlider")->value(), 0.01f);
  hero.TestUnit::mAlive = true;
  Steps(1);
  EXPECT_NE(TagPart<Image>(0, "Ultra/Fill")->material(), mScreen->deathIconMaterial);
  EXPECT_EQ(TagPart<Text>(0, "HPSlider/Label")->text(), "HP");
  EXPECT_TRUE(TagPart<Text>(0, "HPSlider/Number")->enabled());
  EXPECT_EQ(TagPart<RawImage>(0, "Icon")->color(), glm::vec4(1.0f));
}

// One icon per shown effect type, summed per tick: barriers add their remaining
// values, shields count, an aggro override names its pawn (or shows the bare text once
// that pawn is gone), a crit-rate-up is capped at 100 % and a crit-rate-down is not;
// ignored and zero-valued effects are not shown, nor types without an icon; an icon
// goes when its type does, and a dead hero shows none.
TEST_F(PartyTagTest, StatusIconsSumTheirEffects) {
  std::vector<TagUnit*> units = Party(1);
  TagUnit& hero = *units[0];
  TagUnit& taunter = Spawn(40, 2);
  auto view = std::make_shared<DataStructure::PawnInstance>();
  taunter.mHeroView = std::make_shared<Wrapper::Pawn>(view);
  taunter.mHero.emplace();
  hero.mEffects = {Effect(T::Barrier, 1.0f, 120.0f), Effect(T::Shield, 1.0f),
                   Effect(T::Barrier, 1.0f, 30.0f),  Effect(T::Shield, 1.0f),
                   Effect(T::Shield, 1.0f),          Effect(T::AggroOverride, 1.0f, 0.0f, 40),
                   Effect(T::CriticalRateUp, 1.3f),  Effect(T::CriticalRateDown, 1.3f),
                   Effect(T::AttackUp, 0.0f),        Effect(T::Stun, 1.0f)};
  hero.mEffects.push_back(Effect(T::AttackUp, 0.5f));
  hero.mEffects.back().mIgnored = true;
  Steps(1);
  const auto& entries = Tag(0).statusEntries();
  std::vector<T> types;
  for (const auto& e : entries) types.push_back(e->type());
  EXPECT_EQ(types, (std::vector<T>{T::Barrier, T::Shield, T::AggroOverride, T::CriticalRateUp, T::CriticalRateDown}));
  EXPECT_EQ(entries[0]->TooltipContent(), "Barrier 150");
  EXPECT_EQ(entries[1]->TooltipContent(), "Shields 3");
  EXPECT_EQ(entries[2]->TooltipContent(), "Taunted by " + taunter.mHeroView->name());
  EXPECT_EQ(entries[3]->TooltipContent(), "Crit 100<size=85%>%</size>");
  EXPECT_EQ(entries[4]->TooltipContent(), "Crit down 130<size=85%>%</size>");
  EXPECT_EQ(Tag(0).root()->Find("StatusGrid")->childCount(), 6);  // the template and five icons

  taunter.gameObject().SetActive(false);
  Object::Destroy(&taunter.gameObject());
  hero.mEffects = {Effect(T::AggroOverride, 1.0f, 0.0f, 40), Effect(T::Barrier, 1.0f, 10.0f)};
  Steps(2);
  types.clear();
  for (const auto& e : entries) types.push_back(e->type());
  EXPECT_EQ(types, (std::vector<T>{T::Barrier, T::AggroOverride}));
  EXPECT_EQ(entries[0]->TooltipContent(), "Barrier 10");
  EXPECT_EQ(entries[1]->TooltipContent(), "Taunted by {0}");

  hero.TestUnit::mAlive = false;
  Steps(1);
  EXPECT_TRUE(entries.empty());
}

// A tap on the trigger (routed as a real tap) asks for the ultra only while a manual
// cast is possible: alive, manual mode, in progress, free to move, the AI's ultra task
// ready. The request is the hero's flag and a 0.75 slow motion for 0.8 s; a second tap
// before the ultra fires changes nothing. The notice follows the same conditions.
TEST_F(PartyTagTest, TheTriggerRequestsTheUltraOnlyWhenAManualCastIsPossible) {
  std::vector<TagUnit*> units = Party(1);
  TagUnit& hero = *units[0];
  hero.mCharge = 100.0f;
  Steps(2);
  ASSERT_TRUE(Tag(0).UltraCharged());
  EXPECT_TRUE(Shown(0, "CastNotice"));
  EXPECT_TRUE(Shown(0, "UltraTrigger"));
  const std::string path = "Layout/" + Tag(0).root()->name() + "/UltraTrigger";

  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const std::vector<Case> blocked = {
      {"dead", [&](bool on) { hero.TestUnit::mAlive = !on; }},
      {"automatic", [&](bool on) { mMode->mUltraTriggerManually = !on; }},
      {"not in progress", [&](bool on) { mMode->mState = on ? S::EndPending : S::InProgress; }},
      {"cannot move", [&](bool on) { hero.mCannotMove = on; }},
      {"task not ready", [&](bool on) { hero.mTaskReady = !on; }},
  };
  for (const Case& c : blocked) {
    c.set(true);
    Steps(1);
    EXPECT_FALSE(Shown(0, "CastNotice")) << c.what;
    ASSERT_TRUE(UITestDriver::TapPath(path)) << c.what;
    Steps(1);
    EXPECT_EQ(hero.mRequests, 0) << c.what;
    c.set(false);
  }
  Steps(1);
  EXPECT_TRUE(Shown(0, "CastNotice"));
  ASSERT_TRUE(UITestDriver::TapPath(path));
  Steps(1);
  EXPECT_EQ(hero.mRequests, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
  ASSERT_TRUE(UITestDriver::TapPath(path));
  Steps(1);
  EXPECT_EQ(hero.mRequests, 1);
  Steps(14);  // 0.8 s of unscaled time after the tap
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Where the battle allows no manual ultra (a replay) the trigger is hidden and nothing
// requests an ultra; automatic ultras blink the hero's avatar, manual ones do not.
TEST_F(PartyTagTest, ReplaysHideTheTriggerAndAutomaticUltrasBlink) {
  std::vector<TagUnit*> units = Party(1);
  Animator::ClearRecords();
  auto blinks = [] {
    int n = 0;
    for (const AnimatorRecord& r : Animator::Records())
      if (r.call == "SetTrigger" && r.detail == "Refresh" && !r.target.ends_with("/Ultra")) ++n;
    return n;
  };
  mScreen->OnUltraActivate(*units[0]);
  EXPECT_EQ(blinks(), 0);  // manual mode: the tap blinked already
  mMode->mUltraTriggerManually = false;
  mScreen->OnUltraActivate(*units[0]);
  EXPECT_EQ(blinks(), 1);

  BattlePersistentInfo::SetBattleInfo(BattleMode::Replay, 0);
  Open();
  ChangeState(S::Countdown);
  Steps(1);
  ASSERT_EQ(mScreen->tags().size(), 1u);
  EXPECT_FALSE(Shown(0, "UltraTrigger"));
}

// The tutorial's entry points: the first charged tag (of a hero kind), and the release
// that is exactly the player's tap: every charged tag for kind 0, the first charged tag
// of the kind otherwise, nothing in automatic mode. A dead hero's tag stays charged but
// its trigger does nothing.
TEST_F(PartyTagTest, ChargedUltrasForTheTutorial) {
  std::vector<TagUnit*> units = Party(3);
  units[0]->mCharge = 40.0f;
  units[1]->mCharge = 100.0f;
  units[2]->mCharge = 100.0f;
  Steps(2);
  EXPECT_EQ(mScreen->GetChargedUltra(0), Tag(1).root());
  EXPECT_EQ(mScreen->GetChargedUltra(102), Tag(2).root());
  EXPECT_EQ(mScreen->GetChargedUltra(100), nullptr);
  EXPECT_EQ(mScreen->GetChargedUltra(-1), nullptr);

  mMode->mUltraTriggerManually = false;
  mScreen->ChargedUltraRelease(0);
  EXPECT_EQ(units[1]->mRequests + units[2]->mRequests, 0);
  mMode->mUltraTriggerManually = true;
  mScreen->ChargedUltraRelease(102);
  EXPECT_EQ(units[1]->mRequests, 0);
  EXPECT_EQ(units[2]->mRequests, 1);
  mScreen->ChargedUltraRelease(0);
  EXPECT_EQ(units[1]->mRequests, 1);
  EXPECT_EQ(units[2]->mRequests, 1);

  units[1]->TestUnit::mAlive = false;
  units[1]->mRequested = false;
  Steps(1);
  EXPECT_EQ(mScreen->GetChargedUltra(101), Tag(1).root());
  mScreen->ChargedUltraRelease(101);
  EXPECT_EQ(units[1]->mRequests, 1);
}

// The synergy icon shows the mix of the battle's player team, and is hidden for an
// account at chapter 1004 or below.
TEST_F(PartyTagTest, SynergyIconShowsThePlayerTeam) {
  Open();
  EXPECT_TRUE(mScreen->synergyIcon()->activeSelf());
  LocalPlayerTestAccess::account().mCurrentChapter = 1004;
  Open();
  EXPECT_FALSE(mScreen->synergyIcon()->activeSelf());
}

// The icon for each faction mix: only the default for an empty team; Yellow joins the
// largest of Red, Green and Blue; Purple shows its marker beside a pair or a triple; an
// impossible mix shows nothing; a new team first hides the previous icons.
TEST_F(PartyTagTest, SynergyIconForEachFactionMix) {
  GameObject* icon = Instantiate(*Template::Parse(R"({"name": "Synergy", "components": [{"type": "SynergyGenerator"}],
      "children": [{"name": "2_1_1"}, {"name": "2_2"}, {"name": "3_1"}, {"name": "PureDark"}, {"name": "HolyAndDark"},
                   {"name": "4_0"}, {"name": "Dark"}, {"name": "Default"}, {"name": "Frame"}]})",
                                                  "Synergy"));
  auto* generator = icon->GetComponent<SynergyGenerator>();
  auto shown = [icon] {
    std::string names;
    for (int i = 0; i < icon->childCount(); ++i)
      if (icon->GetChild(i)->activeSelf()) names += (names.empty() ? "" : " ") + icon->GetChild(i)->name();
    return names;
  };
  Steps(1);
  EXPECT_EQ(shown(), "Default Frame");
  const struct {
    std::vector<int32_t> team;
    const char* icons;
  } cases[] = {
      {{}, "Default Frame"},
      {{1, 1, 2, 3}, "2_1_1 Frame"},
      {{1, 1, 2, 2}, "2_2 Frame"},
      {{3, 3, 3, 3}, "4_0 Frame"},
      {{1, 1, 4, 2}, "3_1 Frame"},
      {{1, 4, 4, 4}, "4_0 Frame"},
      {{1, 2, 3, 4}, "2_1_1 Frame"},
      {{4}, "Default Frame"},
      {{5, 1, 1, 2}, "2_1_1 Dark Frame"},
      {{5, 5, 1, 2}, "PureDark Frame"},
      {{5, 4, 1, 1}, "HolyAndDark Frame"},
      {{5, 1, 1, 1}, "3_1 Dark Frame"},
      {{5, 1, 1, 2, 2}, "Frame"},
      {{0, 1, 1, 0}, "2_1_1 Frame"},
      {{9, 1, 1, -3}, "2_1_1 Frame"},
  };
  for (const auto& c : cases) {
    generator->Generator(std::span<const int32_t>(c.team));
    EXPECT_EQ(shown(), c.icons) << ::testing::PrintToString(c.team);
  }
}

}  // namespace party_tag
