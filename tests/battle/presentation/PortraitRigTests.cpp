// The animated skin of a half portrait reaching its rig through the bundles: the portrait
// info read from the hero's icon bundle, the model from its skin bundle, placed at the
// info's half-portrait location on the rig's layer with its "HalfPortrait" trigger set;
// a model whose rig is gone by the time it loads is dropped.

#include <gtest/gtest.h>

#include <string>

#include "PresentationFixture.h"
#include "platform/Animator.h"
#include "platform/RawImage.h"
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
    ASSERT_TRUE(StartBundles(
        {{"icon/pawn",
          {{"pawn_101_101011_Info.json",
            R"({"portraitID": 101, "animatedSkin": true, "skinHalfPortraitLocation": [0.25, -1.5, 3.5]})"}}},
         {"skin/pawn_101_101011",
          {{"Pawn_101_101011.template.json",
            R"({"name": "Pawn_101_101011", "components": [{"type": "Animator",)"
            R"( "properties": {"controller": "Character/SkinPortraitAnimController"}}]})"}}}}));
    Animator::ClearRecords();
  }
  void TearDown() override {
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

}  // namespace
