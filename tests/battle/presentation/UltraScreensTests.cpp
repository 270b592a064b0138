// The ultra close-up and show-off screens: who gets them, for how long on the unscaled
// clock, and which pictures and colours they show.

#include <list>
#include <memory>

#include "PresentationFixture.h"
#include "battle/presentation/UISystemUltraCloseUp.h"
#include "battle/presentation/UISystemUltraShowOff.h"
#include "battle/presentation/UltraActivation.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "support/BattleTestViews.h"

namespace {

// Triggers set on the animators under the screen root of that name.
int Triggers(const char* root, const char* trigger) {
  int n = 0;
  // The records cover the animators of both screens and pile up until ClearRecords, so a count
  // runs from the last clear. The root is matched anywhere in the target, so neither screen's name
  // may contain the other's.
  for (const auto& call : Animator::Records())
    if (call.call == "SetTrigger" && call.detail == trigger && call.target.find(root) != std::string::npos) ++n;
  return n;
}

// Builds both screens as bare object trees in code, activates them by direct calls and reads their
// panels back. Child names matter here: tests look some of them up by path, such as
// "Panels/Template".
class UltraScreensTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    // The portrait ID differs from the kind on purpose: close-up pictures are named by the ID (70)
    // and show-off pictures by the kind (7), so a mix-up of the two would show.
    ASSERT_TRUE(StartBundles({{"icon/pawn",
                               {{"pawn_7_Info.json", R"({"portraitID": 70, "ultraBackground": "#336699"})"},
                                {"pawn_8_Info.json", R"({"portraitID": 80, "ultraBackground": "#AA2211"})"}}}}));
    // No close-up picture is registered for portrait 80; the missing-portrait test relies on that
    // gap.
    for (const char* name : {"portraits/closeup/T_CloseUp_70", "portraits/closeup/T_CloseUp_70_5",
                             "portraits/ultrashow/T_Ultra_7", "portraits/ultrashow/T_Ultra_7_5", "Band3"})
      SpriteAtlas::RegisterTexture(std::make_shared<Texture2D>(name, 2, 2, Texture2D::Format::RGBA32));
    Animator::ClearRecords();

    GameObject* closeUpRoot = GameObject::Create("UltraCloseUp");
    // Left active here. The screen itself has to hide its template, which the first test checks.
    GameObject* panel = Child(Child(closeUpRoot, "Panels"), "Template");
    (void)panel->AddComponent<RectTransform>();
    Animator* panelAnimator = panel->AddComponent<Animator>();
    panelAnimator->SetControllerPath("Animations/UI/UltraCloseUp");
    // Lets the animation run at full speed under slow motion; the timing test needs it to reach
    // its end at time scale 0.1.
    panelAnimator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    GameObject* main = Child(panel, "MainPanel");
    (void)main->AddComponent<CanvasGroup>();
    (void)Child(main, "Background")->AddComponent<Image>();
    GameObject* portrait = Child(main, "Portrait");
    (void)portrait->AddComponent<RawImage>();
    (void)Child(portrait, "Glow")->AddComponent<RawImage>();
    // Added last, when the tree below it is complete, so its parts exist whenever it looks for
    // them.
    mCloseUp = closeUpRoot->AddComponent<UISystemUltraCloseUp>();

    GameObject* showOffRoot = GameObject::Create("UltraShowOff");
    GameObject* group = Child(showOffRoot, "Player");
    // Hidden from the start, unlike the close-up template; an activation switches it on.
    group->SetActive(false);
    (void)group->AddComponent<CanvasGroup>();
    Animator* groupAnimator = group->AddComponent<Animator>();
    groupAnimator->SetControllerPath("Animations/UI/UltraShowOff");
    groupAnimator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    for (const char* name : {"Portrait", "Background", "Glow"}) (void)Child(group, name)->AddComponent<RawImage>();
    (void)Child(Child(group, "Caption"), "Label")->AddComponent<Text>();
    mShowOff = showOffRoot->AddComponent<UISystemUltraShowOff>();
    // Indexed by faction: Red takes entry 0, Green 1 and Blue 2. An empty name, as for Green,
    // turns the background off, and so does a faction without an entry, such as Purple. The glow
    // colours below follow the same index, with a zero colour where there is no entry.
    mShowOff->factionBackgrounds = {"Band1", "", "Band3"};
    mShowOff->glowColors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1)};
    // One frame passes before a test activates anything, so the start-up work of the screens is
    // behind them.
    Steps(1);
  }
  void TearDown() override {
    SpriteAtlas::Clear();
    // The switch is static and outlives the fixture; left off, it would keep the show-off closed
    // in later tests.
    UISystemUltraShowOff::enableShowoff = true;
    PresentationFixture::TearDown();
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->SetParent(parent, false);
    return child;
  }
  // A hero of the kind (icon asset "pawn_<kind>"), tier and faction on the team.
  TestUnit& Hero(int32_t team, int32_t kind, int32_t tier, Faction faction = Faction::Blue) {
    TestUnit& unit = mUnits.emplace_back(100.0f, 100.0f);
    // Each unit gets a fresh id, so two heroes of the same kind still count as different units.
    unit.At(mNextId++, team, glm::vec3(0.0f));
    unit.WithHero(faction, 1);
    unit.mHero->mKind = kind;
    unit.mHero->mTier = tier;
    unit.mHero->mIconBundleName = "icon/pawn";
    // Kind 7 gives "pawn_7", whose portrait information is the packed file pawn_7_Info.json. A
    // kind without such a file, like 9, is a valid hero with no information.
    unit.mHero->mIconBundleAssetName = "pawn_" + std::to_string(kind);
    return unit;
  }
  void Activate(const TestUnit& unit, int32_t skin = 0) {
    // The activation carries the unit's address, so the unit must outlive the screens' use of it;
    // those made by Hero stay in mUnits for the whole test.
    const UltraActivation activation{&unit, nullptr, skin};
    mCloseUp->OnUltraActivate(activation);
    mShowOff->OnUltraActivate(activation);
  }
  // Tests keep this reference across several activations, which works as long as the screen does
  // not rebuild its panel list.
  const UISystemUltraCloseUp::PanelInstance& Panel(int i) const {
    return mCloseUp->panels()[static_cast<std::size_t>(i)];
  }
  int BusyPanels() const {
    int n = 0;
    // Counts the active flag and not the visible objects: a panel whose time is over keeps its
    // object active, as the timing test shows.
    for (const auto& panel : mCloseUp->panels()) n += panel.mActive ? 1 : 0;
    return n;
  }
  const UISystemUltraShowOff::Panel& ShowOff() const { return mShowOff->playerPanel(); }

  UISystemUltraCloseUp* mCloseUp = nullptr;
  UISystemUltraShowOff* mShowOff = nullptr;
  // A list, because adding to it does not move earlier units: the references Hero returned and the
  // pointers inside activations stay valid.
  std::list<TestUnit> mUnits;
  int32_t mNextId = 1;
  // Left empty; a unit that points to it counts as one made from a description, whatever the
  // description says.
  DataStructure::BattlePawnProxyDesc mDesc;
};

TEST_F(UltraScreensTest, FourHiddenPanelsAreMadeAtTheirPlaces) {
  EXPECT_FALSE(mCloseUp->gameObject().Find("Panels/Template")->activeSelf());
  for (int i = 0; i < UISystemUltraCloseUp::maxConcurrentPanels; ++i) {
    GameObject* panel = Panel(i).mPanel.Get();
    ASSERT_NE(panel, nullptr) << i;
    // The template serves as the pattern and is not itself one of the four.
    EXPECT_NE(panel, mCloseUp->gameObject().Find("Panels/Template"));
    EXPECT_EQ(panel->transform().parent(), &mCloseUp->gameObject().Find("Panels")->transform());
    EXPECT_FALSE(panel->activeSelf()) << i;
    EXPECT_EQ(panel->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(0.0f, 532.0f)) << i;
    EXPECT_TRUE(Panel(i).mPortrait.Get() && Panel(i).mPortraitGlow.Get() && Panel(i).mBackground.Get()) << i;
  }
}

TEST_F(UltraScreensTest, OnlyThePlayersHeroesGetThemAndTheShowOffOnlyAboveTierOne) {
  // The two screens judge differently: a description on a team-1 unit closes the close-up but not
  // the show-off, while tier 1 closes the show-off but not the close-up.
  struct Case {
    const char* what;
    int32_t team;
    bool proxy;
    int32_t tier;
    bool closeUp;
    bool showOff;
  };
  EXPECT_FALSE(Panel(0).mPanel.Get()->activeSelf());
  EXPECT_FALSE(ShowOff().mGroup.Get()->activeSelf());
  for (const Case& c :
       {Case{"player hero of tier 2", 1, false, 2, true, true}, Case{"enemy hero", 2, false, 3, false, false},
        Case{"team-1 unit of an enemy description", 1, true, 2, false, true},
        Case{"player hero of tier 1", 1, false, 1, true, false}}) {
    // Longer than both the 2.5 s of a close-up panel and the 1.5 s of the show-off, so each row
    // starts from idle screens.
    Steps(48);  // 3 s: whatever the case before showed is over
    ASSERT_EQ(BusyPanels(), 0);
    ASSERT_FALSE(ShowOff().mAlive);
    // Drops the triggers of the rows before, so the counts below are 0 or 1 for this row alone.
    Animator::ClearRecords();
    TestUnit& unit = Hero(c.team, 7, c.tier);
    if (c.proxy) unit.mProxyDesc = &mDesc;
    Activate(unit);
    EXPECT_EQ(BusyPanels(), c.closeUp ? 1 : 0) << c.what;
    EXPECT_EQ(Triggers("UltraCloseUp", "TransitionIn"), c.closeUp ? 1 : 0) << c.what;
    EXPECT_EQ(ShowOff().mAlive, c.showOff) << c.what;
    EXPECT_EQ(Triggers("UltraShowOff", "TransitionIn"), c.showOff ? 1 : 0) << c.what;
    UISystemUltraShowOff::enableShowoff = false;
    // Team 1 and tier 3 would open the show-off, so the switch is what stops it. The rows that
    // left it closed prove this, as it must stay closed.
    TestUnit& another = Hero(1, 7, 3);
    mShowOff->OnUltraActivate({&another, nullptr, 0});
    EXPECT_EQ(ShowOff().mAlive, c.showOff) << c.what << ": switched off, nothing new";
    UISystemUltraShowOff::enableShowoff = true;
  }
}

TEST_F(UltraScreensTest, TheyLastTheirTimeOnTheUnscaledClockAndANewUltraRestartsTheFirstPanel) {
  Time::SetTimeScale(0.1f);  // slow motion: the screens keep their own time
  TestUnit& first = Hero(1, 7, 2);
  TestUnit& second = Hero(1, 8, 2);
  Activate(first);
  EXPECT_TRUE(Panel(0).mPanel.Get()->activeSelf());
  EXPECT_TRUE(ShowOff().mGroup.Get()->activeSelf());
  EXPECT_EQ(Triggers("UltraCloseUp", "TransitionIn"), 1);
  // On the scaled clock these eight frames would be a mere 0.05 s.
  Steps(8);  // 0.5 s
  Activate(second);
  EXPECT_EQ(BusyPanels(), 1) << "the second hero takes the first panel again";
  EXPECT_TRUE(Panel(0).mActive);
  // The close-up timer counts down from 2.5, whereas the show-off timer checked below counts up
  // from 0.
  EXPECT_EQ(Panel(0).mTimer, 2.5f);
  EXPECT_EQ(Triggers("UltraCloseUp", "TransitionIn"), 2);
  for (int i = 1; i < UISystemUltraCloseUp::maxConcurrentPanels; ++i)
    EXPECT_FALSE(Panel(i).mPanel.Get()->activeSelf()) << i;
  EXPECT_EQ(ShowOff().mTimer, 0.0f) << "the show-off restarts too";

  // Frames of 1/16 s add up to exactly 1.5, with no rounding. The show-off is still alive at that
  // value and ends in the frame after.
  Steps(24);  // 1.5 s: the show-off is not over yet
  EXPECT_TRUE(ShowOff().mAlive);
  EXPECT_EQ(Triggers("UltraShowOff", "TransitionOut"), 0);
  Steps(1);
  EXPECT_FALSE(ShowOff().mAlive);
  EXPECT_EQ(Triggers("UltraShowOff", "TransitionOut"), 1);
  EXPECT_TRUE(ShowOff().mGroup.Get()->activeSelf()) << "its exit animation takes it away";

  // 24 + 1 + 15 = 40 frames, exactly 2.5 s. The panel, too, is still active at its full time and
  // ends one frame later.
  Steps(15);  // 2.5 s after the second ultra
  EXPECT_TRUE(Panel(0).mActive);
  Steps(1);
  EXPECT_FALSE(Panel(0).mActive);
  EXPECT_TRUE(Panel(0).mPanel.Get()->activeSelf()) << "not hidden by code";
  const float alpha = Panel(0).mPanel.Get()->Find("MainPanel")->GetComponent<CanvasGroup>()->alpha();
  EXPECT_EQ(alpha, 0.0f) << "its animation, restarted by the second ultra, has carried it out of view";
}

TEST_F(UltraScreensTest, PicturesFollowThePortraitInformationTheSkinAndTheFaction) {
  struct Case {
    int32_t skin;
    Faction faction;
    const char* closeUp;
    const char* showOff;
    const char* background;  // null: the background is off
    glm::vec4 glow;
  };
  // Skin 0 adds nothing to the picture names, while skin 5 appends "_5" to both. The row for All
  // follows one with a background and a glow, so it also shows that both are cleared again.
  for (const Case& c : {Case{0, Faction::Red, "portraits/closeup/T_CloseUp_70", "portraits/ultrashow/T_Ultra_7",
                             "Band1", glm::vec4(1, 0, 0, 1)},
                        Case{5, Faction::Blue, "portraits/closeup/T_CloseUp_70_5", "portraits/ultrashow/T_Ultra_7_5",
                             "Band3", glm::vec4(0, 0, 1, 1)},
                        Case{0, Faction::All, "portraits/closeup/T_CloseUp_70", "portraits/ultrashow/T_Ultra_7",
                             nullptr, glm::vec4(0.0f)},
                        Case{0, Faction::Green, "portraits/closeup/T_CloseUp_70", "portraits/ultrashow/T_Ultra_7",
                             nullptr, glm::vec4(0, 1, 0, 1)},
                        Case{0, Faction::Purple, "portraits/closeup/T_CloseUp_70", "portraits/ultrashow/T_Ultra_7",
                             nullptr, glm::vec4(0.0f)}}) {
    const std::string what =
        "skin " + std::to_string(c.skin) + ", faction " + std::to_string(static_cast<int>(c.faction));
    // No frame is stepped between rows: the pictures are set during the activation itself, and
    // each new ultra takes the first panel again.
    Activate(Hero(1, 7, 2, c.faction), c.skin);
    const auto& panel = Panel(0);
    // "#336699" has no alpha part and comes out opaque: (0.2, 0.4, 0.6, 1).
    EXPECT_EQ(panel.mBackground.Get()->color(), glm::vec4(0x33, 0x66, 0x99, 0xFF) / 255.0f) << what;
    for (RawImage* image : {panel.mPortrait.Get(), panel.mPortraitGlow.Get()}) {
      EXPECT_TRUE(image->enabled()) << what;
      EXPECT_EQ(image->texture(), c.closeUp) << what;
    }
    EXPECT_EQ(ShowOff().mPortrait.Get()->texture(), c.showOff) << what;
    RawImage* background = ShowOff().mBackground.Get();
    EXPECT_EQ(background->enabled(), c.background != nullptr) << what;
    if (c.background) {
      EXPECT_EQ(background->texture(), c.background) << what;
    }
    EXPECT_EQ(ShowOff().mGlow.Get()->color(), c.glow) << what;
  }
}

TEST_F(UltraScreensTest, AMissingPortraitShowsThePanelWithoutPictureOnThePreviousColour) {
  // Kind 7 has both information and picture, so the images are on before the loop and their
  // switching off is a real change. Tier 1 keeps the show-off out of it.
  Activate(Hero(1, 7, 1));
  const auto& panel = Panel(0);
  ASSERT_TRUE(panel.mPortrait.Get()->enabled());
  // Kind 9 has no portrait information; kind 8's close-up picture is not in the art.
  for (int32_t kind : {9, 8}) {
    Activate(Hero(1, kind, 1));
    EXPECT_TRUE(panel.mActive) << kind;
    // The image is disabled, so the picture of the hero before does not remain on the panel.
    EXPECT_FALSE(panel.mPortrait.Get()->enabled()) << kind;
    EXPECT_FALSE(panel.mPortraitGlow.Get()->enabled()) << kind;
  }
  EXPECT_EQ(panel.mBackground.Get()->color(), glm::vec4(0xAA, 0x22, 0x11, 0xFF) / 255.0f) << "kind 8's colour";
  // Kind 9 comes again after kind 8, so the colour it keeps is that of the latest hero with
  // information.
  Activate(Hero(1, 9, 1));
  EXPECT_EQ(panel.mBackground.Get()->color(), glm::vec4(0xAA, 0x22, 0x11, 0xFF) / 255.0f) << "kept without information";
}

}  // namespace
