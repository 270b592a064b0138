// Strategy helpers: policy descriptions with their data, the team options' values, the
// secondary-value pickers (immediate answers, picked values, a picker replaced before
// its answer, picks outside the options, no picker screen), the ultra policies each
// group may use with their defaults, and a pawn's default battle strategy.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleStrategyInfo.h"
#include "battle/StrategyHelper.h"
#include "battle/TeamStrategyConverter.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "core/Localization.h"
#include "model/PawnInstance.h"
#include "model/ViewFixture.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestWire.h"
#include "state/LocalRealm.h"
#include "support/TestServer.h"
#include "tables/AbilityTable.h"
#include "tables/ClassTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/PawnTable.h"

namespace {

using P = BattleUltraPolicy;
using Group = UltraPolicyDefaultValues::Group;

// Adjacent literals join into one text of key=value lines, so each entry needs its own \n or it
// would run into the next key. Descriptions for policies that take no data still carry {0} here,
// which makes it visible whether a getter tried to fill them. The target names cover only
// target_policy_0 and target_policy_10, which leaves index 5 for the case of a name without text.
constexpr const char* kTexts =
    "target_policy_desc_1=Objective {0}\n"
    "target_policy_desc_5=Weapon {0}\n"
    "target_policy_desc_7=Class {0}\n"
    "ultra_policy_desc_0=When ready {0}\n"
    "ultra_policy_desc_1=After {0}\n"
    "ultra_policy_desc_2=Enemies {0}\n"
    "ultra_policy_desc_4=Ally below {0}\n"
    "ultra_policy_desc_7=Targeted by {0}\n"
    "ultra_policy_desc_9=Self above {0}\n"
    "ultra_policy_desc_10=Stackable {0}\n"
    "support_policy_desc_0=Most needed {0}\n"
    "support_policy_desc_2=Not {0}\n"
    "support_policy_desc_3=Class {0}\n"
    "weapon_type_0=Sword\nweapon_type_1=Greatsword\nweapon_type_2=Bow\n"
    "weapon_type_3=Dagger\nweapon_type_4=Rod\nweapon_type_5=Orb\n"
    "class_knight=Knight\nclass_rogue=Rogue\nclass_sage=Sage\n"
    "hero_a=Aldric\nhero_b=Brenna\n"
    "policy_option_percentage={0}%\n"
    "policy_option_enemy_amount={0} enemies\n"
    "policy_option_ally_amount={0} allies\n"
    "policy_pick=Pick one\n"
    "target_policy_0=Any\ntarget_policy_10=Stackable\n";

// One opening of the option picker.
struct Opened {
  std::string title;
  std::vector<std::string> options;
  bool slim = false;
  bool scroll = true;
  // Kept instead of called, so a test decides when a picker is answered, with which index, and in
  // which order when several are open.
  std::function<void(int32_t)> listener;
};

// The defaulted comparison lets whole answer lists be compared, which checks the number and order
// of the callbacks as well as their values.
struct Answered {
  int16_t policy;
  int32_t data;
  bool operator==(const Answered&) const = default;
};

// Joins the loaded tables, a roster of two heroes and a picker opener that records each opening in
// mOpened instead of showing a screen. A test asks StrategyHelper for a value, looks at the
// recorded opening, then plays the user by calling its listener.
class StrategyHelperTest : public ::testing::Test, protected views::ViewTables {
 protected:
  void SetUp() override {
    // The tables, the local player and StrategyHelper keep static state that outlives a fixture,
    // so it is reset before loading as well as in TearDown.
    Reset();
    Localization::Load(kTexts);
    // Classes in table order Rogue, Knight, Sage.
    ClassTable().Load("2 class_rogue 1 0\n1 class_knight 1 0\n3 class_sage 1 0\n", false);
    std::string heroes = views::PawnRow{.kind = 1}.Line() + "\n" + views::PawnRow{.kind = 2}.Line() + "\n";
    // Each replace changes the first "hero_name" still left in the text. The first call therefore
    // renames the row of kind 1 and the second the row of kind 2, which gives Aldric kind 1 and
    // Brenna kind 2. The order of these two lines decides who is who.
    heroes.replace(heroes.find("hero_name"), 9, "hero_a");
    heroes.replace(heroes.find("hero_name"), 9, "hero_b");
    PawnTable().Load(heroes, false);
    // The ids 7 and 8 differ from the kinds 1 and 2, so a description can only show the right name
    // by going from the id to the roster pawn, then to its kind and that kind's row.
    AddHero(7, 1);
    AddHero(8, 2);
    // The opener captures this fixture. Reset() in TearDown replaces it with nullptr, so
    // StrategyHelper holds no pointer to a fixture that is gone.
    StrategyHelper::SetOptionPickerOpener([this](const std::string& title, const std::vector<std::string>& options,
                                                 bool slim, bool scroll, std::function<void(int32_t)> listener) {
      mOpened.push_back({title, options, slim, scroll, std::move(listener)});
    });
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    ClearTables();
    PawnStrategyTable().Load("", false);
    LocalPlayer::Clear();
    // Drops whatever an unanswered picker left behind. Several tests end with a picker still open,
    // and its callback refers to a vector local to that test.
    StrategyHelper::Clear();
    StrategyHelper::SetOptionPickerOpener(nullptr);
  }
  static void AddHero(int32_t id, int32_t kind) {
    DataStructure::PawnInstance pi;
    pi.mID = id;
    pi.mKind = kind;
    LocalPlayer::AddPawn(pi);
  }

  // A callback that records its answers into the list.
  static StrategyHelper::SecondaryPolicyPickCallback Into(std::vector<Answered>& answers) {
    // The list is captured by reference, so it has to outlive any picker that can still answer
    // into it.
    return [&answers](int16_t policy, int32_t data) { answers.push_back({policy, data}); };
  }

  std::vector<Opened> mOpened;
};

// ---- Descriptions ---------------------------------------------------------------------

TEST_F(StrategyHelperTest, DescriptionsFillTheDataThePolicyTakes) {
  // Unscoped, so that a section converts to int by itself for std::to_string in the trace below.
  enum Section { Target, Ultra, Support };
  struct Case {
    Section section;
    int16_t policy;
    int32_t data;
    std::string expected;
  };
  // The data means something different per policy: a weapon type, a class kind, a roster id, a
  // percentage or a count. A percentage first passes through policy_option_percentage, so 30
  // becomes "30%" and then "Ally below 30%". A count goes in as the bare number: 3 gives "Enemies
  // 3", not the picker's "3 enemies".
  const Case cases[] = {
      {Target, 5, 2, "Weapon Bow"},       {Target, 7, 3, "Class Sage"},
      {Target, 7, 9, "Class 9"},        // a class kind without a row shows its number
      {Target, 1, 9, "Objective {0}"},  // no data: the text unchanged
      {Ultra, 4, 30, "Ally below 30%"},   {Ultra, 9, 50, "Self above 50%"},
      {Ultra, 2, 3, "Enemies 3"},         {Ultra, 7, 1, "Targeted by 1"},
      {Ultra, 1, 8, "After Brenna"},      {Ultra, 1, 99, "After 99"},  // a hero not in the roster shows its id
      {Ultra, 0, 5, "When ready {0}"},    {Ultra, 10, 5, "Stackable {0}"},
      {Support, 2, 7, "Not Aldric"},      {Support, 3, 1, "Class Knight"},
      {Support, 0, 7, "Most needed {0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + " " + std::to_string(c.policy) + " " + std::to_string(c.data));
    // The last argument of the ultra and support getters chooses where hero ids are looked up:
    // false means the roster, true the realm run used in the next test. The target getter has no
    // such argument because none of its cases names a hero.
    const std::string text = c.section == Target  ? StrategyHelper::GetTargetPolicyDesc(c.policy, c.data)
                             : c.section == Ultra ? StrategyHelper::GetUltraPolicyDesc(c.policy, c.data, false)
                                                  : StrategyHelper::GetSupportPolicyDesc(c.policy, c.data, false);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(StrategyHelperTest, RealmDescriptionsNameTheRunsHeroesNotTheRosters) {
  // The run holds hero 31 (of kind 2); hero 7 is the roster's and not named.
  TestFrame frame(182);
  frame.I16(1);
  wire::Add(frame, wire::Hero{.id = 31, .kind = 2});
  frame.I32(8).I16(1).I16(1).I16(0).I16(1).I16(0).I32(0).I32(0).I32(0);
  const std::vector<uint8_t> bytes = frame.bytes();
  // The first four bytes of the frame are cut off, so the handler reads only what follows them.
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalRealm().HandlePawnLoad(reader);
  EXPECT_EQ(StrategyHelper::GetUltraPolicyDesc(1, 31, true), "After Brenna");
  EXPECT_EQ(StrategyHelper::GetSupportPolicyDesc(2, 31, true), "Not Brenna");
  // Hero 7 is Aldric in the roster loaded by SetUp. Getting the bare number back shows that a
  // realm lookup does not fall back to the roster when the run lacks the id.
  EXPECT_EQ(StrategyHelper::GetUltraPolicyDesc(1, 7, true), "After 7");
  EXPECT_EQ(StrategyHelper::GetSupportPolicyDesc(2, 7, true), "Not 7");
  // Reset() does not touch the realm, so the run is dropped here to keep it from later tests. The
  // checks above are EXPECTs, which do not end the test when they fail, so this line is still
  // reached.
  LocalRealm::ClearAll();
}

TEST_F(StrategyHelperTest, TargetPolicyOptionsAreTheElevenLocalisedNames) {
  // The position in the list is the policy number: the front comes from target_policy_0 and the
  // back from target_policy_10. A name without text stays in the list as an empty string, because
  // leaving it out would shift the numbers of the names after it.
  const auto options = StrategyHelper::GetTargetPolicyOptions();
  EXPECT_EQ(options.front(), "Any");
  EXPECT_EQ(options.back(), "Stackable");
  EXPECT_EQ(options[5], "");  // no text for target_policy_5 in this fixture
}

// ---- Team options ---------------------------------------------------------------------

TEST(TeamStrategyConverter, OptionsGiveTheirPolicyAndData) {
  using V = TeamStrategyConverter::Value;
  // Runs one table through one getter. On a failure it prints the option's number, since some of
  // the options are cast from numbers that have no enumerator.
  const auto check = [](const auto& table, auto get) {
    for (const auto& [option, value] : table) EXPECT_EQ(get(option), value) << static_cast<int>(option);
  };
  // The three class options share policy 7 and differ only in the data, which is the class kind:
  // Knight 1, Rogue 2, Sage 3. Strongest is policy 4 and Weakest policy 3, so the option order
  // cannot stand in for the policy number. Values outside the enum, on either side, give the same
  // {0, 0} as Default.
  const std::pair<TargetPolicyOption, V> targets[] = {
      {TargetPolicyOption::Default, {0, 0}},        {TargetPolicyOption::Boss, {1, 0}},
      {TargetPolicyOption::Minion, {2, 0}},         {TargetPolicyOption::Strongest, {4, 0}},
      {TargetPolicyOption::Weakest, {3, 0}},        {TargetPolicyOption::Knight, {7, 1}},
      {TargetPolicyOption::Rogue, {7, 2}},          {TargetPolicyOption::Sage, {7, 3}},
      {static_cast<TargetPolicyOption>(8), {0, 0}}, {static_cast<TargetPolicyOption>(-1), {0, 0}},
  };
  check(targets, &TeamStrategyConverter::GetTargetValue);
  // The hitpoint options carry a fixed 50 as their data, and only the policy tells whose hitpoints
  // are meant.
  const std::pair<UltraPolicyOption, V> ultras[] = {
      {UltraPolicyOption::Default, {0, 0}},        {UltraPolicyOption::TargetHighHP, {3, 50}},
      {UltraPolicyOption::AllyLowHP, {4, 50}},     {UltraPolicyOption::SelfHighHP, {9, 50}},
      {static_cast<UltraPolicyOption>(4), {0, 0}},
  };
  check(ultras, &TeamStrategyConverter::GetUltraValue);
  // Class options use policy 3 here, not the 7 of the target policies, while the class kinds in
  // the data stay the same.
  const std::pair<SupportPolicyOption, V> supports[] = {
      {SupportPolicyOption::Default, {0, 0}},        {SupportPolicyOption::Knight, {3, 1}},
      {SupportPolicyOption::Rogue, {3, 2}},          {SupportPolicyOption::Sage, {3, 3}},
      {static_cast<SupportPolicyOption>(4), {0, 0}},
  };
  check(supports, &TeamStrategyConverter::GetSupportValue);
}

// ---- Pickers --------------------------------------------------------------------------

enum class Section { Target, Ultra, Support };

// Team pickers: the generator's names, answered through the converter.
std::vector<std::string> TeamNames(bool includeSelf) {
  // With "Self" in front, the other names move up by one, so an index means something only
  // together with the flag the list was built with.
  return includeSelf ? std::vector<std::string>{"Self", "Aldric", "Brenna"}
                     : std::vector<std::string>{"Aldric", "Brenna"};
}
// The base shows which flag reached the converter: 100 for a list with the edited hero, 200 for
// one without. If names and ids were asked for with different flags, the answer would land in the
// wrong hundred.
int32_t TeamID(int32_t index, bool includeSelf) { return (includeSelf ? 100 : 200) + index; }

// Gives the three entry points one shape so that tables can drive them. Target policies take no
// name generator or converter, as their options come from the class rows and the weapon types.
void Pick(Section section, int16_t policy, StrategyHelper::SecondaryPolicyPickCallback callback) {
  switch (section) {
    case Section::Target:
      return StrategyHelper::TargetPolicyCheckAndPickSecondary(policy, std::move(callback));
    case Section::Ultra:
      return StrategyHelper::UltraPolicyCheckAndPickSecondary(policy, std::move(callback), TeamNames, TeamID);
    case Section::Support:
      return StrategyHelper::SupportPolicyCheckAndPickSecondary(policy, std::move(callback), TeamNames, TeamID);
  }
}

TEST_F(StrategyHelperTest, PoliciesWithoutSecondaryValueCallBackAtOnce) {
  // Besides policies that need no value, this has numbers such as -1 and 11. They are not
  // rejected: the callback gets the same number back with data 0, and no picker opens.
  const std::pair<Section, int16_t> cases[] = {
      {Section::Target, 0},  {Section::Target, 1},  {Section::Target, 3},   {Section::Target, 6},
      {Section::Target, 10}, {Section::Ultra, 0},   {Section::Ultra, 10},   {Section::Ultra, 11},
      {Section::Ultra, -1},  {Section::Support, 0}, {Section::Support, -1},
  };
  for (const auto& [section, policy] : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(section)) + " " + std::to_string(policy));
    std::vector<Answered> answers;
    Pick(section, policy, Into(answers));
    EXPECT_EQ(answers, (std::vector<Answered>{{policy, 0}}));
  }
  EXPECT_TRUE(mOpened.empty());
}

TEST_F(StrategyHelperTest, PickersOfferTheirOptionsAndAnswerThePickedValue) {
  struct Case {
    Section section;
    int16_t policy;
    std::vector<std::string> options;
    // An index into the options, as the picker screen would report it; data below is the value the
    // callback must receive for it.
    int32_t picked;
    int32_t data;
  };
  // This is the row order of the class table, not the order of the kinds, so index 0 is Rogue with
  // kind 2. An answer that used index + 1 would wrongly give 1.
  const std::vector<std::string> classes{"Rogue", "Knight", "Sage"};
  const std::vector<std::string> amounts{"1 enemies", "2 enemies", "3 enemies", "4 enemies"};
  const std::vector<std::string> percents{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"};
  // How an index becomes a value depends on the list. Enemy amounts that start at 1 answer index +
  // 1, so index 3 gives 4. Percentages answer (index + 1) * 10, so index 4 gives 50. The lists for
  // policies 5 and 6 start at 0 and answer the index itself, as the weapon list does. Team lists
  // go through TeamID: index 1 without the edited hero gives 201.
  const Case cases[] = {
      {Section::Target, 7, classes, 0, 2},  // the kind of the first row in table order
      {Section::Target, 7, classes, 3, 1},  // past the end
      {Section::Target, 5, {"Sword", "Greatsword", "Bow", "Dagger", "Rod", "Orb"}, 4, 4},
      {Section::Ultra, 1, TeamNames(false), 1, 201},
      {Section::Ultra, 2, amounts, 3, 4},
      {Section::Ultra, 7, amounts, 0, 1},
      {Section::Ultra, 8, amounts, 1, 2},
      {Section::Ultra, 3, percents, 0, 10},
      {Section::Ultra, 4, percents, 4, 50},
      {Section::Ultra, 9, percents, 9, 100},
      {Section::Ultra, 5, {"0 enemies", "1 enemies", "2 enemies", "3 enemies", "4 enemies"}, 0, 0},
      {Section::Ultra, 6, {"0 allies", "1 allies", "2 allies", "3 allies", "4 allies"}, 2, 2},
      {Section::Support, 1, TeamNames(true), 0, 100},  // the whole team, the edited hero included
      {Section::Support, 2, TeamNames(true), 2, 102},
      {Section::Support, 3, classes, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.section)) + " " + std::to_string(c.policy));
    // Openings add up over the loop, so the list is emptied to make front() the opening of this
    // case.
    mOpened.clear();
    std::vector<Answered> answers;
    Pick(c.section, c.policy, Into(answers));
    // Fatal on purpose of the next lines: front() on an empty vector is undefined behaviour.
    ASSERT_EQ(mOpened.size(), 1u);
    // Nothing may be answered while the picker is open; the single answer comes from the listener
    // call below.
    EXPECT_TRUE(answers.empty());
    const Opened& opened = mOpened.front();
    EXPECT_EQ(opened.title, "Pick one");
    EXPECT_EQ(opened.options, c.options);
    EXPECT_TRUE(opened.slim);
    EXPECT_FALSE(opened.scroll);
    opened.listener(c.picked);
    EXPECT_EQ(answers, (std::vector<Answered>{{c.policy, c.data}}));
  }
}

TEST_F(StrategyHelperTest, PicksOutsideTheOptionsAnswerNothing) {
  // Each index lies just outside its list: four amounts end at index 3, ten percentages at 9, and
  // the five ally amounts of policy 6 at 4. The last pair checks the lower side.
  const std::pair<int16_t, int32_t> ultraPicks[] = {{2, 4}, {3, 10}, {6, 5}, {2, -1}};
  for (const auto& [policy, index] : ultraPicks) {
    std::vector<Answered> answers;
    StrategyHelper::UltraPolicyCheckAndPickSecondary(policy, Into(answers), TeamNames, TeamID);
    mOpened.back().listener(index);
    EXPECT_TRUE(answers.empty()) << policy << " " << index;
  }
  std::vector<Answered> answers;
  StrategyHelper::TargetPolicyCheckAndPickSecondary(5, Into(answers));
  // Six weapon types end at index 5, so 6 is one past the end and is dropped. The class picker
  // differs: the table of the previous test expects an answer for an index past its end, so only
  // the negative index is tried on it below.
  mOpened.back().listener(6);
  StrategyHelper::TargetPolicyCheckAndPickSecondary(7, Into(answers));
  mOpened.back().listener(-1);
  EXPECT_TRUE(answers.empty());
}

// StrategyHelper keeps one pending request, not one per opened picker. A listener looks at that
// request when it is called, so an old picker answers for whichever policy was asked for last.
TEST_F(StrategyHelperTest, ASecondPickerBeforeTheAnswerTakesOverTheFirstOnesAnswer) {
  std::vector<Answered> first, second;
  StrategyHelper::UltraPolicyCheckAndPickSecondary(2, Into(first), TeamNames, TeamID);
  StrategyHelper::UltraPolicyCheckAndPickSecondary(3, Into(second), TeamNames, TeamID);
  ASSERT_EQ(mOpened.size(), 2u);
  // The amount picker's index 1 is read as the percentage picker's 20 %.
  mOpened[0].listener(1);
  EXPECT_TRUE(first.empty());
  // The amount picker alone would have answered 2 for index 1. Read as a percentage, the same
  // index gives (1 + 1) * 10 = 20, together with policy 3.
  EXPECT_EQ(second, (std::vector<Answered>{{3, 20}}));

  // Replaced by a policy that needs no value: the open picker's answer does nothing.
  std::vector<Answered> third, fourth;
  StrategyHelper::TargetPolicyCheckAndPickSecondary(7, Into(third));
  StrategyHelper::TargetPolicyCheckAndPickSecondary(4, Into(fourth));
  EXPECT_EQ(fourth, (std::vector<Answered>{{4, 0}}));
  // Policy 4 was answered at once and left nothing pending, so the class picker still open has no
  // one to answer: neither its own callback nor the one that replaced it hears anything.
  mOpened.back().listener(0);
  EXPECT_TRUE(third.empty());
  EXPECT_EQ(fourth.size(), 1u);

  // A team picker replaced by another keeps the later converter.
  std::vector<Answered> fifth;
  StrategyHelper::SupportPolicyCheckAndPickSecondary(1, Into(fifth), TeamNames, TeamID);
  StrategyHelper::SupportPolicyCheckAndPickSecondary(2, Into(fifth), TeamNames,
                                                     [](int32_t index, bool) { return 900 + index; });
  // The second to last opening is the first of the two team pickers, the one for policy 1. Its
  // index 1 reaches the later converter, giving 900 + 1 = 901, and is reported under policy 2.
  mOpened[mOpened.size() - 2].listener(1);
  EXPECT_EQ(fifth, (std::vector<Answered>{{2, 901}}));
}

TEST_F(StrategyHelperTest, AnAnswerMayOpenTheNextPicker) {
  // The callback opens the next picker, which replaces the stored callback (this one)
  // while it runs, and then still reads its own captures.
  std::vector<Answered> answers;
  // The string is long enough to live on the heap, so the callback's captures own memory that goes
  // away with the callback. Its size is read after the nested call has replaced the stored
  // callback, which works only if the running callback is kept alive until it returns.
  auto chained = [&answers, big = std::string(256, 'x')](int16_t policy, int32_t data) {
    StrategyHelper::TargetPolicyCheckAndPickSecondary(5, Into(answers));
    answers.push_back({policy, data + static_cast<int32_t>(big.size())});
  };
  StrategyHelper::UltraPolicyCheckAndPickSecondary(9, chained, TeamNames, TeamID);
  // Index 2 of the percentages is 30, and adding the string's 256 characters gives 286. This
  // answer is recorded before the weapon picker it opened is answered, so it comes first in the
  // list.
  mOpened.back().listener(2);
  ASSERT_EQ(mOpened.size(), 2u);
  mOpened.back().listener(3);
  EXPECT_EQ(answers, (std::vector<Answered>{{9, 286}, {5, 3}}));
}

TEST_F(StrategyHelperTest, WithoutPickerScreenNothingIsAskedAndTheAbsenceLogged) {
  StrategyHelper::SetOptionPickerOpener(nullptr);
  LogCapture log;
  std::vector<Answered> answers;
  // The log capture has to exist before this call to see the message. The callback is not run at
  // all, so a caller gets no made-up value when there is no screen to ask with.
  StrategyHelper::UltraPolicyCheckAndPickSecondary(2, Into(answers), TeamNames, TeamID);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(log.Contains("UISystemOptionPicker is not available in this build; \"Pick one\" not asked"));
  // Policies without a value still answer.
  StrategyHelper::UltraPolicyCheckAndPickSecondary(0, Into(answers), TeamNames, TeamID);
  EXPECT_EQ(answers, (std::vector<Answered>{{0, 0}}));
}

// ---- Ultra policy defaults and the default battle strategy ----------------------------

TEST(UltraPolicyDefaultValues, GroupsOfferTheirPoliciesDefaultFirst) {
  // The order inside a list matters: the first policy is the one FillDefaultPolicy picks for the
  // group. Heal, Expel and Purge offer a single policy, so there is nothing else to choose. A
  // number that is not a group gives an empty list.
  const std::pair<Group, std::vector<P>> groups[] = {
      {Group::Default,
       {P::UseWhenReady, P::UseAfterAllyUltra, P::UseWhenMoreThanSetAmountOfEnemy,
        P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints, P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints,
        P::UseWhenTargetedByEnemy, P::UseWhenSetAmountOfAllyBeingTargeted}},
      {Group::Attack,
       {P::UseWhenReady, P::UseAfterAllyUltra, P::UseWhenMoreThanSetAmountOfEnemy,
        P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints, P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints,
        P::UseWhenTargetedByEnemy, P::UseWhenSetAmountOfAllyBeingTargeted}},
      {Group::Heal, {P::UseWhenAllyHasLessThanSetPercentageOfHitpoints}},
      {Group::Buff,
       {P::UseWhenBuffStackable, P::UseWhenReady, P::UseAfterAllyUltra, P::UseWhenMoreThanSetAmountOfEnemy,
        P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints}},
      {Group::AoEControl,
       {P::UseWhenSameEffectIsNotOnField, P::UseWhenReady, P::UseAfterAllyUltra, P::UseWhenMoreThanSetAmountOfEnemy,
        P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints}},
      {Group::RemoveAggro, {P::UseWhenTargetedByEnemy, P::UseWhenReady}},
      {Group::DrawAggro,
       {P::UseWhenSetAmountOfAllyBeingTargeted, P::UseWhenReady, P::UseAfterAllyUltra,
        P::UseWhenMoreThanSetAmountOfEnemy, P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints,
        P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints}},
      {Group::Expel, {P::UseWhenExpellable}},
      {Group::Purge, {P::UseWhenPurgeable}},
      {static_cast<Group>(9), {}},
      {static_cast<Group>(-1), {}},
  };
  for (const auto& [group, policies] : groups) {
    const auto found = UltraPolicyDefaultValues::GetApplicablePolicies(group);
    // The result is copied into a vector so that it can be compared with the table, contents and
    // order included.
    EXPECT_EQ(std::vector<P>(found.begin(), found.end()), policies) << static_cast<int>(group);
  }
}

TEST(UltraPolicyDefaultValues, FillDefaultPolicyTakesTheGroupsFirstPolicyAndItsData) {
  const std::pair<Group, std::pair<P, int16_t>> cases[] = {
      {Group::Default, {P::UseWhenReady, 0}},
      {Group::Attack, {P::UseWhenReady, 0}},
      {Group::Heal, {P::UseWhenAllyHasLessThanSetPercentageOfHitpoints, 1000}},
      {Group::Buff, {P::UseWhenBuffStackable, 0}},
      {Group::AoEControl, {P::UseWhenSameEffectIsNotOnField, 0}},
      {Group::RemoveAggro, {P::UseWhenTargetedByEnemy, 1}},
      {Group::DrawAggro, {P::UseWhenSetAmountOfAllyBeingTargeted, 1}},
      {Group::Expel, {P::UseWhenExpellable, 0}},
      {Group::Purge, {P::UseWhenPurgeable, 0}},
      {static_cast<Group>(42), {P::Nothing, 7}},  // no list: the info is left as it was
  };
  for (const auto& [group, expected] : cases) {
    BattleStrategyInfo info;
    // Both fields start with values no listed group assigns. A default of 0 that was written can
    // thus be told from a field left alone, which is what group 42 must do.
    info.mUltraPolicy = P::Nothing;
    info.mUltraPolicyData = 7;
    UltraPolicyDefaultValues::FillDefaultPolicy(group, info);
    EXPECT_EQ(info.mUltraPolicy, expected.first) << static_cast<int>(group);
    EXPECT_EQ(info.mUltraPolicyData, expected.second) << static_cast<int>(group);
  }
  // The data of the policies no group starts with.
  EXPECT_EQ(UltraPolicyDefaultValues::GetDefaultPolicyData(P::UseWhenMoreThanSetAmountOfEnemy), 1);
  EXPECT_EQ(UltraPolicyDefaultValues::GetDefaultPolicyData(P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints), 30);
  EXPECT_EQ(UltraPolicyDefaultValues::GetDefaultPolicyData(P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints), 50);
  EXPECT_EQ(UltraPolicyDefaultValues::GetDefaultPolicyData(P::UseAfterAllyUltra), 0);
  // Count is no policy a group offers; asking for its data gives 0 like a policy that takes none.
  EXPECT_EQ(UltraPolicyDefaultValues::GetDefaultPolicyData(P::Count), 0);
}

TEST_F(StrategyHelperTest, DefaultBattleStrategyFollowsTheHeroRowAndTheUltra) {
  // The first column is the preset kind: kind 3 has two rows, kind 5 has one, and kind 4, used at
  // the end of the test, has none.
  PawnStrategyTable().Load("3 4 0\n3 7 2\n5 1 0\n", false);
  PawnTable::Data hero;
  hero.mStrategyPreset = 3;
  AbilityTable::Data ultra;

  struct Case {
    const PawnTable::Data* hero;
    std::optional<int32_t> ultraGroup;  // none: the pawn has no ultra
    int32_t preset;                     // 0: none
    P policy;
    int16_t data;
  };
  // Without an ultra the policy is UseWhenReady with 0, and group 77 ends the same way because a
  // group without a list changes nothing. The last case has no hero row: the targeting strategy
  // stays null, yet the ultra's group still decides the policy.
  const Case cases[] = {
      {&hero, std::nullopt, 3, P::UseWhenReady, 0},
      {&hero, 2, 3, P::UseWhenAllyHasLessThanSetPercentageOfHitpoints, 1000},
      {&hero, 6, 3, P::UseWhenSetAmountOfAllyBeingTargeted, 1},
      {&hero, 1, 3, P::UseWhenReady, 0},
      {&hero, 77, 3, P::UseWhenReady, 0},  // a group without policies
      {nullptr, 3, 0, P::UseWhenBuffStackable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ultraGroup ? *c.ultraGroup : -1);
    // One ultra row serves the whole loop. When a case has no group, a null pointer is passed
    // below, so the group left from the case before is not read.
    if (c.ultraGroup) ultra.mUltraPolicyGroup = *c.ultraGroup;
    const BattleStrategyInfo info = StrategyHelper::BuildBattleStrategy(c.hero, c.ultraGroup ? &ultra : nullptr);
    // Compares pointers, so the info must refer to the very object the table returns for the
    // preset, not to a copy of it.
    EXPECT_EQ(info.mTargetingStrategy, c.preset ? PawnStrategyTable::Get(c.preset) : nullptr);
    EXPECT_EQ(info.mUltraPolicy, c.policy);
    EXPECT_EQ(info.mUltraPolicyData, c.data);
    EXPECT_EQ(info.mSupportPolicy, BattleSupportPolicy::UseOnMostNeededAlly);
    EXPECT_EQ(info.mSupportPolicyData, 0);
  }
  // A preset kind without rows.
  hero.mStrategyPreset = 4;
  // A hero row alone is not enough: a preset the table does not know gives a null targeting
  // strategy, so users of the info have to expect null even for an existing hero.
  EXPECT_EQ(StrategyHelper::BuildBattleStrategy(&hero, nullptr).mTargetingStrategy, nullptr);
}

}  // namespace
