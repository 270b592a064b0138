#pragma once
// UISystemFriendList: the friends window (additive scene "FriendList"), opened from the
// resource panel's friends button by its type name. Three tabs: the friends, each with
// the stamina gifts given to and taken from them; the players waiting for an answer to
// their friend request; and recommended players with a nickname search. Each row shows
// the other player's brief (through the player filler, names escaped); a tap on a row
// opens the player info panel "PlayerInfoViewer" on that player.
//
// Every friend state lives in LocalFriendList: the screen sends the requests, and the
// cache applies the replies, shows their outcome and calls Refresh (through the
// FriendScreens listener this library installs). The give/take-all and accept/refuse-all
// buttons start the cache's batches, which chain one request per reply. Recommendations
// are asked for on entering their tab with none cached, and again by the refresh button
// no sooner than ten seconds after the last ask; its label counts the seconds down on
// the 0.5 s tick. Closing empties the cache's recommendations and search result, so a
// reopened window asks again. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/FriendInstance.h"
#include "model/FriendReceptorInstance.h"
#include "model/FriendSimpleInstance.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class InputField;
class Text;
class UIModulePlayerInfoViewer;
class UIModuleTabBar;
namespace UIInfoFiller {
class Player;
}

class UISystemFriendList : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "FriendList";
  static constexpr float kTickInterval = 0.5f;
  static constexpr float kCloseLinger = 2.0f;
  // The friend limit shown, the gifts the player may take a day, the requests the
  // player may have pending.
  static constexpr int32_t kFriendMaxCount = 30;
  static constexpr int32_t kDefaultTakeCount = 20;
  static constexpr int32_t kMaxRequestCount = 30;
  // Seconds between two recommendation requests of the refresh button.
  static constexpr int64_t kRecommendSpacing = 10;
  static constexpr int32_t kGuideInstruction = 1070;

  enum class FriendListType : int32_t { FriendList = 0, WaitList = 1, Recommand = 2, Count = 3 };

  // One row of a list; made by the tab that shows it and destroyed on the next rebuild.
  class FriendEntry {
   public:
    FriendEntry(UISystemFriendList& parent, GameObject& root, FriendListType mode);
    ~FriendEntry();
    FriendEntry(const FriendEntry&) = delete;
    FriendEntry& operator=(const FriendEntry&) = delete;

    void Setup(const DataStructure::FriendInstance& record);
    void Setup(const DataStructure::FriendReceptorInstance& record);
    void Setup(const DataStructure::FriendSimpleInstance& record);
    // Redraws the gift buttons, the action button and the overlay from the cache.
    void Refresh();

    void OnButtonFriendDelete();
    void OnButtonRow();
    void OnButtonPush();
    void OnButtonTake();

    GameObject* root() const { return mRoot.Get(); }
    int32_t friendID() const { return mFriendID; }
    FriendListType mode() const { return mMode; }
    Button* buttonDelete() const { return mButtonDelete.Get(); }
    Button* buttonPush() const { return mButtonPush.Get(); }
    Button* buttonTake() const { return mButtonTake.Get(); }
    GameObject* darkOverlay() const { return mDarkOverlay.Get(); }

   private:
    void BindPlayer(int32_t player);

    Ref<GameObject> mRoot;
    Ref<Button> mButtonDelete;
    Ref<Button> mButtonPush;
    Ref<Button> mButtonTake;
    Ref<GameObject> mDarkOverlay;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    FriendListType mMode;
    Ref<UISystemFriendList> mParentUI;
    int32_t mFriendID = 0;
    std::optional<DataStructure::FriendInstance> mFriend;
    std::optional<DataStructure::FriendReceptorInstance> mReceptor;
    std::optional<DataStructure::FriendSimpleInstance> mRecommand;
  };

  // Loads the scene additively; no arguments.
  static void Show();
  // Installs the friend cache's listener: notices, popups and this screen's refresh.
  static void InstallCacheListener();

  // 0 rebuilds the shown tab; another id redraws only that player's rows. The totals
  // are redrawn either way.
  void Refresh(int32_t friendID);
  FriendListType GetCurListType() const { return mListType; }
  void OnBtnPlayerInfoViewer(int32_t player);

  void OnClassFilter(int index);
  void OnButtonStaminaAll();
  void OnButtonAcceptAll();
  void OnButtonRefuseAll();
  void OnBtnSeekClick();
  void OnBtnResetClick();
  void OnButtonGuide();
  void OnButtonClose();

  // The refresh button's label for the seconds since the last recommendation request:
  // "friend_recommand_refresh" once more than nine have passed, else the seconds left
  // and the "span_sec" unit.
  static std::string ResetLabelText(int64_t sinceLastUpdate);

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<std::unique_ptr<FriendEntry>>& friendEntries() const { return mFriendEntries; }
  UIModulePlayerInfoViewer* playerViewer() const { return mPlayerViewer.Get(); }
  // The entry of a row object; null for a row no longer listed.
  FriendEntry* EntryOf(const GameObject* row) const;
  int64_t lastUpdateTime() const { return mLastUpdateTime; }

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void BackToFocus(UISystem* prev) override;

 private:
  template <class Record>
  void AddEntry(GameObject* templ, GameObject* layout, const Record& record, FriendListType mode);
  void Rebuild();
  void RefreshTotals();
  void RefreshResetButton();
  void RequestRecommendations();

  FriendListType mListType = FriendListType::FriendList;
  Ref<UIModuleTabBar> mClassFilter;
  Ref<UIModulePlayerInfoViewer> mPlayerViewer;
  int64_t mLastUpdateTime = 0;
  Ref<GameObject> mSearchObject;
  Ref<InputField> mSearchInput;
  Ref<Text> mResetLabel;
  Ref<Button> mButtonReset;
  Ref<GameObject> mFriendScroll;
  Ref<GameObject> mFriendContent;
  Ref<GameObject> mFriendTemplate;
  Ref<GameObject> mWaitTemplate;
  Ref<GameObject> mSearchScroll;
  Ref<GameObject> mSearchContent;
  Ref<GameObject> mSearchTemplate;
  Ref<GameObject> mCountFrame;
  Ref<Button> mButtonStaminaAll;
  Ref<GameObject> mButtonLayout;
  Ref<Button> mButtonAcceptAll;
  Ref<Button> mButtonRefuseAll;
  Ref<Text> mFriendPoint;
  Ref<Text> mPushTakeCount;
  Ref<Text> mFriendLimitCount;
  std::vector<std::unique_ptr<FriendEntry>> mFriendEntries;
};
