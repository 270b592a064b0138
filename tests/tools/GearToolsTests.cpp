// The gear editor driven through its scene: a small designer folder imported, the list
// filtered and selected with the mouse (Control and Shift held, the right button on the
// type filter), rows added, duplicated, edited together, reordered, marked obsolete and
// removed, then exported and compared with golden files and imported back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/PlatformComponents.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/Golden.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/SuitMapTable.h"
#include "tables/Table.h"
#include "tools/DesignerFolder.h"
#include "tools/GearDesignerFiles.h"
#include "tools/GearTools.h"
#include "tools/GearToolsWidgets.h"
#include "tools/ToolsComponents.h"

namespace gear_tools_tests {

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(GAME_SOURCE_DIR) / "tests/tools/fixtures/gear-editor";
const fs::path kGoldens = fs::path(GAME_SOURCE_DIR) / "tests/tools/goldens/gear-editor";
constexpr float kFrame = 1.0f / 30.0f;
constexpr const char* kRoot = "Canvas/GearTools/";
constexpr const char* kList = "TopSection/Scroll View/Viewport/Content/";
constexpr const char* kS2 = "SecondSection/Scroll/Viewport/Content/";
constexpr const char* kL = "LastSection/Scroll/Viewport/Fields/";

std::string Row(int32_t kind) { return std::string(kList) + "Gear " + std::to_string(kind); }

std::string ReadFile(const fs::path& path) { return golden::ReadFile(path.string()); }

// Every row of the three edited tables as the files write them, by kind.
std::map<std::string, std::string> TableState() {
  std::map<std::string, std::string> state;
  for (const auto& [kind, row] : GearTable::GetAll())
    state["gear " + std::to_string(kind)] = GearDesignerFiles::GearLine(*row);
  for (const auto& [kind, row] : AbilityTable::GetAll())
    state["ability " + std::to_string(kind)] = GearDesignerFiles::AbilityLine(*row);
  for (const auto& row : SuitMapTable::GetAll())
    state["suit " + std::to_string(row->mGearKind)] = GearDesignerFiles::SuitLine(*row);
  return state;
}

}  // namespace

class GearToolsTest : public ::testing::Test {
 protected:
  GearToolsTest() : mRegistry(ComponentRegistry::Save()) {
    RegisterPlatformComponents();
    RegisterToolsComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Preferences::OpenInMemory();
    Localization::Reset();
    Table::ClearAll();
    GearTable::Clear();
    AbilityTable::Clear();
    SuitMapTable::Clear();
    UseFixture("good");
  }
  ~GearToolsTest() override {
    for (KeyCode key : {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftShift}) Input::InjectKeyUp(key);
    mEngine.Step(kFrame);
    SceneManager::Clear();
    SceneManager::SetSceneRoot({});
    DesignerFolder::SetRootForTests({});
    GearTable::Clear();
    AbilityTable::Clear();
    SuitMapTable::Clear();
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
    // Other tests load the scene without the editor's component.
    ComponentRegistry::Restore(mRegistry);
  }

  void SetUp() override {
#ifndef GAME_DEVELOPER_BUILD
    GTEST_SKIP() << "the designers' editors are in developer builds only";
#endif
  }

  // The fixture folder becomes the designer data folder (a copy: exports write there).
  void UseFixture(const std::string& name) {
    fs::remove_all(Data());
    fs::create_directories(Data());
    if (!name.empty()) fs::copy(kFixtures / name, Data(), fs::copy_options::recursive);
    DesignerFolder::SetRootForTests(mRoot.path());
  }
  fs::path Data() const { return fs::path(mRoot.path()) / "Data"; }

  GearTools& Open() {
    SceneManager::LoadScene("GearTools", LoadSceneMode::Single);
    Step(2);
    EXPECT_EQ(Screen::currentResolution(), (Screen::Resolution{1280, 720}));
    GameObject* root = UITestDriver::Resolve("Canvas/GearTools");
    mTools = root ? root->GetComponent<GearTools>() : nullptr;
    EXPECT_NE(mTools, nullptr);
    return *mTools;
  }
  GearTools& OpenImported() {
    GearTools& tools = Open();
    EXPECT_TRUE(Tap("TopSection/FileButtons/ButtonImport"));
    return tools;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(kFrame);
  }
  // S pressed while a Control key is held, a step each.
  void PressS(KeyCode control) {
    UITestDriver::HoldKey(control);
    Step();
    UITestDriver::Key(KeyCode::S);
    Step();
    UITestDriver::ReleaseKey(control);
    Step();
  }
  bool Tap(const std::string& path, InputButton button = InputButton::Left) {
    const bool found = UITestDriver::TapPath(kRoot + path, button);
    Step();
    return found;
  }
  // A click with a key held from the frame before to the frame after.
  bool TapHolding(KeyCode key, const std::string& path) {
    UITestDriver::HoldKey(key);
    Step();
    const bool found = Tap(path);
    UITestDriver::ReleaseKey(key);
    Step();
    return found;
  }
  // Types into an input field and submits it.
  bool Type(const std::string& path, const std::string& text) {
    const bool found = UITestDriver::TypePath(kRoot + path, text + "\n");
    Step();
    return found;
  }
  // Replaces what an input field holds by typing over it (one backspace per character).
  bool Retype(const std::string& path, const std::string& text) {
    GameObject* o = At(path);
    InputField* input = o ? o->GetComponent<InputField>() : nullptr;
    if (!input) return false;
    std::string keys;
    for (unsigned char c : input->text())
      if ((c & 0xC0) != 0x80) keys += '\b';
    const bool found = UITestDriver::TypePath(kRoot + path, keys + text);
    Step();
    return found && input->text() == text;
  }
  // Opens a dropdown and taps its item.
  bool Choose(const std::string& path, int item) {
    if (!Tap(path)) return false;
    return Tap(path + "/Dropdown List/Viewport/Content/Item " + std::to_string(item));
  }
  GameObject* At(const std::string& path) const { return UITestDriver::Resolve(kRoot + path); }
  bool Shown(const std::string& path) const {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  std::string Label(const std::string& path) const {
    GameObject* o = At(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> kinds;
    for (const auto& entry : mTools->mainEntries()) kinds.push_back(entry->data()->mKind);
    return kinds;
  }
  std::vector<int32_t> Selected() const {
    std::vector<int32_t> kinds;
    for (const auto& entry : mTools->selection()) kinds.push_back(entry->data()->mKind);
    return kinds;
  }
  int32_t Focused() const { return mTools->editGear() ? mTools->editGear()->data()->mKind : 0; }
  static std::shared_ptr<GearTable::Data> Gear(int32_t kind) { return GearTable::Get(kind); }
  // Steps the type filter forward with the left button until it shows the caption.
  void FilterType(const std::string& caption) {
    for (int i = 0; i < 12 && Label("TopSection/ButtonLayoutSmall/ButtonFilterType/Text") != caption; ++i)
      Tap("TopSection/ButtonLayoutSmall/ButtonFilterType");
    ASSERT_EQ(Label("TopSection/ButtonLayoutSmall/ButtonFilterType/Text"), caption);
  }
  void AddGear() {
    ASSERT_TRUE(Tap("TopSection/ButtonAddGear"));
    ASSERT_TRUE(Tap("AddGearPopup/Buttons/Confirm"));
  }

  ComponentRegistry::Saved mRegistry;
  TempFolder mRoot{"gear-editor"};
  Engine mEngine;
  GearTools* mTools = nullptr;
};

// The designer's session from import to export: the files match the goldens and read
// back to the edited state.
TEST_F(GearToolsTest, EditedTablesExportToTheGoldensAndImportBackEqual) {
  GearTools& tools = OpenImported();
  ASSERT_EQ(Listed(), (std::vector<int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009}))
      << "sorted by order number, the obsolete 1008 hidden";
  EXPECT_EQ(tools.gearKindSeed(), 1010);
  EXPECT_EQ(tools.abilityKindSeed(), 2006);

  // A new weapon, with nothing focused: after the last row, rarity 1.
  FilterType("武器");
  ASSERT_EQ(Listed(), (std::vector<int32_t>{1001, 1002}));
  AddGear();
  ASSERT_NE(Gear(1010), nullptr);
  EXPECT_EQ(Gear(1010)->mType, GearType::Weapon);
  EXPECT_EQ(Gear(1010)->mRarity, 1);
  EXPECT_EQ(Gear(1010)->mMeta.mOrder, 90);
  EXPECT_EQ(Focused(), 1010);

  // Duplicates of 1001: the first goes between 10 and 13 (11), the second finds 11 right
  // after 10 and renumbers every later row by tens.
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_TRUE(Tap("TopSection/ButtonDuplicate"));
  ASSERT_NE(Gear(1011), nullptr);
  EXPECT_EQ(Gear(1011)->mMeta.mOrder, 11);
  EXPECT_EQ(Gear(1011)->mAbilityKind, (std::array<int32_t, 5>{2006, 2007, 0, 0, 0}));
  EXPECT_EQ(AbilityTable::Get(2006)->mMeta.mGearKind, 1011);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1001, 1011, 1002, 1010}));
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_TRUE(Tap("TopSection/ButtonDuplicate"));
  EXPECT_EQ(Gear(1012)->mMeta.mOrder, 20);
  EXPECT_EQ(Gear(1011)->mMeta.mOrder, 30);
  EXPECT_EQ(Gear(1002)->mMeta.mOrder, 40);
  EXPECT_EQ(Gear(1010)->mMeta.mOrder, 120);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1001, 1012, 1011, 1002, 1010}));

  // Three selected (Shift from 1012 to 1002), the class 游侠 flipped on the focused
  // gear's mask, which all three take.
  ASSERT_TRUE(Tap(Row(1012)));
  ASSERT_TRUE(TapHolding(KeyCode::LeftShift, Row(1002)));
  ASSERT_EQ(Selected().size(), 3u);
  EXPECT_EQ(Label("NoticeLayout/MultiEditNotice"), "选中条目数 3");
  ASSERT_TRUE(Choose(std::string(kS2) + "ApplicableClass/ClassDropdown", 1));
  for (int32_t kind : {1012, 1011, 1002}) EXPECT_EQ(Gear(kind)->mApplicableClass, 0b1100) << kind;
  EXPECT_EQ(Label(std::string(kS2) + "ApplicableClass/DisplayBg/DisplayText"), "游侠,贤者");

  // 1012 joins the knights' suit.
  ASSERT_TRUE(Tap(Row(1012)));
  ASSERT_TRUE(Choose(std::string(kS2) + "ExternSuitInfo/Type", 1));
  ASSERT_NE(SuitMapTable::Get(1012), nullptr);
  EXPECT_EQ(SuitMapTable::Get(1012)->mSuitKind, 1006);

  // Moves: 1001 down past 1012 (between 20 and 30: 25), 1010 up past 1002 (1002 after
  // the last row: 130).
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_TRUE(Tap(Row(1001) + "/ButtonMoveDown"));
  EXPECT_EQ(Gear(1001)->mMeta.mOrder, 25);
  ASSERT_TRUE(Tap(Row(1010)));
  ASSERT_TRUE(Tap(Row(1010) + "/ButtonMoveUp"));
  EXPECT_EQ(Gear(1002)->mMeta.mOrder, 130);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1012, 1001, 1011, 1010, 1002}));

  // 1011 obsolete.
  ASSERT_TRUE(Tap(Row(1011)));
  ASSERT_TRUE(Tap(Row(1011) + "/ObsoleteToggle"));
  EXPECT_TRUE(Gear(1011)->mMeta.mObsolete);

  // Removals (the type filter back to 全部 with the right button): 1005 takes nothing
  // of 2003, which 1002 lists too; 1001 takes its abilities and its suit row.
  Tap("TopSection/ButtonLayoutSmall/ButtonFilterType", InputButton::Right);
  ASSERT_EQ(Label("TopSection/ButtonLayoutSmall/ButtonFilterType/Text"), "全部");
  for (int32_t kind : {1005, 1001}) {
    ASSERT_TRUE(Tap(Row(kind)));
    ASSERT_TRUE(Tap(Row(kind) + "/ButtonRemove"));
    ASSERT_TRUE(Tap(Row(kind) + "/RemoveConfirm/Confirm"));
    EXPECT_EQ(Gear(kind), nullptr);
  }
  EXPECT_NE(AbilityTable::Get(2003), nullptr);
  EXPECT_EQ(AbilityTable::Get(2001), nullptr);
  EXPECT_EQ(AbilityTable::Get(2002), nullptr);
  EXPECT_EQ(SuitMapTable::Get(1001), nullptr);
  EXPECT_EQ(At(Row(1001)), nullptr);

  ASSERT_TRUE(Tap("TopSection/FileButtons/ButtonExport"));
  EXPECT_TRUE(Shown("NoticeLayout/ExportFinishNotice"));
  for (const char* file : {"GearData.txt", "AbilityData.txt", "SuitMapData.txt"})
    golden::ExpectGolden((kGoldens / file).string(), ReadFile(Data() / file));

  // Imported again (asked first, as tables are registered), the tables hold what was edited.
  const auto edited = TableState();
  ASSERT_TRUE(Tap("TopSection/FileButtons/ButtonImport"));
  EXPECT_TRUE(Shown("ReloadPopup"));
  ASSERT_TRUE(Tap("ReloadPopup/Buttons/Confirm"));
  EXPECT_FALSE(Shown("ReloadPopup"));
  EXPECT_EQ(TableState(), edited);
  EXPECT_EQ(tools.gearKindSeed(), 1013);
}

TEST_F(GearToolsTest, ShiftSelectsARangeAndControlTogglesOneRow) {
  OpenImported();
  // Shift from the focused row to three rows below: four rows, the clicked one focused.
  ASSERT_TRUE(Tap(Row(1002)));
  ASSERT_TRUE(TapHolding(KeyCode::LeftShift, Row(1005)));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{1002, 1003, 1004, 1005}));
  EXPECT_EQ(Focused(), 1005);
  EXPECT_FALSE(Shown("TopSection/ButtonDuplicate"));

  // Control on the focused row of two: it leaves and the other is focused.
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_TRUE(TapHolding(KeyCode::LeftControl, Row(1003)));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{1001, 1003}));
  EXPECT_EQ(Focused(), 1003);
  ASSERT_TRUE(TapHolding(KeyCode::LeftControl, Row(1003)));
  EXPECT_EQ(Selected(), (std::vector<int32_t>{1001}));
  EXPECT_EQ(Focused(), 1001);
  EXPECT_TRUE(Shown("TopSection/ButtonDuplicate"));
  EXPECT_EQ(Label("NoticeLayout/MultiEditNotice"), "选中条目数 1");

  // The last one deselected closes the panels and the notice.
  ASSERT_TRUE(TapHolding(KeyCode::LeftControl, Row(1001)));
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Shown("SecondSection"));
  EXPECT_FALSE(Shown("NoticeLayout/MultiEditNotice"));
}

TEST_F(GearToolsTest, FiltersListByKindNameTypeAndSubType) {
  OpenImported();
  // A kind typed in the text filter finds the gear whatever its name.
  ASSERT_TRUE(Retype("TopSection/StringFilter", "1005"));
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1005}));
  EXPECT_NE(Label(Row(1005) + "/Name").find("毒刃"), std::string::npos);
  EXPECT_NE(Label(Row(1005) + "/Name"), "<b>毒刃</b>") << "a name from the designer's texts opens no tag";
  ASSERT_TRUE(Retype("TopSection/StringFilter", "剑"));
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1001}));
  ASSERT_TRUE(Retype("TopSection/StringFilter", ""));
  EXPECT_EQ(Listed().size(), 8u);

  // Skills: 被动 lists every passive slot, 奥义 only the ultras.
  FilterType("技能");
  EXPECT_TRUE(Shown("TopSection/ButtonLayoutSmall/ButtonFilterSkillType"));
  EXPECT_FALSE(Shown("TopSection/ButtonLayoutSmall/ButtonFilterWeaponType"));
  EXPECT_EQ(Label("TopSection/ButtonLayoutSmall/ButtonFilterSkillType/Text"), "全");
  const std::string skill = "TopSection/ButtonLayoutSmall/ButtonFilterSkillType";
  ASSERT_TRUE(Tap(skill));
  EXPECT_EQ(Label(skill + "/Text"), "奥义");
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1004}));
  ASSERT_TRUE(Tap(skill));
  EXPECT_EQ(Label(skill + "/Text"), "被动");
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1005, 1009}));

  // Weapons: "全" at index 6, "全部" at 0, which lists only sub type 0.
  Tap("TopSection/ButtonLayoutSmall/ButtonFilterType", InputButton::Right);
  Tap("TopSection/ButtonLayoutSmall/ButtonFilterType", InputButton::Right);
  ASSERT_EQ(Label("TopSection/ButtonLayoutSmall/ButtonFilterType/Text"), "武器");
  const std::string weapon = "TopSection/ButtonLayoutSmall/ButtonFilterWeaponType";
  EXPECT_EQ(Label(weapon + "/Text"), "全");
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1001, 1002}));
  ASSERT_TRUE(Tap(weapon));
  EXPECT_EQ(Label(weapon + "/Text"), "全部");
  EXPECT_TRUE(Listed().empty());
  ASSERT_TRUE(Tap(weapon));
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1001}));

  // 双手: only the obsolete 1008, listed once the toggle is on.
  ASSERT_TRUE(Tap(weapon));
  EXPECT_EQ(Label(weapon + "/Text"), "双手");
  EXPECT_TRUE(Listed().empty());
  ASSERT_TRUE(Tap("TopSection/ToggleShowObsolete/Background"));
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1008}));
}

TEST_F(GearToolsTest, NewGearTakesTheFilteredTypeAndRarity) {
  GearTools& tools = OpenImported();
  EXPECT_FALSE(Shown("TopSection/ButtonAddGear")) << "hidden on 全部";
  FilterType("星石");
  EXPECT_TRUE(Shown("TopSection/ButtonAddGear"));
  AddGear();
  EXPECT_EQ(Gear(1010)->mType, GearType::Gem);
  EXPECT_EQ(Gear(1010)->mRarity, 1);
  EXPECT_EQ(Gear(1010)->mRequiredWeapon, 1);
  EXPECT_EQ(Gear(1010)->mNameID, "0");
  EXPECT_EQ(Gear(1010)->mMeta.mOrder, 90) << "nothing focused: after the last row (1009 at 80)";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("TopSection/ButtonLayoutSmall/ButtonFilterRarity"));
  EXPECT_EQ(tools.gearKindSeed(), 1011);
  AddGear();
  EXPECT_EQ(Gear(1011)->mRarity, 4);

  // A kind in use is refused by the popup.
  ASSERT_TRUE(Tap("TopSection/ButtonAddGear"));
  ASSERT_TRUE(UITestDriver::TypePath(std::string(kRoot) + "AddGearPopup/InputField", "1001"));
  Step();
  ASSERT_TRUE(Tap("AddGearPopup/Buttons/Confirm"));
  EXPECT_EQ(Label("AddGearPopup/Notice"), "该id已被使用");
  EXPECT_EQ(Gear(1001)->mType, GearType::Weapon);
}

TEST_F(GearToolsTest, ControlSSavesOnlyWithTablesAndTheNoticeHides) {
  UseFixture("");
  Open();
  PressS(KeyCode::LeftControl);
  EXPECT_FALSE(fs::exists(Data() / "GearData.txt")) << "no table registered: nothing written";
  EXPECT_FALSE(Shown("NoticeLayout/ExportFinishNotice"));

  // After an empty start the gear, ability and suit map files are all written; the right
  // Control does not save.
  std::ofstream(Data() / GearDesignerFiles::kLocalizationFile) << "gear_name_1=剑\n";
  ASSERT_TRUE(Tap("TopSection/FileButtons/ButtonBeginEmpty"));
  PressS(KeyCode::RightControl);
  EXPECT_FALSE(fs::exists(Data() / "GearData.txt"));
  PressS(KeyCode::LeftControl);
  for (const char* file : {"GearData.txt", "AbilityData.txt", "SuitMapData.txt"})
    EXPECT_TRUE(fs::exists(Data() / file)) << file;
  EXPECT_TRUE(Shown("NoticeLayout/ExportFinishNotice"));
  Step(static_cast<int>(2.1f / kFrame));
  EXPECT_FALSE(Shown("NoticeLayout/ExportFinishNotice")) << "gone 2 s later";
}

// Tables that already hold rows when the editor starts empty: the seeds follow them, so
// a duplicate takes kinds no row uses.
TEST_F(GearToolsTest, DuplicateAfterAnEmptyStartTakesUnusedKinds) {
  GearTable().Load(ReadFile(kFixtures / "good/GearData.txt"), false);
  AbilityTable().Load(ReadFile(kFixtures / "good/AbilityData.txt"), false);
  GearTools& tools = Open();
  ASSERT_TRUE(Tap("TopSection/FileButtons/ButtonBeginEmpty"));
  EXPECT_EQ(tools.gearKindSeed(), 1010);
  EXPECT_EQ(tools.abilityKindSeed(), 2006);
  ASSERT_EQ(tools.tableList().size(), 3u);
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_TRUE(Tap("TopSection/ButtonDuplicate"));
  ASSERT_NE(Gear(1010), nullptr);
  EXPECT_EQ(Gear(1010)->mAbilityKind, (std::array<int32_t, 5>{2006, 2007, 0, 0, 0}));
  EXPECT_EQ(Gear(1001)->mAbilityKind, (std::array<int32_t, 5>{2001, 2002, 0, 0, 0})) << "the source keeps its own";
}

TEST_F(GearToolsTest, PanelShowsTheCommonSectionsAndEditsEverySelectedGear) {
  OpenImported();
  // A weapon and an armour piece: neither section, nor the suit membership.
  ASSERT_TRUE(Tap(Row(1002)));
  ASSERT_TRUE(TapHolding(KeyCode::LeftControl, Row(1003)));
  EXPECT_TRUE(Shown("SecondSection"));
  EXPECT_FALSE(Shown(std::string(kS2) + "WeaponInfo"));
  EXPECT_FALSE(Shown(std::string(kS2) + "ArmorInfo"));
  EXPECT_FALSE(Shown(std::string(kS2) + "ExternSuitInfo"));
  EXPECT_TRUE(Shown(std::string(kS2) + "Comment/Input"));

  // A weapon alone: "法球" changes nothing; 法杖 is its sub type.
  ASSERT_TRUE(Tap(Row(1002)));
  EXPECT_TRUE(Shown(std::string(kS2) + "WeaponInfo"));
  ASSERT_TRUE(Choose(std::string(kS2) + "WeaponInfo/Type", 6));
  EXPECT_EQ(Gear(1002)->mSubType, 5);
  ASSERT_TRUE(Choose(std::string(kS2) + "WeaponInfo/Type", 3));
  EXPECT_EQ(Gear(1002)->mSubType, 3);

  // The suit dropdown adds a row for a weapon without one.
  ASSERT_EQ(SuitMapTable::Get(1002), nullptr);
  ASSERT_TRUE(Choose(std::string(kS2) + "ExternSuitInfo/Type", 1));
  ASSERT_NE(SuitMapTable::Get(1002), nullptr);
  EXPECT_EQ(SuitMapTable::Get(1002)->mSuitKind, 1006);

  // Rarity 5 becomes 1.
  ASSERT_TRUE(Tap(Row(1004)));
  ASSERT_TRUE(Tap(std::string(kS2) + "Misc/ButtonAdjustRarity"));
  EXPECT_EQ(Gear(1004)->mRarity, 1);

  // Element 5 becomes 1; a new gem's 0 becomes 2.
  ASSERT_TRUE(Tap(Row(1007)));
  ASSERT_TRUE(Tap(std::string(kS2) + "GemInfo/ButtonAdjustElement"));
  EXPECT_EQ(Gear(1007)->mFaction, 1);
  EXPECT_EQ(Label(std::string(kS2) + "GemInfo/ButtonAdjustElement/Text"), "红(1)");
  FilterType("星石");
  AddGear();
  ASSERT_EQ(Focused(), 1010);
  ASSERT_TRUE(Tap(std::string(kS2) + "GemInfo/ButtonAdjustElement"));
  EXPECT_EQ(Gear(1010)->mFaction, 2);

  // A comment is stored without its blanks, on the focused gear only.
  ASSERT_TRUE(Type(std::string(kS2) + "Comment/Input", "新 的\t星石"));
  EXPECT_EQ(Gear(1010)->mMeta.mComment, "新的星石");
  EXPECT_EQ(Gear(1007)->mMeta.mComment, "");

  // "0-无套装" over two weapons, the first without a suit row: it gets none, and the
  // second's row goes to 0.
  FilterType("武器");
  AddGear();
  ASSERT_EQ(Focused(), 1011);
  ASSERT_TRUE(TapHolding(KeyCode::LeftControl, Row(1001)));
  ASSERT_EQ(Selected(), (std::vector<int32_t>{1011, 1001}));
  ASSERT_TRUE(Choose(std::string(kS2) + "ExternSuitInfo/Type", 0));
  EXPECT_EQ(SuitMapTable::Get(1011), nullptr);
  ASSERT_NE(SuitMapTable::Get(1001), nullptr);
  EXPECT_EQ(SuitMapTable::Get(1001)->mSuitKind, 0);

  // Removing the suit takes it out of the suit options.
  Tap("TopSection/ButtonLayoutSmall/ButtonFilterType", InputButton::Right);
  ASSERT_EQ(mTools->suitGearOptions().size(), 2u);
  ASSERT_TRUE(Tap(Row(1006)));
  ASSERT_TRUE(Tap(Row(1006) + "/ButtonRemove"));
  ASSERT_TRUE(Tap(Row(1006) + "/RemoveConfirm/Confirm"));
  EXPECT_EQ(mTools->suitGearOptions(), (std::vector<std::string>{"0-无套装"}));
}

// Filling the panel for a new selection never writes what a focused input holds into
// the selected gear.
TEST_F(GearToolsTest, FillingThePanelWritesNothing) {
  OpenImported();
  ASSERT_TRUE(Tap(Row(1006)));
  InputField* pieces = At(std::string(kS2) + "SuitInfo/SuitNumber")->GetComponent<InputField>();
  ASSERT_NE(pieces, nullptr);
  pieces->ActivateInputField();
  pieces->SetTextWithoutNotify("7");
  const auto before = TableState();
  // A Control-click that leaves the input focused: the mixed selection hides the suit
  // section, which ends the edit while the panel fills.
  UITestDriver::HoldKey(KeyCode::LeftControl);
  Step();
  const auto armour = std::find_if(mTools->mainEntries().begin(), mTools->mainEntries().end(),
                                   [](const auto& e) { return e->data()->mKind == 1003; });
  ASSERT_NE(armour, mTools->mainEntries().end());
  mTools->SetGear(armour->get(), true);
  UITestDriver::ReleaseKey(KeyCode::LeftControl);
  Step();
  EXPECT_EQ(Selected(), (std::vector<int32_t>{1006, 1003}));
  EXPECT_FALSE(pieces->isFocused());
  EXPECT_EQ(TableState(), before);
}

TEST_F(GearToolsTest, AbilityPanelShowsTheParametersOfItsType) {
  OpenImported();
  ASSERT_TRUE(Tap(Row(1001)));
  ASSERT_EQ(mTools->mainAbilityEntries().size(), 2u);
  ASSERT_TRUE(Tap(std::string(kS2) + "MainAbility/Layout/Ability 2001"));
  ASSERT_TRUE(Shown("LastSection"));
  // Weapon attack up as a fixed change: the minimum and the maximum increase.
  const std::string parameters = std::string(kL) + "Parameters/";
  EXPECT_TRUE(Shown(parameters + "Parameter0"));
  EXPECT_TRUE(Shown(parameters + "Parameter1"));
  EXPECT_FALSE(Shown(parameters + "Parameter2"));
  EXPECT_EQ(Label(parameters + "Parameter0/Title"), "最小攻击力增加");
  EXPECT_EQ(Label(parameters + "Parameter1/Title"), "最大攻击力增加");

  // A new bound goes to the ability.
  ASSERT_TRUE(Type(parameters + "Parameter1/Base", "50"));
  EXPECT_FLOAT_EQ(AbilityTable::Get(2001)->mParameterBounds[1][0], 45.0f);
  EXPECT_FLOAT_EQ(AbilityTable::Get(2001)->mParameterBounds[1][1], 55.0f);

  // An ultra shows its section.
  ASSERT_TRUE(Tap(Row(1004)));
  ASSERT_TRUE(Tap(std::string(kS2) + "MainAbility/Layout/Ability 2005"));
  EXPECT_TRUE(Shown(std::string(kL) + "Super"));
  ASSERT_TRUE(Tap(Row(1003)));
  ASSERT_TRUE(Tap(std::string(kS2) + "MainAbility/Layout/Ability 2004"));
  EXPECT_FALSE(Shown(std::string(kL) + "Super"));

  // A new main ability goes into the first free slot, under the proposed kind.
  ASSERT_TRUE(Tap(std::string(kS2) + "MainAbility/ButtonAdd"));
  ASSERT_TRUE(Tap("AddAbilityPopup/Buttons/Confirm"));
  EXPECT_EQ(Gear(1003)->mAbilityKind, (std::array<int32_t, 5>{2004, 2006, 0, 0, 0}));
  ASSERT_NE(AbilityTable::Get(2006), nullptr);
  EXPECT_EQ(AbilityTable::Get(2006)->mMeta.mGearKind, 1003);
  EXPECT_EQ(mTools->abilityKindSeed(), 2007);
  EXPECT_EQ(mTools->editAbility()->data()->mKind, 2006);

  // Removing 2003 from 1005 empties its slot but keeps the ability 1002 still lists.
  ASSERT_TRUE(Tap(Row(1005)));
  ASSERT_TRUE(Tap(std::string(kS2) + "MainAbility/Layout/Ability 2003/Remove"));
  EXPECT_EQ(Gear(1005)->mAbilityKind[0], 0);
  EXPECT_NE(AbilityTable::Get(2003), nullptr);
  EXPECT_TRUE(mTools->mainAbilityEntries().empty());
}

// A folder whose suit text lists a gear twice: nothing of it is taken.
TEST_F(GearToolsTest, FailedImportLeavesListAndTablesAsTheyWere) {
  OpenImported();
  const auto before = TableState();
  const auto listed = Listed();
  UseFixture("damaged");
  ASSERT_TRUE(Tap("TopSection/FileButtons/ButtonImport"));
  ASSERT_TRUE(Tap("ReloadPopup/Buttons/Confirm"));
  EXPECT_EQ(TableState(), before);
  EXPECT_EQ(Gear(1010), nullptr);
  EXPECT_EQ(Listed(), listed);
  EXPECT_TRUE(Shown("NoticeLayout/ExportFinishNotice"));
  EXPECT_NE(Label("NoticeLayout/ExportFinishNotice/Text"), "导出完成");
}

}  // namespace gear_tools_tests
