#pragma once
// UISystemItemDetailShard: the additive scene "ItemDetailShard", the detail of one stack
// of gear or skin shards. Gear shards exchange for a piece of gear, 30 shards a piece:
// one at a time (ShardExchange 80 with the input blocker) or all the stack allows at once,
// one request a frame under one blocker until every reply is counted, then one loot
// popup of the pieces received. Skin shards are only shown (the skin viewer exchanges
// them). The screen closes itself when a refresh finds the stack empty. Main thread only.

#include <cstdint>
#include <vector>

#include "gear/ShardDetailScreen.h"
#include "gear/ShardExchangeBatch.h"
#include "model/ShardInstance.h"

class NetReader;

class UISystemItemDetailShard : public ShardDetailScreenOf<UISystemItemDetailShard> {
 public:
  static constexpr const char* kSceneName = "ItemDetailShard";

  int32_t exchangeCounter() const { return mExchangeCounter; }
  bool multiExchange() const { return mMultiExchange; }

  UISystemItemDetailShard();
  ~UISystemItemDetailShard() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void OnButtonExchange();
  void OnButtonExchangeMulti();
  bool EnoughToExchange() const;
  void MultiExchangeProcess();
  void HandleShardExchange(NetReader& reader);
  void ShowResult(const std::vector<int32_t>& gearIDs);
  void Refresh();

  int32_t mExchangeCounter = 0;
  std::vector<int32_t> mExchangeResult;
  bool mMultiExchange = false;
  ShardExchangeBatch mBatch;
};
