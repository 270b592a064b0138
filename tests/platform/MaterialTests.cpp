/*
 * Covers materials from their JSON documents up to the graphics that use them. The fixture points
 * the resource root at a temporary folder, and tests write documents there and load them by a path
 * without the extension. Other tests check that faulty documents give null and a message, that a
 * copy is independent of its source, and that a graphic without a material of its own uses a
 * shared default. The resource root is static state, so it is set before and cleared after each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "support/TempFolder.h"

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    Resources::SetRoot(mTemp.path());
  }
  void TearDown() override { Resources::Clear(); }

  // Parent folders are created first because an output stream does not create them. The stream is
  // a temporary, closed at the end of the statement, so the text is on disk before a test loads
  // it.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(mTemp / relative).parent_path());
    std::ofstream(mTemp / relative) << text;
  }

  TempFolder mTemp{"material"};
  Engine engine;
};

TEST_F(MaterialTest, LoadsShaderAndPropertiesByResourcePath) {
  Write(
      "Materials/UI/Tint.json",
      R"({"shader": "UI/Tint", "floats": {"_Amount": 0.25}, "colors": {"_Tint": "#FF000080", "_Rim": [0, 1, 0, 1]}})");
  auto m = Material::Load("Materials/UI/Tint");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name(), "Materials/UI/Tint");
  EXPECT_EQ(m->shaderName(), "UI/Tint");
  EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.25f);
  EXPECT_FALSE(m->HasFloat("_Missing"));
  // The second argument is returned only for a missing name, so HasFloat is the way to tell a
  // stored value from a fallback.
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 7.0f), 7.0f);
  // Hex colours carry alpha in the last pair: 80 is 128 of 255, about 0.502. The array form of
  // _Rim is taken as plain floats.
  EXPECT_EQ(m->GetColor("_Tint"), glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(m->GetColor("_Rim"), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

  // A copy changes on its own.
  auto copy = m->Copy("Tint (Instance)");
  copy->SetFloat("_Amount", 1.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(copy->shaderName(), "UI/Tint");
  EXPECT_EQ(copy->GetColor("_Rim"), m->GetColor("_Rim"));
}

// Each case pairs a document with a piece of the expected warning. For a wrong value inside an
// object, that piece is the path to it, such as /floats/_A.
TEST_F(MaterialTest, FaultyOrMissingDocumentsGiveNullWithAWarning) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"not json", "expects a JSON object"}, {"[1, 2]", "expects a JSON object"},
      {R"({"shader": 3})", "/shader"},       {R"({"floats": {"_A": "x"}})", "/floats/_A"},
      {R"({"floats": [1]})", "/floats"},     {R"({"colors": {"_C": [1, 2]}})", "/colors/_C"},
      {R"({"keywords": "A"})", "/keywords"}, {R"({"keywords": ["A", 3]})", "/keywords"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case overwrites the same file, so each load has to read it again and report anew.
    Write("Materials/Bad.json", c.text);
    // A fresh capture per case keeps a message from an earlier document from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(Material::Load("Materials/Bad"));
    EXPECT_TRUE(log.Contains(c.message));
  }
  LogCapture log;
  EXPECT_FALSE(Material::Load("Materials/Nowhere"));
  EXPECT_FALSE(Material::Load("../outside"));
  // Exactly one message for each of the two loads: the missing file, and the path that climbs out
  // of the resource root.
  EXPECT_EQ(log.Entries().size(), 2u);
  // Another asset type is refused.
  EXPECT_FALSE(Material::FromBytes("clip", AssetType::AudioClip, "{}"));
}

TEST_F(MaterialTest, KeywordsComeFromThePayloadAndTravelWithACopy) {
  const auto material =
      Material::FromBytes("m", AssetType::Material, R"({"keywords": ["WITHOUT_LIGHT_PROBE", "_FOG", "_FOG"]})");
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->IsKeywordEnabled("WITHOUT_LIGHT_PROBE"));
  // Three keywords are listed but _FOG appears twice, so two remain.
  EXPECT_EQ(material->keywords().size(), 2u);
  const auto copy = material->Copy("copy");
  copy->DisableKeyword("_FOG");
  // Disabling a keyword that was never enabled is allowed and leaves the others as they are.
  copy->DisableKeyword("_ABSENT");
  copy->EnableKeyword("_RIM");
  EXPECT_TRUE(copy->IsKeywordEnabled("WITHOUT_LIGHT_PROBE"));
  EXPECT_FALSE(copy->IsKeywordEnabled("_FOG"));
  EXPECT_TRUE(material->IsKeywordEnabled("_FOG")) << "the copy is independent";
  EXPECT_FALSE(material->IsKeywordEnabled("_RIM"));
}

TEST_F(MaterialTest, SampleGreyMaterialLoads) {
  // This test reads the game's own data in place of the temporary folder; the next SetUp sets the
  // root again.
  Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
  auto m = Material::Load("Materials/UI/M_ButtonGrayout");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->shaderName().empty());
}

TEST_F(MaterialTest, GraphicFallsBackToItsDefaultMaterial) {
  GameObject* o = GameObject::Create("Icon");
  Image* image = o->AddComponent<Image>();
  Image* other = GameObject::Create("Other")->AddComponent<Image>();
  ASSERT_TRUE(image->material());
  EXPECT_EQ(image->material(), image->defaultMaterial());
  EXPECT_EQ(image->defaultMaterial(), other->defaultMaterial());  // one shared default
  EXPECT_FALSE(image->hasCustomMaterial());

  auto grey = std::make_shared<Material>("Grey", "UI/Grayscale");
  image->SetMaterial(grey);
  EXPECT_EQ(image->material(), grey);
  EXPECT_TRUE(image->hasCustomMaterial());
  EXPECT_EQ(other->material(), other->defaultMaterial());

  // Setting the default, or null, returns to the default.
  image->SetMaterial(image->defaultMaterial());
  // Assigning the default explicitly counts as having no custom material.
  EXPECT_FALSE(image->hasCustomMaterial());
  // Grey is set again so that the null below has something to undo.
  image->SetMaterial(grey);
  image->SetMaterial(nullptr);
  EXPECT_EQ(image->material(), image->defaultMaterial());
}

TEST_F(MaterialTest, TemplatesSetAndCopiesKeepAGraphicsMaterialByPath) {
  // The document must be on disk before the template is instantiated, since the image's material
  // is given only by its path.
  Write("Materials/UI/Glow.json", R"({"shader": "UI/Additive"})");
  auto t = Template::Parse(
      R"({"name": "Icon", "components": [{"type": "Image", "properties": {"material": "Materials/UI/Glow"}}],
      "children": [{"name": "Plain", "components": [{"type": "Image"}]}]})",
      "Icon.json");
  ASSERT_TRUE(t);
  GameObject* icon = Instantiate(t);
  ASSERT_TRUE(icon);
  Image* image = icon->GetComponent<Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->material()->shaderName(), "UI/Additive");
  EXPECT_FALSE(icon->Find("Plain")->GetComponent<Image>()->hasCustomMaterial());

  GameObject* copy = Instantiate(*icon);
  EXPECT_EQ(copy->GetComponent<Image>()->material()->name(), "Materials/UI/Glow");
  // Copying must not turn the default into a custom material, which would cut the copied child off
  // from the shared one.
  EXPECT_FALSE(copy->Find("Plain")->GetComponent<Image>()->hasCustomMaterial());
}

}  // namespace
