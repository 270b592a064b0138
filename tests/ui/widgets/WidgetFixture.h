#pragma once
// A running engine with the sample tables and the widget templates of data/, a few
// texts, and an offline roster of the sample heroes the test adds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/MainCanvas.h"
#include "support/SampleTables.h"
#include "tables/Table.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnClassDescribe.h"
#include "ui/widgets/UIWidgetsComponents.h"

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    Preferences::OpenInMemory();
    Localization::Reset();
    Localization::Load(
        "level_expression=Level {0}\nlevel_expression_abbrev=Lv.{0}\n"
        "pawn_name_101=Aldric\npawn_name_102=Brin\npawn_name_103=Cass\npawn_name_104=Dorn\n"
        "class_name_1=Warrior\nclass_name_2=Ranger\nclass_name_3=Caster\n"
        "pawn_attribute_4=Hit "
        "points\npawn_attribute_4_abbrev=HP\npawn_attribute_5=Attack\npawn_attribute_5_abbrev=ATK\n"
        "pawn_attribute_6=Defense\npawn_attribute_6_abbrev=DEF\npawn_attribute_7=Resistance\npawn_attribute_7_abbrev="
        "RES\n");
    LoadSampleTables();
    // Attributes grow with the hero: a primary-attribute scale of 1 at every rarity.
    ServerReplication::PawnModule pawnModule;
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
    LocalPlayer::Clear();
    UISystemPawnClassDescribe::ResetShowCount();
  }
  ~WidgetTest() override {
    LocalPlayer::Clear();
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule(), ServerReplication::combatModule());
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
  }

  // A roster hero of a sample kind.
  static std::shared_ptr<Wrapper::Pawn> AddPawn(int32_t kind, int16_t rarity, int16_t level, int16_t limitBreak = 0) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = level;
    pi.mLimitBreakCount = limitBreak;
    return LocalPlayer::AddPawn(pi);
  }

  // A text of the sample bundle folder ("localization/English.txt").
  static std::string BundleText(const char* relative) {
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR "/data/Bundles") / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The tagged main canvas screens open on, with the canvas statics reset to it.
  static GameObject* BuildMainCanvas() {
    GameObject* canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
    return canvas;
  }

  // The sample's English texts in place of the fixture's few.
  static void UseEnglishTexts() {
    Localization::Reset();
    Localization::Load(BundleText("localization/English.txt"));
  }
  // The authored sprite holder.
  UIRuntimeSpriteHolder* BuildSprites() {
    return Build("Prefabs/Widgets/RuntimeSprites")->GetComponent<UIRuntimeSpriteHolder>();
  }

  // The tree under root, one line a node with its path, "off" when inactive, and what
  // its image, raw image and text show ("-" marks a disabled widget).
  static std::string DumpTree(GameObject& root, const std::string& path = "") {
    std::string out = path.empty() ? root.name() : path;
    if (!root.activeSelf()) out += " off";
    const auto mark = [](const Component& c) { return c.enabled() ? "" : "-"; };
    if (const auto* image = root.GetComponent<Image>())
      out += std::string(" image") + mark(*image) + "=" + image->sprite();
    if (const auto* raw = root.GetComponent<RawImage>()) out += std::string(" raw") + mark(*raw) + "=" + raw->texture();
    if (const auto* text = root.GetComponent<Text>())
      out += std::string(" text") + mark(*text) + "=\"" + text->text() + "\"";
    out += "\n";
    for (int i = 0; i < root.childCount(); ++i) {
      GameObject& child = *root.GetChild(i);
      out += DumpTree(child, (path.empty() ? std::string() : path + "/") + child.name());
    }
    return out;
  }

  GameObject* Build(const char* path, GameObject* parent = nullptr) {
    GameObject* o = Instantiate(Resources::Load(path), parent);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }

  Engine engine;
};
