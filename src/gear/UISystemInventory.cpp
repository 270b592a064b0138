/*
 * Lists what the account holds, one tab at a time, and opens a detail screen for the entry tapped.
 * Gear, gems, jewellery and the shard tabs share one gear listing with a filter and comparer per
 * tab, while skills and resources fill grids of their own, built page by page from a template
 * cell. RefreshList is the centre: tab changes, grid page turns and the return of focus set mTab
 * or a page number and then call it, and it tears down the old cells before filling the new tab.
 * mTab outlives the screen, so the next plain Show opens on the tab last used.
 */
#include "gear/UISystemInventory.h"

#include "gear/GearScreens.h"
#include "gear/InventoryCapacity.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/UISystemItemDetailGear.h"
#include "gear/UISystemItemDetailResource.h"
#include "gear/UISystemItemDetailShard.h"
#include "gear/UISystemItemDetailShardPawn.h"
#include "gear/UISystemItemDetailSkillScroll.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MerchHelperAccount.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using Tab = UISystemInventory::Tab;

// Skill gear of this subtype is kept off the skill tab by SkillScrollFilter.
constexpr int32_t kUltraSkillSubType = 0;
// The registered Show takes a tab when value1 is this (the goto action); else the tab left.
constexpr int32_t kWithTab = 1;

// The position in this array is the tab's index, and the index is cast straight to and from Tab.
// The order must therefore follow the enum, or a caption would open another tab's content.
constexpr const char* kTabCaptions[] = {
    "inventory_tab_gear",       "inventory_tab_skill",      "inventory_tab_gem",        "inventory_tab_jewellery",
    "inventory_tab_pawn_shard", "inventory_tab_gear_shard", "inventory_tab_skin_shard", "inventory_tab_resource",
};

// A range test, which holds only while the faction shard types stay consecutive in MerchType.
bool IsFactionShard(MerchType type) {
  return type >= MerchType::PawnGachaFactionShard0 && type <= MerchType::PawnGachaFactionShard5;
}

// The shard types whose detail is the hero shard screen.
bool IsPawnShardType(MerchType type) {
  // Used both by the pawn shard filter and by OnSelectShard, so a type added here is listed on
  // that tab and opens the hero shard detail in one step.
  return type == MerchType::RandomFactionPawnShard3 || type == MerchType::PawnShard ||
         type == MerchType::PawnGachaShard || IsFactionShard(type);
}

// Below 0 when a is higher (a goes first).
template <class T>
int Descending(T a, T b) {
  // Descending(5, 3) gives -1, so 5 is placed first. Comparing instead of subtracting avoids
  // overflow for values far apart.
  return a > b ? -1 : a < b ? 1 : 0;
}

template <class T>
int Ascending(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// Below 0 when only lhs has the property, above 0 when only rhs has it.
int FirstWhen(bool lhs, bool rhs) { return lhs == rhs ? 0 : lhs ? -1 : 1; }

bool Shows(Tab tab, std::initializer_list<Tab> tabs) { return std::find(tabs.begin(), tabs.end(), tab) != tabs.end(); }

}  // namespace

// ---- Entries -------------------------------------------------------------------------

UISystemInventory::ResourceEntry::ResourceEntry(GameObject& root, UISystemInventory& owner, const MerchInfo& info)
    : mRoot(&root),
      mFiller(std::make_unique<UIInfoFiller::Merchandise>(&root, false)),
      mBubbleRoot(root.Find("BubbleRoot")),
      mInfo(info) {
  // Crates and keys also fetch their instance from the player's state, with mData0 as the kind.
  // Crates alone get a bubble here, which RefreshList takes off again before it destroys the cell.
  if (info.mType == MerchType::Lootcrate) {
    mLootcrate = LocalPlayer::GetLootcrate(info.mData0);
    BubbleManager::AddBubble(mBubbleRoot.Get(), BubbleCondition::LootcrateAvailable, info.mData0);
  } else if (info.mType == MerchType::LootcrateKey) {
    mLootcrateKey = LocalPlayer::GetLootcrateKey(info.mData0);
  }
  if (const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get()) mFiller->Refresh(info, true, *sprites);
  // The listener is tied to the screen but captures this entry. That holds because RefreshList
  // destroys the cell, and its button with it, before it frees the entry.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnTapped(); });
}

UISystemInventory::ResourceEntry::~ResourceEntry() = default;

GameObject* UISystemInventory::ResourceEntry::root() const { return mRoot.Get(); }

void UISystemInventory::ResourceEntry::OnTapped() { UISystemItemDetailResource::Show(mInfo); }

UISystemInventory::SkillEntry::SkillEntry(GameObject& root, UISystemInventory& owner, GearPtr gear)
    : mRoot(&root), mFiller(std::make_unique<UIInfoFiller::Gear>(&root, false)), mGear(std::move(gear)) {
  if (const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get()) mFiller->Refresh(mGear, *sprites);
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&owner), [this] { OnTapped(); });
}

UISystemInventory::SkillEntry::~SkillEntry() = default;

GameObject* UISystemInventory::SkillEntry::root() const { return mRoot.Get(); }

void UISystemInventory::SkillEntry::OnTapped() {
  if (mGear) UISystemItemDetailSkillScroll::Show(mGear);
}

// ---- Screen --------------------------------------------------------------------------

UISystemInventory::UISystemInventory() = default;
UISystemInventory::~UISystemInventory() = default;

void UISystemInventory::Register() {
  using S = UISystemInventory;
  auto r = ComponentRegistry::Register<S>("UISystemInventory");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the tab, taken when value1 is kWithTab; the menus open on the tab left.
  RegisteredScreen::RegisterShow("UISystemInventory", [](const RegisteredScreen::ShowArguments& a) {
    if (a.value1 == kWithTab) Show(a.value0);
    else Show();
  });
}

void UISystemInventory::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemInventory::Show(int32_t tab) {
  // Set before the scene loads, because PostInit reads it to choose the first tab.
  mTab = static_cast<Tab>(tab);
  Show();
}

UIModuleGearListing* UISystemInventory::gearListing() const { return mGearListing.Get(); }
UIModulePageTurner* UISystemInventory::resourcePageTurner() const { return mResourceGrid.mPageTurner.Get(); }
UIModulePageTurner* UISystemInventory::skillPageTurner() const { return mSkillGrid.mPageTurner.Get(); }

// Gives an empty string while the label is missing or hidden: on tabs without a capacity line the
// label still holds the text of an earlier tab.
std::string UISystemInventory::capacityText() const {
  const Text* label = mCapacity.Get();
  return label && label->gameObject().activeInHierarchy() ? label->text() : std::string();
}

void UISystemInventory::FindGrid(Grid& grid, const char* path) {
  GameObject* root = gameObject().Find(path);
  // With no root the grid's references all stay empty. Their users test for that, so the tab then
  // shows no cells.
  if (!root) {
    Log::Error("UISystemInventory: no grid \"{0}\"", path);
    return;
  }
  grid.mRoot = Ref<GameObject>(root);
  grid.mLayout = Ref<GameObject>(root->Find("Layout"));
  grid.mTemplate = Ref<GameObject>(root->Find("Layout/Template"));
  // Hidden so that the template itself does not show up as a cell; NewCell switches its copies on.
  if (GameObject* templ = grid.mTemplate.Get()) templ->SetActive(false);
  if (GameObject* layout = grid.mLayout.Get())
    grid.mAnimation = Ref<UIModuleGridAnimation>(layout->GetComponent<UIModuleGridAnimation>());
  grid.mPageTurner = Ref<UIModulePageTurner>(root->GetComponentAt<UIModulePageTurner>("PageTurner"));
}

void UISystemInventory::Init() {
  GameObject& root = gameObject();
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/TabBar"));
  mGearListing = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/GearListing"));
  mCapacity = Ref<Text>(root.GetComponentAt<Text>("Window/Capacity"));
  FindGrid(mResourceGrid, "Window/ResourceGrid");
  FindGrid(mSkillGrid, "Window/SkillGrid");
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("inventory_title"));
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] {
      // A further tap while the screen lingers in closing does nothing.
      if (!closing()) Close(kCloseLinger);
    });

  const Ref<Object> self(this);
  if (UIModulePageTurner* turner = mResourceGrid.mPageTurner.Get())
    turner->OnPageTurn.AddListener(self, [this](int page) { OnResourcePageTurn(page); });
  if (UIModulePageTurner* turner = mSkillGrid.mPageTurner.Get())
    turner->OnPageTurn.AddListener(self, [this](int page) { OnSkillPageTurn(page); });
  // The buttons are added first, since bubbleOn looks the tabs up by index and would find none
  // before that.
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Tabs are named by their index so that each has its own path.
    for (int index = 0; index < static_cast<int>(std::size(kTabCaptions)); ++index)
      if (GameObject* tab = bar->AddButton(Localization::Get(kTabCaptions[index])))
        tab->SetName(TextFormat::Format("Tab{0}", index));
    bar->OnTabChange.AddListener(self, [this](int index) { OnTabChange(index); });
    // A tab without a rect or a BubbleRoot child is passed over without a bubble.
    const auto bubbleOn = [bar](Tab tab, BubbleCondition condition) {
      RectTransform* rect = bar->GetTab(static_cast<int>(tab));
      if (GameObject* bubbleRoot = rect ? rect->gameObject().Find("BubbleRoot") : nullptr)
        BubbleManager::AddBubble(bubbleRoot, condition);
    };
    // The conditions are combined as flags, so a single bubble root serves three shard families.
    bubbleOn(Tab::PawnShard, BubbleCondition::PawnShardAny | BubbleCondition::PawnGachaShardAny |
                                 BubbleCondition::RandomFactionPawnShard3Any);
    bubbleOn(Tab::GearShard, BubbleCondition::GearShardAny);
    bubbleOn(Tab::Resource, BubbleCondition::LootcrateAvailable);
  }
  // The callbacks are set once and serve each tab that uses the listing; OnSelectGear looks at
  // mTab at the time of the tap to tell the tabs apart.
  if (UIModuleGearListing* listing = mGearListing.Get()) {
    listing->SetSelectEntryCallback([this](const GearPtr& gear) { OnSelectGear(gear); });
    listing->SetSelectEntryCallbackShard([this](const ShardPtr& shard) { OnSelectShard(shard); });
    listing->SetPageTurnCallback([this] { OnPageTurn(); });
  }

  // Crates, then keys, then the fixed list. A key kind that opens several crate kinds is
  // listed once: it is one stack.
  mShowResourceList.clear();
  // Type and kind together identify an entry: two rows that both name key kind 4 give one entry.
  // The amount is left at 0 here, because RefreshResourceGrid asks for the held amount at each
  // refresh.
  const auto add = [this](MerchType type, int32_t kind) {
    const auto same = [&](const MerchInfo& m) { return m.mType == type && m.mData0 == kind; };
    if (std::none_of(mShowResourceList.begin(), mShowResourceList.end(), same))
      mShowResourceList.push_back({type, kind, 0});
  };
  for (const auto& [kind, row] : LootcrateTable::GetAll()) add(MerchType::Lootcrate, row->mKind);
  // The kind comes from mLootKeyKind and not from the table's own key, which is how several rows
  // can name the same stack.
  for (const auto& [kind, row] : LootcrateKeyTable::GetAll()) add(MerchType::LootcrateKey, row->mLootKeyKind);
  for (const MerchHelper::ResourceListingEntry& entry : MerchHelper::resourceListing) add(entry.mType, entry.mData0);
}

void UISystemInventory::PostInit() {
  // The bar is told the tab first, so that the highlighted button agrees with the content
  // RefreshList fills in from mTab.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mTab));
  RefreshList(false, true);
}

// Amounts may have changed while another screen was in front, so the content is rebuilt. The pages
// are kept, and SetupPage pulls a grid's page back if its list has become shorter.
void UISystemInventory::BackToFocus(UISystem*) { RefreshList(false, false); }

void UISystemInventory::TransitionIn() {
  GearScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemInventory::OnTabChange(int index) {
  // Stored first, since RefreshList reads the tab from mTab and takes no argument for it. The page
  // is reset because the old number belongs to another list.
  mTab = static_cast<Tab>(index);
  RefreshList(true, true);
}

void UISystemInventory::OnResourcePageTurn(int page) {
  // The refresh must not reset pages, or the number just stored would go back to 0.
  mCurResourcePage = page;
  RefreshList(false, false);
}

void UISystemInventory::OnSkillPageTurn(int page) {
  mCurSkillPage = page;
  RefreshList(false, false);
}

// Answers the gear listing's own page turns. Bubbles hang on the entry objects and not on the
// items, so the old ones are cleared before the shard tabs get bubbles for the entries now shown.
void UISystemInventory::OnPageTurn() {
  ClearGearListBubbles();
  if (Shows(mTab, {Tab::PawnShard, Tab::GearShard, Tab::SkinShard})) ApplyShardBubbles();
}

void UISystemInventory::ClearBubble(GameObject* entryRoot) {
  if (GameObject* bubbleRoot = entryRoot ? entryRoot->Find("BubbleRoot") : nullptr)
    BubbleManager::RemoveBubble(bubbleRoot);
}

// Picks the condition by shard type and passes the shard's id, so that the bubble speaks for this
// shard and not for its whole family. Types outside the chain leave the condition at Nothing and
// get no bubble; a null shard or entry is ignored.
void UISystemInventory::ShardEntryApplyBubble(const ShardPtr& shard, GameObject* entryRoot) {
  GameObject* bubbleRoot = shard && entryRoot ? entryRoot->Find("BubbleRoot") : nullptr;
  if (!bubbleRoot) return;
  BubbleCondition condition = BubbleCondition::Nothing;
  if (shard->mType == MerchType::RandomFactionPawnShard3) condition = BubbleCondition::RandomFactionPawnShard3Specific;
  else if (shard->mType == MerchType::PawnShard) condition = BubbleCondition::PawnShardSpecific;
  else if (shard->mType == MerchType::GearShard) condition = BubbleCondition::GearShardSpecific;
  else if (shard->mType == MerchType::PawnGachaShard || IsFactionShard(shard->mType))
    condition = BubbleCondition::PawnGachaShardSpecific;
  if (condition != BubbleCondition::Nothing) BubbleManager::AddBubble(bubbleRoot, condition, shard->mID);
}

// The generic callback form takes just the entry object, so one pass clears the bubbles whether
// the entries show gear or shards.
void UISystemInventory::ClearGearListBubbles() {
  if (UIModuleGearListing* listing = mGearListing.Get())
    listing->Foreach(
        UIModuleGearListing::CustomForeachFunctionGeneric([this](GameObject* entry) { ClearBubble(entry); }));
}

void UISystemInventory::ApplyShardBubbles() {
  if (UIModuleGearListing* listing = mGearListing.Get())
    listing->Foreach(UIModuleGearListing::CustomForeachFunctionShard(
        [this](const ShardPtr& shard, GameObject* entry) { ShardEntryApplyBubble(shard, entry); }));
}

void UISystemInventory::OnSelectGear(const GearPtr& gear) {
  if (!gear) return;
  // The tab picks the detail screen, not the type of the piece. On the gem and jewellery tabs a
  // tap has no effect.
  if (mTab == Tab::Gear) UISystemItemDetailGear::Show(gear);
  else if (mTab == Tab::Skill) UISystemItemDetailSkillScroll::Show(gear);
}

void UISystemInventory::OnSelectShard(const ShardPtr& shard) {
  if (!shard) return;
  if (IsPawnShardType(shard->mType)) UISystemItemDetailShardPawn::Show(*shard);
  else UISystemItemDetailShard::Show(*shard);
}

// ---- Filters and comparers -------------------------------------------------------------

bool UISystemInventory::GearFilter(const Wrapper::Gear& gear) {
  return gear.type() == GearType::Weapon || gear.type() == GearType::Armor;
}

// Also used by RefreshSkillGrid, which fetches the skills directly and not through the listing.
bool UISystemInventory::SkillScrollFilter(const Wrapper::Gear& gear) {
  return gear.type() == GearType::Skill && gear.subType() != kUltraSkillSubType;
}

bool UISystemInventory::GemFilter(const Wrapper::Gear& gear) { return gear.type() == GearType::Gem; }

bool UISystemInventory::JewelleryFilter(const Wrapper::Gear& gear) { return gear.type() == GearType::Jewellery; }

bool UISystemInventory::PawnShardFilter(const DataStructure::ShardInstance& shard) {
  // A stack that has run down to 0 stays off the tab even when its instance still exists.
  return shard.mAmount >= 1 && IsPawnShardType(shard.mType);
}

bool UISystemInventory::GearShardFilter(const DataStructure::ShardInstance& shard) {
  return shard.mType == MerchType::GearShard && shard.mAmount > 0;
}

bool UISystemInventory::SkinShardFilter(const DataStructure::ShardInstance& shard) {
  return shard.mType == MerchType::SkinShard && shard.mAmount >= 1;
}

// Sorts in groups: pawn shards, then gacha, then random-faction, with the faction shards last. At
// each stage two shards of the group are ordered by its own rule, a lone one goes first, and if
// neither belongs the next group is tried.
int UISystemInventory::PawnShardComparer(const DataStructure::ShardInstance& lhs,
                                         const DataStructure::ShardInstance& rhs) {
  const bool pawnL = lhs.mType == MerchType::PawnShard;
  const bool pawnR = rhs.mType == MerchType::PawnShard;
  if (pawnL && pawnR) {
    const auto rowL = PawnTable::Get(lhs.mKind);
    const auto rowR = PawnTable::Get(rhs.mKind);
    // The higher exchange rarity leads: 5 against 3 gives -1. If either table row is missing, the
    // pair falls through the later stages and ends as a tie, because neither shard belongs to a
    // later group.
    if (rowL && rowR) return Descending(rowL->mShardExchangeRarity, rowR->mShardExchangeRarity);
  }
  if (const int order = FirstWhen(pawnL, pawnR)) return order;
  const bool gachaL = lhs.mType == MerchType::PawnGachaShard;
  const bool gachaR = rhs.mType == MerchType::PawnGachaShard;
  // Within the gacha group the higher kind goes first, the reverse of the random-faction group
  // below.
  if (gachaL && gachaR) return Descending(lhs.mKind, rhs.mKind);
  if (const int order = FirstWhen(gachaL, gachaR)) return order;
  const bool randomL = lhs.mType == MerchType::RandomFactionPawnShard3;
  const bool randomR = rhs.mType == MerchType::RandomFactionPawnShard3;
  // Several random-faction shards: the lower kind first.
  if (randomL && randomR) return Ascending(lhs.mKind, rhs.mKind);
  if (const int order = FirstWhen(randomL, randomR)) return order;
  const bool factionL = IsFactionShard(lhs.mType);
  const bool factionR = IsFactionShard(rhs.mType);
  if (factionL && factionR) {
    // Kind decides before type: kind 5 of the first faction goes ahead of kind 4 of the last. With
    // equal kinds the higher type value leads.
    if (const int order = Descending(lhs.mKind, rhs.mKind)) return order;
    return Descending(static_cast<int32_t>(lhs.mType), static_cast<int32_t>(rhs.mType));
  }
  // The arguments are negated so that a faction shard goes after one that is in none of the
  // groups.
  return FirstWhen(!factionL, !factionR);
}

int UISystemInventory::GearShardComparer(const DataStructure::ShardInstance& lhs,
                                         const DataStructure::ShardInstance& rhs) {
  const auto rowL = GearTable::Get(lhs.mKind);
  const auto rowR = GearTable::Get(rhs.mKind);
  if (!rowL || !rowR) return 0;
  // Each key counts only when those before it tie. Rarity 5 goes ahead of rarity 4 whatever the
  // type; at equal rarity the lower type, then the lower subtype, then the lower class value
  // leads.
  if (const int order = Descending(rowL->mRarity, rowR->mRarity)) return order;
  if (const int order = Ascending(static_cast<int32_t>(rowL->mType), static_cast<int32_t>(rowR->mType))) return order;
  if (const int order = Ascending(rowL->mSubType, rowR->mSubType)) return order;
  return Ascending(rowL->mApplicableClass, rowR->mApplicableClass);
}

int UISystemInventory::SkinShardComparer(const DataStructure::ShardInstance& lhs,
                                         const DataStructure::ShardInstance& rhs) {
  const auto rowL = GearTable::Get(lhs.mKind);
  const auto rowR = GearTable::Get(rhs.mKind);
  if (!rowL || !rowR) return 0;
  // Two keys are enough here: higher rarity first, then the lower subtype. Skins equal in both are
  // ties.
  if (const int order = Descending(rowL->mRarity, rowR->mRarity)) return order;
  return Ascending(rowL->mSubType, rowR->mSubType);
}

// ---- Refresh -----------------------------------------------------------------------------

int32_t UISystemInventory::pageSize() const {
  const UIModuleGearListing* listing = mGearListing.Get();
  // The grids borrow the page size of the gear listing, so the tabs page alike. The floor of 1
  // matters because SetupPage divides by this number.
  return listing ? std::max(listing->entriesPerPage, 1) : 1;
}

// Corrects the page number through the reference and returns the index of the page's first item.
// Call it before cutting out a page, since a list that shrank may no longer have the page stored.
std::size_t UISystemInventory::SetupPage(Grid& grid, int32_t& page, std::size_t count) const {
  const auto size = static_cast<std::size_t>(pageSize());
  // Rounds up: 21 items at 8 a page give (21 + 7) / 8 = 3 pages. A stored page 5 is then clamped
  // to 2, and the result is index 16.
  const auto pages = static_cast<int32_t>((count + size - 1) / size);
  // An empty list has 0 pages; the inner max keeps the upper bound at 0 instead of -1, which clamp
  // could not accept.
  page = std::clamp(page, 0, std::max(pages - 1, 0));
  if (UIModulePageTurner* turner = grid.mPageTurner.Get())
    turner->Setup(page, static_cast<int>(count), static_cast<int>(size));
  return static_cast<std::size_t>(page) * size;
}

GameObject* UISystemInventory::NewCell(Grid& grid) const {
  const GameObject* source = grid.mTemplate.Get();
  GameObject* cell = source ? Instantiate(*source, grid.mLayout.Get()) : nullptr;
  // The copy takes over the template's inactive state, so it has to be switched on.
  if (cell) cell->SetActive(true);
  return cell;
}

void UISystemInventory::RefreshSkillGrid(bool playTransitionIn) {
  std::vector<GearPtr> skills = LocalPlayer::GetGearList([](const Wrapper::Gear& g) { return SkillScrollFilter(g); });
  // A stable sort keeps skills that compare equal in the order they were fetched, so they do not
  // trade places within one sort.
  std::stable_sort(skills.begin(), skills.end(),
                   [](const GearPtr& a, const GearPtr& b) { return GearHelper::SkillComparer2(*a, *b) < 0; });
  const std::size_t first = SetupPage(mSkillGrid, mCurSkillPage, skills.size());
  // The last page may be partly filled: with 21 skills and first at 16, the end is min(21, 24) =
  // 21, which makes 5 cells.
  const std::size_t end = std::min(skills.size(), first + static_cast<std::size_t>(pageSize()));
  for (std::size_t i = first; i < end; ++i)
    if (GameObject* cell = NewCell(mSkillGrid))
      mSkillEntries.push_back(std::make_unique<SkillEntry>(*cell, *this, skills[i]));
  // Played after the cells exist, as they are what it animates, and only when the caller asked for
  // it.
  if (UIModuleGridAnimation* animation = mSkillGrid.mAnimation.Get(); animation && playTransitionIn)
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, false);
}

void UISystemInventory::RefreshResourceGrid(bool playTransitionIn) {
  // Kinds the player does not hold are dropped before paging, so the page count and the slices
  // cover held items and leave no gaps. mData1 is the held amount that GetPlayerMerch fills in.
  std::vector<MerchInfo> held;
  for (const MerchInfo& pair : mShowResourceList) {
    MerchInfo merch = MerchHelper::GetPlayerMerch(pair.mType, pair.mData0);
    if (merch.mData1 > 0) held.push_back(merch);
  }
  const std::size_t first = SetupPage(mResourceGrid, mCurResourcePage, held.size());
  const std::size_t end = std::min(held.size(), first + static_cast<std::size_t>(pageSize()));
  // Cells are built for the visible page alone; turning the page runs the whole refresh again.
  for (std::size_t i = first; i < end; ++i)
    if (GameObject* cell = NewCell(mResourceGrid))
      mResourceEntries.push_back(std::make_unique<ResourceEntry>(*cell, *this, held[i]));
  if (UIModuleGridAnimation* animation = mResourceGrid.mAnimation.Get(); animation && playTransitionIn)
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, false);
}

void UISystemInventory::RefreshCapacity(InventoryCapacity::Kind kind) {
  if (Text* label = mCapacity.Get())
    label->SetText(InventoryCapacity::Line("inventory_capacity", InventoryCapacity::Of(kind)));
}

// Rebuilds the current tab from nothing. playTransitionIn decides whether the new content animates
// in; resetPage sends the grids and the listing back to their first page.
void UISystemInventory::RefreshList(bool playTransitionIn, bool resetPage) {
  for (const auto& entry : mResourceEntries)
    if (GameObject* root = entry->root()) {
      // The bubble comes off while its root still exists. The cell is then destroyed at once and
      // not at a later point, so old cells do not share the layout with the new ones.
      if (GameObject* bubbleRoot = root->Find("BubbleRoot")) BubbleManager::RemoveBubble(bubbleRoot);
      Object::DestroyImmediate(root);
    }
  // Skill cells are given no bubble, so there is none to take off.
  for (const auto& entry : mSkillEntries)
    if (GameObject* root = entry->root()) Object::DestroyImmediate(root);
  // The entries go after their cells, because the button listeners in those cells point at them.
  mResourceEntries.clear();
  mSkillEntries.clear();
  ClearGearListBubbles();
  // Covers the two grids only; the gear listing keeps its own page and is given resetPage in its
  // Refresh call.
  if (resetPage) {
    mCurResourcePage = 0;
    mCurSkillPage = 0;
  }

  UIModuleGearListing* listing = mGearListing.Get();
  // Set for the length of this refresh and put back to true at the end, so a quiet refresh does
  // not also silence later page turns in the listing.
  if (listing) listing->autoPlayGridAnimation = playTransitionIn;

  const Tab tab = mTab;
  const bool listed = Shows(tab, {Tab::Gear, Tab::Gem, Tab::Jewellery, Tab::PawnShard, Tab::GearShard, Tab::SkinShard});
  const bool capacity = Shows(tab, {Tab::Gear, Tab::Skill, Tab::Gem, Tab::Jewellery});
  // Visibility is settled for all the views before any is filled, so whatever the previous tab
  // showed is hidden even if the new tab does not use it.
  if (listing) GearScreens::SetShown(&listing->gameObject(), listed);
  GearScreens::SetShown(mSkillGrid.mRoot.Get(), tab == Tab::Skill);
  GearScreens::SetShown(mResourceGrid.mRoot.Get(), tab == Tab::Resource);
  if (Text* label = mCapacity.Get()) GearScreens::SetShown(&label->gameObject(), capacity);

  const auto gearList = [&](bool (*filter)(const Wrapper::Gear&),
                            int (*comparer)(const Wrapper::Gear&, const Wrapper::Gear&)) {
    if (!listing) return;
    // The comparer is replaced before Refresh, or this fill would be sorted by the previous tab's
    // rule. The function pointers are captured by copy because the parameters end with this call.
    listing->SetSortComparer([comparer](const GearPtr& a, const GearPtr& b) { return comparer(*a, *b); });
    listing->Refresh(UIModuleGearListing::FilterFunction([filter](const GearPtr& g) { return g && filter(*g); }),
                     resetPage);
  };
  const auto shardList = [&](bool (*filter)(const DataStructure::ShardInstance&),
                             int (*comparer)(const DataStructure::ShardInstance&,
                                             const DataStructure::ShardInstance&)) {
    if (!listing) return;
    listing->SetSortComparerShard([comparer](const ShardPtr& a, const ShardPtr& b) { return comparer(*a, *b); });
    listing->Refresh(UIModuleGearListing::FilterFunctionShard([filter](const ShardPtr& s) { return s && filter(*s); }),
                     resetPage);
    // Comes after Refresh, since the bubbles are attached to the entries it has just filled.
    ApplyShardBubbles();
  };
  switch (tab) {
    case Tab::Gear:
      gearList(&GearFilter, &GearHelper::GearComparer);
      RefreshCapacity(InventoryCapacity::Kind::Gear);
      break;
    case Tab::Skill:
      // Skills use their own grid but still show a capacity line, unlike the resource tab.
      RefreshSkillGrid(playTransitionIn);
      RefreshCapacity(InventoryCapacity::Kind::SkillScroll);
      break;
    case Tab::Gem:
      gearList(&GemFilter, &GearHelper::GemComparer);
      RefreshCapacity(InventoryCapacity::Kind::Gem);
      break;
    case Tab::Jewellery:
      gearList(&JewelleryFilter, &GearHelper::GearComparer);
      RefreshCapacity(InventoryCapacity::Kind::Jewellery);
      break;
    case Tab::PawnShard:
      shardList(&PawnShardFilter, &PawnShardComparer);
      break;
    case Tab::GearShard:
      shardList(&GearShardFilter, &GearShardComparer);
      break;
    case Tab::SkinShard:
      shardList(&SkinShardFilter, &SkinShardComparer);
      break;
    case Tab::Resource:
      RefreshResourceGrid(playTransitionIn);
      break;
    // A value outside the enum matches none of the lists above, so the views are already hidden
    // and nothing is left to fill.
    default:
      break;
  }
  if (listing) listing->autoPlayGridAnimation = true;
}
