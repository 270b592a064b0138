#pragma once
// ShardDetailScreen: what the two shard detail screens share: their frame (the close
// buttons, the title and tips labels, the shard card on "Window/Thumbnail", the
// transitions), a close that runs once, the stack read again from the player's shards,
// and the ShardExchange road: one request, or a batch of them (ShardExchangeBatch) whose
// replies are counted until the last, when the screen is told. ShardDetailScreenOf holds
// each screen's Show and the stack it stores. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/GearScreen.h"
#include "gear/ShardExchangeBatch.h"
#include "model/ShardInstance.h"
#include "platform/Ref.h"

class MerchInfo;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Shard;
}

class ShardDetailScreen : public GearScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~ShardDetailScreen() override;

 protected:
  // shown: the screen class's stack, which its Show sets before loading the scene.
  explicit ShardDetailScreen(DataStructure::ShardInstance& shown);
  // Finds the labels and the card, binds "Background" and "Window/ButtonClose" to
  // CloseOnce, and listens for the exchange replies.
  void InitFrame();
  void CloseOnce();
  // Reads the stack's amount again (the server's shard updates change it): with none left
  // the screen closes and this is false; else the card shows the stack.
  bool RefreshStack();

  // A new exchange: no reply counted, no result yet.
  void ResetExchange();
  // One ShardExchange request, or a batch of count of them.
  void ExchangeOne();
  void ExchangeBatch(int32_t count);
  bool batchRunning() const { return mBatch.running(); }
  // The replies counted and the gear or hero ids they brought, since ResetExchange.
  int32_t repliesCounted() const { return mRepliesCounted; }
  const std::vector<int32_t>& exchangeResult() const { return mExchangeResult; }
  // A reply, already counted: the stack and the id of what it brought.
  virtual void OnExchangeReply(int32_t shardID, int32_t id) = 0;
  // The batch has every reply.
  virtual void OnBatchDone() = 0;
  // The loot popup titled by the text of titleKey.
  static void ShowLoot(const char* titleKey, std::vector<MerchInfo> loot);

  Ref<Text> mTitle;
  Ref<Text> mTips;

 private:
  // Steps the batch.
  void Tick(float deltaTime) override;
  void HandleShardExchange(NetReader& reader);

  DataStructure::ShardInstance& mStack;
  std::unique_ptr<UIInfoFiller::Shard> mFiller;
  ShardExchangeBatch mBatch;
  int32_t mRepliesCounted = 0;
  std::vector<int32_t> mExchangeResult;
};

// One shard detail class S (naming its kSceneName): the stack its Show stores, one per
// class.
template <class S>
class ShardDetailScreenOf : public ShardDetailScreen {
 public:
  static void Show(const DataStructure::ShardInstance& shard) {
    mShard = shard;
    LoadAdditiveScene(S::kSceneName);
  }
  const DataStructure::ShardInstance& shard() const { return mShard; }

 protected:
  ShardDetailScreenOf() : ShardDetailScreen(mShard) {}

  static inline DataStructure::ShardInstance mShard;
};
