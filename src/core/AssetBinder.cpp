#include "core/AssetBinder.h"

void AssetBinder::OnRequestFulfilled(const std::shared_ptr<Asset>& /*asset*/) {
  // The argument may come from an earlier request: bind what the current one holds.
  if (mRequest && mRequest->finished()) Bind(mRequest->asset());
}
