/*
 * Applies the server's friend messages to static lists and drives the friends screen's batches
 * from the replies. Awake subscribes one handler per message; a handler decodes the body, changes
 * a list and usually schedules a refresh through the weakly held listener. A batch is a loop
 * across the network: its start sends one request and sets a flag, and each successful reply picks
 * the next target from the lists. The replies do not mark a target as done; that is the work of
 * the receptor-removal and friend-update messages, so these must be applied before the reply for
 * the batch to move on.
 */
#include "state/LocalFriendList.h"

#include <algorithm>
#include <utility>

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "tables/MerchType.h"

namespace {

// Works on lists whose entries carry mPlayer; friends are keyed by mFriendID and need their own
// search. The list is taken by reference, so the iterator can be handed to erase.
template <class List>
auto FindPlayer(List& list, int32_t player) {
  return std::find_if(list.begin(), list.end(), [player](const auto& e) { return e.mPlayer == player; });
}

}  // namespace

bool LocalFriendList::allReadFlag() {
  return std::any_of(mFriendList.begin(), mFriendList.end(), [](const auto& f) { return f.mIsTake == 1; });
}

// The pointer leads into mFriendList: it holds only until the list next grows, shrinks or is
// replaced by a load.
const DataStructure::FriendInstance* LocalFriendList::GetFriend(int32_t player) {
  for (const auto& f : mFriendList)
    if (f.mFriendID == player) return &f;
  return nullptr;
}

bool LocalFriendList::IsRequestor(int32_t player) { return FindPlayer(mRequestList, player) != mRequestList.end(); }

bool LocalFriendList::IsReceptor(int32_t player) { return FindPlayer(mReceptorList, player) != mReceptorList.end(); }

// The front entry is the batch's next target, so the list's order is the order of the answers.
int32_t LocalFriendList::GetWaitFriend() { return mReceptorList.empty() ? 0 : mReceptorList.front().mPlayer; }

// With friend 7 (mIsPush 0, mIsTake 0) before friend 9 (mIsPush 1, mIsTake 1), push gives 7 and
// take gives 9. The 0 for "nobody" is why callers test for an id above zero.
int32_t LocalFriendList::GetStaminaFriend(bool push) {
  for (const auto& f : mFriendList)
    if (push ? f.mIsPush == 0 : f.mIsTake == 1) return f.mFriendID;
  return 0;
}

void LocalFriendList::RefreshFriendList(int32_t friendID) {
  const std::shared_ptr<FriendScreens> screens = mScreens.lock();
  // Whether the screen is open is tested here, at the call, and not again when the timer fires.
  if (!screens || !screens->FriendListOpen()) return;
  // Bound to the listener, held weakly: a screen gone by then is not called.
  std::weak_ptr<FriendScreens> weak = screens;
  TimerEvents::Add(kRefreshDelay,
                   TimerEvents::Callback(screens,
                                         [weak, friendID] {
                                           if (const auto s = weak.lock()) s->Refresh(friendID);
                                         }),
                   false);
}

bool LocalFriendList::AnswerNextReceptor(void (*answer)(bool blockInput, int64_t player)) {
  const int32_t next = GetWaitFriend();
  // No request waiting: the caller reads false as the end of its batch.
  if (next <= 0) return false;
  answer(true, next);
  return true;
}

bool LocalFriendList::BeginAcceptAll() {
  // The request goes out first and the flag follows, so an empty list leaves the mode untouched.
  // HandleFriendAccept reads the flag when the reply comes.
  if (!AnswerNextReceptor(&ServerRequest::FriendAccept)) return false;
  mProcessAcceptAll = true;
  return true;
}

bool LocalFriendList::BeginRefuseAll() {
  if (!AnswerNextReceptor(&ServerRequest::FriendRefuse)) return false;
  mProcessRefuseAll = true;
  return true;
}

bool LocalFriendList::BeginStaminaAll() {
  if (GetStaminaFriend(false) <= 0 && GetStaminaFriend(true) <= 0) return false;
  // The flag must be set before the step, since the step itself clears it when nothing is left.
  // The test above makes sure this first step has something to send.
  mProcessStaminaAll = true;
  NextStaminaStep();
  return true;
}

// Gifts are taken before any is sent. With two gifts waiting and three friends not yet served,
// five replies pass through here, then the last branch ends the batch with its single notice.
// HandleFriendUpdate changes the flags that GetStaminaFriend looks at; without it the same friend
// would be picked again.
void LocalFriendList::NextStaminaStep() {
  if (const int32_t take = GetStaminaFriend(false); take > 0) {
    ServerRequest::FriendTakeStamina(true, take);
  } else if (const int32_t push = GetStaminaFriend(true); push > 0) {
    ServerRequest::FriendPushStamina(true, push);
  } else {
    mProcessStaminaAll = false;
    Notice("friend_pushstamina_ok");
  }
}

void LocalFriendList::Clear() {
  mFriendList.clear();
  mSearchList.clear();
  mProcessAcceptAll = false;
  mProcessRefuseAll = false;
  mProcessStaminaAll = false;
}

// The installed screens listener survives this and Clear, so it need not be set again after a
// logout.
void LocalFriendList::ClearAll() {
  Clear();
  mRecommList.clear();
  mAddition = {};
  mReceptorList.clear();
  mRequestList.clear();
}

std::string LocalFriendList::ResultText(int16_t result) {
  return Localization::Get("friend_msg_" + std::to_string(result));
}

// Takes a localisation key, while Popup takes finished text.
void LocalFriendList::Notice(const std::string& key) {
  if (const auto screens = mScreens.lock()) screens->ShowNotice(Localization::Get(key));
}

void LocalFriendList::Popup(const std::string& text) {
  if (const auto screens = mScreens.lock()) screens->ShowPopup(text);
}

void LocalFriendList::FriendPointNotice(int32_t amount) {
  MerchInfo merch;
  merch.Set(static_cast<int32_t>(MerchType::FriendPoint), 0, amount);
  if (const auto screens = mScreens.lock()) screens->ShowResourceNotice(merch);
}

void LocalFriendList::HandleFriendLoad(NetReader& reader) {
  // The totals come before the friends on the wire. Both are decoded into locals, so the old state
  // stands until the whole body is read.
  DataStructure::FriendAdditionInstance addition;
  addition.Read(reader);
  auto friends = WireRecord::ReadI16List<DataStructure::FriendInstance>(reader);
  mAddition = addition;
  mFriendList = std::move(friends);
}

void LocalFriendList::HandleFriendAdd(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    // ResultText is already localised, so it goes to the screen directly; Notice would look it up
    // a second time.
    if (const auto screens = mScreens.lock()) screens->ShowNotice(ResultText(result));
    return;
  }
  DataStructure::FriendSimpleInstance request;
  request.Read(reader);
  // A repeated request to the same player is not listed twice, but the player still gets the
  // notice.
  if (!IsRequestor(request.mPlayer)) mRequestList.push_back(request);
  Notice("friend_add_sent");
  RefreshFriendList(0);
}

void LocalFriendList::HandleFriendDel(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) return Popup(ResultText(result));
  const int32_t id = reader.ReadI32();
  const auto it =
      std::find_if(mFriendList.begin(), mFriendList.end(), [id](const auto& f) { return f.mFriendID == id; });
  // An id that is not in the list changes nothing; the refresh runs all the same.
  if (it != mFriendList.end()) mFriendList.erase(it);
  RefreshFriendList(0);
}

bool LocalFriendList::HandleStaminaResult(int16_t result) {
  if (mProcessStaminaAll) {
    // A success inside the batch shows nothing of its own and leaves the rest of the reply unread:
    // the caller returns at once.
    if (result == 0) {
      NextStaminaStep();
      return true;
    }
    // After clearing the flag the failure falls through to the popup below, the same path as a
    // failure outside the batch.
    mProcessStaminaAll = false;
  }
  if (result != 0) Popup(ResultText(result));
  return result != 0;
}

void LocalFriendList::HandleFriendPushStamina(NetReader& reader) {
  if (HandleStaminaResult(reader.ReadI16())) return;
  reader.ReadI16();
  Notice("friend_pushstamina_ok");
}

void LocalFriendList::HandleFriendTakeStamina(NetReader& reader) {
  if (HandleStaminaResult(reader.ReadI16())) return;
  FriendPointNotice(reader.ReadI16());
}

void LocalFriendList::HandleFriendNotify(NetReader&) { RefreshFriendList(0); }

void LocalFriendList::HandleFriendSearch(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    mSearchList.clear();
    return Popup(ResultText(result));
  }
  const int16_t n = reader.ReadI16();
  // Too many results are refused unread; the list is emptied all the same.
  std::vector<DataStructure::FriendSimpleInstance> found;
  // Decoded before the old results are dropped. A count of 0 empties the list and shows
  // "friend_msg_2", 1 to 9 are listed, and 10 empties the list without popup or refresh.
  if (n >= 1 && n <= kMaxListed) found = WireRecord::ReadList<DataStructure::FriendSimpleInstance>(reader, n);
  mSearchList.clear();
  if (n < 1) return Popup(ResultText(static_cast<int16_t>(FriendResultCode::NoExistID)));
  if (n > kMaxListed) return;
  mSearchList = std::move(found);
  RefreshFriendList(0);
}

void LocalFriendList::HandleFriendUpdate(NetReader& reader) {
  DataStructure::FriendInstance update;
  update.Read(reader);
  for (auto& f : mFriendList) {
    // Only the gift flags and their times are copied; the other fields of the entry keep their
    // values.
    if (f.mFriendID != update.mFriendID) continue;
    f.mIsPush = update.mIsPush;
    f.mIsTake = update.mIsTake;
    f.mPushTimestamp = update.mPushTimestamp;
    f.mTakeTimestamp = update.mTakeTimestamp;
    break;
  }
  RefreshFriendList(update.mFriendID);
}

void LocalFriendList::HandleFriendAdditionUpdate(NetReader& reader) {
  DataStructure::FriendAdditionInstance addition;
  addition.Read(reader);
  mAddition = addition;
  // Refreshes at once, without the delay of RefreshFriendList.
  if (const auto screens = mScreens.lock(); screens && screens->FriendListOpen()) screens->Refresh(0);
}

void LocalFriendList::HandleFriendRequestLoad(NetReader& reader) {
  mRequestList = WireRecord::ReadI16List<DataStructure::FriendSimpleInstance>(reader);
}

void LocalFriendList::HandleFriendRequestDel(NetReader& reader) {
  const auto it = FindPlayer(mRequestList, reader.ReadI32());
  if (it != mRequestList.end()) mRequestList.erase(it);
}

void LocalFriendList::HandleFriendReceptorLoad(NetReader& reader) {
  mReceptorList = WireRecord::ReadI16List<DataStructure::FriendReceptorInstance>(reader);
}

void LocalFriendList::HandleFriendReceptorAdd(NetReader& reader) {
  DataStructure::FriendReceptorInstance receptor;
  receptor.Read(reader);
  // A player already listed is ignored whole, refresh included.
  if (IsReceptor(receptor.mPlayer)) return;
  mReceptorList.push_back(receptor);
  RefreshFriendList(0);
}

void LocalFriendList::HandleFriendReceptorDel(NetReader& reader) {
  const auto it = FindPlayer(mReceptorList, reader.ReadI32());
  // This shortens the list the accept and refuse batches walk: the next player becomes the front.
  if (it != mReceptorList.end()) mReceptorList.erase(it);
  RefreshFriendList(0);
}

void LocalFriendList::HandleFriendAccept(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    // In the batch too: a failure ends it with its own text.
    mProcessAcceptAll = false;
    return Popup(ResultText(result));
  }
  DataStructure::FriendInstance added;
  added.Read(reader);
  // Someone who is already a friend is not added again, yet a running batch still goes on below.
  if (!IsFriend(added.mFriendID)) {
    mFriendList.push_back(added);
    RefreshFriendList(0);
  }
  if (mProcessAcceptAll) {
    // While requests remain the success notice is held back, so accepting three players ends in
    // one notice.
    if (AnswerNextReceptor(&ServerRequest::FriendAccept)) return;
    mProcessAcceptAll = false;
  }
  Notice("friend_msg_0");
}

void LocalFriendList::HandleFriendRefuse(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    mProcessRefuseAll = false;
    return Popup(ResultText(result));
  }
  RefreshFriendList(0);
  // The refuse batch ends silently: no notice follows the last answer.
  if (mProcessRefuseAll && !AnswerNextReceptor(&ServerRequest::FriendRefuse)) mProcessRefuseAll = false;
}

void LocalFriendList::HandleFriendRecommand(NetReader& reader) {
  if (reader.ReadI16() != 0) return;
  const int16_t n = reader.ReadI16();
  // Unlike a search, a refused count leaves the earlier recommendations in place.
  if (n < 1 || n > kMaxListed) return;
  mRecommList = WireRecord::ReadList<DataStructure::FriendSimpleInstance>(reader, n);
  RefreshFriendList(0);
}

void LocalFriendList::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::FriendLoad, this, &LocalFriendList::HandleFriendLoad);
  world.Subscribe(PlayerMessage::FriendAdd, this, &LocalFriendList::HandleFriendAdd);
  world.Subscribe(PlayerMessage::FriendDel, this, &LocalFriendList::HandleFriendDel);
  world.Subscribe(PlayerMessage::FriendPushStamina, this, &LocalFriendList::HandleFriendPushStamina);
  world.Subscribe(PlayerMessage::FriendTakeStamina, this, &LocalFriendList::HandleFriendTakeStamina);
  world.Subscribe(PlayerMessage::FriendNotify, this, &LocalFriendList::HandleFriendNotify);
  world.Subscribe(PlayerMessage::FriendSearch, this, &LocalFriendList::HandleFriendSearch);
  world.Subscribe(PlayerMessage::FriendUpdate, this, &LocalFriendList::HandleFriendUpdate);
  world.Subscribe(PlayerMessage::FriendAdditionUpdate, this, &LocalFriendList::HandleFriendAdditionUpdate);
  world.Subscribe(PlayerMessage::FriendRequestLoad, this, &LocalFriendList::HandleFriendRequestLoad);
  world.Subscribe(PlayerMessage::FriendRequestDel, this, &LocalFriendList::HandleFriendRequestDel);
  world.Subscribe(PlayerMessage::FriendReceptorLoad, this, &LocalFriendList::HandleFriendReceptorLoad);
  world.Subscribe(PlayerMessage::FriendReceptorAdd, this, &LocalFriendList::HandleFriendReceptorAdd);
  world.Subscribe(PlayerMessage::FriendReceptorDel, this, &LocalFriendList::HandleFriendReceptorDel);
  world.Subscribe(PlayerMessage::FriendAccept, this, &LocalFriendList::HandleFriendAccept);
  world.Subscribe(PlayerMessage::FriendRefuse, this, &LocalFriendList::HandleFriendRefuse);
  world.Subscribe(PlayerMessage::FriendRecommand, this, &LocalFriendList::HandleFriendRecommand);
  Events::Subscribe(EventEnum::Logout, this, &LocalFriendList::OnLogout);
}

void LocalFriendList::Register() { ComponentRegistry::Register<LocalFriendList>("LocalFriendList"); }
