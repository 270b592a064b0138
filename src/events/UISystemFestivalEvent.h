#pragma once
// UISystemFestivalEvent: the festival screen (additive scene "FestivalEvent"): the
// season's banner, the time left, the two festival point counters and four tabs (daily
// login rewards, quests in groups, the point shop, bundles), each a scrolling list built
// from the season's festival tables and the account cache's festival records every time
// the tab is shown. The screen keeps no state beyond what it shows: every claim or trade
// is a request, and the server's answers reach the screen through the account cache,
// which tells the open screen (OfferLinks::festival, installed while the screen is open)
// 0.5 s of game time after its message; the market shop cache tells the point shop
// through LocalMarketshop::festivalShopListener, installed likewise.
//
// The scene holds one scroll view per tab named as in scrollName, each with a hidden entry
// template in its list layout ("Viewport/Content/Template"), a bubble anchor on each tab
// button, the quest group area with its hidden group template, and the point shop's
// merchandise grid (nested in the shop tab's content). The background and the close
// button close the screen; so do a successful quest go-to and a season change.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/FestivalScrollEntry.h"
#include "platform/Ref.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/QuestTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UIModuleTabBar;
class UIStateBubble;

class UISystemFestivalEvent : public AnimatedScreen {
 public:
  using Tab = FestivalTab;
  static constexpr const char* kSceneName = "FestivalEvent";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kTabCount = static_cast<int32_t>(Tab::Count);
  // The second value of the total-point label.
  static constexpr int32_t kTotalPointGoal = 20000;

  // The names of the four tab lists, in tab order.
  static constexpr std::array<const char*, 4> scrollName{"DailyScroll", "QuestScroll", "ShopScroll", "BundleScroll"};

  static void Show();
  static void Register();

  // ---- Frame
  void RefreshPoint();
  // Re-runs the refresh (not the first) of the shown tab's entries whose key is the index
  // (every entry for 0): the event index on the quest tab, the sub-kind elsewhere. Nothing
  // when another tab is shown.
  void RefreshEntry(Tab tab, int32_t eventIndex);
  // The tab's red dot: false once the screen is gone; the shop never has one.
  static bool CanAcceptTabReward(const Ref<UISystemFestivalEvent>& screen, Tab tab);
  void RefreshBanner();
  void OnTabChange(int32_t tab);
  // Shows the current tab's list (and the group area on the quest tab) and rebuilds it.
  void RefreshScroll();
  void ClearEntries();
  // An empty entry of the tab's class, its template instantiated and shown (the shop's
  // entries take their cells from the grid later); null without a template.
  ScrollEntry* CreateEntry(Tab tab);

  // ---- Daily and quest tabs
  void RefreshGroups();
  void SelectGroup(int32_t index);
  void RefreshDaily();
  void RefreshQuests();
  // Carries out the quest's go-to; closes the screen when it opened something.
  void GoOnQuest(const QuestTable::Data& quest);
  static bool CanAcceptDaily();
  static bool CanAcceptQuest();
  static bool CanGroupTabReward(const Ref<UISystemFestivalEvent>& screen, int32_t group);

  // The account's season (0 without a festival record) and its points: 0 the current
  // points, 1 the total points prices are paid from.
  static int32_t Season();
  static int32_t Point(size_t which);

  // ---- Point shop and bundle tabs
  void RefreshShops();
  void RefreshBundles();
  static bool CanAcceptBundle();

  // ---- Read-outs
  Tab tab() const { return mTab; }
  int32_t selectedGroup() const { return mSelectedGroup; }
  const std::shared_ptr<FestivalSeasonTable::Data>& currentSeasonData() const { return mCurrentSeasonData; }
  const std::vector<std::unique_ptr<ScrollEntry>>& entries(Tab tab) const {
    return mScrollEntries[static_cast<size_t>(tab)];
  }
  const std::vector<std::unique_ptr<GroupEntry>>& groupEntries() const { return mGroupEntries; }
  const Ref<UIModuleMerchandiseListing>& shopGrid() const { return mShopGrid; }

  // The quest group labels in order, and the quest rows of the shown group.
  static inline std::vector<std::string> mQuestGroup;
  static inline std::vector<std::shared_ptr<QuestTable::Data>> mQuests;

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void AboutToClose() override;
  void OnDestroy() override;

 private:
  void RefreshCountdown();
  void InstallLinks();
  void RemoveLinks();
  void OnButtonClose();

  Tab mTab = Tab::Daily;
  int32_t mSelectedGroup = 0;
  std::shared_ptr<FestivalSeasonTable::Data> mCurrentSeasonData;
  std::array<std::vector<std::unique_ptr<ScrollEntry>>, 4> mScrollEntries;
  std::vector<std::unique_ptr<GroupEntry>> mGroupEntries;

  Ref<RawImage> mBanner;
  Ref<Text> mCurrentPoint, mTotalPoint, mCountdown;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mGroupArea, mGroupLayout, mGroupTemplate;
  Ref<ScrollRect> mGroupScroll;
  // The point shop's merchandise grid; its cells are the shop entries' widgets.
  Ref<UIModuleMerchandiseListing> mShopGrid;
  std::array<Ref<GameObject>, 4> mTabBubbleRoot, mScrollView, mListLayout, mEntryTemplate;
  std::array<Ref<ScrollRect>, 4> mScroll;
  std::array<Ref<UIModuleGridAnimation>, 4> mGridAnimation;
  std::array<Ref<UIStateBubble>, 4> mTabBubble;
};
