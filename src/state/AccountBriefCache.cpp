/*
 * Serves account summaries from a static map keyed by player id, in which an entry is either ready
 * or waiting for a reply. Both public binds end in BindAny, which answers at once from a ready
 * entry, builds bot and own briefs locally, or queues the callback and sends a request.
 * HandleAccountBriefLoad completes the waiting entry and runs its queues. The getters only look:
 * they never create an entry or send a request.
 */
#include "state/AccountBriefCache.h"

#include <climits>
#include <utility>

#include "core/Events.h"
#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ArenaBotTable.h"

std::string AccountBriefCache::GetNickname(int32_t player) {
  const DataStructure::AccountBrief* brief = GetBrief(player);
  return brief ? brief->mNickname : std::string();
}

const DataStructure::AccountBrief* AccountBriefCache::GetBrief(int32_t player) { return GetBriefForUpdate(player); }

// An entry that is being fetched again counts as not ready, so this returns null even though the
// old brief is still stored. The pointer belongs to the entry and must not be kept past a bind, a
// reply or a Clear.
DataStructure::AccountBrief* AccountBriefCache::GetBriefForUpdate(int32_t player) {
  const auto it = mInstances.find(player);
  if (it == mInstances.end() || !it->second.mReady) return nullptr;
  return it->second.mBrief.get();
}

// Callbacks still queued in the entry go with it, uncalled, and a reply that finds no entry is
// dropped.
void AccountBriefCache::UpdateBrief(int32_t player) { mInstances.erase(player); }

void AccountBriefCache::BindWidget(int32_t player, Callback fill) { BindAny(player, std::move(fill), true); }

void AccountBriefCache::Bind(int32_t player, Callback callback) { BindAny(player, std::move(callback), false); }

// A reply stored at 1000 is still good at 1600 and too old from 1601 on.
bool AccountBriefCache::ShouldBeRefresh(int64_t lastReplyTime, int64_t now) {
  return lastReplyTime > 0 && lastReplyTime + preservation < now;
}

void AccountBriefCache::BindAny(int32_t player, Callback callback, bool widget) {
  const int64_t now = ServerReplication::serverTime();
  const bool own = player == LocalPlayer::guid();
  if (const auto it = mInstances.find(player); it != mInstances.end()) {
    BriefInstance& entry = it->second;
    // The own player is excluded because its brief is built locally. Bot entries keep a time of 0,
    // which ShouldBeRefresh never finds too old.
    if (!own && entry.mReady && ShouldBeRefresh(entry.mLastRequestTime, now)) {
      // Marking the entry as waiting before the request makes later binds join the queue instead
      // of sending a second request.
      entry.mReady = false;
      ServerRequest::AccountBriefLoad(player);
    }
    if (entry.mReady) {
      if (callback) callback(entry.mBrief.get());
      return;
    }
    // The call with null blanks the view and also tests the owner: only a callback that returns
    // true is queued.
    if (callback && callback(nullptr)) (widget ? entry.mFillers : entry.mToDoList).push_back(std::move(callback));
    return;
  }
  BriefInstance entry;
  if (player < 1 || own) {
    entry.mBrief = player < 1 ? BotBrief(player) : OwnBrief(widget);
    entry.mReady = true;
    if (own) entry.mLastRequestTime = now;
    // This extra reference keeps the brief alive if the callback empties the map.
    const auto brief = entry.mBrief;
    mInstances.emplace(player, std::move(entry));
    if (callback) callback(brief.get());
    return;
  }
  if (callback && callback(nullptr)) (widget ? entry.mFillers : entry.mToDoList).push_back(std::move(callback));
  // The entry is stored even without a callback, so the reply has a place to land and the next
  // bind is served from it.
  mInstances.emplace(player, std::move(entry));
  ServerRequest::AccountBriefLoad(player);
}

std::shared_ptr<DataStructure::AccountBrief> AccountBriefCache::BotBrief(int32_t player) {
  auto brief = std::make_shared<DataStructure::AccountBrief>();
  brief->mPlayerID = player;
  // The bot kind is minus the id; negating the lowest i32 would overflow, and no row
  // can have that kind anyway.
  const auto row = player > INT32_MIN ? ArenaBotTable::Get(-player) : nullptr;
  // Id -7 reads the row of kind 7; an id without a row still gets a drawable level and avatar.
  if (row) {
    brief->mNickname = Localization::Get(row->mNameKey);
    brief->mArenaTier = row->mTier;
    brief->mLevel = row->mAccountLevel;
    brief->mAvatar = row->mAvatar;
  } else {
    brief->mLevel = 1;
    brief->mAvatar = 1;
  }
  return brief;
}

std::shared_ptr<DataStructure::AccountBrief> AccountBriefCache::OwnBrief(bool widget) {
  auto brief = std::make_shared<DataStructure::AccountBrief>();
  brief->mPlayerID = LocalPlayer::guid();
  brief->mVip = LocalVip::Level();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Before the account record arrives the brief holds just the id and the VIP level.
  if (!account) return brief;
  brief->mNickname = account->mNickname;
  brief->mArenaTier = account->mArenaTier;
  brief->mLevel = account->mLevel;
  brief->mAvatar = account->mAvatar;
  brief->mHideVip = account->mHideVip;
  if (widget) {
    brief->mServerID = LocalPlayer::currServerID();
    brief->mMilestone = account->mMilestone;
    brief->mGuild = account->mGuild;
    brief->mLastLoginTime = account->mLastLoginTime;
    brief->mLastLogoutTime = account->mLastLogoutTime;
  }
  return brief;
}

void AccountBriefCache::Clear() { mInstances.clear(); }

void AccountBriefCache::HandleAccountBriefLoad(NetReader& reader) {
  auto brief = std::make_shared<DataStructure::AccountBrief>();
  brief->Read(reader);
  const auto it = mInstances.find(brief->mPlayerID);
  if (it == mInstances.end()) return;
  BriefInstance& entry = it->second;
  entry.mBrief = std::move(brief);
  entry.mReady = true;
  // Despite its name the field holds the time of the reply, and the age check counts from there.
  entry.mLastRequestTime = ServerReplication::serverTime();
  // The lists and the brief are taken out first: a callback may bind again, or forget
  // the entry, without pulling anything from under the loop.
  const std::vector<Callback> fillers = std::exchange(entry.mFillers, {});
  const std::vector<Callback> todo = std::exchange(entry.mToDoList, {});
  const std::shared_ptr<const DataStructure::AccountBrief> held = entry.mBrief;
  // The results are ignored here, since both queues are already emptied and each callback gets
  // this one reply.
  for (const Callback& fill : fillers) fill(held.get());
  for (const Callback& callback : todo) callback(held.get());
}

void AccountBriefCache::Awake() {
  Clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::AccountBriefLoad, this,
                                                   &AccountBriefCache::HandleAccountBriefLoad);
  Events::Subscribe(EventEnum::Logout, this, &AccountBriefCache::OnLogout);
}

void AccountBriefCache::Register() { ComponentRegistry::Register<AccountBriefCache>("AccountBriefCache"); }
