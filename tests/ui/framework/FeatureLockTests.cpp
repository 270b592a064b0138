// Feature locks on buttons: DoFeatureCheck locks and unlocks by the account's unlock
// rows (level, chapter, daily-login rows), the lock icon's placement and label, the
// extra condition, AddLockIcon, and the overlay that unlocks its button by itself
// within a second of the feature opening. Taps go through the event system.

#include <string>

#include "ScreenFixture.h"
#include "model/AccountInfo.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UnlockableFeatureManager.h"

namespace {

using Feature = UnlockableFeature;

class FeatureLockTest : public ScreenTest {
 protected:
  FeatureLockTest() {
    LocalPlayer::Clear();
    UnlockableFeatureTable::Clear();
    // Columns: feature, parameter, condition, requirement.
    UnlockableFeatureTable().Load(
        "2 0 1 10\n"    // Arena: account level 10
        "7 0 2 1010\n"  // PawnMerge: chapter 1010
        "111 0 3 3\n",  // MonthFund: three daily-login claims
        false);
    // Chapters 1005 and 1010 are campaign chapters: the account's current chapter
    // decides whether they are cleared.
    ChapterLayoutTable().Load(
        "1005 1 stages/campaign_1 campaign_1 layout_1005 progression_1005 camera_1005 1\n"
        "1010 1 stages/campaign_1 campaign_1 layout_1010 progression_1010 camera_1010 1\n",
        false);
    Localization::Load(
        "feature_unlock_text=Lv. {0}\nfeature_unlock_text_by_catalog=Chapter {0}\nfeature_locked_text=Locked");
    managers = GameObject::Create("UIManagers");
    managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
  }
  ~FeatureLockTest() override {
    LocalPlayer::Clear();
    UnlockableFeatureTable::Clear();
    ChapterLayoutTable::Clear();
  }

  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }

  // A tappable button under the canvas counting its clicks, with an empty "LockRoot",
  // or an inactive "Lock" with a "Label" (slot "Lock"), or neither (slot "").
  Button* MakeButton(const std::string& name, const std::string& slot) {
    GameObject* object = GameObject::Create(name, canvas);
    object->AddComponent<RectTransform>()->SetSizeDelta({160, 120});
    (void)object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->onClick().AddListener([this, name] { clicks += name + ";"; });
    if (!slot.empty()) {
      GameObject* lock = GameObject::Create(slot, object);
      (void)lock->AddComponent<RectTransform>();
      if (slot == "Lock") {
        lock->SetActive(false);
        GameObject* label = GameObject::Create("Label", lock);
        (void)label->AddComponent<RectTransform>();
        (void)label->AddComponent<Text>();
      }
    }
    return button;
  }
  // The labels of the lock icons placed under the button's "LockRoot".
  static std::string IconLabels(const Button& button) {
    std::string labels;
    const GameObject* root = button.gameObject().Find("LockRoot");
    for (int i = 0; root && i < root->childCount(); ++i) {
      const Text* label = root->GetChild(i)->GetComponentAt<Text>("Label");
      labels += (label ? label->text() : std::string("?")) + ";";
    }
    return labels;
  }

  GameObject* managers = nullptr;
  std::string clicks;
};

// A level row locks at 9 with the level label and a tap does nothing; at 10 the check
// unlocks the button, hides the lock and the tap lands.
TEST_F(FeatureLockTest, LevelRowLocksBelowItsLevelAndUnlocksAtIt) {
  Button* button = MakeButton("Arena", "LockRoot");
  account().mLevel = 9;
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(button, Feature::Arena, 0));
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(button->gameObject().Find("LockRoot")->activeSelf());
  EXPECT_EQ(IconLabels(*button), "Lv. 10;");
  Tap("Canvas/Arena");
  EXPECT_EQ(clicks, "");

  account().mLevel = 10;
  EXPECT_TRUE(UnlockableFeatureManager::DoFeatureCheck(button, Feature::Arena, 0));
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(button->gameObject().Find("LockRoot")->activeSelf());
  Tap("Canvas/Arena");
  EXPECT_EQ(clicks, "Arena;");
}

// Each kind of row, met or not: what the check answers, whether the button stays
// usable and what its lock says.
TEST_F(FeatureLockTest, RowsDecideTheAnswerTheButtonAndTheLabel) {
  struct Case {
    const char* name;
    Feature feature;
    int16_t level;
    int32_t chapter;
    bool unlocked;
    bool interactable;
    const char* labels;
  };
  const Case cases[] = {
      {"chapter row not met", Feature::PawnMerge, 30, 1009, false, false, "Chapter 1-10;"},
      {"chapter row met at its chapter", Feature::PawnMerge, 1, 1010, true, true, ""},
      {"chapter row met past its chapter", Feature::PawnMerge, 1, 2001, true, true, ""},
      {"daily-login row: locked, button untouched", Feature::MonthFund, 30, 3000, false, true, ""},
      {"no row: open", Feature::Legion, 1, 0, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account().mLevel = c.level;
    account().mCurrentChapter = c.chapter;
    Button* button = MakeButton(c.name, "LockRoot");
    EXPECT_EQ(UnlockableFeatureManager::DoFeatureCheck(button, c.feature, 0), c.unlocked);
    EXPECT_EQ(button->interactable(), c.interactable);
    EXPECT_EQ(IconLabels(*button), c.labels);
  }
}

TEST_F(FeatureLockTest, LockPlacementAndRepeatedChecks) {
  account().mLevel = 1;
  // A button with a "Lock" object: activated, its own label written, nothing added.
  Button* withLock = MakeButton("WithLock", "Lock");
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(withLock, Feature::Arena, 0));
  GameObject* lock = withLock->gameObject().Find("Lock");
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_EQ(lock->GetComponentAt<Text>("Label")->text(), "Lv. 10");
  EXPECT_EQ(lock->childCount(), 1);
  // Without either the button is only made unusable.
  Button* bare = MakeButton("Bare", "");
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(bare, Feature::Arena, 0));
  EXPECT_FALSE(bare->interactable());
  EXPECT_EQ(bare->gameObject().childCount(), 0);
  // Each check of a locked button with a "LockRoot" adds another icon.
  Button* twice = MakeButton("Twice", "LockRoot");
  UnlockableFeatureManager::DoFeatureCheck(twice, Feature::Arena, 0);
  UnlockableFeatureManager::DoFeatureCheck(twice, Feature::Arena, 0);
  EXPECT_EQ(IconLabels(*twice), "Lv. 10;Lv. 10;");
  // A null button answers without touching anything.
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(nullptr, Feature::Arena, 0));
}

TEST_F(FeatureLockTest, ExtraConditionChapterFormAndLockIcon) {
  account().mLevel = 1;
  account().mCurrentChapter = 1005;
  Button* extra = MakeButton("Extra", "LockRoot");
  EXPECT_TRUE(UnlockableFeatureManager::DoFeatureCheck(
      extra, Feature::Arena, [] { return true; }, 0));
  EXPECT_TRUE(extra->interactable());
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(
      extra, Feature::Arena, [] { return false; }, 0));
  EXPECT_FALSE(extra->interactable());
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(extra, Feature::Arena, nullptr, 0));

  // By chapter: cleared leaves the button alone; otherwise the chapter lock, named or not.
  Button* named = MakeButton("Named", "LockRoot");
  EXPECT_TRUE(UnlockableFeatureManager::DoFeatureCheck(named, 1005, true));
  EXPECT_EQ(IconLabels(*named), "");
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(named, 1010, true));
  EXPECT_FALSE(named->interactable());
  EXPECT_EQ(IconLabels(*named), "Chapter 1-10;");
  Button* unnamed = MakeButton("Unnamed", "LockRoot");
  EXPECT_FALSE(UnlockableFeatureManager::DoFeatureCheck(unnamed, 1010, false));
  EXPECT_EQ(IconLabels(*unnamed), "Locked;");

  // A lock icon that tells the chapter and leaves the button usable.
  Button* adventure = MakeButton("Adventure", "LockRoot");
  UnlockableFeatureManager::AddLockIcon(adventure, 1010, true);
  EXPECT_EQ(IconLabels(*adventure), "Chapter 1-10;");
  Tap("Canvas/Adventure");
  EXPECT_EQ(clicks, "Adventure;");

  EXPECT_EQ(UnlockableFeatureManager::GetUnlockTips(Feature::PawnMerge, 0), "Chapter 1-10");
  EXPECT_EQ(UnlockableFeatureManager::GetUnlockTips(Feature::Arena, 0), "");
  EXPECT_EQ(UnlockableFeatureManager::GetUnlockTips(Feature::Legion, 0), "");
}

TEST_F(FeatureLockTest, WithoutAManagerEverythingIsOpenAndUntouched) {
  Object::DestroyImmediate(managers);
  account().mLevel = 1;
  Button* button = MakeButton("Arena", "LockRoot");
  EXPECT_EQ(UnlockableFeatureManager::Instance(), nullptr);
  EXPECT_TRUE(UnlockableFeatureManager::DoFeatureCheck(button, Feature::Arena, 0));
  EXPECT_TRUE(UnlockableFeatureManager::DoFeatureCheck(button, 1010, true));
  UnlockableFeatureManager::AddLockIcon(button, 1010, true);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(IconLabels(*button), "");
  EXPECT_EQ(UnlockableFeatureManager::GetUnlockTips(Feature::PawnMerge, 0), "");
}

// The overlay locks on its first frame, then re-checks once a second: the level rising
// to 10 unlocks the button within a second, after which the overlay stops.
TEST_F(FeatureLockTest, OverlayUnlocksWithinASecondOfTheFeatureOpening) {
  account().mLevel = 9;
  Button* button = MakeButton("Arena", "LockRoot");
  auto* overlay = button->gameObject().AddComponent<UIModuleFeatureCheck>();
  GameObject* icon = overlay->lockRoot();
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->activeSelf()) << "idle until given a feature";
  Step(3);
  EXPECT_TRUE(button->interactable());

  overlay->SetCondition(Feature::Arena, 0);
  Step();
  EXPECT_TRUE(overlay->locked());
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(IconLabels(*button), "Lv. 10;");
  Tap("Canvas/Arena");
  EXPECT_EQ(clicks, "");

  account().mLevel = 10;
  const float opened = Time::unscaledTime();
  while (overlay->locked() && Time::unscaledTime() < opened + 2.0f) Step();
  EXPECT_FALSE(overlay->locked());
  EXPECT_LE(Time::unscaledTime() - opened, 1.0f + 1e-4f);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_FALSE(overlay->enabled());
  Tap("Canvas/Arena");
  EXPECT_EQ(clicks, "Arena;");

  // Once unlocked it never locks again.
  account().mLevel = 1;
  Step(25);
  EXPECT_TRUE(button->interactable());
}

// The overlay runs on unscaled time: a paused game does not delay the unlock. Without
// a label (a bare button) it still locks and unlocks.
TEST_F(FeatureLockTest, OverlayWithoutLabelOnPausedGameTime) {
  Time::SetTimeScale(0.0f);
  account().mLevel = 9;
  Button* button = MakeButton("Arena", "");
  auto* overlay = button->gameObject().AddComponent<UIModuleFeatureCheck>();
  overlay->SetCondition(Feature::Arena, 0);
  Step();
  EXPECT_TRUE(overlay->locked());
  EXPECT_FALSE(button->interactable());
  account().mLevel = 10;
  Step(10);
  EXPECT_FALSE(overlay->locked());
  EXPECT_TRUE(button->interactable());
}

}  // namespace
