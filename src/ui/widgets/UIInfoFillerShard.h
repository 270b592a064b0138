#pragma once
// UIInfoFiller::Shard: one stock of shards (hero, gear, skin and gacha shards) on an
// item card: rarity background and frame, icon (a hero's in "IconPawn"), name, count,
// the shard mark and, for faction shards, a faction emblem in the card's top-left
// corner. Built on the card's root, it finds once the children it knows by name (the
// root first, then its descendants depth first) and fills only those that exist. A
// plain object owned by its screen or list entry; it owns the emblem it adds. Main
// thread only.

#include <memory>

#include "platform/Ref.h"

class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class ShardInstance;
}

namespace UIInfoFiller {

class Shard {
 public:
  explicit Shard(GameObject* root);

  void Refresh(const std::shared_ptr<DataStructure::ShardInstance>& shard, const UIRuntimeSpriteHolder& sprites);
  // Shows the emblem of faction 1 to 5 at 30 % of the card's width in its top-left
  // corner (made on the first call, reused after); any other faction hides it.
  void AddFactionIcon(int32_t faction, const UIRuntimeSpriteHolder& sprites);
  void Destroy();

  const std::shared_ptr<DataStructure::ShardInstance>& shard() const { return mShard; }
  GameObject* factionIcon() const { return mFactionIcon.Get(); }

 private:
  void HideFactionIcon();

  Ref<GameObject> mRoot;
  Ref<Image> mIconBg;
  Ref<Image> mIconFrame;
  Ref<Image> mNumberBg;
  Ref<Text> mNumber;
  Ref<RawImage> mIcon;
  Ref<RawImage> mIconPawn;
  Ref<Text> mName;
  Ref<Image> mShardIndicator;
  Ref<GameObject> mFactionIcon;
  std::shared_ptr<DataStructure::ShardInstance> mShard;
};

}  // namespace UIInfoFiller
