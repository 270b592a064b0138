#pragma once
// GuildInfoCache: the info records of guilds by id, for the screens that show a guild
// by its id (finder entries, leaderboards, guild-war rivals, chat recruitment). A screen
// binds a callback or a filler to a guild: it is served at once when the record is
// cached, otherwise it waits and one request goes out per kind of waiter. An answer, or
// a hand-over of the record by the own guild cache, serves every waiter in the order
// queued, callbacks first. A request that stays unanswered for kRequestTimeout seconds
// of unscaled time is sent again.
//
// The own guild's record and the guild search results are held as the very instances
// of LocalGuild, so their later edits show here too; once the own record describes
// another guild (the player left) it no longer answers for the old id. Entries never
// expire otherwise; they live until the host object wakes again or logout.
//
// Waiters are held weakly: a callback bound to an owner that is gone, or a filler that
// was destroyed, is skipped. State is process-wide and static. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/GuildInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class NetReader;

// A widget that shows a guild: refreshed with its record once it is known.
class GuildInfoFiller {
 public:
  virtual ~GuildInfoFiller() = default;
  virtual void Refresh(const DataStructure::GuildInfo& info) = 0;
};

class GuildInfoCache : public Component {
 public:
  using InfoPtr = std::shared_ptr<DataStructure::GuildInfo>;
  using Callback = std::function<void(const DataStructure::GuildInfo&)>;

  static constexpr float kRequestTimeout = 10.0f;  // seconds without an answer

  struct CacheData {
    InfoPtr mInfo;
    bool mReady = false;
    std::vector<std::weak_ptr<GuildInfoFiller>> mFillers;
    // Each callback with its owner; one bound to no owner always runs.
    struct Waiting {
      Ref<Object> mOwner;
      bool mBound = false;
      Callback mCallback;
    };
    std::vector<Waiting> mToDoList;
    // Unscaled time of the last request of each kind of waiter.
    double mCallbackAskedAt = 0.0;
    double mFillerAskedAt = 0.0;
  };

  static const DataStructure::GuildInfo* GetInfo(int32_t guildID);
  static std::string GetName(int32_t guildID);
  // Finds or creates the entry of a guild id of 1 or more; a given record replaces the
  // entry's; the own guild's record fills an entry of the own id that has none. An entry
  // that becomes ready serves its waiters. Null for an id below 1.
  static const CacheData* CacheGuildInfo(int32_t guildID, InfoPtr info);
  // Serves the callback at once when the guild is cached, else queues it (asking the
  // server when no callback was waiting). The owner's death skips it.
  static void Bind(int32_t guildID, Object* owner, Callback callback);
  static void Bind(int32_t guildID, Callback callback);
  static void Bind(int32_t guildID, const std::shared_ptr<GuildInfoFiller>& filler);

  static void Clear() { mData.clear(); }

  void HandleGuildGetInfo(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static CacheData* Entry(int32_t guildID, InfoPtr info);
  static void BindCallback(int32_t guildID, CacheData::Waiting waiting);
  static void Serve(CacheData& entry);

  // Written only by CacheGuildInfo, the binds, the re-requests and Clear.
  static inline std::map<int32_t, CacheData> mData;
};
