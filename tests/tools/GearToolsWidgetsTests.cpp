// The gear editor's scene and the widgets built on its nodes: every path the editor
// and its widgets look up is in the scene, and each widget, driven by taps and typing
// through the event system, keeps its edge cases (the stepper at its bound, malformed
// or blank names refused, a key without text, the parameter midpoint and scale, the
// two-step remove, the tint of an exclusion set, a click reaching a freed widget).
// The editor component itself is not registered here: its node stays inert, so the
// widgets are the only listeners.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"
#include "tools/GearToolsCatalogue.h"
#include "tools/GearToolsWidgets.h"
#include "tools/ToolsComponents.h"

namespace {

// Scene path of the editor's node. At looks up children below it, and Full puts it in front of a
// path for UITestDriver, which wants the whole path.
constexpr const char* kEditor = "Canvas/GearTools";
// Both prefixes are relative to the editor node and end in a slash, so S2 and L can append a child
// path as it stands.
constexpr const char* kS2 = "SecondSection/Scroll/Viewport/Content/";
constexpr const char* kL = "LastSection/Scroll/Viewport/Fields/";

// S2("Misc/Model") gives "SecondSection/Scroll/Viewport/Content/Misc/Model". The result goes to
// At, Tap and the other fixture helpers; UITestDriver would need Full around it.
std::string S2(const std::string& path) { return kS2 + path; }
std::string L(const std::string& path) { return kL + path; }

}  // namespace

// Loads the GearTools scene anew for each test and keeps the error lines logged meanwhile. Its
// helpers take paths relative to the editor node, and those that act on the scene run a frame
// afterwards, so a test can check the result on its next line.
class GearToolsWidgetsTest : public ::testing::Test {
 protected:
  // The order matters: component types are registered before the scene that uses them is loaded,
  // and the log sink is added before the load so that load errors reach mErrors.
  GearToolsWidgetsTest() {
    RegisterPlatformComponents();
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Localization::Reset();
    // The table has one key=value entry per line. The name of gear_sword contains rich text tags,
    // which the escaping checks need, and a key such as no_such_key stands for one without text
    // because it is absent here.
    Localization::Load("gear_sword=长剑 <b>锋</b>\nability_desc=攻击提升");
    // The sink captures this and writes to mErrors, so it must not outlive the fixture; the
    // destructor removes it through the id kept in mSink.
    mSink = Log::AddSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Error) mErrors.push_back(line);
    });
    (void)SceneManager::LoadScene("GearTools");
    // A frame runs on the loaded scene before the editor node is resolved. Tests that depend on
    // the node assert that it, or the copy made below it, is not null.
    Step();
    mEditor = UITestDriver::Resolve(kEditor);
  }
  // The sink goes first because it points into this object. The localisation table and the event
  // system are reached through static calls, so what one test leaves in them would otherwise be
  // seen by the next.
  ~GearToolsWidgetsTest() override {
    Log::RemoveSink(mSink);
    Localization::Reset();
    EventSystem::Reset();
  }

  // Frames have a fixed length of 1/60 second, so results do not depend on how fast the test
  // machine runs.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(1.0f / 60.0f);
  }
  // Gives null when the editor was not resolved, so a caller can treat a missing scene and a
  // missing child alike.
  GameObject* At(const std::string& path) const { return mEditor ? mEditor->Find(path) : nullptr; }
  static std::string Full(const std::string& path) { return std::string(kEditor) + "/" + path; }
  // The result tells whether the driver found its target, not whether a widget reacted: a tap on a
  // button whose widget is gone still returns true. The frame after the tap lets its effects show
  // before the caller checks them.
  bool Tap(const std::string& path) {
    const bool found = UITestDriver::TapPath(Full(path));
    Step();
    return found;
  }
  // What is typed replaces the field's content: typing 1007 over 1005 leaves 1007. A trailing "\n"
  // in the text ends the edit; without it the field only changes.
  bool Type(const std::string& path, const std::string& text) {
    const bool found = UITestDriver::TypePath(Full(path), text);
    Step();
    return found;
  }
  // A missing node or component yields a marker with the path instead of a crash, so a failed
  // comparison names the path that was not found.
  std::string TextAt(const std::string& path) const {
    const GameObject* object = At(path);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  std::string InputAt(const std::string& path) const {
    const GameObject* object = At(path);
    const InputField* input = object ? object->GetComponent<InputField>() : nullptr;
    return input ? input->text() : "<no input at " + path + ">";
  }
  // Looks at the node's own active flag and not at its parents, so a shown child of a hidden popup
  // still counts as shown. A missing node counts as not shown.
  bool Shown(const std::string& path) const {
    const GameObject* object = At(path);
    return object && object->activeSelf();
  }
  // A shown copy of a hidden row template, named name, as the editor makes its rows.
  GameObject* CopyTemplate(const std::string& path, const std::string& name) {
    // The caller must check for null, which means that the template is missing from the scene.
    GameObject* source = At(path);
    if (!source) return nullptr;
    // The copy gets the template's parent, so it is found by the template's path with the last
    // part replaced by the new name, as in "Parameters/Row0" for "Parameters/Template".
    GameObject* copy = Instantiate(*source, source->parent());
    copy->SetName(name);
    copy->SetActive(true);
    Step();
    return copy;
  }

  // Declared first, so it is destroyed after the other members.
  Engine mEngine;
  // Not owned: the node belongs to the loaded scene, so it has to be resolved again after another
  // load.
  GameObject* mEditor = nullptr;
  std::vector<std::string> mErrors;
  int mSink = 0;
};

// ---- The scene ------------------------------------------------------------------------

// Every path the editor binds and every child path its widgets look up, with the
// component the path must carry: later edits of the scene must keep them.
TEST_F(GearToolsWidgetsTest, SceneHoldsEveryPathOfTheEditorAndItsWidgets) {
  ASSERT_NE(mEditor, nullptr);
  // The component a path must carry. Node asks only that the object exists.
  enum Kind { Node, Label, Picture, Press, Input, Check, Choice, Scroll };
  // A list of pairs and not a map, because one path may appear several times with different kinds:
  // a gear row's root must be both a button and a picture.
  std::vector<std::pair<std::string, Kind>> paths = {
      {"ReloadPopup", Node},
      {"ReloadPopup/Buttons/Confirm", Press},
      {"ReloadPopup/Buttons/Cancel", Press},
      {"AddGearPopup", Node},
      {"AddAbilityPopup", Node},
      {"TopSection/Scroll View/Viewport/Content", Node},
      {"TopSection/Scroll View", Scroll},
      {"TopSection/ButtonLayoutSmall/ButtonFilterType", Press},
      {"TopSection/ButtonLayoutSmall/ButtonFilterType/Text", Label},
      {"TopSection/ButtonLayoutSmall/ButtonFilterRarity", Press},
      {"TopSection/ButtonLayoutSmall/ButtonFilterRarity/Image", Picture},
      {"TopSection/ButtonLayoutSmall/ButtonFilterWeaponType", Press},
      {"TopSection/ButtonLayoutSmall/ButtonFilterWeaponType/Text", Label},
      {"TopSection/ButtonLayoutSmall/ButtonFilterArmorType", Press},
      {"TopSection/ButtonLayoutSmall/ButtonFilterArmorType/Text", Label},
      {"TopSection/ButtonLayoutSmall/ButtonFilterSkillType", Press},
      {"TopSection/ButtonLayoutSmall/ButtonFilterSkillType/Text", Label},
      {"NoticeLayout/ExportFinishNotice", Node},
      {"NoticeLayout/MultiEditNotice", Label},
      {"TopSection/ButtonAddGear", Press},
      {"TopSection/ButtonDuplicate", Press},
      {"TopSection/StringFilter", Input},
      {"TopSection/ToggleShowObsolete", Check},
      {"SecondSection", Node},
      {"LastSection", Node},
      {S2("MainAbility/Layout"), Node},
      {S2("MainAbility/ButtonAdd"), Press},
      {S2("RandomAbility/Scroll View/Viewport/Content"), Node},
      {S2("RandomAbility/ButtonAdd"), Press},
      {"LastSection/Scroll/Viewport/Fields/Parameters", Node},
      {S2("ApplicableClass/DisplayBg/DisplayText"), Label},
      {S2("ApplicableClass/ClassDropdown"), Choice},
      {S2("Misc/IconBundle"), Input},
      {S2("Misc/IconBundle/Placeholder"), Label},
      {S2("Misc/Model"), Input},
      {S2("Misc/Model/Placeholder"), Label},
      {S2("Misc/ButtonAdjustRarity"), Press},
      {S2("Misc/ButtonAdjustRarity/Image"), Picture},
      {S2("RandomAbility/GroupEdit"), Input},
      {S2("Comment/Input"), Input},
      {S2("SkillInfo"), Node},
      {S2("SkillInfo/RequiredWeapon/DisplayBg/DisplayText"), Label},
      {S2("SkillInfo/RequiredWeapon/Dropdown"), Choice},
      {S2("WeaponInfo"), Node},
      {S2("WeaponInfo/Type"), Choice},
      {S2("WeaponInfo/DamageType"), Check},
      {S2("WeaponInfo/Range/Min"), Input},
      {S2("WeaponInfo/Range/Max"), Input},
      {S2("WeaponInfo/Range/Preferred"), Input},
      {S2("ArmorInfo"), Node},
      {S2("ArmorInfo/Type"), Choice},
      {S2("GemInfo"), Node},
      {S2("GemInfo/Type"), Choice},
      {S2("GemInfo/ButtonAdjustElement"), Press},
      {S2("GemInfo/ButtonAdjustElement/Text"), Label},
      {S2("GemInfo/Boost"), Input},
      {S2("CoreGemInfo"), Node},
      {S2("SkinInfo"), Node},
      {S2("SkinInfo/PawnKind"), Input},
      {S2("SuitInfo"), Node},
      {S2("SuitInfo/SuitNumber"), Input},
      {S2("ExternSuitInfo"), Node},
      {S2("ExternSuitInfo/Type"), Choice},
      {S2("JewelleryInfo"), Node},
      {S2("JewelleryInfo/Type"), Choice},
      {L("Type/Dropdown"), Choice},
      {L("Type/Variant"), Input},
      {L("Effect"), Node},
      {L("Effect/Dropdown"), Choice},
      {L("Faction/Dropdown"), Choice},
      {L("GrowthGroup/InputField"), Input},
      {L("GrowthGroup/Comment"), Label},
      {L("UltraPolicy/Dropdown"), Choice},
      {L("UnlockLevel/InputField"), Input},
      {L("AI/Dropdown"), Choice},
      {L("Super"), Node},
      {L("Super/AnimDuration"), Input},
      {L("Super/SPConsumption"), Input},
  };
  // The drop weights are numbered from 0 (Num0 to Num3), whereas the harmonics below are numbered
  // from 1 (Harmonic1 to Harmonic3).
  for (int k = 0; k < 4; ++k)
    paths.emplace_back(S2("RandomAbility/DropNumWeights/Num" + std::to_string(k) + "/Field"), Input);
  for (int k = 1; k <= 3; ++k) {
    const std::string harmonic = S2("CoreGemInfo/Harmonic" + std::to_string(k));
    paths.emplace_back(harmonic + "/Requirement", Input);
    paths.emplace_back(harmonic + "/Harmonic", Node);
  }
  // The identifier popups, the steppers and the key editors, with their children.
  for (const char* popup : {"AddGearPopup", "AddAbilityPopup"}) {
    paths.emplace_back(std::string(popup) + "/Notice", Label);
    paths.emplace_back(std::string(popup) + "/InputField", Input);
    paths.emplace_back(std::string(popup) + "/Buttons/Cancel", Press);
    paths.emplace_back(std::string(popup) + "/Buttons/Confirm", Press);
  }
  // The two paths are temporaries, but the list that holds them lives until the loop ends, so the
  // reference stays valid.
  for (const std::string& slider : {S2("RandomAbility/AmountSlider"), S2("SkillInfo/EquipLoad")}) {
    paths.emplace_back(slider + "/Value", Label);
    paths.emplace_back(slider + "/Caption", Label);
    paths.emplace_back(slider + "/Inc", Press);
    paths.emplace_back(slider + "/Dec", Press);
  }
  // Five key editors with fixed paths; the loop below adds one for each harmonic, which makes
  // eight, and all of them need the same three children.
  std::vector<std::string> textEdits = {S2("GearNameEdit"), S2("GearDescEdit"), L("Name/TextEdit"), L("Desc/TextEdit"),
                                        L("DescFull/TextEdit")};
  for (int k = 1; k <= 3; ++k) textEdits.push_back(S2("CoreGemInfo/Harmonic" + std::to_string(k) + "/Harmonic"));
  for (const std::string& edit : textEdits) {
    paths.emplace_back(edit + "/KeyInput", Input);
    paths.emplace_back(edit + "/DisplayText", Label);
    paths.emplace_back(edit + "/ButtonEdit", Press);
  }
  // The row templates and what their widgets find in each copy.
  const std::string mainRow = "TopSection/Scroll View/Viewport/Content/Template";
  // An empty child name stands for the row itself, which is listed once as a button and once as a
  // picture. The join further down leaves out the slash in that case, since a path ending in "/"
  // would not name the row.
  for (const auto& [child, kind] : std::vector<std::pair<std::string, Kind>>{{"", Press},
                                                                             {"", Picture},
                                                                             {"Name", Label},
                                                                             {"Kind", Label},
                                                                             {"Rarity", Picture},
                                                                             {"ButtonRemove", Press},
                                                                             {"ButtonMoveUp", Press},
                                                                             {"ButtonMoveDown", Press},
                                                                             {"RemoveConfirm", Node},
                                                                             {"RemoveConfirm/Confirm", Press},
                                                                             {"RemoveConfirm/Cancel", Press},
                                                                             {"ObsoleteToggle", Check},
                                                                             {"Strikethrough", Picture}})
    paths.emplace_back(child.empty() ? mainRow : mainRow + "/" + child, kind);
  // Fixed and random ability rows need the same children. The random row must have a Remove button
  // too, although its widget hides it.
  for (const std::string& abilityRow :
       {S2("MainAbility/Layout/Template"), S2("RandomAbility/Scroll View/Viewport/Content/Template")}) {
    paths.emplace_back(abilityRow, Press);
    paths.emplace_back(abilityRow, Picture);
    paths.emplace_back(abilityRow + "/Desc", Label);
    paths.emplace_back(abilityRow + "/Faction/Class", Label);
    paths.emplace_back(abilityRow + "/Remove", Press);
  }
  const std::string parameterRow = L("Parameters/Template");
  for (const char* child : {"Base", "Deviation", "Scale"}) paths.emplace_back(parameterRow + "/" + child, Input);
  paths.emplace_back(parameterRow + "/Title", Label);
  // These paths come from the table of scene buttons itself, so a button added there is checked
  // here without a change to this test.
  for (const GearToolsSceneButton& button : GearToolsSceneButtons::All())
    paths.emplace_back(std::string(button.path), Press);

  // A missing node ends the test at once, because the checks below dereference it. A missing
  // component is only recorded, so a single run reports all of those up to the first missing node.
  for (const auto& [path, kind] : paths) {
    const GameObject* object = At(path);
    ASSERT_NE(object, nullptr) << path;
    switch (kind) {
      case Node:
        break;
      case Label:
        EXPECT_NE(object->GetComponent<Text>(), nullptr) << path;
        break;
      case Picture:
        EXPECT_NE(object->GetComponent<Image>(), nullptr) << path;
        break;
      case Press:
        EXPECT_NE(object->GetComponent<Button>(), nullptr) << path;
        break;
      case Input:
        EXPECT_NE(object->GetComponent<InputField>(), nullptr) << path;
        break;
      case Check:
        EXPECT_NE(object->GetComponent<Toggle>(), nullptr) << path;
        break;
      case Choice:
        EXPECT_NE(object->GetComponent<Dropdown>(), nullptr) << path;
        break;
      case Scroll:
        EXPECT_NE(object->GetComponent<ScrollRect>(), nullptr) << path;
        break;
    }
  }
  // Templates stay hidden; the popups start closed; the fixed texts.
  for (const std::string& hidden :
       {mainRow, S2("MainAbility/Layout/Template"), S2("RandomAbility/Scroll View/Viewport/Content/Template"),
        parameterRow, std::string("ReloadPopup"), std::string("AddGearPopup"), std::string("AddAbilityPopup")})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(TextAt("ReloadPopup/Frame/Message"), "重新导入将丢失未导出的修改，确定吗？");
  EXPECT_EQ(TextAt("NoticeLayout/ExportFinishNotice/Text"), "导出完成");
  EXPECT_EQ(TextAt("TopSection/FileButtons/ButtonExport/Text"), "导出");
  EXPECT_EQ(TextAt("TopSection/FileButtons/ButtonImport/Text"), "导入");
  EXPECT_EQ(TextAt("TopSection/FileButtons/ButtonBeginEmpty/Text"), "空白开始");
  EXPECT_EQ(TextAt("TopSection/ButtonAddGear/Text"), "+");
  // Nothing of the editor's canvas fails to load but the tools' own components, which
  // the client registers (the managers' root is the client's too).
  for (const std::string& error : mErrors)
    if (error.find("/roots/1/") != std::string::npos) {
      // The closing quote is part of the searched text: without it the first pattern would also
      // match "GearToolsSceneButtons" and any other type whose name starts with GearTools.
      EXPECT_TRUE(error.find("unknown component type \"GearTools\"") != std::string::npos ||
                  error.find("unknown component type \"GearToolsSceneButtons\"") != std::string::npos)
          << error;
    }
}

// The scene's buttons reach the editor's entry points once the client registers the
// tools: the rarity filter steps and shows its colour, the empty start lists nothing
// and the add-gear popup opens on its button.
class GearToolsSceneButtonsTest : public GearToolsWidgetsTest {
 protected:
  // The base constructor has already loaded the scene while these component types were unknown.
  // They take effect only in a scene loaded after registration, hence the second load, and mEditor
  // must be resolved again because it pointed into the first one.
  GearToolsSceneButtonsTest() {
    RegisterToolsComponents();
    (void)SceneManager::LoadScene("GearTools");
    Step(2);
    mEditor = UITestDriver::Resolve(kEditor);
  }
};

TEST_F(GearToolsSceneButtonsTest, ButtonsCallTheEditorsEntryPoints) {
#ifndef GAME_DEVELOPER_BUILD
  // The skip returns from the test at run time, but the code below it is still compiled in every
  // build, so the names it uses must exist in all of them.
  GTEST_SKIP() << "the editor and its buttons are registered in developer builds only";
#endif
  ASSERT_NE(mEditor, nullptr);
  const auto* binder = mEditor->GetComponent<GearToolsSceneButtons>();
  ASSERT_NE(binder, nullptr);
  // The number of bound buttons must equal the size of the table, so an entry whose button was not
  // bound makes this fail.
  EXPECT_EQ(binder->boundCount(), static_cast<int>(GearToolsSceneButtons::All().size()));
  const Image* rarity = At("TopSection/ButtonLayoutSmall/ButtonFilterRarity/Image")->GetComponent<Image>();
  // The filter starts at rarity 0 and one tap moves it to 1. The image pointer stays the same
  // across the tap; only its colour is read again.
  EXPECT_EQ(rarity->color(), GearTools::RarityColor(0));
  ASSERT_TRUE(Tap("TopSection/ButtonLayoutSmall/ButtonFilterRarity"));
  EXPECT_EQ(rarity->color(), GearTools::RarityColor(1));
  ASSERT_TRUE(Tap("TopSection/ButtonLayoutSmall/ButtonFilterType"));
  // Checked before the tap so that a hidden add button is reported as such and not as a popup that
  // failed to open.
  ASSERT_TRUE(Shown("TopSection/ButtonAddGear"));
  ASSERT_TRUE(Tap("TopSection/ButtonAddGear"));
  EXPECT_TRUE(Shown("AddGearPopup"));
}

// ---- Steppers, bundle and key editors -------------------------------------------------

TEST_F(GearToolsWidgetsTest, StepperClampsAndReportsEveryPressAtItsBounds) {
  const std::string root = S2("SkillInfo/EquipLoad");
  std::vector<int32_t> reported;
  // The last two arguments are the inclusive bounds, here 0 and 3. The callback fills reported,
  // which the test compares as a whole further down.
  auto slider = GearTools::IntSlider::Create(
      At(root), [&](int32_t v) { reported.push_back(v); }, "数量", 0, 3);
  EXPECT_EQ(TextAt(root + "/Caption"), "数量");
  // Refresh sets the value without reporting it. Inc at 3 stays at 3 but still reports 3, and Dec
  // then reports 2.
  slider->Refresh(3);
  ASSERT_TRUE(Tap(root + "/Inc"));
  EXPECT_EQ(slider->value(), 3);
  ASSERT_TRUE(Tap(root + "/Dec"));
  // A value below the range is clamped to 0, so Dec has nowhere to go and reports 0. Three presses
  // have given 3, 2, 0, and the two Refresh calls added nothing.
  slider->Refresh(-5);
  ASSERT_TRUE(Tap(root + "/Dec"));
  EXPECT_EQ(reported, (std::vector<int32_t>{3, 2, 0}));
  EXPECT_EQ(TextAt(root + "/Value"), "0");
  // The converter changes only the label, not the value. Refresh(9) is clamped to 3 first, so the
  // label is made from 3 and not from 9.
  slider->SetTextConverter([](int32_t v) { return v == 0 ? std::string("奥义") : std::to_string(v) + "槽被动"; });
  slider->Refresh(9);
  EXPECT_EQ(slider->value(), 3);
  EXPECT_EQ(TextAt(root + "/Value"), "3槽被动");
}

TEST_F(GearToolsWidgetsTest, BundleInputTakesExactlyTwoNamesWithoutBlanks) {
  const std::string root = S2("Misc/IconBundle");
  std::vector<std::pair<std::string, std::string>> reported;
  auto input = GearTools::BundleInput::Create(
      At(root), [&](const std::string& b, const std::string& a) { reported.emplace_back(b, a); }, "图标资源");
  // The caption passed to Create becomes the placeholder, followed by a hint at the expected form.
  EXPECT_EQ(TextAt(root + "/Placeholder"), "图标资源(包名:资源名)");
  input->Refresh("old", "icon_0");
  EXPECT_EQ(InputAt(root), "old:icon_0");

  // The input is not refreshed between cases, so a refused text expects the names kept from the
  // case before it. The order of the cases is therefore part of the test.
  struct Case {
    const char* typed;
    const char* bundle;  // kept names afterwards
    const char* asset;
    bool reports;
  };
  // Empty parts between colons are dropped and exactly two names must remain: "ui:" leaves one and
  // "a:b:c" three, so both are refused, while "::x::y:" leaves x and y. A blank inside a name is
  // refused as well. The backspace empties the field, which is accepted and clears both names.
  for (const Case& c : {Case{"ui:icon_1", "ui", "icon_1", true}, Case{"ui:", "ui", "icon_1", false},
                        Case{"a:b:c", "ui", "icon_1", false}, Case{"ui: icon_2", "ui", "icon_1", false},
                        Case{"::x::y:", "x", "y", true}, Case{"\b", "", "", true}}) {
    // Emptied for each case, so the size below counts only the reports of this one.
    reported.clear();
    ASSERT_TRUE(Type(root, std::string(c.typed) + "\n")) << c.typed;
    EXPECT_EQ(input->bundleName(), c.bundle) << c.typed;
    EXPECT_EQ(input->assetName(), c.asset) << c.typed;
    EXPECT_EQ(reported.size(), c.reports ? 1u : 0u) << c.typed;
    if (c.reports && !reported.empty()) {
      EXPECT_EQ(reported[0], std::make_pair(std::string(c.bundle), std::string(c.asset)));
    }
    // Whether the text was taken or refused, the field goes back to the kept names in their plain
    // form, so "::x::y:" shows as "x:y". With no names it is empty and does not show a lone colon.
    const std::string shown = *c.bundle ? std::string(c.bundle) + ":" + c.asset : "";
    EXPECT_EQ(InputAt(root), shown) << c.typed;
  }
  // TAB and line feed cannot be typed into the field but can arrive pasted.
  input->Refresh("ui", "icon_1");
  reported.clear();
  for (const char* content : {"ui\t:icon_2", "ui:icon\n2"}) {
    // Calls the handler directly with the text a finished edit would deliver, since typing cannot
    // produce these characters.
    input->OnEndEdit(content);
    EXPECT_EQ(input->assetName(), "icon_1") << content;
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(GearToolsWidgetsTest, TextEditStoresKeysWithoutTextAsZeroAndRefusesBlanks) {
  const std::string root = S2("GearNameEdit");
  std::vector<std::string> reported;
  auto edit = GearTools::TextEdit::Create(At(root), [&](const std::string& key) { reported.push_back(key); });
  // The second argument is the text to show when the key has none.
  edit->Refresh("gear_sword", "没有名字");
  // A localised text is shown escaped: its tags stay text.
  EXPECT_EQ(TextAt(root + "/DisplayText"), TextParse::EscapeRichText("长剑 <b>锋</b>"));
  EXPECT_FALSE(Shown(root + "/KeyInput"));

  // The edit button swaps the two nodes: the key field appears with the raw key in it, and the
  // display text is hidden until the edit ends.
  ASSERT_TRUE(Tap(root + "/ButtonEdit"));
  EXPECT_TRUE(edit->editing());
  EXPECT_TRUE(Shown(root + "/KeyInput"));
  EXPECT_FALSE(Shown(root + "/DisplayText"));
  EXPECT_EQ(InputAt(root + "/KeyInput"), "gear_sword");
  // No path is given, so the text goes to the field that has focus. This works only because the
  // edit button also focuses the key field.
  UITestDriver::Type("no_such_key\n");
  Step();
  EXPECT_FALSE(edit->editing());
  // A key without text is stored and reported as "0", not as it was typed, and the display falls
  // back to the replacement text given to Refresh.
  EXPECT_EQ(edit->key(), "0");
  EXPECT_EQ(TextAt(root + "/DisplayText"), "没有名字");
  EXPECT_EQ(reported, (std::vector<std::string>{"0"}));

  // Blanks: the edit ends, the previous key stays and shows, nothing is reported.
  edit->Refresh("gear_sword", "没有名字");
  reported.clear();
  // One text has a blank inside and the other is nothing but a blank; both must be refused, and
  // the row must return to its display state.
  for (const char* typed : {"gear sword\n", " \n"}) {
    ASSERT_TRUE(Tap(root + "/ButtonEdit"));
    UITestDriver::Type(typed);
    Step();
    EXPECT_FALSE(edit->editing()) << typed;
    EXPECT_EQ(edit->key(), "gear_sword") << typed;
    EXPECT_TRUE(Shown(root + "/DisplayText")) << typed;
    EXPECT_FALSE(Shown(root + "/KeyInput")) << typed;
  }
  for (const char* pasted : {"gear\tsword", "gear\nsword"}) {
    // No edit is open here, so the handler has to cope with being called on its own and keep the
    // key.
    edit->OnEndEdit(pasted);
    EXPECT_EQ(edit->key(), "gear_sword");
  }
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(TextAt(root + "/DisplayText"), TextParse::EscapeRichText("长剑 <b>锋</b>"));

  // A display function replaces the localised text; an empty one shows the replacement.
  edit->SetStringReplacer([](const std::string& key) { return key == "7" ? std::string("共鸣7") : std::string(); });
  // Neither "7" nor "8" is in the localisation table. The function gives a text for "7", which is
  // shown, and an empty one for "8", so the "-" passed to Refresh appears instead.
  edit->Refresh("7", "-");
  EXPECT_EQ(TextAt(root + "/DisplayText"), "共鸣7");
  edit->Refresh("8", "-");
  EXPECT_EQ(TextAt(root + "/DisplayText"), "-");
}

// ---- Parameter rows -------------------------------------------------------------------

TEST_F(GearToolsWidgetsTest, ParameterRowShowsMidpointAndDeviationAndScalesBoth) {
  GameObject* row = CopyTemplate(L("Parameters/Template"), "Row0");
  ASSERT_NE(row, nullptr);
  const std::string root = L("Parameters/Row0");
  // The editor pointer is null throughout these widget tests, so the paths they exercise must work
  // without an editor.
  auto entry = GearTools::ParameterEntry::Create(nullptr, row, 0);
  // Hidden on purpose: Set has to show the row again as well as fill it.
  row->SetActive(false);
  // Base is the midpoint, (0.1 + 0.3) / 2 = 0.2, and Deviation is half the width, (0.3 - 0.1) / 2
  // = 0.1. The fields must show these short forms and not the digits of float rounding.
  entry->Set(0.1f, 0.3f, "攻击力(%)");
  EXPECT_TRUE(row->activeSelf());
  Step();
  EXPECT_EQ(TextAt(root + "/Title"), "攻击力(%)");
  EXPECT_EQ(InputAt(root + "/Base"), "0.2");
  EXPECT_EQ(InputAt(root + "/Deviation"), "0.1");
  // The bounds are optional values worked out from the two fields: 0.2 - 0.1 = 0.1 and 0.2 + 0.1 =
  // 0.3. The way through text and back may cost the last bit, so the comparison allows for float
  // rounding.
  ASSERT_TRUE(entry->lowerValue() && entry->upperValue());
  EXPECT_FLOAT_EQ(*entry->lowerValue(), 0.1f);
  EXPECT_FLOAT_EQ(*entry->upperValue(), 0.3f);

  // The factor multiplies both fields, 0.2 to 0.4 and 0.1 to 0.2, so the range doubles as a whole.
  // The scale field is then emptied, as the factor is applied once and not kept.
  ASSERT_TRUE(Type(root + "/Scale", "2\n"));
  EXPECT_EQ(InputAt(root + "/Base"), "0.4");
  EXPECT_EQ(InputAt(root + "/Deviation"), "0.2");
  EXPECT_EQ(InputAt(root + "/Scale"), "");
  // Not a number: nothing scales, the field empties.
  ASSERT_TRUE(Type(root + "/Scale", "-\n"));
  EXPECT_EQ(InputAt(root + "/Base"), "0.4");
  EXPECT_EQ(InputAt(root + "/Scale"), "");

  // The midpoint is (-3 + 125.5) / 2 = 61.25 and half the width is (125.5 + 3) / 2 = 64.25, so a
  // negative lower bound needs no special case.
  entry->Refresh(-3.0f, 125.5f);
  EXPECT_EQ(InputAt(root + "/Base"), "61.25");
  EXPECT_EQ(InputAt(root + "/Deviation"), "64.25");
  // A base that is not a number leaves both bounds unreadable (no change is applied).
  ASSERT_TRUE(Type(root + "/Base", "-\n"));
  // Deviation still holds a valid 64.25, but each bound needs both fields, so one unreadable field
  // leaves both without a value.
  EXPECT_FALSE(entry->lowerValue());
  EXPECT_FALSE(entry->upperValue());
}

// ---- Gear rows ------------------------------------------------------------------------

TEST_F(GearToolsWidgetsTest, GearRowShowsNameOrEscapedCommentAndRemovesInTwoSteps) {
  GameObject* node = CopyTemplate("TopSection/Scroll View/Viewport/Content/Template", "Row");
  ASSERT_NE(node, nullptr);
  const std::string root = "TopSection/Scroll View/Viewport/Content/Row";
  // Creating the widget hides the row's buttons and its confirmation, because no highlight has
  // been set yet.
  auto entry = GearTools::MainEntry::Create(nullptr, node);
  for (const char* hidden : {"/ButtonRemove", "/ButtonMoveUp", "/ButtonMoveDown", "/RemoveConfirm"})
    EXPECT_FALSE(Shown(root + hidden)) << hidden;

  auto gear = std::make_shared<GearTable::Data>();
  gear->mKind = 1005;
  gear->mRarity = 4;
  gear->mNameID = "gear_sword";
  // The row keeps the shared data and not a snapshot: the changes made through gear below appear
  // after a Refresh without arguments.
  entry->Refresh(gear);
  EXPECT_EQ(TextAt(root + "/Kind"), "1005");
  EXPECT_EQ(TextAt(root + "/Name"), TextParse::EscapeRichText("长剑 <b>锋</b>"));
  EXPECT_EQ(node->Find("Rarity")->GetComponent<Image>()->color(), GearTools::RarityColor(4));
  EXPECT_FALSE(Shown(root + "/Strikethrough"));
  gear->mNameID = "no_such_key";
  gear->mMeta.mComment = "<color=red>旧剑";
  gear->mMeta.mObsolete = true;
  entry->Refresh();
  // Without a localised name the comment is shown with a leading asterisk. It is escaped, as the
  // unclosed colour tag would otherwise be taken as markup in the list.
  EXPECT_EQ(TextAt(root + "/Name"), "*" + TextParse::EscapeRichText("<color=red>旧剑"));
  EXPECT_TRUE(Shown(root + "/Strikethrough"));
  EXPECT_TRUE(node->Find("ObsoleteToggle")->GetComponent<Toggle>()->isOn());
  gear->mMeta.mComment.clear();
  gear->mMeta.mObsolete = false;
  entry->Refresh();
  // With neither a name nor a comment a fixed text appears, without the asterisk.
  EXPECT_EQ(TextAt(root + "/Name"), "没有名字");
  EXPECT_FALSE(Shown(root + "/Strikethrough"));

  // Highlights: darker with focus; the buttons only in a single selection.
  const glm::vec4 base = node->GetComponent<Image>()->color();
  // Each factor applies to the authored colour and not to the current one: 0.4 after 0.7 must give
  // base * 0.4, not base * 0.28. This is also why removing the highlight can restore base exactly.
  entry->SetHighlight(true, true, false);
  EXPECT_EQ(node->GetComponent<Image>()->color(), base * 0.7f);
  EXPECT_FALSE(Shown(root + "/ButtonRemove"));
  entry->SetHighlight(true, false, true);
  EXPECT_EQ(node->GetComponent<Image>()->color(), base * 0.4f);
  Step();
  for (const char* shown : {"/ButtonRemove", "/ButtonMoveUp", "/ButtonMoveDown"})
    EXPECT_TRUE(Shown(root + shown)) << shown;

  // Remove asks first; cancel, and unhighlighting, drop the pending confirmation.
  ASSERT_TRUE(Tap(root + "/ButtonRemove"));
  EXPECT_TRUE(entry->removeConfirmShown());
  ASSERT_TRUE(Tap(root + "/RemoveConfirm/Cancel"));
  EXPECT_FALSE(entry->removeConfirmShown());
  ASSERT_TRUE(Tap(root + "/ButtonRemove"));
  EXPECT_TRUE(entry->removeConfirmShown());
  // Without this reset a confirmation left open would still be pending when the row is highlighted
  // again.
  entry->SetHighlight(false, false, false);
  EXPECT_FALSE(entry->removeConfirmShown());
  EXPECT_EQ(node->GetComponent<Image>()->color(), base);
  for (const char* hidden : {"/ButtonRemove", "/ButtonMoveUp", "/ButtonMoveDown"})
    EXPECT_FALSE(Shown(root + hidden)) << hidden;
  // A confirm that is not pending does nothing.
  entry->OnButtonRemoveConfirm();
  EXPECT_FALSE(entry->removeConfirmShown());
}

// A row's buttons outlive the widget the editor dropped; their clicks reach nothing.
TEST_F(GearToolsWidgetsTest, ClicksOnAFreedWidgetReachNothing) {
  GameObject* node = CopyTemplate("TopSection/Scroll View/Viewport/Content/Template", "Row");
  ASSERT_NE(node, nullptr);
  const std::string root = "TopSection/Scroll View/Viewport/Content/Row";
  // A weak pointer observes the widget without keeping it alive, so the test can tell when it is
  // really gone.
  std::weak_ptr<GearTools::MainEntry> weak;
  {
    auto entry = GearTools::MainEntry::Create(nullptr, node);
    // Shows the row's buttons, which stay visible after the widget is gone and can then be tapped.
    entry->SetHighlight(true, false, true);
    weak = entry;
  }
  // The only owning pointer was the one in the block above, so the widget must have ended with it.
  // A button callback that held a shared pointer would keep it alive and fail here.
  EXPECT_TRUE(weak.expired());
  Step();
  EXPECT_TRUE(Tap(root + "/ButtonRemove"));
  EXPECT_TRUE(Tap(root));
  // A remove handler that still ran would have opened the confirmation, so a hidden one shows that
  // the tap reached nothing.
  EXPECT_FALSE(Shown(root + "/RemoveConfirm"));

  // The other way round: the node goes first, the widget stays callable.
  auto entry = GearTools::MainEntry::Create(nullptr, node);
  // From here on node is a dangling pointer. Only the widget may be used, and each of its methods
  // has to notice that its node is gone.
  Object::DestroyImmediate(node);
  entry->Refresh(std::make_shared<GearTable::Data>());
  entry->SetHighlight(true, false, true);
  entry->OnButtonRemove();
  // With no confirmation node left to show, the remove request must not count as pending.
  EXPECT_FALSE(entry->removeConfirmShown());
}

// ---- Ability rows ---------------------------------------------------------------------

TEST_F(GearToolsWidgetsTest, AbilityRowsShowCaptionFactionAndRandomTints) {
  GameObject* node = CopyTemplate(S2("MainAbility/Layout/Template"), "Ability");
  ASSERT_NE(node, nullptr);
  auto entry = GearTools::AbilityEntry::Create(nullptr, node);
  // A row without data shows an error caption and a dash for the faction, so a bad reference stays
  // visible in the list.
  entry->Refresh(nullptr);
  EXPECT_EQ(node->Find("Desc")->GetComponent<Text>()->text(), "错误条目");
  EXPECT_EQ(node->Find("Faction/Class")->GetComponent<Text>()->text(), "-");
  auto ability = std::make_shared<AbilityTable::Data>();
  ability->mKind = 30051;
  ability->mRequiredFaction = 2;
  entry->Refresh(ability);
  // Only the caption is escaped; the kind in brackets is appended afterwards.
  EXPECT_EQ(node->Find("Desc")->GetComponent<Text>()->text(),
            TextParse::EscapeRichText(GearToolsCatalogue::AbilityCaptionString(*ability)) + "(30051)");
  EXPECT_EQ(node->Find("Faction/Class")->GetComponent<Text>()->text(), GearToolsCatalogue::FactionString(2));
  // Read before the highlight so the test can check that the scene's own colour comes back,
  // whatever it is. Highlighted text is opaque black.
  const glm::vec4 authored = node->Find("Desc")->GetComponent<Text>()->color();
  entry->SetHighlight(true);
  EXPECT_EQ(node->Find("Desc")->GetComponent<Text>()->color(), glm::vec4(0, 0, 0, 1));
  entry->SetHighlight(false);
  EXPECT_EQ(node->Find("Desc")->GetComponent<Text>()->color(), authored);

  // Random rows: no remove; the tint follows the exclusion set alone.
  std::vector<std::shared_ptr<GearTools::RandomAbilityEntry>> rows;
  for (int i = 0; i < 3; ++i) {
    GameObject* copy =
        CopyTemplate(S2("RandomAbility/Scroll View/Viewport/Content/Template"), "Random" + std::to_string(i));
    ASSERT_NE(copy, nullptr);
    rows.push_back(GearTools::RandomAbilityEntry::Create(nullptr, copy));
    EXPECT_FALSE(copy->Find("Remove")->activeSelf());
    GearRandomAbilityGroupTable::Data info;
    info.mAbilityKind = 40 + i;
    // Rows 0 and 1 share set 3 and row 2 has set 9, while the ability kinds 40, 41 and 42 all
    // differ. Equal tints on the first two rows thus show that the kind plays no part.
    info.mExclusionSet = i == 2 ? 9 : 3;
    rows.back()->SetRandomAbilityGroupInfo(info);
  }
  auto tint = [](const std::shared_ptr<GearTools::RandomAbilityEntry>& row) {
    return row->root()->GetComponent<Image>()->color();
  };
  EXPECT_EQ(tint(rows[0]), tint(rows[1]));
  EXPECT_NE(tint(rows[0]), tint(rows[2]));
  EXPECT_EQ(tint(rows[0]), GearTools::RandomAbilityEntry::ExclusionSetColor(3));
  for (const auto& row : rows) {
    // With value 1 and saturation 0.23 the largest channel is 1 and the smallest is 1 * (1 - 0.23)
    // = 0.77, whatever the hue. The check therefore holds for any set, and only the hue tells sets
    // apart.
    const glm::vec4 c = tint(row);
    EXPECT_FLOAT_EQ(std::max({c.x, c.y, c.z}), 1.0f);     // value 1
    EXPECT_NEAR(std::min({c.x, c.y, c.z}), 0.77f, 1e-5);  // saturation 0.23
    EXPECT_EQ(c.w, 1.0f);
  }
  rows[0]->OnButtonRemove();  // nothing to remove, nothing to reach
}

// ---- Identifier popup -----------------------------------------------------------------

TEST_F(GearToolsWidgetsTest, IdentifierPopupRefusesNonIntegersAndTakenKinds) {
  const std::string root = "AddGearPopup";
  std::vector<int32_t> confirmed;
  auto popup = GearTools::IDInputPopup::Create(At(root));
  // The checker returns true for a kind that may be used, so here 1005 is the one already taken.
  popup->SetChecker([](int32_t kind) { return kind != 1005; });
  popup->SetConfirmCallBack([&](int32_t kind) { confirmed.push_back(kind); });
  // The number passed to Show is the suggestion the field opens with.
  popup->Show(1006);
  Step();
  EXPECT_TRUE(Shown(root));
  EXPECT_EQ(InputAt(root + "/InputField"), "1006");

  // No line feed is typed, so the text is only entered and the Confirm button does the submitting.
  // A lone minus is no integer and is refused before the checker, which takes a number, can be
  // asked.
  ASSERT_TRUE(Type(root + "/InputField", "-"));
  ASSERT_TRUE(Tap(root + "/Buttons/Confirm"));
  EXPECT_EQ(TextAt(root + "/Notice"), "无效的id");
  ASSERT_TRUE(Type(root + "/InputField", "1005"));
  EXPECT_EQ(TextAt(root + "/Notice"), "");  // every change clears it
  ASSERT_TRUE(Tap(root + "/Buttons/Confirm"));
  EXPECT_EQ(TextAt(root + "/Notice"), "该id已被使用");
  // Neither refusal has called the callback, and the popup stays open so that another number can
  // be typed.
  EXPECT_TRUE(confirmed.empty());
  EXPECT_TRUE(Shown(root));

  ASSERT_TRUE(Type(root + "/InputField", "1007"));
  ASSERT_TRUE(Tap(root + "/Buttons/Confirm"));
  // An accepted number reaches the callback once, and the popup closes itself.
  EXPECT_EQ(confirmed, (std::vector<int32_t>{1007}));
  EXPECT_FALSE(Shown(root));

  popup->Show(1);
  Step();
  ASSERT_TRUE(Tap(root + "/Buttons/Cancel"));
  EXPECT_FALSE(Shown(root));
  // Cancel empties the field and does not call the callback: the count stays at the one
  // confirmation from before.
  EXPECT_EQ(InputAt(root + "/InputField"), "");
  EXPECT_EQ(confirmed.size(), 1u);
}
