#pragma once
// ShardDetailScreen: what the two shard detail screens share: their frame (the close
// buttons, the title and tips labels, the shard card on "Window/Thumbnail", the
// transitions), a close that runs once, and the stack read again from the player's
// shards. ShardDetailScreenOf holds each screen's Show and the stack it stores. Main
// thread only.

#include <memory>

#include "gear/GearScreen.h"
#include "model/ShardInstance.h"
#include "platform/Ref.h"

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
  ShardDetailScreen();
  // Finds the animator, the labels and the card, and binds "Background" and
  // "Window/ButtonClose" to CloseOnce.
  void InitFrame();
  void CloseOnce();
  // Reads the stack's amount again (the server's shard updates change it): with none left
  // the screen closes and this is false; else the card shows the stack.
  bool RefreshStack(DataStructure::ShardInstance& shard);

  Ref<Text> mTitle;
  Ref<Text> mTips;

 private:
  std::unique_ptr<UIInfoFiller::Shard> mFiller;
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
  static inline DataStructure::ShardInstance mShard;
};
