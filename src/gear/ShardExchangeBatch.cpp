/*
 * Spreads a number of exchange requests over successive Step calls and waits for the replies
 * behind an input blocker. Start sets the counters, and the caller then passes its running reply
 * count to Step until that returns true.
 */
#include "gear/ShardExchangeBatch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/ServerRequestProgress.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"

ShardExchangeBatch::ShardExchangeBatch() = default;
ShardExchangeBatch::~ShardExchangeBatch() = default;

void ShardExchangeBatch::Start(const DataStructure::ShardInstance& shard, int32_t count) {
  mShard = shard;
  mBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, kBlockerDelay));
  // A negative count becomes 0, and the first Step then finishes without sending anything.
  mAwaited = std::max(0, count);
  mToSend = mAwaited;
  mRunning = true;
}

// With a count of 3, the first three calls each send one request and return false, whatever has
// been received. From the fourth on, a received count of 3 or more finishes the batch; later calls
// return false because mRunning is cleared.
bool ShardExchangeBatch::Step(int32_t received) {
  if (!mRunning) return false;
  if (mToSend > 0) {
    --mToSend;
    ServerRequest::ShardExchange(mShard, false);
    return false;
  }
  if (received < mAwaited) return false;
  mRunning = false;
  if (UISystem* blocker = mBlocker.Get(); blocker && !blocker->closing()) blocker->Close(kBlockerLinger);
  mBlocker = Ref<UISystem>();
  return true;
}

void ShardExchangeBatch::RegisterShow(std::string_view typeName,
                                      std::function<void(const DataStructure::ShardInstance&)> show) {
  RegisteredScreen::RegisterShow(
      typeName, [name = std::string(typeName), show = std::move(show)](const RegisteredScreen::ShowArguments& a) {
        if (const DataStructure::ShardInstance* shard = LocalPlayer::GetShard(a.value0)) {
          show(*shard);
        } else {
          Log::Error("{0}: no shard stack {1}", name, a.value0);
        }
      });
}
