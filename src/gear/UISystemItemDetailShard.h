#pragma once
// UISystemItemDetailShard: the additive scene "ItemDetailShard", the detail of one stack
// of gear or skin shards. Gear shards exchange for a piece of gear, 30 shards a piece:
// one at a time (ShardExchange 80 with the input blocker) or all the stack allows at once,
// one request a frame under one blocker until every reply is counted, then one loot
// popup of the pieces received. Skin shards are only shown (the skin viewer exchanges
// them). The screen closes itself when a refresh finds the stack empty. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/ShardExchangeBatch.h"
#include "model/ShardInstance.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Shard;
}

class UISystemItemDetailShard : public UISystem {
 public:
  static constexpr const char* kSceneName = "ItemDetailShard";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Opens the detail of the shard stack; a stack the player does not hold is logged.
  static void Show(const DataStructure::ShardInstance& shard);

  const DataStructure::ShardInstance& shard() const { return mShard; }
  int32_t exchangeCounter() const { return mExchangeCounter; }
  bool multiExchange() const { return mMultiExchange; }

  UISystemItemDetailShard();
  ~UISystemItemDetailShard() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void OnButtonExchange();
  void OnButtonExchangeMulti();
  bool EnoughToExchange() const;
  void MultiExchangeProcess();
  void HandleShardExchange(NetReader& reader);
  void ShowResult(const std::vector<int32_t>& gearIDs);
  void Refresh();
  void CloseOnce();

  static inline DataStructure::ShardInstance mShard;
  int32_t mExchangeCounter = 0;
  std::vector<int32_t> mExchangeResult;
  bool mMultiExchange = false;
  ShardExchangeBatch mBatch;

  Ref<Animator> mAnimator;
  Ref<Text> mTitle;
  Ref<Text> mTips;
  std::unique_ptr<UIInfoFiller::Shard> mFiller;
};
