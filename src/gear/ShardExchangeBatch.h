#pragma once
// ShardExchangeBatch: a run of ShardExchange requests for one shard stack, sent one a
// frame without blocking each under one input blocker of its own, until the owner has
// counted a reply for every request. The owner counts the replies (its reply handler) and
// steps the batch each frame. Main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/ShardInstance.h"
#include "platform/Ref.h"

class UISystem;

class ShardExchangeBatch {
 public:
  static constexpr float kBlockerDelay = 3.0f;
  static constexpr float kBlockerLinger = 2.0f;

  ShardExchangeBatch();
  ~ShardExchangeBatch();

  // Opens the blocker and fixes the number of requests now: the stack's amount changes as
  // replies arrive.
  void Start(const DataStructure::ShardInstance& shard, int32_t count);
  // Sends the next request, or once none is left and received reaches the count closes
  // the blocker and returns true (once).
  bool Step(int32_t received);
  bool running() const { return mRunning; }

  // Registers the opening by name of a shard detail: the stack id in the first argument,
  // looked up in the player's shards; a stack the player does not hold is logged.
  static void RegisterShow(std::string_view typeName, std::function<void(const DataStructure::ShardInstance&)> show);

 private:
  DataStructure::ShardInstance mShard;
  int32_t mToSend = 0;
  int32_t mAwaited = 0;
  bool mRunning = false;
  Ref<UISystem> mBlocker;
};
