// The shared portrait texture of animated skins: slices and UV halves, the rigs' cameras
// and layers, release and rebuild, replacing and destroyed images, the limit of 19
// renders; the half-portrait helper that chooses between a render and the still picture;
// and the one-shot effect placed over a widget.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/TemplateAsset.h"
#include "tables/PawnTable.h"
#include "ui/widgets/PortraitRenderTexture.h"
#include "ui/widgets/UIHelper.h"

namespace {

using PRT = PortraitRenderTexture;

// Hero 101's skin 101011 is animated, its skin 101012 a picture; the base look has no info.
class PortraitRenderTextureTest : public WidgetTest {
 protected:
  PortraitRenderTextureTest() {
    RenderTexture::ClearTemporaryPool();
    UIHelper::SetPortraitInfoLoader([](const std::string&, const std::string& asset) {
      auto info = std::make_shared<UIPortraitInfo>();
      info->portraitID = 101;
      if (asset == "pawn_101_101011_Info") {
        info->animatedSkin = true;
      } else if (asset != "pawn_101_101012_Info") {
        return std::shared_ptr<const UIPortraitInfo>();
      }
      return std::shared_ptr<const UIPortraitInfo>(std::move(info));
    });
  }
  ~PortraitRenderTextureTest() override {
    UIHelper::SetPortraitInfoLoader(nullptr);
    RenderTexture::ClearTemporaryPool();
  }

  RawImage* Card(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    (void)object->AddComponent<RectTransform>();
    return object->AddComponent<RawImage>();
  }
  static PRT& Instance() { return *PRT::instance(); }
  static std::vector<PRT::Render*> Renders() {
    std::vector<PRT::Render*> out;
    for (const auto& r : Instance().renders()) out.push_back(r.get());
    return out;
  }
};

TEST_F(PortraitRenderTextureTest, TwoRendersShareOneTextureInHalvesAndTheSurvivorTakesItWhole) {
  EXPECT_EQ(PRT::instance(), nullptr);
  PRT::Release(nullptr);  // nothing before the instance exists
  RawImage* first = Card("First");
  RawImage* second = Card("Second");
  ASSERT_NE(PRT::AddRender(101, 101011, first, "UI/Pawn/PortraitBg_2"), nullptr);
  ASSERT_NE(PRT::AddRender(101, 101011, second, ""), nullptr);
  Step();

  PRT& prt = Instance();
  EXPECT_EQ(prt.gameObject().name(), "_PortraitRenders");
  EXPECT_EQ(prt.transform().position(), glm::vec3(10000.0f, 0.0f, 0.0f));
  const auto texture = prt.renderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 368);
  EXPECT_EQ(texture->height(), 284);
  Camera* clear = prt.clearCamera();
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->enabled());
  EXPECT_EQ(clear->targetTexture(), texture);
  EXPECT_EQ(clear->cullingMask(), 0);
  EXPECT_EQ(clear->depth(), -2.0f);
  EXPECT_EQ(clear->backgroundColor(), glm::vec4(0.0f));

  const auto renders = Renders();
  ASSERT_EQ(renders.size(), 2u);
  const glm::vec4 halves[] = {{0.0f, 0.0f, 0.5f, 1.0f}, {0.5f, 0.0f, 0.5f, 1.0f}};
  RawImage* images[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PRT::Render& r = *renders[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.target(), images[i]);
    EXPECT_EQ(images[i]->renderTexture(), texture);
    EXPECT_TRUE(images[i]->enabled());
    EXPECT_EQ(images[i]->uvRect(), halves[i]);
    ASSERT_NE(r.camera(), nullptr);
    EXPECT_EQ(r.camera()->rect(), halves[i]);
    EXPECT_EQ(r.camera()->targetTexture(), texture);
    EXPECT_EQ(r.camera()->cullingMask(), 1 << (13 + i));
    EXPECT_EQ(r.camera()->transform().localPosition(), glm::vec3(800.0f * static_cast<float>(i), 0.0f, 0.0f));
    EXPECT_EQ(r.rig()->layer(), 13 + i);
    EXPECT_EQ(r.rig()->Find("Canvas/Background")->layer(), 13 + i);
  }
  EXPECT_EQ(renders[0]->rig()->GetComponentAt<Image>("Canvas/Background")->sprite(), "UI/Pawn/PortraitBg_2");

  // Releasing the first card: the next frame drops its rig and the survivor takes the
  // whole narrower texture on the first layer; the wide one goes back to the pool.
  Ref<GameObject> firstRig(renders[0]->rig());
  PRT::Release(first);
  EXPECT_EQ(first->renderTexture(), nullptr);
  Step();
  EXPECT_EQ(firstRig.Get(), nullptr);
  ASSERT_EQ(Renders().size(), 1u);
  const PRT::Render& kept = *Renders()[0];
  EXPECT_EQ(kept.target(), second);
  ASSERT_NE(prt.renderTexture(), nullptr);
  EXPECT_EQ(prt.renderTexture()->width(), 184);
  EXPECT_EQ(prt.renderTexture()->height(), 284);
  EXPECT_EQ(second->renderTexture(), prt.renderTexture());
  EXPECT_EQ(second->uvRect(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(kept.camera()->rect(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(kept.camera()->cullingMask(), 1 << 13);
  EXPECT_EQ(kept.camera()->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(kept.rig()->layer(), 13);
  EXPECT_EQ(RenderTexture::temporaryPoolCount(), 1u);

  // The last card destroyed counts as released: no texture, the clear camera off.
  Object::DestroyImmediate(&second->gameObject());
  Step();
  EXPECT_TRUE(prt.renders().empty());
  EXPECT_EQ(prt.renderTexture(), nullptr);
  EXPECT_FALSE(clear->enabled());
  EXPECT_EQ(clear->targetTexture(), nullptr);
  Step();  // nothing left to rebuild
  EXPECT_EQ(prt.renderTexture(), nullptr);
}

TEST_F(PortraitRenderTextureTest, AnImageShowsOneRenderAndTheTwentiethIsRefused) {
  RawImage* card = Card("Card");
  const auto old = PRT::AddRender(101, 101011, card, "");
  const auto replacing = PRT::AddRender(101, 101011, card, "");
  EXPECT_FALSE(old->inUse());
  EXPECT_TRUE(replacing->inUse());
  Step();
  ASSERT_EQ(Renders().size(), 1u);
  EXPECT_EQ(Renders()[0], replacing.get());
  EXPECT_EQ(Instance().renderTexture()->width(), 184);

  // A render given up by its owner goes the same way.
  replacing->Discard();
  EXPECT_EQ(card->renderTexture(), nullptr);
  Step();
  EXPECT_TRUE(Instance().renders().empty());

  std::vector<RawImage*> cards;
  for (int i = 0; i < PRT::kMaxRenders; ++i) {
    cards.push_back(Card("Card" + std::to_string(i)));
    ASSERT_NE(PRT::AddRender(101, 101011, cards.back(), ""), nullptr) << i;
  }
  EXPECT_EQ(PRT::AddRender(101, 101011, Card("OneTooMany"), ""), nullptr);
  EXPECT_EQ(PRT::AddRender(101, 101011, nullptr, ""), nullptr);
  Step();
  EXPECT_EQ(Instance().renderTexture()->width(), 19 * 184);
  EXPECT_EQ(Renders().back()->camera()->cullingMask(), 1 << 31);
  EXPECT_EQ(Renders().back()->rig()->layer(), 31);
  // One card of the full set may still change its render.
  EXPECT_NE(PRT::AddRender(101, 101011, cards[3], ""), nullptr);
}

// The half portrait: the animated skin is rendered, the picture skin, the base look and
// an animated skin past the limit show the still half portrait over the whole texture.
TEST_F(PortraitRenderTextureTest, HalfPortraitRendersAnimatedSkinsAndShowsPicturesOtherwise) {
  const auto row = PawnTable::Get(101);
  ASSERT_NE(row, nullptr);
  RawImage* card = Card("Card");
  GameObject* bgObject = GameObject::Create("Bg");
  Image* bg = bgObject->AddComponent<Image>();
  bg->SetSprite("UI/Pawn/PortraitBg_3");

  UIHelper::SetupHalfPortrait(*row, 101011, card, bg);
  Step();
  ASSERT_EQ(Renders().size(), 1u);
  EXPECT_EQ(Renders()[0]->background(), "UI/Pawn/PortraitBg_3");
  EXPECT_EQ(Renders()[0]->skinKind(), 101011);
  EXPECT_EQ(card->renderTexture(), Instance().renderTexture());
  EXPECT_TRUE(card->enabled());

  struct Case {
    int32_t skin;
    const char* texture;
  };
  for (const Case& c : {Case{0, "icon/pawn/pawn_101_Half"}, Case{101012, "icon/pawn/pawn_101_101012_Half"}}) {
    SCOPED_TRACE(c.skin);
    UIHelper::SetupHalfPortrait(*row, 101011, card, nullptr);
    Step();
    UIHelper::SetupHalfPortrait(*row, c.skin, card, bg);
    EXPECT_EQ(card->renderTexture(), nullptr);
    EXPECT_EQ(card->texture(), c.texture);
    EXPECT_EQ(card->uvRect(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(card->enabled());
    Step();
    EXPECT_TRUE(Instance().renders().empty());
  }

  for (int i = 0; i < PRT::kMaxRenders; ++i)
    UIHelper::SetupHalfPortrait(*row, 101011, Card("C" + std::to_string(i)), nullptr);
  UIHelper::SetupHalfPortrait(*row, 101011, card, nullptr);
  EXPECT_EQ(card->renderTexture(), nullptr);
  EXPECT_EQ(card->texture(), "icon/pawn/pawn_101_101011_Half");
  EXPECT_TRUE(card->enabled());
}

// The effect lands on the widget inside its canvas, its particles just above the canvas,
// and is gone once its time is up; an asset that is no template places nothing.
TEST_F(PortraitRenderTextureTest, OneShotEffectSitsOverTheGraphicForItsDuration) {
  GameObject* canvasObject = BuildMainCanvas();
  Canvas* canvas = canvasObject->GetComponent<Canvas>();
  canvas->SetSortingOrder(5);
  GameObject* widget = GameObject::Create("Widget", canvasObject);
  widget->AddComponent<RectTransform>()->SetAnchoredPosition({120.0f, -40.0f});
  Image* graphic = widget->AddComponent<Image>();
  const auto effect = TemplateAsset::FromBytes(
      "E_Spark", AssetType::Template,
      R"({"name": "E_Spark", "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]})");
  ASSERT_NE(effect, nullptr);

  GameObject* made = UIHelper::PlayOneTimeEffectOnTopOfGraphic(effect, graphic, 0.35f);
  ASSERT_NE(made, nullptr);
  Ref<GameObject> placed(made);
  EXPECT_EQ(made->parent(), canvasObject);
  const glm::vec3 expected = canvasObject->transform().InverseTransformPoint(widget->transform().position());
  EXPECT_EQ(made->transform().localPosition(), expected);
  EXPECT_EQ(made->GetComponentsInChildren<ParticleSystem>(true).at(0)->sortingOrder, 6);
  Step(3);
  EXPECT_NE(placed.Get(), nullptr);
  Step(2);
  EXPECT_EQ(placed.Get(), nullptr);

  EXPECT_EQ(UIHelper::PlayOneTimeEffectOnTopOfGraphic(nullptr, graphic, 1.0f), nullptr);
  Image* loose = GameObject::Create("Loose")->AddComponent<Image>();
  EXPECT_EQ(UIHelper::PlayOneTimeEffectOnTopOfGraphic(effect, loose, 1.0f), nullptr);
}

}  // namespace
