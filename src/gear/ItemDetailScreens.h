#pragma once
// The held-item detail screens (gear, gem, skill scroll) share UISystemItemDetail: their
// frame (close buttons, the transitions, the gear card on "Window/Fillable") and, in
// ItemDetailScreens, the workshop salvage road, labels and the window's height. The
// shard stack detail screens (gear and skin shards, hero shards) share
// ShardDetailScreen: the title and tips labels, the stack's thumbnail on
// "Window/Thumbnail", the close buttons, the stack itself, whose amount is read again
// from the player's shards at each refresh (the screen closes itself once the stack is
// gone), and its exchanges through ShardExchange (80): one request, or a batch of them
// under one blocker (ShardExchangeBatch) that ends once every reply is counted. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "gear/ShardExchangeBatch.h"
#include "model/ShardInstance.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class MerchInfo;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
class Shard;
}  // namespace UIInfoFiller
namespace Wrapper {
class Gear;
}

class UISystemItemDetail : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~UISystemItemDetail() override;
  void OnButtonClose();

 protected:
  UISystemItemDetail();
  // Binds "Background" and "Window/ButtonClose" to OnButtonClose and
  // makes the card's filler (useFullname: the name with its variant word).
  void InitFrame(bool useFullname);
  // The card shows the gear (an empty slot for null).
  void RefreshCard(const std::shared_ptr<Wrapper::Gear>& gear);
  UIInfoFiller::Gear* filler() const { return mFiller.get(); }

 private:
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
};

class ShardDetailScreen : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~ShardDetailScreen() override;

 protected:
  // shown: the screen class's stack, which its Show sets before loading the scene.
  explicit ShardDetailScreen(DataStructure::ShardInstance& shown);
  // Finds the labels and the thumbnail, binds the close buttons and listens for the
  // exchange replies.
  void InitFrame();
  // The stack's amount again; an empty stack closes the screen (false), else the
  // thumbnail shows it (true).
  bool RefreshStack();
  void CloseOnce();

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

namespace ItemDetailScreens {

// The label at path shows the text; nothing when there is none.
void SetText(GameObject& root, const char* path, const std::string& text);
// "Window" takes the height; its width stays.
void SetWindowHeight(GameObject& root, float height);
// A worn piece cannot be salvaged (a box says so); with the workshop unlocked every screen
// above the castle hub closes and the workshop opens with the piece chosen; else a box
// says the feature is locked.
void Salvage(const std::shared_ptr<Wrapper::Gear>& gear);

}  // namespace ItemDetailScreens
