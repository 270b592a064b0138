// The faction badge: the holder's icon for factions 1 to 5 and none outside them, the
// badge's own image or its "FactionIcon" child, the catalogue opened at its faction on a
// tap, and the transitions showing and hiding it.

#include <vector>

#include "WidgetFixture.h"
#include "platform/Button.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModulePawnFaction.h"

class FactionBadgeTest : public WidgetTest {
 protected:
  FactionBadgeTest() {
    RegisteredScreen::RegisterShow(UIModulePawnFaction::kFactionScreen,
                                   [this](const RegisteredScreen::ShowArguments& a) { opened.push_back(a.value0); });
  }
  ~FactionBadgeTest() override { RegisteredScreen::RegisterShow(UIModulePawnFaction::kFactionScreen, nullptr); }

  // A badge with its own image and button, or with the image on a "FactionIcon" child.
  UIModulePawnFaction* Badge(bool ownImage) {
    GameObject* badge = GameObject::Create("Badge");
    if (ownImage) (void)badge->AddComponent<Image>();
    (void)badge->AddComponent<Button>();
    if (!ownImage) {
      GameObject* child = GameObject::Create("FactionIcon");
      child->SetParent(badge, false);
      (void)child->AddComponent<Image>();
    }
    auto* module = badge->AddComponent<UIModulePawnFaction>();
    module->runtimeSprites = Ref<UIRuntimeSpriteHolder>(sprites);
    Step();
    return module;
  }

  UIRuntimeSpriteHolder* sprites = BuildSprites();
  std::vector<int32_t> opened;
};

TEST_F(FactionBadgeTest, ShowsTheHoldersIconOnlyForARealFaction) {
  for (const bool ownImage : {true, false}) {
    SCOPED_TRACE(ownImage);
    UIModulePawnFaction* badge = Badge(ownImage);
    Image* icon = badge->icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject().name(), ownImage ? "Badge" : "FactionIcon");
    for (const int32_t faction : {1, 2, 3, 4, 5}) {
      badge->SetFaction(faction);
      EXPECT_EQ(icon->sprite(), sprites->GetFactionSprite(faction).value()) << faction;
      EXPECT_FALSE(icon->sprite().empty());
      EXPECT_TRUE(icon->enabled());
    }
    for (const int32_t faction : {0, 6, -1}) {
      badge->SetFaction(faction);
      EXPECT_EQ(icon->sprite(), "") << faction;
      EXPECT_FALSE(icon->enabled()) << faction;
    }
  }
}

TEST_F(FactionBadgeTest, TapOpensTheCatalogueAtItsFactionAndTransitionsShowAndHide) {
  UIModulePawnFaction* badge = Badge(true);
  badge->SetFaction(3);
  badge->gameObject().GetComponent<Button>()->onClick().Invoke();
  EXPECT_EQ(opened, (std::vector<int32_t>{3}));
  badge->TransitionOut();
  EXPECT_FALSE(badge->gameObject().activeSelf());
  badge->TransitionIn();
  EXPECT_TRUE(badge->gameObject().activeSelf());
}
