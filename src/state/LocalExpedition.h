#pragma once
// LocalExpedition: the player's expeditions (idle runs of a crew of up to four heroes
// on an expedition chapter), the expedition boosters held, the booster running on
// each chapter and the tip flags of newly opened chapters. It computes the loot
// preview of the expedition screen: the checkpoints elapsed (one per minute of server
// time, at most 720), the drops of the chapter description's seeded replay over them
// and the booster's share.
//
// The collect-all reply is handed to the presenter the screens install: the loot
// (with the money appended), or none when the server says it is too soon.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection. Logout empties everything too. It sends no requests. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/Hook.h"
#include "model/BattleMode.h"
#include "model/ExpeditionBoosterInstance.h"
#include "model/ExpeditionBoosterUsageRecord.h"
#include "model/ExpeditionInstance.h"
#include "platform/Component.h"
#include "tables/MerchInfo.h"

class NetReader;

class LocalExpedition : public Component {
 public:
  static constexpr int64_t intervalInSeconds = 60;
  static constexpr int64_t maxAccumulatedCheckpoints = 720;

  using Expedition = DataStructure::ExpeditionInstance;

  // The first expedition of the chapter; null without one.
  static const Expedition* Get(int32_t chapter);
  // The chapter whose expedition screen the castle session reopens as it starts: on the
  // way back from a battle (from 2), with no other destination (0), of mode Challenge,
  // not empty, of a chapter the table has; 0 for any other start.
  static int32_t BattleReturnChapter(int32_t from, int32_t toDest, bool battleEmpty, BattleMode mode, int32_t chapter);
  static const std::vector<Expedition>& GetAll() { return mExpeditions; }
  // True when an ongoing expedition has the hero in its crew.
  static bool IsPawnOnExpedition(int32_t pawnID);
  // Whole minutes since the collect time, at most 720; 0 unless ongoing. A collect time
  // in the future gives a negative count.
  static int64_t GetNumCheckpoints(const Expedition& expedition, int64_t now);
  // Summed rarity and level of the crew heroes the roster holds.
  static std::tuple<int64_t, int64_t> GetCrewRarityAndLevel(const Expedition& expedition);
  // The drops accumulated so far at the current server time: the chapter's replay over
  // every checkpoint, the first boostSeconds / 60 of them with the drop boost.
  static std::vector<MerchInfo> CheckExpeditionDrops(const Expedition& expedition, int32_t boostSeconds,
                                                     float dropBoost);
  // The same at a given time (the preview above asks at the server clock).
  static std::vector<MerchInfo> CheckExpeditionDrops(const Expedition& expedition, int32_t boostSeconds,
                                                     float dropBoost, int64_t now);

  static int32_t GetBoosterAmount(int32_t kind);
  static const DataStructure::ExpeditionBoosterInstance* GetBoosterInstance(int32_t kind);
  static const DataStructure::ExpeditionBoosterUsageRecord* GetBoosterRecord(int32_t chapter);
  static const std::vector<DataStructure::ExpeditionBoosterInstance>& boosters() { return mBoosters; }

  struct BoostShare {
    int32_t effectiveSeconds = 0;
    float moneyBoost = 0.0f;
    float dropBoost = 0.0f;
  };
  // The booster's share of a span: the seconds of it under the chapter's booster (the
  // elapsed effect for a collection preview, regular; the effect time still left
  // otherwise) and the booster's money and drop boosts.
  static BoostShare BoostCollect(int32_t chapter, int32_t span, int64_t now, bool regular);

  // Rebuilds the tip flags: empty until the campaign's chapter records have arrived;
  // then per expedition chapter, set when its prerequisite is cleared, the player has
  // no expedition there and has not opened it yet.
  static void UpdateNewOpenChapterTips();
  static bool ShouldShowExpeditionBubble();
  static bool ShouldShowExpeditionBubble(int32_t chapter);
  static const tsl::ordered_map<int32_t, bool>& newOpenChapterTips() { return mNewOpenChapterTips; }
  // The per-account store key of the flag that the player opened the chapter.
  static std::string NewOpenChapterKey(int32_t chapter);

  // Shows a collect-all reply: the loot, or null when the server found nothing to
  // collect yet. Installed by the expedition screens; until then nothing is shown.
  using CollectAllPresenter = std::function<void(const std::vector<MerchInfo>* loot)>;
  static void SetCollectAllPresenter(CollectAllPresenter presenter) { mPresenter = std::move(presenter); }

  static void Clear();

  void HandleExpeditionLoad(NetReader& reader);
  void HandleExpeditionUpdate(NetReader& reader);
  void HandleExpeditionBoosterLoad(NetReader& reader);
  void HandleExpeditionBoosterUpdate(NetReader& reader);
  void HandleExpeditionBoosterRecordLoad(NetReader& reader);
  void HandleExpeditionBoosterRecordUpdate(NetReader& reader);
  void HandleExpeditionCollectAll(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above, UpdateNewOpenChapterTips and Clear.
  static inline std::vector<Expedition> mExpeditions;
  static inline std::vector<DataStructure::ExpeditionBoosterInstance> mBoosters;
  static inline std::vector<DataStructure::ExpeditionBoosterUsageRecord> mBoosterRecords;
  static inline tsl::ordered_map<int32_t, bool> mNewOpenChapterTips;
  static inline HookFor<CollectAllPresenter> mPresenter{"LocalExpedition::mPresenter"};
};
