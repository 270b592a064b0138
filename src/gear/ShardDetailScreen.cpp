/*
 * Builds the shard detail frame and keeps its card in step with the player's holdings. Derived
 * screens call InitFrame first, then RefreshStack, and should stop refreshing when it returns
 * false because the screen is then closing.
 */
#include "gear/ShardDetailScreen.h"

#include "gear/GearScreens.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

ShardDetailScreen::ShardDetailScreen() = default;
ShardDetailScreen::~ShardDetailScreen() = default;

void ShardDetailScreen::InitFrame() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mTips = Ref<Text>(root.GetComponentAt<Text>("Window/Tips"));
  if (GameObject* thumbnail = root.Find("Window/Thumbnail")) mFiller = std::make_unique<UIInfoFiller::Shard>(thumbnail);
  (void)GearScreens::Bind(root, "Background", this, [this] { CloseOnce(); });
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { CloseOnce(); });
}

void ShardDetailScreen::CloseOnce() {
  if (!closing()) Close(kCloseLinger);
}

bool ShardDetailScreen::RefreshStack(DataStructure::ShardInstance& shard) {
  const DataStructure::ShardInstance* live = LocalPlayer::GetShard(shard.mID);
  // The caller's stack is updated in place; one no longer among the player's shards counts as 0
  // and closes the screen.
  shard.mAmount = live ? live->mAmount : 0;
  if (shard.mAmount <= 0) {
    CloseOnce();
    return false;
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // The card gets a copy of its own, so later changes to the caller's stack reach it only through
  // another refresh.
  if (mFiller && sprites) mFiller->Refresh(std::make_shared<DataStructure::ShardInstance>(shard), *sprites);
  return true;
}
