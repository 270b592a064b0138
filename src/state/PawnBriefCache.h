#pragma once
// PawnBriefCache: briefs of single heroes of other players, fetched on demand and kept
// by player and hero id; the own player's heroes are built from the roster at every
// read. Cached hero briefs are never asked for again; a request names only the heroes
// not yet held.
//
// A bind calls its callback at once when every hero asked for is at hand (for the own
// player always: the roster is all there is), else when the next reply for that player
// arrives; the waiting list is emptied once it is served.
// Callbacks are held through their owner's weak handle (Bind of platform/Ref.h) and one
// whose owner is gone is skipped. State is process-wide and static; emptied when the
// host wakes and at logout. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "model/PawnBrief.h"
#include "platform/Component.h"

class NetReader;

class PawnBriefCache : public Component {
 public:
  using BriefPtr = std::shared_ptr<const DataStructure::PawnBrief>;
  // Returns false once its owner is gone.
  using Callback = std::function<bool()>;

  // One element per id: the brief, or null for an id below 1 or not at hand.
  static std::vector<BriefPtr> GetPawnsBrief(int32_t player, std::span<const int32_t> ids);
  static BriefPtr GetPawnBrief(int32_t player, int32_t id);
  // Some id above 0 is not at hand (for another player also: no entry yet).
  static bool ShouldUpdatePawnBrief(int32_t player, std::span<const int32_t> ids);
  static void BindTeam(int32_t player, std::span<const int32_t> ids, Callback callback);
  static void BindPawn(int32_t player, int32_t id, Callback callback);
  // Asks for the heroes of another player not at hand; nothing for the own player.
  static void UpdatePawnBrief(int32_t player, std::span<const int32_t> ids);

  static void Clear();

  void HandlePawnsBriefLoad(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  struct PawnBriefInstance {
    std::map<int32_t, BriefPtr> mPawnCaches;
    std::vector<Callback> mToDoList;
  };

  static BriefPtr OwnBrief(int32_t id);

  // Written only by the binds, GetPawnsBrief (which makes entries), the reply handler
  // and Clear.
  static inline std::map<int32_t, PawnBriefInstance> mInstances;
};
