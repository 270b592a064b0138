#pragma once
// UISystemInventory: the additive scene "Inventory", everything the player holds, one
// tab per kind: gear (weapons and armour), skill scrolls, gems, jewellery, hero shards,
// gear shards, skin shards and resources (currencies, materials, tickets, loot crates
// and their keys). The four gear kinds show the unequipped count against the account
// level's capacity (the count in the warning colour when it is over). Gear, gems,
// jewellery and shards are listed by the screen's gear list; skill scrolls and resources
// have their own paged grid of entries. Tapping an entry opens its detail screen; gems
// and jewellery open nothing here.
//
// The tab is process-wide: a plain Show returns to the tab the player left. Coming back
// from a screen opened above it refreshes with the pages kept (clamped to the pages that
// are left). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gear/GearScreen.h"
#include "model/ItemType.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class GameObject;
class Text;
class UIModuleGearListing;
class UIModuleGridAnimation;
class UIModulePageTurner;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace InventoryCapacity {
enum class Kind : int;
}
namespace DataStructure {
class LootcrateInstance;
class LootcrateKeyInstance;
class ShardInstance;
}  // namespace DataStructure
namespace UIInfoFiller {
class Gear;
class Merchandise;
}  // namespace UIInfoFiller
namespace Wrapper {
class Gear;
}

class UISystemInventory : public GearScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using ShardPtr = std::shared_ptr<DataStructure::ShardInstance>;

  static constexpr const char* kSceneName = "Inventory";
  static constexpr float kCloseLinger = 2.0f;

  // One tab per kind of inventory item; the tab bar's tab index is this value.
  using Tab = ItemType;

  // One cell of the Resource grid: a held merchandise with its amount.
  class ResourceEntry {
   public:
    ResourceEntry(GameObject& root, UISystemInventory& owner, const MerchInfo& info);
    ~ResourceEntry();
    ResourceEntry(const ResourceEntry&) = delete;
    ResourceEntry& operator=(const ResourceEntry&) = delete;

    // Opens the resource detail of the merchandise.
    void OnTapped();
    GameObject* root() const;
    const MerchInfo& info() const { return mInfo; }
    const DataStructure::LootcrateInstance* lootcrate() const { return mLootcrate; }
    const DataStructure::LootcrateKeyInstance* lootcrateKey() const { return mLootcrateKey; }

   private:
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Merchandise> mFiller;
    Ref<GameObject> mBubbleRoot;
    MerchInfo mInfo;
    // The player's live stacks; the entries are rebuilt on every refresh.
    const DataStructure::LootcrateInstance* mLootcrate = nullptr;
    const DataStructure::LootcrateKeyInstance* mLootcrateKey = nullptr;
  };

  // One cell of the Skill grid: a skill scroll.
  class SkillEntry {
   public:
    SkillEntry(GameObject& root, UISystemInventory& owner, GearPtr gear);
    ~SkillEntry();
    SkillEntry(const SkillEntry&) = delete;
    SkillEntry& operator=(const SkillEntry&) = delete;

    // Opens the skill scroll detail.
    void OnTapped();
    GameObject* root() const;
    const GearPtr& gear() const { return mGear; }

   private:
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    GearPtr mGear;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Opens on the tab left last (Gear before the first change).
  static void Show();
  // Opens on the tab.
  static void Show(int32_t tab);
  static Tab tab() { return mTab; }

  UISystemInventory();
  ~UISystemInventory() override;
  static void Register();

  void RefreshList(bool playTransitionIn, bool resetPage);
  void OnTabChange(int index);
  // The gear list turned a page: its shard entries get their bubbles again.
  void OnPageTurn();
  void OnResourcePageTurn(int page);
  void OnSkillPageTurn(int page);
  void OnSelectGear(const GearPtr& gear);
  void OnSelectShard(const ShardPtr& shard);
  void ClearBubble(GameObject* entryRoot);
  void ShardEntryApplyBubble(const ShardPtr& shard, GameObject* entryRoot);

  // Which items each tab lists.
  static bool GearFilter(const Wrapper::Gear& gear);
  static bool SkillScrollFilter(const Wrapper::Gear& gear);
  static bool GemFilter(const Wrapper::Gear& gear);
  static bool JewelleryFilter(const Wrapper::Gear& gear);
  static bool PawnShardFilter(const DataStructure::ShardInstance& shard);
  static bool GearShardFilter(const DataStructure::ShardInstance& shard);
  static bool SkinShardFilter(const DataStructure::ShardInstance& shard);
  // Below 0 puts lhs first. Hero shards by exchange rarity, then gacha shards, then
  // random-faction shards, then faction shards.
  static int PawnShardComparer(const DataStructure::ShardInstance& lhs, const DataStructure::ShardInstance& rhs);
  // Rarity descending, then type, sub type and applicable class ascending; equal when a
  // gear row is missing.
  static int GearShardComparer(const DataStructure::ShardInstance& lhs, const DataStructure::ShardInstance& rhs);
  // Rarity descending, then sub type ascending; equal when a gear row is missing.
  static int SkinShardComparer(const DataStructure::ShardInstance& lhs, const DataStructure::ShardInstance& rhs);

  // Read back by tests.
  const std::vector<MerchInfo>& showResourceList() const { return mShowResourceList; }
  const std::vector<std::unique_ptr<ResourceEntry>>& resourceEntries() const { return mResourceEntries; }
  const std::vector<std::unique_ptr<SkillEntry>>& skillEntries() const { return mSkillEntries; }
  int32_t curResourcePage() const { return mCurResourcePage; }
  int32_t curSkillPage() const { return mCurSkillPage; }
  UIModuleGearListing* gearListing() const;
  UIModulePageTurner* resourcePageTurner() const;
  UIModulePageTurner* skillPageTurner() const;
  // The capacity line's text; empty while it is hidden.
  std::string capacityText() const;

 protected:
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;
  void TransitionIn() override;

 private:
  // A paged grid of the screen's own entries.
  struct Grid {
    Ref<GameObject> mRoot;
    Ref<GameObject> mLayout;
    Ref<GameObject> mTemplate;
    Ref<UIModuleGridAnimation> mAnimation;
    Ref<UIModulePageTurner> mPageTurner;
  };

  void FindGrid(Grid& grid, const char* path);
  // Clamps the page into the pages of count items, sets the page turner and returns the
  // first index of the page.
  std::size_t SetupPage(Grid& grid, int32_t& page, std::size_t count) const;
  int32_t pageSize() const;
  GameObject* NewCell(Grid& grid) const;
  void RefreshSkillGrid(bool playTransitionIn);
  void RefreshResourceGrid(bool playTransitionIn);
  void RefreshCapacity(InventoryCapacity::Kind kind);
  void ApplyShardBubbles();
  void ClearGearListBubbles();

  static inline Tab mTab = Tab::Gear;

  std::vector<MerchInfo> mShowResourceList;  // (type, kind); the amount is resolved on refresh
  int32_t mCurResourcePage = 0;
  int32_t mCurSkillPage = 0;
  std::vector<std::unique_ptr<ResourceEntry>> mResourceEntries;
  std::vector<std::unique_ptr<SkillEntry>> mSkillEntries;

  Ref<UIModuleTabBar> mTabBar;
  Ref<UIModuleGearListing> mGearListing;
  Ref<Text> mCapacity;
  Grid mResourceGrid;
  Grid mSkillGrid;
};
