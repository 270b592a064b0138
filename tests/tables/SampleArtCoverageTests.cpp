// The sample game's art against what the screens ask for: every sprite and raw-image
// texture the scene and resource templates name, every sprite of the run-time sprite
// lists and the loading backgrounds, every picture the code builds from the sample
// tables (hero icons and half portraits, the character-creation portraits) and every
// inline sprite the code writes into texts is found once the packed bundle "sprites"
// is loaded the way the client loads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ABM.h"
#include "core/Defines.h"
#include "platform/Sprite.h"
#include "platform/SpriteBundle.h"
#include "support/PackedSampleBundle.h"
#include "tables/FactionTable.h"
#include "tables/MilestoneTable.h"
#include "tables/PawnTable.h"
#include "tables/TableReader.h"

namespace {

namespace fs = std::filesystem;

struct SampleArtNames {
  std::set<std::string> sprites;
  std::set<std::string> textures;
  std::map<std::string, std::pair<float, float>> authoredSizes;  // a sprite holder's "spriteSizes"
};

// The names a template's components give: "sprite" and "texture" properties, every
// list and size key of a run-time sprite holder, the loading screen's backgrounds.
void SampleArtCollect(const nlohmann::json& node, SampleArtNames& names) {
  if (node.is_array()) {
    for (const auto& item : node) SampleArtCollect(item, names);
    return;
  }
  if (!node.is_object()) return;
  if (node.contains("type") && node.contains("properties") && node["properties"].is_object()) {
    const std::string type = node["type"].is_string() ? node["type"].get<std::string>() : "";
    for (const auto& [key, value] : node["properties"].items()) {
      if (type == "UIRuntimeSpriteHolder" && value.is_array()) {
        for (const auto& item : value)
          if (item.is_string() && !item.get<std::string>().empty()) names.sprites.insert(item.get<std::string>());
      } else if (type == "UIRuntimeSpriteHolder" && key == "spriteSizes" && value.is_object()) {
        for (const auto& [sprite, size] : value.items()) {
          names.sprites.insert(sprite);
          if (size.is_array() && size.size() == 2)
            names.authoredSizes[sprite] = {size[0].get<float>(), size[1].get<float>()};
        }
      } else if (type == "UISystemFade" && key == "Backgrounds" && value.is_string()) {
        const std::string list = value.get<std::string>();
        for (std::string_view name : TableReader::Split(list, ',')) names.sprites.emplace(name);
      } else if ((key == "sprite" || key == "texture") && value.is_string() && !value.get<std::string>().empty()) {
        (key == "sprite" ? names.sprites : names.textures).insert(value.get<std::string>());
      }
    }
  }
  for (const auto& [key, value] : node.items()) SampleArtCollect(value, names);
}

// Calls visit(json, file name) for every readable scene and resource template.
void ForEachSampleTemplate(const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
  const fs::path data = fs::path(GAME_SOURCE_DIR) / "data";
  for (const fs::path& folder : {data / "Scenes", data / "Resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
      if (!json.is_discarded()) visit(json, entry.path().filename().string());
    }
  }
}

SampleArtNames SampleArtTemplateNames() {
  SampleArtNames names;
  ForEachSampleTemplate([&](const nlohmann::json& json, const std::string&) { SampleArtCollect(json, names); });
  return names;
}

class SampleArtCoverage : public PackedSampleBundleFixture {
 protected:
  void SetUp() override {
    PackedSampleBundleFixture::SetUp();
    SpriteAtlas::Clear();
    AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName));
    ASSERT_NE(art, nullptr) << "the sample bundles list no art bundle";
    ASSERT_GT(SpriteBundle::Load(*art), 0);
  }
  void TearDown() override {
    SpriteAtlas::Clear();
    PackedSampleBundleFixture::TearDown();
  }
};

TEST_F(SampleArtCoverage, EveryTemplateSpriteAndTextureIsPacked) {
  const SampleArtNames names = SampleArtTemplateNames();
  // The collection reaches each kind of source: a template property, a run-time list,
  // the loading backgrounds, a raw image.
  for (const char* sprite : {"UI/Common/PopupFrame", "UI/Pawn/IconFrame_5", "UI/Loading/Background3"})
    EXPECT_TRUE(names.sprites.contains(sprite)) << sprite;
  EXPECT_TRUE(names.textures.contains("UI/Logo"));
  for (const std::string& sprite : names.sprites) EXPECT_NE(SpriteAtlas::Find(sprite), nullptr) << sprite;
  for (const std::string& texture : names.textures) EXPECT_NE(SpriteAtlas::FindTexture(texture), nullptr) << texture;
}

// Cards size their frames from the authored sizes; the art is drawn at its own.
TEST_F(SampleArtCoverage, AuthoredSpriteSizesAreTheArtsSizes) {
  const SampleArtNames names = SampleArtTemplateNames();
  ASSERT_FALSE(names.authoredSizes.empty());
  for (const auto& [name, size] : names.authoredSizes) {
    const Sprite* sprite = SpriteAtlas::Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->size(), glm::vec2(size.first, size.second)) << name;
  }
}

TEST_F(SampleArtCoverage, EveryPictureTheCodeBuildsFromTheTablesIsPacked) {
  ASSERT_FALSE(PawnTable::GetAll().empty());
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    // UIHelper binds "<icon bundle>/<icon asset>_Icon" and "..._Half".
    for (const char* suffix : {"_Icon", "_Half"}) {
      const std::string name = hero->mIconBundleName + "/" + hero->mIconBundleAssetName + suffix;
      EXPECT_NE(SpriteAtlas::FindTexture(name), nullptr) << name;
    }
  }
  // Character creation shows milestone 1's portraits.
  const auto& milestones = MilestoneTable::GetAll();
  ASSERT_GT(milestones.size(), 1u);
  ASSERT_NE(milestones[1], nullptr);
  for (const std::string& name : {milestones[1]->mMalePortraitAssertName, milestones[1]->mFemalePortraitAssertName})
    EXPECT_NE(SpriteAtlas::FindTexture(name), nullptr) << name;
}

TEST_F(SampleArtCoverage, InlineSpritesOfCodeTextsAreInTheRichTextAtlas) {
  const auto rich = [](const std::string& name) {
    return SpriteAtlas::FindInAtlas(SpriteAtlas::kRichTextAtlas, name) != nullptr;
  };
  // The buy-back price ("money_<type>") and gear faction requirements ("Faction_<id>").
  EXPECT_TRUE(rich("money_" + std::to_string(Defines::BattleDropBuyBackMoneyType)));
  EXPECT_TRUE(rich("money_1") && rich("money_2"));
  ASSERT_FALSE(FactionTable::AllData().empty());
  for (const auto& [id, faction] : FactionTable::AllData()) EXPECT_TRUE(rich("Faction_" + std::to_string(id))) << id;
}

// ---- One picture per currency ------------------------------------------------------

// The source of a sprite or texture name: the art folders hold "<atlas>/<name>.svg" and
// "Textures/<name>.svg".
fs::path SampleArtSource(const std::string& name, bool texture) {
  const fs::path art = fs::path(GAME_SOURCE_DIR) / "data" / "Art";
  if (texture) return art / "Textures" / (name + ".svg");
  for (const auto& atlas : fs::directory_iterator(art)) {
    if (!atlas.is_directory() || atlas.path().filename() == "Textures") continue;
    const fs::path source = atlas.path() / (name + ".svg");
    if (fs::exists(source)) return source;
  }
  return {};
}

// A drawing without its root's width and height: the same picture at any size.
std::string SampleArtDrawing(const fs::path& source) {
  std::ifstream in(source, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = text.find('>');
  if (end == std::string::npos) return text;
  std::string root = text.substr(0, end);
  for (const char* attribute : {" width=\"", " height=\""}) {
    const std::size_t at = root.find(attribute);
    if (at == std::string::npos) continue;
    const std::size_t close = root.find('"', at + std::string(attribute).size());
    root.erase(at, close - at + 1);
  }
  return root + text.substr(end);
}

// The sprite of the object at the end of a path of names in a template file.
std::string SampleArtSpriteAt(const std::string& file, const std::vector<std::string>& path) {
  std::ifstream in(fs::path(GAME_SOURCE_DIR) / "data" / file, std::ios::binary);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  std::string found;
  std::function<void(const nlohmann::json&, std::size_t)> walk = [&](const nlohmann::json& node, std::size_t depth) {
    if (node.is_array()) {
      for (const auto& item : node) walk(item, depth);
      return;
    }
    if (!node.is_object()) return;
    if (node.contains("name") && node["name"].is_string()) {
      if (node["name"] != path[depth]) return;
      if (depth + 1 == path.size()) {
        for (const auto& component : node.value("components", nlohmann::json::array()))
          if (component.value("type", "") == "Image") found = component["properties"].value("sprite", "");
        return;
      }
      ++depth;
    }
    for (const auto& [key, value] : node.items())
      if (key == "children" || key == "roots") walk(value, depth);
  };
  walk(json, 0);
  return found;
}

// A currency shows with one picture: its item icon (the run-time merchandise list), its
// inline sprite in texts, the resource panel's counter and the battle's drop counter.
TEST(SampleCurrencyArt, EachCurrencyShowsOnePictureWhereverItAppears) {
  struct Place {
    const char* file;
    std::vector<std::string> path;
  };
  struct Currency {
    int type;
    const char* inlineSprite;
    std::vector<Place> counters;
  };
  const Currency currencies[] = {
      {1,
       "money_0",
       {{"Resources/Prefabs/Castle/Dashboard.json", {"Dashboard", "ResourcePanel", "Money_0", "Icon"}},
        {"Resources/Prefabs/Battle/BattlePresentation.json",
         {"BattlePersistentRoot", "BattleMenu", "Loot", "Money", "Icon"}}}},
      {2, "money_1", {{"Resources/Prefabs/Castle/Dashboard.json", {"Dashboard", "ResourcePanel", "Money_1", "Icon"}}}},
  };
  std::ifstream in(fs::path(GAME_SOURCE_DIR) / "data/Resources/Prefabs/Widgets/RuntimeSprites.json", std::ios::binary);
  const nlohmann::json holder = nlohmann::json::parse(in, nullptr, false);
  std::map<int, std::string> icons;
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    if (node.is_array())
      for (const auto& item : node) collect(item);
    if (!node.is_object()) return;
    if (node.contains("merchandises") && node["merchandises"].is_array())
      for (const auto& entry : node["merchandises"])
        if (!entry["sprites"].empty()) icons[entry["type"].get<int>()] = entry["sprites"][0].get<std::string>();
    for (const auto& [key, value] : node.items()) collect(value);
  };
  collect(holder);
  for (const Currency& currency : currencies) {
    SCOPED_TRACE(currency.inlineSprite);
    ASSERT_TRUE(icons.contains(currency.type));
    const fs::path icon = SampleArtSource(icons[currency.type], true);
    ASSERT_TRUE(fs::exists(icon)) << icon;
    const std::string drawing = SampleArtDrawing(icon);
    EXPECT_EQ(SampleArtDrawing(SampleArtSource(currency.inlineSprite, false)), drawing) << "inline sprite";
    for (const Place& place : currency.counters) {
      const std::string sprite = SampleArtSpriteAt(place.file, place.path);
      ASSERT_FALSE(sprite.empty()) << place.file << " " << place.path.back();
      const fs::path source = SampleArtSource(sprite, false);
      ASSERT_FALSE(source.empty()) << sprite;
      EXPECT_EQ(SampleArtDrawing(source), drawing) << place.file << ": " << sprite;
    }
  }
}

// The blue button base is dark blue whatever its tint, so a caption on it must be light:
// a dark caption (the gold button's) cannot be read.
TEST(SampleButtonCaptions, CaptionsOnTheBlueButtonBaseAreLight) {
  // The luminance of a "#RRGGBB.." colour; a colour in another form counts as light.
  const auto luminance = [](const nlohmann::json& colour) {
    if (!colour.is_string() || colour.get<std::string>().size() < 7) return 1.0f;
    const std::string hex = colour.get<std::string>();
    const auto channel = [&](int at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    return 0.2126f * channel(1) + 0.7152f * channel(3) + 0.0722f * channel(5);
  };
  const auto hasComponent = [](const nlohmann::json& node, const char* type, const char* sprite) {
    if (!node.contains("components") || !node["components"].is_array()) return false;
    for (const auto& c : node["components"]) {
      if (!c.is_object() || c.value("type", "") != type) continue;
      if (!sprite) return true;
      if (c.contains("properties") && c["properties"].is_object() && c["properties"].value("sprite", "") == sprite)
        return true;
    }
    return false;
  };
  std::vector<std::string> dark;
  std::function<void(const nlohmann::json&, const std::string&, bool)> walk;
  walk = [&](const nlohmann::json& node, const std::string& path, bool onBlueButton) {
    if (node.is_array()) {
      for (const auto& item : node) walk(item, path, onBlueButton);
      return;
    }
    if (!node.is_object()) return;
    const std::string here =
        node.contains("name") && node["name"].is_string() ? path + "/" + node["name"].get<std::string>() : path;
    if (onBlueButton && hasComponent(node, "Text", nullptr)) {
      for (const auto& c : node["components"])
        if (c.is_object() && c.value("type", "") == "Text" && c.contains("properties") && c["properties"].is_object() &&
            c["properties"].contains("color") && luminance(c["properties"]["color"]) < 0.4f)
          dark.push_back(here);
    }
    const bool blue = hasComponent(node, "Image", "UI/Common/ButtonBase");
    for (const auto& [key, value] : node.items())
      if (key == "children" || key == "roots") walk(value, here, blue);
  };
  ForEachSampleTemplate([&](const nlohmann::json& json, const std::string& file) { walk(json, file, false); });
  EXPECT_EQ(dark, std::vector<std::string>{});
}

}  // namespace
