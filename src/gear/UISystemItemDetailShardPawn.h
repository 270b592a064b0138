#pragma once
// UISystemItemDetailShardPawn: the additive scene "ItemDetailShardPawn", the detail of
// one stack of hero shards, which exchange for heroes, 50 shards a hero. A hero's own
// shards go through ShardExchangePawn 1009 (one, or in batch mode a chosen number after a
// confirmation); gacha and faction shards through ShardExchange 80 (one, or in batch mode
// one request a frame under one blocker until every reply is counted). A new hero opens
// its handbook detail, or with the skip toggle on (and in batch mode) a loot popup. Too
// few gacha shards open the where-to-get guide. The screen closes itself when a refresh
// finds the stack empty. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/ShardDetailScreen.h"
#include "gear/ShardExchangeBatch.h"
#include "model/ShardInstance.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"

class Button;
class GameObject;
class NetReader;
class Slider;
class Text;
class Toggle;

class UISystemItemDetailShardPawn : public ShardDetailScreenOf<UISystemItemDetailShardPawn> {
 public:
  static constexpr const char* kSceneName = "ItemDetailShardPawn";

  // Whether shards of the type exchange through ShardExchange (gacha and faction shards).
  static bool IsGachaLike(MerchType type);

  bool batchExchangeMode() const { return mBatchExchangeMode; }
  int32_t lastProgress() const { return mLastProgress; }
  int32_t maxBatchCount() const { return mMaxBatchCount; }

  UISystemItemDetailShardPawn();
  ~UISystemItemDetailShardPawn() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void OnButtonExchange();
  void OnButtonBatch();
  void Choose(int32_t count);
  void MultiExchangeProcess();
  void HandleShardExchange(NetReader& reader);
  void HandleShardExchangePawn(NetReader& reader);
  void SendPawnExchange(int32_t count);
  void ShowResult(std::vector<MerchInfo> loot);
  void InitExchangeCost();
  void Refresh();
  void PostRefresh();

  std::shared_ptr<PawnTable::Data> mPawnData;
  bool mCanExchange = false;
  bool mCanBatch = false;
  bool mBatchExchangeMode = false;
  bool mSkipAnimation = false;
  int32_t mLastProgress = 1;
  int32_t mMaxBatchCount = 1;
  int32_t mRecvedBatchCount = 0;
  std::vector<int32_t> mExchangeResult;
  ShardExchangeBatch mBatch;

  Ref<Button> mButtonExchange;
  Ref<Button> mButtonBatch;
  Ref<Toggle> mToggleSkip;
  Ref<GameObject> mAmountScroll;
  Ref<Slider> mProgress;
  Ref<Text> mExpandTimes;
};
