/*
 * Tests battle abilities from their parameter text to their play in battle. The first groups drive
 * an ability directly: they parse texts, schedule delayed events, and activate and release it,
 * with trace subclasses writing down which hooks the base calls. The factory group goes the whole
 * way, from a gear slot to its ability row, to the text of the row's type code, to the registered
 * class. The last test plays effects at a socket from a prepared asset. Tables, factory, bundle
 * manager and switches are static state, so the fixture resets them around each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/Table.h"

namespace {

// An ability that writes down the base's calls into a trace and reads "multiplier".
class TraceAbility : public BattleAbility {
 public:
  // AddParam registers the name with the base and hands back the Formula that a "multiplier" line
  // fills later, so the test reads the parsed value straight from this reference.
  TraceAbility() : mMultiplier(AddParam("multiplier")) {}
  void OnInit() override { Note("OnInit"); }
  void OnActivate() override { Note("OnActivate"); }
  // The abort flag goes into the entry, so one trace shows both the order of the calls and how
  // each activation ended.
  void OnDeactivate(bool abort) override { Note(abort ? "OnDeactivate(abort)" : "OnDeactivate"); }
  void OnRelease() override { Note("OnRelease"); }
  void ClearVisualEffects() override { Note("ClearVisualEffects"); }
  void TickEvenWhenDead(float timeslice) override { Note(fmt::format("TickEvenWhenDead {}", timeslice)); }
  void Note(std::string what) { mTrace.push_back(std::move(what)); }
  // Schedules through the base from outside.
  void Schedule(float delay, DelayedEvent event) { SetupDelayedEvent(delay, std::move(event)); }

  // Evaluates to 0 until a line of the ability's own section sets it; the tests use that to tell
  // an unread section from a read one.
  Formula& mMultiplier;
  std::vector<std::string> mTrace;
};

// Tables of the tests: ability kind 9000 + n is of type 1002 and variant n; gear kind
// 9000 + n carries it in slot 0. Gear 9100 carries one slot per listed ability kind.
std::string AbilityLine(int32_t kind, int32_t type, int32_t variant, float charge) {
  // The columns are positional. The requirement given as charge goes between the last null and
  // 1.5, and the kind is used again to make the name and description keys.
  return fmt::format("{} {} {} 0 1.0 1.0 0.0 0.0 0.0 0.0 null 0 name_{} desc_{} null {} 1.5 0 0 1 0\n", kind, type,
                     variant, kind, kind, charge);
}
std::string GearLine(int32_t kind, int32_t type, int32_t subType, const std::vector<int32_t>& abilities) {
  std::string slots;
  // A gear row has five ability columns, so short lists are filled up with 0, which stands for an
  // empty slot: {9100, 9101} becomes "9100 9101 0 0 0 ". The text ends in a blank, which is why
  // the next column follows its placeholder directly.
  for (size_t i = 0; i < 5; ++i) slots += fmt::format("{} ", i < abilities.size() ? abilities[i] : 0);
  return fmt::format(
      "{} 1 {} {} 1 1 0 0.0 0.0 0.0 0 0 0 0 0 0 0 0 0 {}0 0 0 0 0 0 name_{} desc_{} icon/skill s null null\n", kind,
      type, subType, slots, kind, kind);
}

// Resets the static state around each test and offers the steps most tests share: load rows, pack
// and start bundles, make a gear, bind an ability to it.
class BattleAbilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    Table::ClearAll();
    BattleAbilityFactory::Clear();
  }
  void TearDown() override {
    // Registrations are static too. A class left behind would make a later test find one where it
    // expects a missing class.
    for (const auto& entry : BattleAbilityFactory::mAbilityClassTable) BattleAbilityFactory::Unregister(entry.mType);
    BattleAbilityFactory::Clear();
    // A reader set by a test may capture that test's locals by reference, so it must not outlive
    // the test body.
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    BattleAbilityFactory::SetTemplateAssembler(nullptr);
    Defines::ResetSwitches();
    ABM::Clear();
    AppFolders::Reset();
    AbilityTable::Clear();
    GearTable::Clear();
  }

  // Loads the ability rows (kind, type, variant) and one single-slot gear per row
  // (gear kind = ability kind), plus the extra gear lines given.
  void LoadRows(const std::vector<std::tuple<int32_t, BattleAbilityType, int32_t>>& rows, std::string extraGears = {}) {
    // The extra gear lines come first and have to end in a line break, since the rows are appended
    // right behind them.
    std::string abilities, gears = std::move(extraGears);
    for (const auto& [kind, type, variant] : rows) {
      abilities += AbilityLine(kind, static_cast<int32_t>(type), variant, 0.0f);
      gears += GearLine(kind, 0, 1, {kind});
    }
    // The table object is a temporary; the loaded rows live in static storage, which is why
    // TearDown clears them through the class.
    AbilityTable().Load(abilities, false);
    GearTable().Load(gears, false);
  }

  // Packs an "abilities" bundle with the texts (code -> text) and an "effects" bundle,
  // and starts the bundle manager over them.
  void StartBundles(const std::vector<std::pair<int32_t, std::string>>& texts) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(mRoot.path()) / "source";
    // A test may call this twice. Without removing the old sources, texts of the first call would
    // be packed again and a run meant to have no text would still find one.
    fs::remove_all(source);
    fs::remove_all(fs::path(mRoot.path()) / "streaming");
    fs::create_directories(source / "abilities");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before Pack reads them.
    for (const auto& [code, text] : texts)
      std::ofstream(source / "abilities" / fmt::format("ability_{}.txt", code)) << text;
    fs::create_directories(source / "effects");
    std::ofstream(source / "effects" / "E_Spark.template.json") << R"({"name": "E_Spark"})";
    // A failed ASSERT only returns from this helper, not from the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(AssetBundleWriter::Pack({source, fs::path(mRoot.path()) / "streaming", 1}));
    AppFolders::SetStreamingAssetsPath((fs::path(mRoot.path()) / "streaming").string());
    AppFolders::SetPersistentDataPath((fs::path(mRoot.path()) / "persistent").string());
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    // Comes last because the manager needs the packed bundles and both folder paths in place.
    ABM::StartUp();
  }

  static std::shared_ptr<Wrapper::Gear> GearOf(int32_t kind) { return GearHelper::CreateWrapper(kind, 1); }

  // A trace ability bound to the slot of gear `kind` (no unit) with the text read.
  static std::unique_ptr<TraceAbility> Bound(int32_t kind, std::string_view text) {
    auto ability = std::make_unique<TraceAbility>();
    // Setup has to come before ParseDesc: it takes the variant from the slot's row, and the
    // variant decides which section of the text is applied.
    ability->Setup(GearOf(kind), 0, nullptr);
    ability->ParseDesc(text);
    return ability;
  }

  Engine mEngine;
  // TearDown runs before the members are destroyed, so the bundle manager is cleared while this
  // folder object still exists.
  TempFolder mRoot{"battle-ability"};
};

// ---- parameter texts

TEST_F(BattleAbilityTest, ParseDescAppliesTheSectionOfTheAbilitysVariant) {
  LoadRows({{9000, BattleAbilityType::AutoAttackRanged, 0},
            {9001, BattleAbilityType::AutoAttackRanged, 1},
            {9002, BattleAbilityType::AutoAttackRanged, 2},
            {9005, BattleAbilityType::AutoAttackRanged, 5}});
  // Lines ahead of the first variant line belong to variant 0, so kind 9000 reads 1. No section
  // carries 5, so kind 9005 applies no line and stays at 0.
  const std::string text = "multiplier 1\nvariant 1\nmultiplier 2\nvariant 2\nmultiplier 3\n";
  const std::vector<std::pair<int32_t, float>> cases{{9000, 1.0f}, {9001, 2.0f}, {9002, 3.0f}, {9005, 0.0f}};
  for (const auto& [kind, expected] : cases) {
    auto ability = Bound(kind, text);
    EXPECT_EQ(ability->variant(), kind - 9000);
    EXPECT_EQ(ability->mMultiplier.Evaluate(ability.get()), expected) << "gear " << kind;
  }
}

TEST_F(BattleAbilityTest, ParseDescReadsOnlyTheFirstRunOfTheOwnSection) {
  LoadRows({{9000, BattleAbilityType::AutoAttackRanged, 0}, {9001, BattleAbilityType::AutoAttackRanged, 1}});
  // Variant 0 holds only a comment line: it still ends the reading at the next variant
  // line; a second section 1 after another section is never reached.
  const std::string text = "// remark\nvariant 1\nmultiplier 2\nvariant 0\nmultiplier 7\nvariant 1\nmultiplier 9\n";
  // Reading on into the later sections would give 7 here and 9 in the next check.
  EXPECT_EQ(Bound(9000, text)->mMultiplier.Evaluate(nullptr), 0.0f);
  EXPECT_EQ(Bound(9001, text)->mMultiplier.Evaluate(nullptr), 2.0f);
}

// Records the key and the fields of every applied line.
class LineAbility : public BattleAbility {
 public:
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override {
    // The key and fields are views, so they are copied into an owned string that does not depend
    // on the parsed text.
    std::string line(key);
    // The bar marks where each field begins, which makes kept blanks visible: "list 1, 2 ,3," is
    // recorded as "list| 1| 2 |3".
    for (const auto field : fields) line += "|" + std::string(field);
    mLines.push_back(line);
  }
  std::vector<std::string> mLines;
};

TEST_F(BattleAbilityTest, ParseDescSplitsKeysAndFields) {
  // Without a Setup the ability still reads the text that stands before any variant line.
  LineAbility ability;
  ability.ParseDesc(
      "  asset effects, E_Spark  // the spark\n"
      "speed\t4,,5\r\n"
      "\n"
      "lone\n"
      "list 1, 2 ,3,\n");
  // A field keeps the blank or tab before it; two commas give no empty field.
  const std::vector<std::string> expected{"asset| effects| E_Spark", "speed|\t4|5", "", "lone", "list| 1| 2 |3"};
  // The blank line arrives as a call with an empty key, while the remark, the carriage return and
  // the blanks before a key are gone. The closing comma of the list adds no field.
  EXPECT_EQ(ability.mLines, expected);
}

TEST_F(BattleAbilityTest, MalformedTextsThrowWithTheirLine) {
  const std::vector<std::pair<std::string, int32_t>> cases{
      {"variant\n", 1},
      {"multiplier 1\n\nvariant one\n", 3},
      {"// first\nmultiplier\n", 2},
      {"variant 0\nmultiplier\t\n", 2},
  };
  for (const auto& [text, line] : cases) {
    TraceAbility ability;
    try {
      // Only ParseError is caught below; an exception of another type escapes and fails the test.
      ability.ParseDesc(text);
      ADD_FAILURE() << "no error for: " << text;
    } catch (const BattleAbility::ParseError& e) {
      EXPECT_EQ(e.line(), line) << text;
    }
  }
}

// ---- delayed events

TEST_F(BattleAbilityTest, DelayedEventsRunOnBattleTimeAtUpdate) {
  TraceAbility ability;
  std::vector<std::string> fired;
  // A delay of 0 still waits for the next Update, so the caller of a schedule is not re-entered.
  ability.Schedule(0.0f, [&] { fired.push_back("now"); });
  ability.Schedule(0.25f, [&] { fired.push_back("quarter"); });
  EXPECT_TRUE(fired.empty());  // never inside the scheduling
  // The steps are powers of two, so 0.125 + 0.0625 + 0.0625 reaches 0.25 exactly and the event is
  // due on the third update without rounding doubt.
  ability.Update(0.125f);
  EXPECT_EQ(fired, std::vector<std::string>{"now"});
  ability.Update(0.0625f);
  EXPECT_EQ(fired.size(), 1u);
  ability.Update(0.0625f);
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "quarter"}));
  for (const auto& slot : ability.events()) EXPECT_FALSE(slot.mActive);
}

TEST_F(BattleAbilityTest, AThirtyThirdEventIsDroppedAndFreedSlotsAreReused) {
  TraceAbility ability;
  int fired = 0;
  // Takes every slot, so the next event finds none free.
  for (int i = 0; i < BattleAbility::maxConcurrentEvents; ++i) ability.Schedule(1.0f, [&] { ++fired; });
  bool dropped = true;
  // Had it been kept, its delay of 0 would make it run in the first update below; the flag staying
  // true shows it was discarded.
  ability.Schedule(0.0f, [&] { dropped = false; });
  ability.Update(0.5f);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(fired, 0);
  // The two halves add up to the delay of 1, so all 32 events come due in the same pass.
  ability.Update(0.5f);
  EXPECT_EQ(fired, 32);

  // A firing event frees its slot before it runs: what it schedules first takes that
  // slot and waits for the next pass; one that lands in a later slot of the same pass is
  // counted down in that pass.
  std::vector<int> order;
  ability.Schedule(0.0f, [&] {
    order.push_back(1);
    ability.Schedule(0.0f, [&] { order.push_back(2); });  // slot 0
  });
  ability.Schedule(0.0f, [&] {
    order.push_back(3);
    ability.Schedule(0.0f, [&] { order.push_back(4); });  // slot 1
    ability.Schedule(0.0f, [&] { order.push_back(5); });  // slot 2: this pass
  });
  ability.Update(0.1f);
  // Slot 0 runs 1 and puts 2 into slot 0, already passed. Slot 1 runs 3 and puts 4 into slot 1,
  // also passed, and 5 into slot 2, which the pass still reaches.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 5}));
  ability.Update(0.1f);
  // The second pass goes in slot order again: 2 from slot 0, then 4 from slot 1.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 2, 4}));
}

// ---- activation and lifecycle

TEST_F(BattleAbilityTest, ActivationMovesThroughItsStates) {
  // Without a gear there is no charge requirement, so only the activation state decides here.
  TraceAbility ability;
  EXPECT_TRUE(ability.TryActivate());
  EXPECT_TRUE(ability.activated());
  EXPECT_FALSE(ability.TryActivate());
  EXPECT_FALSE(ability.CanActivate());
  ability.Deactivate(false);
  ability.Deactivate(true);  // idle: nothing
  EXPECT_FALSE(ability.activated());
  EXPECT_TRUE(ability.actEnded());
  EXPECT_TRUE(ability.TryActivate());
  EXPECT_TRUE(ability.actEnded());  // the subclass clears it when its act starts
  ability.Deactivate(true);
  ability.Release();
  // Release has no guard against a second call: ClearVisualEffects and OnRelease run again, in
  // that order, so overrides must tolerate repetition.
  ability.Release();
  ability.Update(0.5f);  // without a unit: no Tick, TickEvenWhenDead still runs
  const std::vector<std::string> expected{"OnActivate",          "OnDeactivate",       "OnActivate",
                                          "OnDeactivate(abort)", "ClearVisualEffects", "OnRelease",
                                          "ClearVisualEffects",  "OnRelease",          "TickEvenWhenDead 0.5"};
  // The refused TryActivate and the Deactivate on an idle ability leave no entry, so neither
  // reached a hook.
  EXPECT_EQ(ability.mTrace, expected);
}

TEST_F(BattleAbilityTest, ReadinessAllowsAHundredthBelowTheRequirement) {
  // Against a charge of 0, the requirement 0.009 lies within the allowance of 0.01 and 0.011 lies
  // just beyond it.
  std::string abilities = AbilityLine(9100, 1002, 0, 0.009f) + AbilityLine(9101, 1002, 0, 0.011f);
  AbilityTable().Load(abilities, false);
  // One gear carries both kinds, so the slot index given to Setup is what picks the row.
  GearTable().Load(GearLine(9100, 0, 1, {9100, 9101}), false);
  const auto gear = GearOf(9100);
  TraceAbility withinReach, outOfReach;
  withinReach.Setup(gear, 0, nullptr);  // a unit without charge counts 0
  outOfReach.Setup(gear, 1, nullptr);
  EXPECT_TRUE(withinReach.CanActivate());
  EXPECT_FALSE(outOfReach.CanActivate());
  EXPECT_EQ(outOfReach.indexInGear(), 1);
  EXPECT_EQ(outOfReach.data()->mKind, 9101);
}

TEST_F(BattleAbilityTest, SetupReadsTheSlotRowAndTheGear) {
  // The two pairs differ in ability type (1003 against 2003) and in gear sub-type (1 against 0),
  // giving isAuto and IsFromUltraGear one case each way.
  AbilityTable().Load(AbilityLine(9200, 1003, 4, 0) + AbilityLine(9201, 2003, 0, 100), false);
  GearTable().Load(GearLine(9200, 0, 1, {9200}) + GearLine(9201, 0, 0, {9201}), false);
  TraceAbility heal, ultra;
  heal.Setup(GearOf(9200), 0, nullptr);
  ultra.Setup(GearOf(9201), 0, nullptr);
  EXPECT_EQ(heal.type(), BattleAbilityType::AutoHeal);
  EXPECT_EQ(heal.variant(), 4);
  EXPECT_TRUE(heal.isAuto());
  EXPECT_FALSE(heal.IsFromUltraGear());
  EXPECT_FALSE(ultra.isAuto());
  EXPECT_TRUE(ultra.IsFromUltraGear());
  // The ability passes the question on to its gear, so both calls must give the same value.
  EXPECT_EQ(heal.GetGearParameter(0), heal.gear()->GetParameter(0, 0, 0));
}

// ---- the factory

class FactoryAbility : public TraceAbility {};

TEST_F(BattleAbilityTest, FactoryBuildsRegisteredCodesFromTheirTexts) {
  // Variant 1 makes the result tell the sections apart: 4 comes from its own section, 1 would come
  // from the text before it.
  LoadRows({{9000, BattleAbilityType::AutoAttackRanged, 1}});
  ASSERT_NO_FATAL_FAILURE(StartBundles({{1002, "multiplier 1\nvariant 1\nmultiplier 4\n"}}));
  ASSERT_TRUE(BattleAbilityFactory::Register<FactoryAbility>(BattleAbilityType::AutoAttackRanged));
  const auto gear = GearOf(9000);
  auto ability = BattleAbilityFactory::CreateBattleAbility(gear, 0, nullptr);
  ASSERT_TRUE(ability);
  // The cast succeeds only if the factory built the registered class.
  auto* made = dynamic_cast<FactoryAbility*>(ability.get());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gear(), gear.get());
  EXPECT_EQ(made->indexInGear(), 0);
  EXPECT_EQ(made->type(), BattleAbilityType::AutoAttackRanged);
  EXPECT_EQ(made->mMultiplier.Evaluate(nullptr), 4.0f);
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(gear, 1, nullptr));  // an empty slot

  // Without the text asset the slot gives nothing.
  BattleAbilityFactory::Clear();
  // The running manager is cleared before StartBundles replaces the packed files and starts a new
  // one.
  ABM::Clear();
  ASSERT_NO_FATAL_FAILURE(StartBundles({}));
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(gear, 0, nullptr));
}

TEST_F(BattleAbilityTest, FactoryGivesNothingForCodesWithoutAClassAndLogsMissingClassesOnce) {
  const std::vector<BattleAbilityType> classless{BattleAbilityType::Nothing,
                                                 BattleAbilityType::PermanentBaseStat,
                                                 BattleAbilityType::PermanentStatFromWis,
                                                 static_cast<BattleAbilityType>(2002),
                                                 static_cast<BattleAbilityType>(2006),
                                                 static_cast<BattleAbilityType>(2009),
                                                 static_cast<BattleAbilityType>(3028),
                                                 BattleAbilityType::Last};
  std::vector<std::tuple<int32_t, BattleAbilityType, int32_t>> rows;
  std::vector<std::pair<int32_t, std::string>> texts;
  for (size_t i = 0; i < classless.size(); ++i) {
    rows.emplace_back(9000 + static_cast<int32_t>(i), classless[i], 0);
    // Each code gets a valid text, so a missing text cannot be the reason why nothing is built.
    texts.emplace_back(static_cast<int32_t>(classless[i]), "multiplier 1\n");
  }
  // Two kinds share the code 2005, whose class has a name but is not registered here; the second
  // request shows that the message is given once per code.
  rows.emplace_back(9100, BattleAbilityType::Volcano, 0);
  rows.emplace_back(9101, BattleAbilityType::Volcano, 0);
  texts.emplace_back(static_cast<int32_t>(BattleAbilityType::Volcano), "multiplier 1\n");
  LoadRows(rows);
  ASSERT_NO_FATAL_FAILURE(StartBundles(texts));
  // Register refuses a code that has no class name, so these codes cannot be given a class by
  // mistake.
  for (const auto type : classless) EXPECT_FALSE(BattleAbilityFactory::Register<FactoryAbility>(type));

  // Capturing starts after the set-up, so messages from loading and packing are not counted.
  LogCapture log;
  for (size_t i = 0; i < classless.size(); ++i) {
    EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9000 + static_cast<int32_t>(i)), 0, nullptr));
  }
  // Codes without a class are an expected case and stay silent; only a named class that is not
  // registered is worth a message.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9100), 0, nullptr));
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9101), 0, nullptr));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].message.find("2005"), std::string::npos);
  EXPECT_NE(log.Entries()[0].message.find("AbilityUltraVolcano"), std::string::npos);
}

TEST_F(BattleAbilityTest, FactoryClassTableNamesTheRegisteredCodes) {
  // An empty name marks a code without a class. The list checks such gaps next to named codes, as
  // with 7 and 8 or 4076 and 4077.
  const std::vector<std::pair<int32_t, std::string_view>> cases{{7, "AbilityPermanentStatToAllAlly"},
                                                                {1001, "AbilityAutoAttack"},
                                                                {2005, "AbilityUltraVolcano"},
                                                                {2050, "AbilityUltraPlaceHolder"},
                                                                {3037, "AbilityParryRiposte"},
                                                                {4057, "AbilityFactionAtkBoosterChaos"},
                                                                {4058, "AbilityFactionAtkBoosterBalance"},
                                                                {4059, "AbilityFactionAtkBoosterIron"},
                                                                {4076, "AbilityNurtureDarkness"},
                                                                {8, ""},
                                                                {2002, ""},
                                                                {3028, ""},
                                                                {4077, ""}};
  for (const auto& [code, name] : cases) {
    EXPECT_EQ(BattleAbilityFactory::ClassName(static_cast<BattleAbilityType>(code)), name) << code;
  }
}

TEST_F(BattleAbilityTest, FactoryLogsAMalformedTextWithItsCodeAndLineAndGivesNothing) {
  LoadRows({{9000, BattleAbilityType::AutoHeal, 0}});
  ASSERT_NO_FATAL_FAILURE(StartBundles({{1003, "multiplier 2\nvariant x\n"}}));
  ASSERT_TRUE(BattleAbilityFactory::Register<FactoryAbility>(BattleAbilityType::AutoHeal));
  LogCapture log;
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9000), 0, nullptr));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].message.find("ability_1003"), std::string::npos);
  EXPECT_NE(log.Entries()[0].message.find("line 2"), std::string::npos);
}

TEST_F(BattleAbilityTest, FactoryAssemblesTemplatesAndWarnsWhenItCannot) {
  LoadRows({{9000, BattleAbilityType::TemplateAbility, 0}});
  LogCapture log;
  // No bundle is started and no class registered: this type is built by the assembler, and without
  // one the factory warns and returns null.
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9000), 0, nullptr));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message, "Template Ability can not be created. kind 9000");

  BattleAbilityFactory::SetTemplateAssembler([](const std::shared_ptr<Wrapper::Gear>& gear, int32_t index,
                                                BattlePawn* pawn) -> std::unique_ptr<BattleAbility> {
    auto ability = std::make_unique<FactoryAbility>();
    // The assembler has to call Setup itself; the type checked below comes from the row that Setup
    // looks up.
    ability->Setup(gear, index, pawn);
    return ability;
  });
  const auto assembled = BattleAbilityFactory::CreateBattleAbility(GearOf(9000), 0, nullptr);
  ASSERT_TRUE(assembled);
  EXPECT_EQ(assembled->type(), BattleAbilityType::TemplateAbility);
}

TEST_F(BattleAbilityTest, DeveloperPipelineReadsFilesOncePerCode) {
  LoadRows({{9000, BattleAbilityType::AutoAttack, 0},
            {9001, BattleAbilityType::AutoAttack, 0},
            {9002, BattleAbilityType::AutoHeal, 0}});
  // Under this switch the factory asks the reader for texts, so the test needs no bundles.
  Defines::AuthPipeline = AuthenticationPipline::Serverless;
  std::vector<int32_t> reads;
  BattleAbilityFactory::SetDeveloperTextReader([&](int32_t code) -> std::optional<std::string> {
    reads.push_back(code);
    if (code == 1003) return std::nullopt;  // no such file
    return "multiplier 6\n";
  });
  ASSERT_TRUE(BattleAbilityFactory::Register<FactoryAbility>(BattleAbilityType::AutoAttack));
  ASSERT_TRUE(BattleAbilityFactory::Register<FactoryAbility>(BattleAbilityType::AutoHeal));
  auto first = BattleAbilityFactory::CreateBattleAbility(GearOf(9000), 0, nullptr);
  auto second = BattleAbilityFactory::CreateBattleAbility(GearOf(9001), 0, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->FindParam("multiplier")->Evaluate(nullptr), 6.0f);
  EXPECT_EQ(second->FindParam("multiplier")->Evaluate(nullptr), 6.0f);
  // Asked twice on purpose: a missing text is remembered like a found one, so the second request
  // does not read again.
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9002), 0, nullptr));
  EXPECT_FALSE(BattleAbilityFactory::CreateBattleAbility(GearOf(9002), 0, nullptr));
  // Four requests over two codes give two reads: 1001 serves both gears of that type, and 1003 is
  // tried once.
  EXPECT_EQ(reads, (std::vector<int32_t>{1001, 1003}));
}

// Counts its warm-ups; a text line "fail" makes it throw.
class WarmupAbility : public BattleAbility {
 public:
  // Static because the factory makes the instances and the test has no pointer to them; it must be
  // set to 0 before counting.
  static inline int sWarmups = 0;
  void Warmup() override { ++sWarmups; }
  void SerializeLine(std::string_view key, const std::vector<std::string_view>&) override {
    // A plain runtime_error, not a ParseError, so the warm-up has to withstand failures of other
    // kinds as well.
    if (key == "fail") throw std::runtime_error("asset missing");
  }
};

TEST_F(BattleAbilityTest, WarmUpNeverFailsThePreloading) {
  ASSERT_TRUE(BattleAbilityFactory::Register<WarmupAbility>(BattleAbilityType::AutoAttack));
  WarmupAbility::sWarmups = 0;
  const std::string failing = "fail\n";
  LogCapture log;
  BattleAbilityFactory::AbilityWarmUp(BattleAbilityType::AutoAttack, &failing);
  BattleAbilityFactory::AbilityWarmUp(BattleAbilityType::AutoAttack, nullptr);
  BattleAbilityFactory::AbilityWarmUp(BattleAbilityType::AutoHeal, nullptr);  // no class
  // The call with the failing text and the one without a text both warm up; the type without a
  // class adds neither a count nor a message.
  EXPECT_EQ(WarmupAbility::sWarmups, 2);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].message.find("asset missing"), std::string::npos);
}

// ---- effects at sockets

TEST_F(BattleAbilityTest, EffectsWaitForTheirRequestAndFollowTheirSocket) {
  ASSERT_NO_FATAL_FAILURE(StartBundles({}));
  GameObject* socket = GameObject::Create("Socket");
  socket->transform().SetPosition({1.0f, 2.0f, 3.0f});
  // The turn of 90 degrees lets the checks below tell an effect that takes the socket's rotation
  // from one that does not.
  socket->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const auto request = ABM::Prepare<TemplateAsset>("effects", "E_Spark");
  ASSERT_TRUE(request);
  // No engine step has run since Prepare, so the request is unfinished; like a null request it
  // gives no effect and does not wait.
  EXPECT_FALSE(BattleAbility::PlayEffectAtTransform(request, socket, false, 0.0f));
  EXPECT_FALSE(BattleAbility::PlayEffectAtTransform(nullptr, socket, false, 0.0f));
  // The step limit makes a request that does not finish fail the next assertion instead of hanging
  // the test.
  for (int i = 0; i < 5 && !request->finished(); ++i) mEngine.Step(1.0f / 16.0f);
  ASSERT_TRUE(request->finished());

  // The flag asks for the socket's rotation and 0.5 is the life in seconds; the riding effect
  // below passes false and 0 and so keeps a yaw of 0.
  GameObject* placed = BattleAbility::PlayEffectAtTransform(request, socket, true, 0.5f);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);
  GameObject* riding = BattleAbility::PlayEffectAttachedToTransform(request, socket, false, 0.0f);
  VisualEffectHandler* handler = BattleAbility::PlayEffectAttachedToTransformWithHandler(request, socket);
  ASSERT_TRUE(riding && handler);
  EXPECT_NEAR(riding->transform().eulerAngles().y, 0.0f, 1e-3f);

  // A Ref turns false once its object is destroyed, while the raw pointer would dangle after the
  // steps.
  Ref<GameObject> placedRef = placed;
  socket->transform().SetPosition({5.0f, 0.0f, 0.0f});
  // Ten steps of 1/16 make 0.625 seconds, past the life of 0.5. The effect with life 0 is still
  // there afterwards, so 0 sets no limit.
  for (int i = 0; i < 10; ++i) mEngine.Step(1.0f / 16.0f);
  EXPECT_FALSE(placedRef);  // destroyed after its life
  EXPECT_EQ(riding->transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(handler->gameObject().transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

}  // namespace
