/*
 * Checks how a model's animation catalogue turns a weapon, a shield flag and a kind of movement
 * into clips, and how clip events reach their subscribers. The clips come from a small bundle
 * built during set-up; the holders name that bundle and list which of its assets serve which
 * animation kind. Lookups go through the catalogue to the bundle, so an entry can fail at either
 * step. The event tests need no clips: they add callbacks under an owner and a key, fire events
 * directly or by name, and compare what was heard and what stays subscribed.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

using PA = PawnAnimation;

class AnimationHolderTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    BundleFiles clips;
    for (const char* name :
         {"Att2h_A", "Att2h_B", "Att2h_C", "Run1h", "RunShield", "Stand2h", "StandShield", "Fwd1h", "Back1h", "Left1h",
          "Right1h", "FwdShield", "BackShield", "RightShield", "FwdBow", "BackBow", "RightBow", "StandBow"})
      clips.emplace_back(fmt::format("{}.json", name), fmt::format(R"({{"name": "{}", "length": 1.5}})", name));
    // The negative length makes this clip unusable although it is in the bundle, unlike "Missing",
    // which the bundle does not have.
    clips.emplace_back("Broken.json", R"({"name": "Broken", "length": -1})");
    // A fatal failure during set-up keeps the test body from running, so no test looks up clips in
    // a bundle that did not start.
    ASSERT_TRUE(StartBundles({{"anim/test", clips}}));
  }

  // Makes a new model on each call, so holders in one test do not share a catalogue. The component
  // belongs to its game object and callers only borrow the reference.
  AnimationHolder& Holder(std::vector<AnimationHolder::ClipInfo> infos) {
    auto* holder = GameObject::Create("Model")->AddComponent<AnimationHolder>();
    holder->bundleName = "anim/test";
    holder->mClipInfos = std::move(infos);
    return *holder;
  }
  static GearTable::Data Weapon(WeaponType type) {
    GearTable::Data row;
    row.mSubType = static_cast<int32_t>(type);
    return row;
  }
  static std::vector<std::string> Names(const std::vector<AnimationHolder::Clip>& clips) {
    std::vector<std::string> names;
    // Each clip is dereferenced unchecked, so the lists passed in must not hold empty clips; for a
    // single clip that may be absent there is Name().
    for (const auto& clip : clips) names.push_back(clip->name);
    return names;
  }
  static std::string Name(const AnimationHolder::Clip& clip) { return clip ? clip->name : "none"; }
};

TEST_F(AnimationHolderTest, ClipsByWeaponKindKeepCatalogueOrderAndSkipBadEntries) {
  AnimationHolder& holder = Holder({{PA::Attack_2h, "Att2h_B"},
                                    {PA::Standby_2h, "Stand2h"},
                                    {PA::Attack_2h, "Broken"},
                                    {PA::Attack_2h, "Att2h_A"},
                                    {PA::Attack_2h, "Missing"},
                                    {PA::Attack_2h, "Att2h_C"}});
  const GearTable::Data twoHand = Weapon(WeaponType::TwoHand);
  // B, A, C is the order of the entries, not of the names. The unusable and the missing clip drop
  // out without leaving a gap or ending the search, as A and C come after them.
  EXPECT_EQ(Names(holder.GetAttackClip(&twoHand, false)), (std::vector<std::string>{"Att2h_B", "Att2h_A", "Att2h_C"}));
  EXPECT_EQ(Name(holder.GetStandbyClip(&twoHand, true)), "Stand2h");  // a shield means nothing to a 2h weapon
  EXPECT_EQ(holder.GetStandybyClipAssetName(&twoHand, false), "Stand2h");
  EXPECT_TRUE(holder.GetSpecialAttackClip(&twoHand, false).empty());

  GearTable::Data notAWeapon;
  // The weapon types end at 5, so 9 fits none of them. Such gear gives empty results, as a null
  // weapon does for the asset name.
  notAWeapon.mSubType = 9;
  EXPECT_TRUE(holder.GetAttackClip(&notAWeapon, false).empty());
  EXPECT_FALSE(holder.GetStandbyClip(&notAWeapon, false));
  EXPECT_FALSE(holder.GetStandybyClipAssetName(nullptr, false));
  EXPECT_FALSE(holder.GetClip(PA::Die));
}

TEST_F(AnimationHolderTest, OneHandRunFallsBackAcrossShieldAndBack) {
  const GearTable::Data oneHand = Weapon(WeaponType::OneHand);
  struct Case {
    std::vector<AnimationHolder::ClipInfo> infos;
    bool shield;
    const char* run;
  };
  // With one clip listed, it is used whether or not a shield is held. With both listed, the shield
  // flag decides and their order in the catalogue does not: the third and fourth cases swap the
  // order and still get the clip that fits the flag.
  const std::vector<Case> cases{
      {{{PA::Run_1h, "Run1h"}}, true, "Run1h"},
      {{{PA::Run_1h_Shield, "RunShield"}}, false, "RunShield"},
      {{{PA::Run_1h, "Run1h"}, {PA::Run_1h_Shield, "RunShield"}}, true, "RunShield"},
      {{{PA::Run_1h_Shield, "RunShield"}, {PA::Run_1h, "Run1h"}}, false, "Run1h"},
      {{}, false, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(Holder(c.infos).GetRunClip(&oneHand, c.shield)), c.run) << c.run;
}

TEST_F(AnimationHolderTest, MoveClipsFillAllSlotsOrNone) {
  auto controller = AnimatorController::Load("Character/BattleAnimController");
  ASSERT_TRUE(controller);
  const GearTable::Data oneHand = Weapon(WeaponType::OneHand);
  const GearTable::Data bow = Weapon(WeaponType::Bow);

  // The shield set lacks its left clip: the plain one-hand clip fills that direction.
  AnimationHolder& shield = Holder({{PA::Move_Forward_1h_Shield, "FwdShield"},
                                    {PA::Move_Back_1h_Shield, "BackShield"},
                                    {PA::Move_Right_1h_Shield, "RightShield"},
                                    {PA::Move_Forward_1h, "Fwd1h"},
                                    {PA::Move_Left_1h, "Left1h"},
                                    {PA::Standby_1h_Shield, "StandShield"}});
  AnimatorOverrideController overrides(controller);
  ASSERT_TRUE(shield.OverrideMoveClip(&oneHand, true, overrides));
  EXPECT_EQ(Name(overrides.GetClip("MoveForward")), "FwdShield");
  EXPECT_EQ(Name(overrides.GetClip("MoveBackward")), "BackShield");
  EXPECT_EQ(Name(overrides.GetClip("MoveLeft")), "Left1h");
  EXPECT_EQ(Name(overrides.GetClip("MoveRight")), "RightShield");
  EXPECT_EQ(Name(overrides.GetClip("Standby")), "StandShield");
  // Without a shield the one-hand set is incomplete: nothing changes.
  AnimatorOverrideController untouched(controller);
  // The fallback works in one direction only. The catalogue has plain clips for forward and left,
  // but the shield clips for back, right and standby are not used to fill the rest, unlike for
  // running.
  EXPECT_FALSE(shield.OverrideMoveClip(&oneHand, false, untouched));
  EXPECT_TRUE(untouched.overrides().empty());

  AnimationHolder& bowHolder = Holder({{PA::Move_Forward_Bow, "FwdBow"},
                                       {PA::Move_Back_Bow, "BackBow"},
                                       {PA::Move_Right_Bow, "RightBow"},
                                       {PA::Standby_Bow, "StandBow"}});
  AnimatorOverrideController bowOverrides(controller);
  EXPECT_FALSE(bowHolder.OverrideMoveClip(&bow, false, bowOverrides));
  // Four of the five bow clips were found, but the left one has no substitute. None of the four
  // may be applied, or the model would mix bow movement with the controller's own clips.
  EXPECT_TRUE(bowOverrides.overrides().empty());
}

TEST_F(AnimationHolderTest, CatalogueFromATemplateSkipsMalformedEntries) {
  LogCapture log;
  GameObject* model = GameObject::Create("Model");
  Component* added = ComponentRegistry::Add(*model, "AnimationHolder");
  ASSERT_TRUE(added);
  const ComponentProperty* infos = ComponentRegistry::FindFor(*added)->FindProperty("clipInfos");
  ASSERT_TRUE(infos);
  std::string error;
  // Two of the six entries are good. The others have a kind out of range (65), a kind given as
  // text, no kind, or are no object at all. They are skipped one by one: the load still returns
  // true, and the four log entries match the four skipped.
  ASSERT_TRUE(infos->fromJson(added, nlohmann::ordered_json::parse(R"([
      {"kind": 10, "asset": "Att2h_A"}, {"kind": 65, "asset": "Past"}, {"kind": "10", "asset": "Text"},
      {"asset": "NoKind"}, 7, {"kind": 10, "asset": "Att2h_B"}])"),
                              error));
  auto* holder = static_cast<AnimationHolder*>(added);
  // Fatal, because the next line reads index 1. That the second good entry lands there shows the
  // bad ones leave no empty places in the catalogue.
  ASSERT_EQ(holder->mClipInfos.size(), 2u);
  EXPECT_EQ(holder->mClipInfos[1].mClipAssetName, "Att2h_B");
  EXPECT_EQ(log.Entries().size(), 4u);
}

// Counts what reaches subscribers.
struct Listener {
  std::vector<std::string> heard;
  AnimationEventReceiver::EventCallback Callback(Object* owner, const std::string& key) {
    // The closure captures this listener, so the listener must stay in place for as long as the
    // subscription can fire.
    return {owner, key, [this, key] { heard.push_back(key); }};
  }
};

TEST_F(AnimationHolderTest, EventReceiverDeliversInOrderAndRemovesBySubscription) {
  GameObject* model = GameObject::Create("Model");
  auto* events = model->AddComponent<AnimationEventReceiver>();
  GameObject* ownerA = GameObject::Create("A");
  GameObject* ownerB = GameObject::Create("B");
  Listener l;
  events->OnActTrigger.Add(l.Callback(ownerA, "hit"));
  events->OnActTrigger.Add(l.Callback(ownerB, "hit"));
  events->OnActTrigger.Add(l.Callback(ownerA, "hit"));

  // Clip events reach the lists by name; "ActUnleash" is the same list as "ActTrigger".
  EXPECT_TRUE(ComponentRegistry::Invoke(*events, "ActTrigger"));
  EXPECT_TRUE(ComponentRegistry::Invoke(*events, "ActUnleash"));
  // Three subscriptions heard through two event names make six calls. The same owner and key added
  // twice counts as two subscriptions.
  EXPECT_EQ(l.heard.size(), 6u);

  // Remove takes the latest matching pair only; a second removal of a pair added once is a no-op.
  events->OnActTrigger.Remove(l.Callback(ownerA, "hit"));
  events->OnActTrigger.Remove(l.Callback(ownerB, "hit"));
  events->OnActTrigger.Remove(l.Callback(ownerB, "hit"));
  EXPECT_EQ(events->OnActTrigger.size(), 1u);

  // A handler that unsubscribes during delivery still lets the rest of this delivery run.
  l.heard.clear();
  events->OnActEnd.Add({ownerA, "first", [&] {
                          l.heard.push_back("first");
                          // Removal goes by owner and key, so the callback can be null.
                          events->OnActEnd.Remove({ownerB, "second", nullptr});
                        }});
  events->OnActEnd.Add({ownerB, "second", [&] { l.heard.push_back("second"); }});
  events->ActEnd();
  events->ActEnd();
  // The first delivery still reaches "second" although "first" has just removed it; the second
  // delivery finds only "first", whose repeated removal does nothing.
  EXPECT_EQ(l.heard, (std::vector<std::string>{"first", "second", "first"}));

  // A dead owner's callback is skipped and dropped.
  Object::DestroyImmediate(ownerA);
  l.heard.clear();
  // One subscription of owner A was left from the removals above. The dead owner is noticed during
  // this delivery, which takes the entry out of the list.
  events->ActTrigger();
  EXPECT_TRUE(l.heard.empty());
  EXPECT_EQ(events->OnActTrigger.size(), 0u);

  // Arguments arrive as the clip events carry them.
  float seconds = 0.0f;
  int state = -1;
  std::string key;
  // A null owner means the callback is tied to no object. It is delivered normally, unlike one
  // whose owner existed and was destroyed.
  events->OnActTimer.Add({nullptr, "t", [&](float s) { seconds = s; }});
  events->OnSwitchWeapon.Add({nullptr, "w", [&](int s) { state = s; }});
  events->OnTrailBegin.Add({nullptr, "k", [&](const std::string& k) { key = k; }});
  EXPECT_TRUE(ComponentRegistry::Invoke(*events, "ActTimer", 0.25f));
  EXPECT_TRUE(ComponentRegistry::Invoke(*events, "SwitchWeapon", 1));
  EXPECT_TRUE(ComponentRegistry::Invoke(*events, "TrailBegin", std::string("weapon")));
  EXPECT_EQ(seconds, 0.25f);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(key, "weapon");
}

// Changes during deliveries go to a kept second list: every delivery still sees the list
// it started with, and a replaced list keeps none of the callbacks it held.
TEST_F(AnimationHolderTest, EventReceiverChangesDuringDeliveriesKeepNothingStale) {
  GameObject* model = GameObject::Create("Model");
  auto* events = model->AddComponent<AnimationEventReceiver>();
  std::vector<std::string> heard;
  int added = 0;
  events->OnActBegin.Add({nullptr, "adder", [&] {
                            heard.push_back("adder");
                            events->OnActBegin.Remove({nullptr, "once", nullptr});
                            // The key is local to this call, so the new callback copies it; a
                            // reference would dangle by the next delivery.
                            const std::string key = "late" + std::to_string(++added);
                            events->OnActBegin.Add({nullptr, key, [&heard, key] { heard.push_back(key); }});
                          }});
  std::weak_ptr<int> watched;
  {
    // The "once" callback holds the only reference to the probe.
    auto probe = std::make_shared<int>(1);
    watched = probe;
    events->OnActBegin.Add({nullptr, "once", [&heard, probe] { heard.push_back("once"); }});
  }
  events->ActBegin();  // adder, then once; adder swaps "once" for "late1" after this delivery
  // The probe is gone only if no list still holds the removed callback. A spare list that kept its
  // old entries would keep the probe alive here.
  EXPECT_TRUE(watched.expired());
  events->ActBegin();  // adder adds "late2"; "late1" runs in this delivery
  events->ActBegin();
  // A callback added during a delivery is first heard in the next one: "late1" from the second
  // delivery on, "late2" in the third. "late3" is added in the third and so is subscribed but not
  // yet heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"adder", "once", "adder", "late1", "adder", "late1", "late2"}));
  EXPECT_EQ(events->OnActBegin.size(), 4u);  // adder, late1, late2, late3
}

}  // namespace
