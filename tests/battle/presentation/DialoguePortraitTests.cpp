// The hero model on its pedestal: which model asset a refresh loads, rebuilding only when
// the kind or the skin changed, the slide in from the location's side, hiding before the
// model arrives, the slide out that drops the model, descriptions, and the rig's removal
// with the camera that films it, and the model's material copies without light probes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PresentationFixture.h"
#include "battle/presentation/DialoguePortrait.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"

namespace {

using Location = DialoguePortrait::Location;

// Body and cloak share one material, the eyes have their own; the sparks are particles.
constexpr const char* kLitModel = R"({"name": "pawn_102", "children": [
  {"name": "Body", "components": [{"type": "MeshRenderer", "properties": {"materials": [{"name": "M_Skin", "shader": "Standard"}]}}]},
  {"name": "Eyes", "components": [{"type": "MeshRenderer", "properties": {"materials": [{"name": "M_Eye", "shader": "Standard"}]}}]},
  {"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]})";

// Each test gets a stage with a camera and a rig side by side, the sample tables, and a bundle
// with templates for kind 101, two of its skins, and kind 102, the one template with renderers and
// particles. The tables are static, so TearDown clears them before the next test loads its own.
class DialoguePortraitTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    LoadSampleTables();
    // A fatal failure here keeps the test body from running, so the null stage, rig and camera are
    // never used.
    ASSERT_TRUE(StartBundles({{"model/pawn",
                               {{"pawn_101.template.json", R"({"name": "pawn_101"})"},
                                {"pawn_101_101011.template.json", R"({"name": "pawn_101_101011"})"},
                                {"pawn_101_101012.template.json", R"({"name": "pawn_101_101012"})"},
                                {"pawn_102.template.json", kLitModel}}}}));
    stage = GameObject::Create("Stage");
    // The camera is a sibling of the rig, not its child, so destroying the rig alone would leave
    // it behind.
    camera = GameObject::Create("PortraitCamera", stage)->AddComponent<Camera>();
    rig = GameObject::Create("PortraitRig", stage);
    rig->SetLayer(11);
    GameObject::Create("Pedestal", rig)->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  }
  void TearDown() override {
    Table::ClearAll();
    PresentationFixture::TearDown();
  }
  GameObject* Pedestal() const { return rig->Find("Pedestal"); }

  GameObject* stage = nullptr;
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
};

TEST_F(DialoguePortraitTest, TheModelAssetFollowsTheSkinOrTheHerosOwnLook) {
  const auto row = PawnTable::Get(101);
  ASSERT_NE(row, nullptr);
  auto instance = std::make_shared<DataStructure::PawnInstance>();
  instance->mKind = 101;
  Wrapper::Pawn pawn(instance);
  struct Case {
    const Wrapper::Pawn* pawn;
    bool automatic;
    int32_t skin;
    std::string asset;
  };
  // Without the automatic flag the skin decides: 0 gives the bare kind, any other value is
  // appended, and a given pawn makes no difference. With the flag the skin is ignored: the pawn's
  // own asset name is used, or the bare kind when there is no pawn.
  for (const Case& c : {Case{nullptr, false, 0, "pawn_101"}, Case{nullptr, false, 101011, "pawn_101_101011"},
                        Case{&pawn, false, 101012, "pawn_101_101012"}, Case{nullptr, true, 101011, "pawn_101"},
                        Case{&pawn, true, 101011, pawn.GetModelAssetName()}}) {
    SCOPED_TRACE(c.asset);
    EXPECT_EQ(DialoguePortrait::ModelAssetName(*row, c.pawn, c.automatic, c.skin), c.asset);
  }
}

TEST_F(DialoguePortraitTest, ARefreshRebuildsOnlyForAnotherKindOrSkinAndSlidesTheModelIn) {
  DialoguePortrait* portrait = DialoguePortrait::Create(rig, Location::BarrackSkinDisplay, "", false);
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->restingPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(portrait->hidePosition(), glm::vec3(1.0f - 25.0f, 0.0f, 0.0f)) << "-5 times the hide distance";
  EXPECT_EQ(Pedestal()->transform().localPosition(), glm::vec3(1.0f, 0.0f, 0.0f)) << "set-up moves nothing";

  portrait->Refresh(101, "", nullptr, false, 0, false);
  GameObject* first = portrait->model();
  ASSERT_NE(first, nullptr);
  // The Ref turns empty once the object is destroyed, whereas the raw pointer would dangle. That
  // makes it the one to ask after the rebuild.
  const Ref<GameObject> firstModel(first);
  EXPECT_EQ(first->parent(), Pedestal());
  EXPECT_EQ(first->layer(), 11) << "the rig's layer";
  EXPECT_EQ(portrait->pawnData(), PawnTable::Get(101));
  // Refresh puts the pedestal at the hidden x of -24 at once; the frames that follow carry it back
  // to 1.
  EXPECT_EQ(Pedestal()->transform().localPosition(), portrait->hidePosition()) << "slides in from the side";
  Steps(40);
  EXPECT_NEAR(Pedestal()->transform().localPosition().x, 1.0f, 0.05f);

  portrait->Refresh(101, "", nullptr, false, 0, false);
  EXPECT_EQ(portrait->model(), first) << "same kind and skin: kept";
  portrait->Refresh(101, "", nullptr, false, 101011, false);
  ASSERT_NE(portrait->model(), nullptr);
  EXPECT_NE(portrait->model(), first);
  // The suffix shows that the model is an instance of the skin's template.
  EXPECT_EQ(portrait->model()->name(), "pawn_101_101011(Clone)");
  Steps(2);
  EXPECT_FALSE(firstModel.Get()) << "the old model is destroyed";

  // Sliding out drops the model; the same kind then builds a new one that slides in.
  portrait->TransitionOut();
  EXPECT_EQ(portrait->model(), nullptr);
  // Clearing the kind is what makes the next Refresh build again. The skin is kept, so with the
  // kind kept too, the same arguments would count as no change and leave the pedestal empty.
  EXPECT_EQ(portrait->pawnKind(), 0);
  EXPECT_EQ(portrait->skinKind(), 101011) << "the skin stays";
  Steps(40);
  EXPECT_NEAR(Pedestal()->transform().localPosition().x, portrait->hidePosition().x, 0.05f);
  portrait->Refresh(101, "", nullptr, false, 101011, false);
  ASSERT_NE(portrait->model(), nullptr);
  // The slide-out only had to end within 0.05 of this point; the refresh sets it exactly before
  // sliding in.
  EXPECT_EQ(Pedestal()->transform().localPosition(), portrait->hidePosition());
}

TEST_F(DialoguePortraitTest, AModelBuiltWhileHiddenStaysHiddenUntilShownAgain) {
  DialoguePortrait* portrait = DialoguePortrait::Create(rig, Location::SummonShowcase, "", false);
  ASSERT_NE(portrait, nullptr);
  portrait->SetVisible(false);
  portrait->Refresh(101, "", nullptr, false, 0, false);
  ASSERT_NE(portrait->model(), nullptr);
  EXPECT_FALSE(portrait->model()->activeSelf());
  // Forty frames are 2.5 s, enough for a slide to finish, so finding the pedestal at the hidden
  // position afterwards shows that showing the model starts the slide from the beginning.
  Steps(40);
  portrait->SetVisible(true);
  EXPECT_TRUE(portrait->model()->activeSelf());
  EXPECT_EQ(Pedestal()->transform().localPosition(), portrait->hidePosition()) << "the slide-in replays";
}

TEST_F(DialoguePortraitTest, DescriptionsNameTheKindAndAKindWithoutARowShowsNothing) {
  struct Case {
    std::string description;
    int32_t kind;
    bool model;
  };
  // A description is a comma-separated list of key=value pairs, and only the pawn key sets the
  // kind. A missing or non-numeric value gives 0, and empty pairs are passed over. 999 is kept as
  // the kind, but without a table row no model is built.
  for (const Case& c : {Case{"pawn=101,clip=Talk,mood=3", 101, true}, Case{"clip=Talk", 0, false},
                        Case{"pawn=999", 999, false}, Case{"pawn=x,,=", 0, false}}) {
    SCOPED_TRACE(c.description);
    // Each case gets its own rig and pedestal, so no model from an earlier description can be
    // mistaken for its result.
    GameObject* other = GameObject::Create("Rig", stage);
    GameObject::Create("Pedestal", other);
    DialoguePortrait* portrait = DialoguePortrait::Create(other, Location::DialogueLeft, c.description, true);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->pawnKind(), c.kind);
    EXPECT_EQ(portrait->model() != nullptr, c.model);
  }
}

TEST_F(DialoguePortraitTest, RemovalDestroysTheRigAndItsCameraAfterTheDelay) {
  DialoguePortrait* portrait = DialoguePortrait::Create(rig, Location::PawnMerge, "", false);
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->hidePosition(), portrait->restingPosition()) << "no slide at this location";
  const Ref<GameObject> rigRef(rig);
  const Ref<Camera> cameraRef(camera);
  // A frame is 0.0625 s: after one the delay of 0.12 s is still running, after two it has passed
  // at 0.125 s, and the remaining frames leave time for the destruction itself.
  portrait->Remove(0.12f);
  Steps(1);
  EXPECT_TRUE(rigRef.Get());
  Steps(3);
  EXPECT_FALSE(rigRef.Get());
  EXPECT_FALSE(cameraRef.Get());
  // A null rig gives no portrait, so callers have to check the result.
  EXPECT_EQ(DialoguePortrait::Create(nullptr, Location::PawnMerge, "", false), nullptr);
}

}  // namespace

namespace {

TEST_F(DialoguePortraitTest, EachSourceMaterialGetsOneCopyWithoutLightProbesAndParticlesAreLeftAlone) {
  GameObject* model = GameObject::Create("Model");
  auto skin = std::make_shared<Material>("M_Skin", "Standard");
  auto eye = std::make_shared<Material>("M_Eye", "Standard");
  // A value set on the source tells a true copy from a new material that merely has the same name
  // and shader.
  skin->SetFloat("_Gloss", 0.4f);
  MeshRenderer* body = GameObject::Create("Body", model)->AddComponent<MeshRenderer>();
  MeshRenderer* cloak = GameObject::Create("Cloak", model)->AddComponent<MeshRenderer>();
  body->SetMaterials({skin, eye});
  cloak->SetMaterials({skin});
  ParticleSystem* sparks = GameObject::Create("Sparks", model)->AddComponent<ParticleSystem>();
  // The particles share the eye material with the body, so leaving them alone must depend on the
  // kind of component and not on the material.
  sparks->SetMaterialInstance(eye);

  // The returned list holds one copy per distinct source: three material slots on two renderers
  // use two sources, hence two copies.
  const auto copies = DialoguePortrait::SwitchOffLightProbes(*model);
  ASSERT_EQ(copies.size(), 2u) << "the shared skin is copied once";
  ASSERT_EQ(body->materials().size(), 2u);
  EXPECT_EQ(body->materials()[0], cloak->materials()[0]) << "both renderers take the one copy";
  for (const auto& material : {body->materials()[0], body->materials()[1]}) {
    EXPECT_NE(material, skin);
    EXPECT_NE(material, eye);
    EXPECT_TRUE(material->IsKeywordEnabled(DialoguePortrait::kWithoutLightProbe));
  }
  EXPECT_FLOAT_EQ(body->materials()[0]->GetFloat("_Gloss"), 0.4f) << "a copy keeps the properties";
  EXPECT_FALSE(skin->IsKeywordEnabled(DialoguePortrait::kWithoutLightProbe)) << "the source is untouched";
  EXPECT_EQ(sparks->materialInstance(), eye) << "particles keep their material";
  Object::DestroyImmediate(model);
}

TEST_F(DialoguePortraitTest, MaterialCopiesGoWithTheirModelAndDoNotPileUpOverRebuilds) {
  DialoguePortrait* portrait = DialoguePortrait::Create(rig, Location::DialogueLeft, "", false);
  ASSERT_NE(portrait, nullptr);
  portrait->Refresh(102, "", nullptr, false, 0, false);
  ASSERT_NE(portrait->model(), nullptr);
  ASSERT_EQ(portrait->generatedMaterials().size(), 2u);
  // A weak pointer watches the copy without owning it; a shared one would keep it alive and the
  // expiry check below could never pass.
  std::weak_ptr<Material> first = portrait->generatedMaterials().front();
  const auto* body = portrait->model()->GetComponentAt<MeshRenderer>("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->materials().front()->IsKeywordEnabled(DialoguePortrait::kWithoutLightProbe));

  // Another kind rebuilds: the old copies are released once the old model is gone.
  portrait->Refresh(101, "", nullptr, false, 0, false);
  // The old model's renderers share ownership of the copies, so these expire only when the model
  // is really destroyed, some frames after the refresh.
  Steps(2);
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(portrait->generatedMaterials().empty()) << "the new model has no materials";

  // Back and out again: the slide-out's drop releases them too.
  portrait->Refresh(102, "", nullptr, false, 0, false);
  std::weak_ptr<Material> second = portrait->generatedMaterials().front();
  portrait->TransitionOut();
  // The portrait lets go of its list at once, while the copies themselves are checked only after
  // further frames, when the dropped model no longer holds them.
  EXPECT_TRUE(portrait->generatedMaterials().empty());
  Steps(20);
  EXPECT_TRUE(second.expired());
}

}  // namespace
