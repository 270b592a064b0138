// The Xeno chapters screen built from its scene over the sample tables (no bundles: no
// banner and no map, which the screen bears), with the clock in the test's hands: an event
// that ends while the screen is open answers its challenge and trade buttons with
// "xeno_out_of_date"; the page arrows' bubbles follow the shown catalog onto a mixed map.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modes/xeno/UISystemXeno.h"
#include "modes/xeno/XenoComponents.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalXeno.h"
#include "support/SampleTables.h"
#include "tables/XenoTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace xeno_screen_tests {

// Six days into the sample event 1, which ends at 1803859199.
constexpr int64_t kServerNow = 1802000000;
constexpr int64_t kEventEnd = 1803859199;

class XenoScreenTest : public ScreenTest {
 protected:
  XenoScreenTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kServerNow);
    RegisterUIWidgetsComponents();
    RegisterXenoComponents();
    LoadSampleTables();
    Localization::Load("xeno_out_of_date=Ended\n");
    LocalPlayer::Clear();
    LocalPlayer::Setup(4711, 7);
    LocalXeno::Clear();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    GameObject* managers = GameObject::Create("Managers");
    SceneManager::KeepAcrossScenes(managers);
    managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
  }
  ~XenoScreenTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    LocalXeno::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  UISystemXeno* Open() {
    UISystemXeno::Show(1);
    Step(5);
    UISystemXeno* screen = UISystem::Get<UISystemXeno>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  void TapAndClose(UISystemXeno& screen, const std::string& path) {
    ASSERT_TRUE(Tap(screen.gameObject().Path() + "/" + path)) << path;
    Step(3);
    mPopups.push_back(PopupText());
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step(3);
  }

  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kServerNow * DateTime::kTicksPerSecond, 0);
  std::vector<std::string> mPopups;
};

TEST_F(XenoScreenTest, AnEventThatEndsWhileOpenRefusesTheChallengeAndTheTrade) {
  LocalPlayerTestAccess::account().mStamina = 40;
  LocalPlayerTestAccess::account().mStaminaConsumeTime = kServerNow;
  UISystemXeno* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->selectedChapter(), 7001101);
  ASSERT_TRUE(XenoTable::IsActive(1, ServerReplication::serverTime()));

  mClock->Advance(static_cast<double>(kEventEnd - kServerNow));
  ASSERT_TRUE(XenoTable::IsActive(1, ServerReplication::serverTime())) << "its last second still runs";
  mClock->Advance(1.0);
  TapAndClose(*screen, "ButtonChallenge");
  TapAndClose(*screen, "ButtonTrade");
  EXPECT_EQ(mPopups, (std::vector<std::string>{"Ended", "Ended"}));
}

TEST_F(XenoScreenTest, ThePageArrowsBubblesFollowTheShownCatalogOntoAMixedMap) {
  // No records: every open chapter is new, catalog 1's first and catalog 2's (the mixed
  // map of one chapter per difficulty) Normal and Hard ones.
  UISystemXeno* screen = Open();
  ASSERT_NE(screen, nullptr);
  GameObject& root = screen->gameObject();
  auto lit = [&root](const char* path) {
    const GameObject* bubble = root.Find(path);
    return bubble && BubbleManager::BadgeOf(bubble) != nullptr;
  };
  Step(5);
  ASSERT_EQ(screen->selectedCatalog(), 1);
  EXPECT_FALSE(lit("CatalogSelector/BubbleRootPrior")) << "no catalog before the first";
  EXPECT_TRUE(lit("CatalogSelector/BubbleRootLater")) << "catalog 2 has new chapters";

  ASSERT_TRUE(Tap(root.Path() + "/CatalogSelector/ButtonNext"));
  Step(5);
  ASSERT_EQ(screen->selectedCatalog(), 2);
  EXPECT_TRUE(lit("CatalogSelector/BubbleRootPrior")) << "catalog 1 has a new chapter";
  EXPECT_FALSE(lit("CatalogSelector/BubbleRootLater")) << "no catalog after the last";
}

}  // namespace xeno_screen_tests
