#pragma once
// AccountBriefCache: other players' public summaries, fetched on demand and kept by
// player id. The Arena bots (ids below 1) are filled from the bot table and the own
// player from the account record, never requested.
//
// A screen binds a callback to a player id: it is called at once with what the cache
// holds (null while nothing usable is held) and, when a request goes out, once more with
// the reply. Callbacks are held through their owner's weak handle (make them with Bind
// of platform/Ref.h): one that reports its owner gone is skipped, so a widget destroyed
// while it waits is never touched.
//
// A held brief is asked for again at the next bind once its reply is more than
// `preservation` seconds old; one that never had a reply waits for the reply it asked
// for. State is process-wide and static; the component comes with the scenes, empties
// the map when its object wakes and subscribes its reply. Logout empties it too. Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/AccountBrief.h"
#include "platform/Component.h"

class NetReader;

class AccountBriefCache : public Component {
 public:
  static constexpr int64_t preservation = 600;  // seconds
  // Called with the brief, or null to show nothing; returns false once its owner is gone.
  using Callback = std::function<bool(const DataStructure::AccountBrief* brief)>;

  // The nickname of a ready entry, else "".
  static std::string GetNickname(int32_t player);
  // The brief of a ready entry, else null.
  static const DataStructure::AccountBrief* GetBrief(int32_t player);
  // The same brief for writing: the guild cache stamps its members' login times into it.
  static DataStructure::AccountBrief* GetBriefForUpdate(int32_t player);
  // Forgets the entry: the next bind builds or asks for it anew.
  static void UpdateBrief(int32_t player);

  // A player info widget: the own player's brief carries the full account summary.
  static void BindWidget(int32_t player, Callback fill);
  // A callback: the own player's brief carries the fields a list row shows.
  static void Bind(int32_t player, Callback callback);

  // Whether a reply stored at lastReplyTime is too old at server time now: more than
  // `preservation` seconds before it. A time of 0 (no reply yet) is never too old.
  static bool ShouldBeRefresh(int64_t lastReplyTime, int64_t now);

  static void Clear();

  void HandleAccountBriefLoad(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  struct BriefInstance {
    std::shared_ptr<DataStructure::AccountBrief> mBrief;
    int64_t mLastRequestTime = 0;
    bool mReady = false;
    std::vector<Callback> mFillers;
    std::vector<Callback> mToDoList;
  };

  static void BindAny(int32_t player, Callback callback, bool widget);
  static std::shared_ptr<DataStructure::AccountBrief> BotBrief(int32_t player);
  static std::shared_ptr<DataStructure::AccountBrief> OwnBrief(bool widget);

  // Written only by the binds, the reply handler, UpdateBrief and Clear.
  static inline std::map<int32_t, BriefInstance> mInstances;
};
