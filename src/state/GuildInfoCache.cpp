#include "state/GuildInfoCache.h"

#include "core/Events.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "state/LocalGuild.h"

const DataStructure::GuildInfo* GuildInfoCache::GetInfo(int32_t guildID) {
  const auto it = mData.find(guildID);
  if (it == mData.end() || !it->second.mReady || it->second.mInfo->mID != guildID) return nullptr;
  return it->second.mInfo.get();
}

std::string GuildInfoCache::GetName(int32_t guildID) {
  const DataStructure::GuildInfo* info = GetInfo(guildID);
  return info ? info->mName : std::string();
}

const GuildInfoCache::CacheData* GuildInfoCache::CacheGuildInfo(int32_t guildID, InfoPtr info) {
  CacheData* entry = Entry(guildID, std::move(info));
  if (!entry) return nullptr;
  if (entry->mReady) Serve(*entry);
  // A waiter may have emptied the cache (a logout): look the entry up again.
  const auto it = mData.find(guildID);
  return it != mData.end() ? &it->second : nullptr;
}

GuildInfoCache::CacheData* GuildInfoCache::Entry(int32_t guildID, InfoPtr info) {
  if (guildID < 1) return nullptr;
  CacheData& entry = mData[guildID];
  if (info) entry.mInfo = std::move(info);
  // The own guild's record is one instance for the whole process: once the player left
  // that guild it describes another guild, or none, and no longer counts for this id.
  if (entry.mInfo && entry.mInfo->mID != guildID) entry.mInfo.reset();
  if (!entry.mInfo && guildID == LocalGuild::GuildInfo()->mID) entry.mInfo = LocalGuild::GuildInfo();
  entry.mReady = entry.mInfo != nullptr;
  return &entry;
}

// The waiting lists are taken out before anyone runs: a waiter that binds again is
// served by its own call, never twice by this one.
void GuildInfoCache::Serve(CacheData& entry) {
  if (entry.mToDoList.empty() && entry.mFillers.empty()) return;
  const InfoPtr info = entry.mInfo;
  std::vector<CacheData::Waiting> callbacks = std::move(entry.mToDoList);
  std::vector<std::weak_ptr<GuildInfoFiller>> fillers = std::move(entry.mFillers);
  entry.mToDoList.clear();
  entry.mFillers.clear();
  for (const auto& waiting : callbacks)
    if (!waiting.mBound || waiting.mOwner.Get()) waiting.mCallback(*info);
  for (const auto& weak : fillers)
    if (const auto filler = weak.lock()) filler->Refresh(*info);
}

void GuildInfoCache::BindCallback(int32_t guildID, CacheData::Waiting waiting) {
  if (!waiting.mCallback) return;
  CacheData* entry = Entry(guildID, nullptr);
  if (!entry) return;
  if (entry->mReady) {
    const InfoPtr info = entry->mInfo;
    Serve(*entry);  // waiters queued before the record came by a hand-over
    waiting.mCallback(*info);
    return;
  }
  if (entry->mToDoList.empty()) {
    entry->mCallbackAskedAt = Time::unscaledTimeAsDouble();
    ServerRequest::RequestGuildGetInfo(guildID);
  }
  entry->mToDoList.push_back(std::move(waiting));
}

void GuildInfoCache::Bind(int32_t guildID, Object* owner, Callback callback) {
  BindCallback(guildID, {Ref<Object>(owner), true, std::move(callback)});
}

void GuildInfoCache::Bind(int32_t guildID, Callback callback) {
  BindCallback(guildID, {Ref<Object>(), false, std::move(callback)});
}

void GuildInfoCache::Bind(int32_t guildID, const std::shared_ptr<GuildInfoFiller>& filler) {
  if (!filler) return;
  CacheData* entry = Entry(guildID, nullptr);
  if (!entry) return;
  if (entry->mReady) {
    const InfoPtr info = entry->mInfo;
    Serve(*entry);
    filler->Refresh(*info);
    return;
  }
  if (entry->mFillers.empty()) {
    entry->mFillerAskedAt = Time::unscaledTimeAsDouble();
    ServerRequest::RequestGuildGetInfo(guildID);
  }
  entry->mFillers.push_back(filler);
}

void GuildInfoCache::HandleGuildGetInfo(NetReader& reader) {
  auto info = std::make_shared<DataStructure::GuildInfo>();
  info->Read(reader);
  const int32_t id = info->mID;
  CacheGuildInfo(id, std::move(info));
}

// Asks again for each guild whose waiters have had no answer within the time-out.
void GuildInfoCache::Update() {
  const double now = Time::unscaledTimeAsDouble();
  for (auto& [id, entry] : mData) {
    if (entry.mReady) continue;
    bool ask = false;
    if (!entry.mToDoList.empty() && now - entry.mCallbackAskedAt >= kRequestTimeout) {
      entry.mCallbackAskedAt = now;
      ask = true;
    }
    if (!entry.mFillers.empty() && now - entry.mFillerAskedAt >= kRequestTimeout) {
      entry.mFillerAskedAt = now;
      ask = true;
    }
    if (ask) ServerRequest::RequestGuildGetInfo(id);
  }
}

void GuildInfoCache::OnLogout() { Clear(); }

void GuildInfoCache::Awake() {
  Clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuildGetInfo, this,
                                                   &GuildInfoCache::HandleGuildGetInfo);
  Events::Subscribe(EventEnum::Logout, this, &GuildInfoCache::OnLogout);
}

void GuildInfoCache::Register() { ComponentRegistry::Register<GuildInfoCache>("GuildInfoCache"); }
