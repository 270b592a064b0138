// The animated skin of a half portrait reaching its rig through the bundles: the portrait
// info read from the hero's icon bundle, the model from its skin bundle, placed at the
// info's half-portrait location on the rig's layer with its "HalfPortrait" trigger set;
// a model whose rig is gone by the time it loads is dropped; a hero page's animated base
// look bound under its root.

#include <gtest/gtest.h>

#include <string>

#include "PresentationFixture.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"
#include "ui/widgets/PortraitRenderTexture.h"
#include "ui/widgets/UIHelper.h"

namespace {

class PortraitRigTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    LoadSampleTables();
    ASSERT_TRUE(
        StartBundles({{"icon/pawn",
                       {{"pawn_101_101011_Info.json",
                         R"({"portraitID": 101, "animatedSkin": true, "skinHalfPortraitLocation": [0.25, -1.5, 3.5]})"},
                        {"pawn_101_Info.json",
                         R"({"portraitID": 101, "animatedSkin": true, "skinPawnPageLocation": [0, 0.5, 0]})"}}},
                      {"skin/pawn_101", {{"Pawn_101.template.json", R"({"name": "Pawn_101"})"}}},
                      {"skin/pawn_101_101011",
                       {{"Pawn_101_101011.template.json",
                         R"({"name": "Pawn_101_101011", "components": [{"type": "Animator",)"
                         R"( "properties": {"controller": "Character/SkinPortraitAnimController"}}]})"}}}}));
    Animator::ClearRecords();
  }
  void TearDown() override {
    LocalPlayer::Clear();
    Table::ClearAll();
    PresentationFixture::TearDown();
  }

  static RawImage* Card(const char* name) { return GameObject::Create(name)->AddComponent<RawImage>(); }
};

TEST_F(PortraitRigTest, TheSkinModelArrivesInItsRigOnItsLayer) {
  const auto row = PawnTable::Get(101);
  ASSERT_NE(row, nullptr);
  RawImage* other = Card("Other");
  RawImage* card = Card("Card");
  ASSERT_NE(PortraitRenderTexture::AddRender(101, 0, other, ""), nullptr);  // no info: an empty rig
  UIHelper::SetupHalfPortrait(*row, 101011, card, nullptr);
  Steps(8);

  const auto& renders = PortraitRenderTexture::instance()->renders();
  ASSERT_EQ(renders.size(), 2u);
  EXPECT_EQ(renders[0]->rig()->Find("Pawn_101_101011(Clone)"), nullptr);
  GameObject* model = renders[1]->rig()->Find("Pawn_101_101011(Clone)");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->layer(), 14);
  EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.25f, -1.5f, 3.5f));
  bool triggered = false;
  for (const auto& record : Animator::Records())
    triggered = triggered || (record.call == "SetTrigger" && record.detail == "HalfPortrait");
  EXPECT_TRUE(triggered);
}

TEST_F(PortraitRigTest, AModelWhoseRigIsGoneIsDropped) {
  RawImage* card = Card("Card");
  ASSERT_NE(PortraitRenderTexture::AddRender(101, 101011, card, ""), nullptr);
  Ref<GameObject> rig(PortraitRenderTexture::instance()->renders()[0]->rig());
  PortraitRenderTexture::Release(card);
  Steps(8);
  EXPECT_EQ(rig.Get(), nullptr);
  EXPECT_TRUE(PortraitRenderTexture::instance()->renders().empty());
  EXPECT_EQ(PortraitRenderTexture::instance()->gameObject().childCount(), 0);
}

// A hero page with a root for animated skins binds the base look's model there and
// leaves the picture alone; without the root it shows the picture.
TEST_F(PortraitRigTest, AnAnimatedBaseLookBindsItsModelUnderThePagesRoot) {
  DataStructure::PawnInstance pi;
  pi.mID = LocalPlayer::NextPawnID();
  pi.mKind = 101;
  pi.mRarity = 3;
  pi.mLevel = 1;
  const auto pawn = LocalPlayer::AddPawn(pi);
  GameObject* page = GameObject::Create("Page");
  GameObject* imageObject = GameObject::Create("Portrait");
  (void)imageObject->AddComponent<RectTransform>();
  RawImage* image = imageObject->AddComponent<RawImage>();
  const auto info = UIHelper::SetupPortrait(*pawn, 0, image, &page->transform(), nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->animatedSkin);
  Steps(8);
  GameObject* model = page->Find("Pawn_101(Clone)");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_EQ(image->texture(), "");

  EXPECT_NE(UIHelper::SetupPortrait(*pawn, 0, image, nullptr, nullptr), nullptr);
  EXPECT_EQ(image->texture().rfind("icon/pawn/pawn_101", 0), 0u) << image->texture();
  EXPECT_TRUE(image->enabled());
}

}  // namespace
