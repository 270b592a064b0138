// The classic events list built from its scene over the sample tables (two royal supply
// spans, 12:00–14:00 and 18:00–20:00 server time), its caches on a loopback world
// connection. The screens its entries lead to belong to other libraries: stand-ins
// registered under their type names record what was opened and with which arguments.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "EventServerState.h"
#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "events/UISystemEvents.h"
#include "model/FestivalEventInfo.h"
#include "model/PopupBundleInstance.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/OfferLinks.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UISystemTray.h"

namespace classic_events_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr int64_t kBeginSecondSet = kNow - 30 * 86400;  // the early-stage quests began
constexpr int32_t kToday = 3100;
constexpr int32_t kWindow = 7 * 86400;     // the early-adopter window
constexpr int64_t kXenoEnd = kNow + 3600;  // the kind-2 Xeno event's last second
constexpr uint16_t kFestivalLoad = static_cast<uint16_t>(PlayerMessage::FestivalEventLoad);
constexpr uint16_t kPopupBundleAdd = static_cast<uint16_t>(PlayerMessage::PopupBundleAdd);

constexpr const char* kEntries[] = {"NewcomerDaily", "EarlyAdopter", "RoyalSupply", "Xeno", "Festival"};

class ClassicEventsTest : public WorldScreenTest {
 protected:
  ClassicEventsTest() : WorldScreenTest(kNow) {
    mClock->SetFixedOffset(-5 * 60);  // the device is at UTC−5, the server at UTC+8
    RegisterEventsComponents();
    Localization::Load("xeno_out_of_date=The Xeno event is over.\nok=OK\nclassic_events_royal_supply=Royal Supply\n");
    LocalPlayer::Clear();
    LocalEvents::Clear();
    // Xeno kind 2 runs until kXenoEnd.
    XenoTable().Load("2 " + std::to_string(kNow - 86400) + " " + std::to_string(kXenoEnd) +
                         " xeno_name_2 xeno_money_name_2 xeno_money_desc_2 0 0 0 0 0 0",
                     true);
    mSavedShows = RegisteredScreen::SaveShows();
    for (const char* type :
         {"UISystemEventNewcomerDaily", "UISystemEventEarlyAdopter", "UISystemEventEarlyStageQuest",
          "UISystemEventRoyalSupply", "UISystemXeno", "UISystemFestivalEvent", "UISystemPopupBundle"})
      RegisteredScreen::RegisterShow(type, [this, type](const RegisteredScreen::ShowArguments& arguments) {
        mOpened.push_back(std::string(type) + " " + std::to_string(arguments.value0));
      });
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    mCaches = caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalEvents>();
    (void)caches->AddComponent<BubbleManager>();
    event_server_state::PlayerModule(kWindow, kBeginSecondSet);
    event_server_state::DayOfService(kToday, kNow);
    Step();
    // The cache's waking gave it a fresh account: created an hour ago.
    LocalPlayerTestAccess::account().mCreateTime = kNow - 3600;
    LocalPlayer::SetLoaded();
  }
  ~ClassicEventsTest() override {
    RegisteredScreen::RestoreShows(mSavedShows);
    OfferLinks::events = {};
    OfferLinks::popupBundle = {};
    UISystemTray::ResetStatics();
    LocalPlayer::Clear();
    LocalEvents::Clear();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The festival season's record (1151) with no bundle records.
  void FestivalSeason(int32_t season) {
    Push({TestFrame(kFestivalLoad)
              .I32(season)
              .I64(kNow - 86400)
              .I64(kNow + 86400)
              .I32(0)
              .I32(0)
              .I32(0)
              .I32(0)
              .I64(0)
              .I16(0)});
  }
  // The season update (1162) handed to the account cache as it arrives.
  static void SeasonUpdate(int32_t season) {
    WireBlob body;
    body.I32(season);
    NetReader reader(body.bytes());
    mCaches->HandleFestivalEventUpdate(reader);
  }
  UISystemEvents* OpenList() {
    UISystemEvents::Show();
    Step(3);
    return UISystem::Get<UISystemEvents>();
  }
  // The entries shown, in the list's order.
  static std::vector<std::string> ShownEntries(const UISystemEvents& screen) {
    std::vector<std::string> shown;
    for (const char* entry : kEntries) {
      const GameObject* object = screen.gameObject().Find(std::string("Window/List/") + entry);
      if (object && object->activeInHierarchy()) shown.emplace_back(entry);
    }
    return shown;
  }
  // The entries whose bubble root the bubble manager holds, with the condition's bit.
  static std::vector<std::string> Bubbles(const UISystemEvents& screen) {
    std::vector<std::string> held;
    for (const char* entry : kEntries) {
      const GameObject* root = screen.gameObject().Find(std::string("Window/List/") + entry + "/BubbleRoot");
      for (const BubbleManager::Bubble& bubble : BubbleManager::Instance()->bubbles())
        if (!bubble.mVacant && root && bubble.mRoot.Get() == root)
          held.push_back(std::string(entry) + " " +
                         std::to_string(std::countr_zero(static_cast<uint64_t>(bubble.mCondition))));
    }
    return held;
  }
  static std::vector<std::string> Times(const UISystemEvents& screen) {
    std::vector<std::string> times;
    for (const Ref<Text>& label : screen.royalSupplyTimes())
      times.push_back(label && label.Get()->gameObject().activeInHierarchy() ? label.Get()->text() : "-");
    return times;
  }
  bool TapEntry(const std::string& entry) { return Tap("Canvas/Events/Window/List/" + entry); }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup box>";
  }

  static inline LocalPlayer* mCaches = nullptr;
  RegisteredScreen::SavedShows mSavedShows;
  std::vector<std::string> mOpened;
};

// ---- Entries

TEST_F(ClassicEventsTest, EveryEntryShowsInItsOrderWhileItsEventRunsAndOnlyTheRoyalSupplyOtherwise) {
  FestivalSeason(1);
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ShownEntries(*screen),
            (std::vector<std::string>{"NewcomerDaily", "EarlyAdopter", "RoyalSupply", "Xeno", "Festival"}));
  EXPECT_EQ(Bubbles(*screen), (std::vector<std::string>{"NewcomerDaily 36", "EarlyAdopter 3", "Festival 53"}));
  // The background closes the list (the window covers its middle, so its button is pressed).
  screen->gameObject().GetComponentAt<Button>("Background")->onClick().Invoke();
  EXPECT_TRUE(screen->closing());
  Step(70);

  // The newcomer week over (every day claimed), the early-adopter window shut, no
  // festival season, the Xeno event over: the royal supply is always there.
  LocalPlayerTestAccess::account().mDailyLoginClaimCount = 7;
  LocalPlayerTestAccess::account().mDailyLoginLastClaimDay = kToday - 1;
  LocalPlayerTestAccess::account().mCreateTime = kNow - kWindow;
  FestivalSeason(0);
  ServerReplication::RecordServerTime(kXenoEnd + 1);
  screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ShownEntries(*screen), (std::vector<std::string>{"RoyalSupply"}));
}

// Set once: the window that shuts while the list is open leaves the entry; the next
// opening hides it.
TEST_F(ClassicEventsTest, TheEarlyAdopterEntryFollowsItsWindowTheNextTimeTheListOpens) {
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->entryEarlyAdopter()->gameObject().activeInHierarchy());
  ServerReplication::RecordServerTime(kNow - 3600 + kWindow);  // the window has shut
  Step(5);
  EXPECT_TRUE(screen->entryEarlyAdopter()->gameObject().activeInHierarchy()) << "not re-evaluated while open";
  screen->OnButtonClose();
  Step(70);
  screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->entryEarlyAdopter()->gameObject().activeInHierarchy());
}

// Created strictly before the second set began: the first set; at or after it: the
// early-stage quests. The list stays open under either.
TEST_F(ClassicEventsTest, TheEarlyAdopterEntryOpensTheSetOfTheAccountsCreationTime) {
  struct Case {
    int64_t created;
    const char* opened;
  };
  const Case cases[] = {{kBeginSecondSet - 1, "UISystemEventEarlyAdopter 0"},
                        {kBeginSecondSet, "UISystemEventEarlyStageQuest 0"},
                        {kBeginSecondSet + 1, "UISystemEventEarlyStageQuest 0"}};
  for (const Case& c : cases) {
    LocalPlayerTestAccess::account().mCreateTime = c.created;
    mOpened.clear();
    UISystemEvents* screen = OpenList();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonEarlyAdopter();
    EXPECT_EQ(mOpened, (std::vector<std::string>{c.opened})) << c.created - kBeginSecondSet;
    EXPECT_FALSE(screen->closing());
    screen->OnButtonClose();
    Step(70);
  }
}

TEST_F(ClassicEventsTest, TheNewcomerAndRoyalSupplyEntriesLeaveTheListOpenTheFestivalOneClosesIt) {
  FestivalSeason(1);
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapEntry("NewcomerDaily"));
  ASSERT_TRUE(TapEntry("RoyalSupply"));
  EXPECT_FALSE(screen->closing());
  ASSERT_TRUE(TapEntry("Festival"));
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemEventNewcomerDaily 0", "UISystemEventRoyalSupply 0",
                                               "UISystemFestivalEvent 0"}));
}

// A season whose row the season table lacks shows the entry without its picture.
TEST_F(ClassicEventsTest, AFestivalSeasonWithoutItsRowShowsTheEntryWithoutItsPicture) {
  FestivalSeason(9);
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->entryFestival()->gameObject().activeInHierarchy());
  ASSERT_NE(screen->festivalImage(), nullptr);
  EXPECT_FALSE(screen->festivalImage()->enabled());
  EXPECT_TRUE(screen->festivalImage()->texture().empty());
}

// Two spans, four labels: each span's local begin and end in the device's zone (UTC−5:
// 12:00 and 18:00 at UTC+8 are 23:00 and 05:00), sorted by the local begin, two hidden.
TEST_F(ClassicEventsTest, TheRoyalSupplyEntryWritesItsSpansInDeviceTimeAndHidesTheSpareLabels) {
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Times(*screen), (std::vector<std::string>{"05:00 - 07:00", "23:00 - 01:00", "-", "-"}));
}

// ---- Xeno

// Shown while kind 2 ran at the opening; a tap after its end tells so and stays; a tap
// while it runs opens kind 2 and closes the list.
TEST_F(ClassicEventsTest, TheXenoEntryOpensKindTwoWhileItRunsAndTellsWhenItIsOver) {
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->entryXeno()->gameObject().activeInHierarchy());
  ServerReplication::RecordServerTime(kXenoEnd + 1);
  ASSERT_TRUE(TapEntry("Xeno"));
  Step(3);
  EXPECT_EQ(PopupText(), "The Xeno event is over.");
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->gameObject().Find("Window/ButtonLayout/ButtonCancel") &&
               box->gameObject().Find("Window/ButtonLayout/ButtonCancel")->activeInHierarchy())
      << "OK only";
  EXPECT_FALSE(screen->closing());
  EXPECT_TRUE(mOpened.empty());
  box->Close(0.0f);
  Step(3);

  ServerReplication::RecordServerTime(kXenoEnd);  // its last second still runs
  ASSERT_TRUE(TapEntry("Xeno"));
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemXeno 2"}));
  EXPECT_TRUE(screen->closing());
}

// A player below the feature's level sees the entry locked, with its lock mark.
TEST_F(ClassicEventsTest, TheXenoEntryOfAPlayerWithoutTheFeatureStaysVisibleButLocked) {
  GameObject* managers = GameObject::Create("UIManagers");
  managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
  UnlockableFeatureTable().Load("11 0 1 40\n", false);  // Xeno at level 40
  LocalPlayerTestAccess::account().mLevel = 30;
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  const Button* xeno = screen->entryXeno();
  ASSERT_TRUE(xeno->gameObject().activeInHierarchy());
  EXPECT_FALSE(xeno->interactable());
  const GameObject* lock = xeno->gameObject().Find("LockRoot");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->activeInHierarchy());
  EXPECT_GT(lock->childCount(), 0) << "the lock mark";
}

// ---- What reaches the list from outside

// A change of season closes the list half a second of game time later; once closed it
// gives the close back, and a later change reaches nothing.
TEST_F(ClassicEventsTest, ASeasonChangeClosesTheListHalfASecondLaterAndNothingReachesItAfterwards) {
  FestivalSeason(1);
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(OfferLinks::events.Close);
  SeasonUpdate(2);
  int frames = 0;
  while (!screen->closing() && frames < 60) {
    Step(1, 1.0f / 30.0f);
    ++frames;
  }
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(frames, 15) << "0.5 s of game time at 1/30 s a frame";
  EXPECT_FALSE(OfferLinks::events.Close) << "the closed list gives its close back";
  Step(70);
  SeasonUpdate(3);
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemEvents>(), nullptr);
}

// Closing hands a newly arrived popup offer to the tray, which reopens it on the Castle
// tab; without a tray nothing is asked.
TEST_F(ClassicEventsTest, ClosingTheListReopensANewPopupOfferWhenTheTrayIsOnTheCastleTab) {
  Push({TestFrame(kPopupBundleAdd).I32(1).I32(1).I64(kNow + 86400)});
  ASSERT_EQ(LocalPlayer::popupBundles().size(), 1u);
  UISystemEvents* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonClose();
  Step(70);
  EXPECT_TRUE(mOpened.empty()) << "no tray";

  GameObject* tray = Instantiate(Resources::Load("Prefabs/Castle/SystemTray"), canvas);
  ASSERT_NE(tray, nullptr);
  Step(3);
  ASSERT_NE(UISystemTray::Instance(), nullptr);
  ASSERT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Castle);
  screen = OpenList();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonClose();
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemPopupBundle 0"}));
}

}  // namespace classic_events_tests
