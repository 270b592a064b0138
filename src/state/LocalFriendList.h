#pragma once
// LocalFriendList: the player's friends, the friendship requests sent and received, the
// players found by a search or recommended by the server, and the friend totals
// (friendship points, today's stamina gifts taken and sent). It applies the server's
// friend messages, tells the friends screen to refresh, shows the outcome of friend
// actions and runs the three batches of the friends screen (accept every request,
// refuse every request, take and send every stamina gift) by sending one request per
// reply. A batch that fails ends with the failure's text, never with a success notice.
//
// The screens live above this library: they install a FriendScreens listener, held
// weakly, which shows the notices and popups and refreshes the friends screen. Every
// handler reads its whole body before it changes anything. State is process-wide and
// static; the component comes with the scenes: when its object wakes it empties the
// friend and search lists and subscribes its handlers; logout empties everything. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/FriendAdditionInstance.h"
#include "model/FriendInstance.h"
#include "model/FriendReceptorInstance.h"
#include "model/FriendSimpleInstance.h"
#include "platform/Component.h"
#include "tables/MerchInfo.h"

class NetReader;

// The result of the friend replies; the player sees code n as "friend_msg_{n}".
enum class FriendResultCode : int16_t {
  None = 0,
  EmptyID = 1,
  NoExistID = 2,
  NoSelfID = 3,
  AlreadyFriend = 4,
  OverLimitTakeCount = 5,
  NoFriend = 6,
  NoTakeCount = 7,
  CantAccept = 8,
  OverLimitFriend = 9,
  AlreadyDonePush = 10,
  NotOpenSystem = 11,
  OtherNotOpenSystem = 12,
  OtherOverFriend = 13,
  CantTakeStamina = 14,
  AddOK = 15,
  OverLimitPushCount = 16,
  AlreadyDoneTake = 17,
  RequestorFull = 18,
  UnknownError = 99,
};

// What the friend cache asks of the screens. Every call defaults to nothing.
class FriendScreens {
 public:
  virtual ~FriendScreens() = default;
  virtual bool FriendListOpen() { return false; }
  // The friends screen's refresh, for one friend or (0) for all.
  virtual void Refresh(int32_t /*friendID*/) {}
  // The reward notice banner with a localised text.
  virtual void ShowNotice(const std::string& /*text*/) {}
  // The reward notice banner with the description of a resource.
  virtual void ShowResourceNotice(const MerchInfo& /*merch*/) {}
  // The popup box with an OK button.
  virtual void ShowPopup(const std::string& /*text*/) {}
};

class LocalFriendList : public Component {
 public:
  static constexpr float kRefreshDelay = 0.1f;  // seconds of game time
  static constexpr int16_t kMaxListed = 9;      // search and recommendation results

  static const std::vector<DataStructure::FriendInstance>& friendList() { return mFriendList; }
  static const std::vector<DataStructure::FriendSimpleInstance>& searchList() { return mSearchList; }
  static const std::vector<DataStructure::FriendSimpleInstance>& recommList() { return mRecommList; }
  static const DataStructure::FriendAdditionInstance& addition() { return mAddition; }
  static const std::vector<DataStructure::FriendReceptorInstance>& receptors() { return mReceptorList; }
  static const std::vector<DataStructure::FriendSimpleInstance>& requestList() { return mRequestList; }
  static int32_t friendPoint() { return mAddition.mFriendPoint; }
  static int16_t takeCount() { return mAddition.mTodayTakeCount; }
  static int16_t pushCount() { return mAddition.mTodayPushCount; }
  static bool receptorFlag() { return !mReceptorList.empty(); }
  static int32_t friendCount() { return static_cast<int32_t>(mFriendList.size()); }
  static int32_t requestCount() { return static_cast<int32_t>(mRequestList.size()); }
  // Some friend has a gift waiting to be taken.
  static bool allReadFlag();
  static bool processAcceptAll() { return mProcessAcceptAll; }
  static bool processRefuseAll() { return mProcessRefuseAll; }
  static bool processStaminaAll() { return mProcessStaminaAll; }

  static const DataStructure::FriendInstance* GetFriend(int32_t player);
  static bool IsFriend(int32_t player) { return GetFriend(player) != nullptr; }
  static bool IsRequestor(int32_t player);
  static bool IsReceptor(int32_t player);
  // The asking player of the first received request; 0 when none.
  static int32_t GetWaitFriend();
  // push: the first friend not sent stamina yet; else the first with a gift waiting.
  static int32_t GetStaminaFriend(bool push);

  // With the friends screen open, its Refresh with the id runs kRefreshDelay later.
  static void RefreshFriendList(int32_t friendID);
  static void ClearSearchList() { mSearchList.clear(); }
  // The search result and the recommendations (the friends screen closing): the next
  // visit asks for them again.
  static void ClearRecommendations() {
    mSearchList.clear();
    mRecommList.clear();
  }

  // The batches of the friends screen: each sets its mode and sends its first request;
  // false, with nothing sent and no mode set, when there is nothing to do.
  static bool BeginAcceptAll();
  static bool BeginRefuseAll();
  static bool BeginStaminaAll();

  static void SetScreens(std::weak_ptr<FriendScreens> screens) { mScreens = std::move(screens); }
  // A listener is installed and alive.
  static bool HasScreens() { return !mScreens.expired(); }

  // The friend list, the search results and the batch modes (a wake); the other lists
  // and the totals stay until their next load.
  static void Clear();
  // Everything (logout).
  static void ClearAll();

  void HandleFriendLoad(NetReader& reader);
  void HandleFriendAdd(NetReader& reader);
  void HandleFriendDel(NetReader& reader);
  void HandleFriendPushStamina(NetReader& reader);
  void HandleFriendTakeStamina(NetReader& reader);
  void HandleFriendNotify(NetReader& reader);
  void HandleFriendSearch(NetReader& reader);
  void HandleFriendUpdate(NetReader& reader);
  void HandleFriendAdditionUpdate(NetReader& reader);
  void HandleFriendRequestLoad(NetReader& reader);
  void HandleFriendRequestDel(NetReader& reader);
  void HandleFriendReceptorLoad(NetReader& reader);
  void HandleFriendReceptorAdd(NetReader& reader);
  void HandleFriendReceptorDel(NetReader& reader);
  void HandleFriendAccept(NetReader& reader);
  void HandleFriendRefuse(NetReader& reader);
  void HandleFriendRecommand(NetReader& reader);
  void OnLogout() { ClearAll(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static std::string ResultText(int16_t result);
  static void Notice(const std::string& key);
  static void Popup(const std::string& text);
  static void FriendPointNotice(int32_t amount);
  // The stamina batch's next request, or its end.
  static void NextStaminaStep();
  // The part of a stamina reply's handling shared by push and take: inside the batch a
  // success takes the next step, and any failure (ending the batch) shows its text.
  // True when the reply needs nothing more.
  static bool HandleStaminaResult(int16_t result);
  // Answers the first received request (accept or refuse); false when there is none.
  static bool AnswerNextReceptor(void (*answer)(bool blockInput, int64_t player));

  // Written only by the handlers above, the batch starts and the clears.
  static inline std::vector<DataStructure::FriendInstance> mFriendList;
  static inline std::vector<DataStructure::FriendSimpleInstance> mSearchList;
  static inline std::vector<DataStructure::FriendSimpleInstance> mRecommList;
  static inline DataStructure::FriendAdditionInstance mAddition;
  static inline std::vector<DataStructure::FriendReceptorInstance> mReceptorList;
  static inline std::vector<DataStructure::FriendSimpleInstance> mRequestList;
  static inline bool mProcessAcceptAll = false;
  static inline bool mProcessRefuseAll = false;
  static inline bool mProcessStaminaAll = false;

  static inline std::weak_ptr<FriendScreens> mScreens;
};
