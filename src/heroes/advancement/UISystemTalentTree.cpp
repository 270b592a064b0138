/*
 * Runs the talent tree screen: it draws a node for each talent, lets the player select one, and
 * asks the server to invest in it or to reset the tree. Init finds the widgets, builds the entries
 * from TalentTable and subscribes to the two replies; PostInit draws them for the first time, so
 * it needs Init's work done. A tap sets mSelectedEntry, which the panels, the invest button and
 * the upgrade effect all read. Requests change nothing on screen by themselves: the reply handlers
 * redraw from LocalTalentTree and the account. Each node remembers its last level and
 * availability, and the difference decides which animation plays.
 */
#include "heroes/advancement/UISystemTalentTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/UIModuleTalentViewer.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnHelper.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "state/LocalTalentTree.h"
#include "state/LocalVip.h"
#include "tables/CommonTalentCostTable.h"
#include "tables/MerchType.h"
#include "tables/TalentResetTable.h"
#include "tables/TalentUpgradeTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

// Bounds every read of the account's mTalentBookMap made through BooksOf.
constexpr int32_t kBookTypes = 4;
constexpr MerchType kTalentBookMerch = static_cast<MerchType>(3002);
// Indexed by a talent's mClass in ActiveUpgradeEffect, so the order matters. Init walks
// mUpgradeTalentEffects with the same index, so this table needs at least as many names as that
// array has slots.
constexpr const char* kEffectNames[] = {"Talent_Effect_Common", "Talent_Effect_Knight", "Talent_Effect_Rogue",
                                        "Talent_Effect_Sage"};
// The book stock labels, by book type 0 to 3, with their tooltips.
struct StockLabel {
  const char* path;
  const char* caption;
  const char* content;
};
// The position in this table is the book type: RefreshStock casts the label's index to
// TalentBookType, and PostInit takes the tooltip from the same index. Reordering the rows would
// put counts beside the wrong captions.
constexpr StockLabel kStocks[] = {
    {"TP/Label", "commontalent_book", "commontalent_book_desc"},
    {"TP1/Label", "talent_class_1", "merch_desc_talent_1"},
    {"TP2/Label", "talent_class_2", "merch_desc_talent_2"},
    {"TP3/Label", "talent_class_3", "merch_desc_talent_3"},
};
// The common talent's four description lines show abilities 1, 0, 2 and 3.
constexpr const char* kCommonDescPaths[] = {"Desc", "Desc1", "Desc2", "Desc3"};
// Runs parallel to kCommonDescPaths, since one index walks both; a line added to one table needs
// its partner in the other.
constexpr int32_t kCommonDescAbilities[] = {1, 0, 2, 3};
// The layout's fixed captions.
struct Caption {
  const char* path;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {"Window/Title", "talent_tree_title"},
    {"ButtonViewAll/Label", "talent_view_all"},
    {"ScrollBottom/Viewport/Content/Header/ButtonReset/Label", "talent_reset"},
    {"OperationPanel/MaxOut", "talent_maxout"},
    {"CTOperationPanel/MaxOut", "talent_maxout"},
    {"ListViewer/Window/Title", "talent_viewer_title"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group0/Title", "talent_group_0"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group0/EmptyTips", "talent_viewer_empty"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group1/Title", "talent_class_1"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group1/EmptyTips", "talent_viewer_empty"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group2/Title", "talent_class_2"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group2/EmptyTips", "talent_viewer_empty"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group3/Title", "talent_class_3"},
    {"ListViewer/Window/Scroll/Viewport/Content/Group3/EmptyTips", "talent_viewer_empty"},
};

// A talent without a record reads as level 0, the same as a record at level 0. Code that must tell
// the two apart asks LocalTalentTree::GetTalent itself.
int16_t LevelOf(int32_t kind) {
  const auto record = LocalTalentTree::GetTalent(kind);
  return record ? record->mLevel : int16_t{0};
}

// Gives 0 when the account is absent or the type lies outside 0 to 3, so any positive cost then
// counts as unaffordable instead of the map being read out of range.
int32_t BooksOf(TalentBookType type) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto index = static_cast<std::size_t>(type);
  if (!account || index >= static_cast<std::size_t>(kBookTypes)) return 0;
  return account->mTalentBookMap[index];
}

// A cost the account cannot pay is shown red.
std::string CostText(TalentBookType type, int32_t cost) {
  return AdvancementLabels::MarkShortfall(std::to_string(cost), BooksOf(type), cost);
}

// Reads as 0 while there is no account, which makes OnButtonReset take its out-of-money path.
int64_t GoldHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[1] : 0;
}

// The class formula at level L: base x (1 + factor of L), in single precision, truncated.
int32_t ClassCostAt(const TalentTable::Data& data, int32_t level) {
  const float factor = TalentUpgradeTable::Get(level);
  return static_cast<int32_t>(static_cast<float>(data.mUnlockCost) * (1.0f + factor));
}

// Builds a throwaway gear that carries only a kind and a level, because the description helpers
// take a gear. It is not one of the account's items; passing level + 1 yields the text of a level
// not yet reached.
std::shared_ptr<Wrapper::Gear> GearAt(int32_t gearKind, int32_t level) {
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mKind = gearKind;
  instance->mLevel = static_cast<int16_t>(level);
  return std::make_shared<Wrapper::Gear>(instance);
}

void Popup(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key), true)) box->SetButtonLayout(1);
}

using WidgetRefs::At;
using WidgetRefs::SetShown;

// A null root or a path the layout lacks is passed over quietly, so one missing widget does not
// stop the rest of a panel from being filled.
void SetActiveAt(GameObject* root, const char* path, bool active) {
  if (GameObject* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

void SetTextAt(GameObject* root, const char* path, const std::string& text) {
  if (Text* label = root ? root->GetComponentAt<Text>(path) : nullptr) label->SetText(text);
}

// A list of sprite names from the layout; anything that is not a name is left out.
std::vector<std::string> SpriteNames(const nlohmann::ordered_json& value) {
  std::vector<std::string> names;
  if (!value.is_array()) return names;
  for (const auto& item : value)
    if (item.is_string()) names.push_back(item.get<std::string>());
  return names;
}

// Puts a marker of the tree's content over a node: the nodes sit in "Talents", which
// shares the content's centre.
void PlaceOver(GameObject& marker, const GameObject& node) {
  RectTransform* rect = marker.GetComponent<RectTransform>();
  const RectTransform* target = node.GetComponent<RectTransform>();
  const GameObject* talents = node.parent();
  const RectTransform* group = talents ? talents->GetComponent<RectTransform>() : nullptr;
  // Anchored positions are relative to the parent, so the group's offset is added to carry the
  // node's position into the marker's space. A node at (100, 50) in a group at (0, -20) puts the
  // marker at (100, 30). Without a group the offset is zero.
  if (rect && target)
    rect->SetAnchoredPosition(target->anchoredPosition() + (group ? group->anchoredPosition() : glm::vec2{0.0f}));
}

std::string LevelExpression(int32_t level) { return TextFormat::Format(Localization::Get("level_expression"), level); }

}  // namespace

UISystemTalentTree::UISystemTalentTree() = default;
UISystemTalentTree::~UISystemTalentTree() = default;

// Exposes the sprite lists to the layout loader, passing both through SpriteNames so that a
// malformed value gives a short or empty list. Refresh checks the list sizes before indexing for
// that reason.
void UISystemTalentTree::Register() {
  using S = UISystemTalentTree;
  auto r = ComponentRegistry::Register<S>("UISystemTalentTree");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &S::runtimeSprites)
      .Property<nlohmann::ordered_json>(
          "mCrystals", [](S& s, const nlohmann::ordered_json& v) { s.mCrystals = SpriteNames(v); },
          [](const S& s) { return nlohmann::ordered_json(s.mCrystals); })
      .Property<nlohmann::ordered_json>(
          "mLinkLines", [](S& s, const nlohmann::ordered_json& v) { s.mLinkLines = SpriteNames(v); },
          [](const S& s) { return nlohmann::ordered_json(s.mLinkLines); });
  // Lets other screens open the tree by name; the arguments are ignored because the tree takes
  // none.
  RegisteredScreen::RegisterShow("UISystemTalentTree", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemTalentTree::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemTalentTree::CanTalentUnlock(const TalentTable::Data& data) {
  // Without a record of the common talent no class talent can open, whatever its row says. With an
  // unlock level of 10 and a prerequisite level of 5, a common talent at 10 and a prerequisite at
  // 4 is still refused; at 5 it passes. A prerequisite kind of 0 means there is none.
  const auto common = LocalTalentTree::GetTalent(kCommonTalentKind);
  if (!common) return false;
  if (common->mLevel < data.mUnlockLevel) return false;
  if (data.mPrerequisite == 0) return true;
  const auto prerequisite = LocalTalentTree::GetTalent(data.mPrerequisite);
  return prerequisite && prerequisite->mLevel >= data.mPrerequisiteLevel;
}

// Judges in a fixed order, and the first obstacle found is the one reported: locked, short of
// books, then the level limits. The panel and the invest button both act on this answer, so
// changing the order changes what the player is told.
TalentUpgradeJudgeResult UISystemTalentTree::CanTalentUpgrade(const TalentTable::Data& data) {
  using R = TalentUpgradeJudgeResult;
  // Unlock here means that the talent still has to be unlocked, not that it may be.
  if (!CanTalentUnlock(data)) return R::Unlock;
  const int32_t level = LevelOf(data.mKind);
  if (BooksOf(data.mTalentBookType) < ClassCostAt(data, level)) return R::OutofTalentBook;
  // The common talent's level sets how far the others may go. At level 5 with a limit of 5, a
  // talent whose cap is 10 is LevelLimited, while one whose cap is 5 is LevelMax. A missing row
  // permits nothing.
  const auto limit = CommonTalentCostTable::Get(LevelOf(kCommonTalentKind));
  if (limit && level < limit->mLimitLevel) return R::Permit;
  return level >= data.mLevelCap ? R::LevelMax : R::LevelLimited;
}

// The common talent gives 0 because its price comes from its own table, through
// GetCommonUpgradeCost, and not from the class formula.
int32_t UISystemTalentTree::GetUpgradeCost(const TalentTable::Data& data) {
  if (data.mKind == kCommonTalentKind) return 0;
  return ClassCostAt(data, LevelOf(data.mKind));
}

int32_t UISystemTalentTree::GetCommonUpgradeCost() {
  // Before the talent is learned there is no level to look up, so the first row of the table is
  // the price of unlocking it. Afterwards the row of the current level prices the next step. A
  // missing row gives 0.
  if (!LocalTalentTree::GetTalent(kCommonTalentKind)) {
    const auto first = CommonTalentCostTable::GetByIndex(0);
    return first ? first->mCost : 0;
  }
  const auto row = CommonTalentCostTable::Get(LevelOf(kCommonTalentKind));
  return row ? row->mCost : 0;
}

// Tells whether at least one investment could be made now. The common talent is tested by its
// books alone, then the class talents through CanTalentUpgrade, stopping at the first that is
// permitted.
bool UISystemTalentTree::IsAnyTalentActived() {
  const auto row = CommonTalentCostTable::Get(LevelOf(kCommonTalentKind));
  if (row && BooksOf(TalentBookType::CommonTalentBook) >= row->mCost) return true;
  for (const auto& [kind, data] : TalentTable::DataList()) {
    if (kind == kCommonTalentKind || !data) continue;
    if (CanTalentUpgrade(*data) == TalentUpgradeJudgeResult::Permit) return true;
  }
  return false;
}

// ---- Nodes ------------------------------------------------------------------------------

UISystemTalentTree::TalentEntry::TalentEntry(UISystemTalentTree& owner, int32_t kind, TalentData data, GameObject& root,
                                             GameObject* link)
    : mKind(kind), mTalentData(std::move(data)), mRoot(&root), mOwner(&owner) {
  mIcon = At<Image>(root, "Icon");
  mBackground = At<Image>(root, "Background");
  // The button may sit on the node itself or on a child named "Button"; the root is tried first.
  mButton = Ref<Button>(root.GetComponent<Button>());
  if (!mButton) mButton = At<Button>(root, "Button");
  mLevelFrame = Ref<GameObject>(root.Find("LevelFrame"));
  mLevelLabel = At<Text>(root, "LevelFrame/Label");
  mTitleFrame = Ref<GameObject>(root.Find("TitleFrame"));
  mTitleLabel = At<Text>(root, "TitleFrame/Label");
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mActivated = At<Image>(root, "Activated");
  // The common talent is built with no link. Its link fields then stay empty, and the code that
  // uses them checks for that.
  if (link) {
    mLink = Ref<Image>(link->GetComponent<Image>());
    mLinkAnimator = Ref<Animator>(link->GetComponent<Animator>());
  }
  // The listener captures the talent's kind rather than this entry, and OnTapEntry looks the entry
  // up again on each tap.
  if (Button* button = mButton.Get())
    button->onClick().AddListener(Ref<Object>(&owner), [&owner, kind] { owner.OnTapEntry(kind); });
}

void UISystemTalentTree::TalentEntry::SetLinkColor(const glm::vec4& color) {
  if (Image* link = mLink.Get()) link->SetColor(color);
}

// Names the levels a locked talent waits for: the common talent's alone, or that and the
// prerequisite's. Serves as the locked tip of the operation panel too, so both places give the
// same text.
std::string UISystemTalentTree::TalentEntry::TooltipContent() const {
  if (mKind == kCommonTalentKind || !mTalentData) return {};
  if (mTalentData->mPrerequisite != 0)
    return TextFormat::Format(Localization::Get("talent_inactive_tooltips"), mTalentData->mUnlockLevel,
                              mTalentData->mPrerequisiteLevel);
  return TextFormat::Format(Localization::Get("talent_inactive_tooltips0"), mTalentData->mUnlockLevel);
}

// Redraws the node from LocalTalentTree and compares the result with the level and availability
// kept from the previous call to choose an animation. With initial set there is nothing meaningful
// to compare with, so the final look is applied at once and no animation starts.
void UISystemTalentTree::TalentEntry::Refresh(bool initial) {
  if (!mTalentData) return;
  const TalentTable::Data& data = *mTalentData;
  const auto record = LocalTalentTree::GetTalent(mKind);
  SetShown(mTitleFrame, false);
  SetShown(mLevelFrame, true);
  if (record) {
    mAvailable = true;
    // The comparison must come before mLevelNumber is overwritten, or a rise in level would go
    // unnoticed. A node last drawn at 3 whose record now says 4 plays the animation; a second
    // refresh at 4 does not.
    if (record->mLevel > mLevelNumber && !initial)
      if (Animator* animator = mAnimator.Get()) animator->SetTrigger("Refresh");
    mLevelNumber = record->mLevel;
    SetLinkColor(linkColorActive);
    (void)ExtensionFunctions::SetInteractableWithTooltips(mButton.Get(), true, TooltipsType::ContentOnly);
  } else {
    // The common talent is open from the start. CanTalentUnlock would refuse it, because that asks
    // for the common talent's own record first.
    const bool available = data.mTalentBookType == TalentBookType::CommonTalentBook && mKind == kCommonTalentKind
                               ? true
                               : CanTalentUnlock(data);
    // Only the change from locked to open starts the animation, so mAvailable must still hold the
    // old value here; it is updated a few lines below.
    if (!mAvailable && available && !initial) {
      ++mUnlockGeneration;  // a running unlock animation stops at its next step
      mOwner->StartRoutine(UnlockProcess());
    }
    mLevelNumber = 0;
    mAvailable = available;
    if (Text* label = mLevelLabel.Get()) label->SetText("");
    SetShown(mLevelFrame, false);
    // A node that has just opened outside the first draw skips this block: its link keeps the old
    // colour so that UnlockProcess can fade it to the active one. Locked nodes, and every
    // unlearned node on the first draw, get their colour and name directly.
    if (initial || !available) {
      SetLinkColor(available ? linkColorActive : linkColorInactive);
      SetShown(mTitleFrame, true);
      if (Text* title = mTitleLabel.Get()) title->SetText(Localization::Get(data.mNameKey));
      SetShown(mLevelFrame, false);
    }
  }
  // Has the last word over the changes made to the frame above: it shows for any available node,
  // learned or not.
  SetShown(mLevelFrame, mAvailable);
  if (Text* label = mLevelLabel.Get(); label && mAvailable) {
    // An open but unlearned talent reads as level 0, for example "0/10" with a cap of 10.
    const int32_t level = record ? record->mLevel : 0;
    label->SetText(TextFormat::Format("{0}/{1}", StringHelper::ColorString(std::to_string(level), "78FF00"),
                                      StringHelper::ColorString(std::to_string(data.mLevelCap), "FFFFFF")));
  }
  const std::vector<std::string>& crystals = mOwner->mCrystals;
  // The common node keeps the sprite of the layout until it is learned. The list must not be
  // empty, since the next lines subtract one from its size and take its last item.
  if (Image* indicator = mActivated.Get(); indicator && !crystals.empty() && (mKind != kCommonTalentKind || record)) {
    const auto index = static_cast<std::size_t>(std::max(data.mClass, 0));
    // The last sprite stands for a locked node and also for a class beyond the list. With five
    // sprites, an open talent of class 2 takes the third, while a locked one takes the fifth.
    indicator->SetSprite(mAvailable && index < crystals.size() - 1 ? crystals[index] : crystals.back());
  }
  const std::vector<std::string>& links = mOwner->mLinkLines;
  // The first line sprite is for a locked node and the second for an open one, so a list with
  // fewer than two leaves the layout's sprite in place.
  if (Image* link = mLink.Get(); link && links.size() >= 2) link->SetSprite(links[mAvailable ? 1 : 0]);
}

// Plays the opening of a node in steps: a short pause, the link lighting up, then the node's own
// animation with its sound and crystal. Refresh starts it only after checking mTalentData, so the
// data can be used here without a test.
Routine UISystemTalentTree::TalentEntry::UnlockProcess() {
  // Copied at the start and compared after each wait. Refresh raises the counter before starting a
  // routine, so if a run holding 1 wakes to find 2, a newer run has taken over and the old one
  // leaves without touching the widgets.
  const int32_t generation = mUnlockGeneration;
  co_await WaitSeconds(0.12f);
  if (generation != mUnlockGeneration) co_return;
  if (Animator* animator = mLinkAnimator.Get()) animator->SetTrigger("Refresh");
  if (Image* link = mLink.Get()) Tweeners::TweenColor(*link, linkColorActive, 0.5f);
  // Lasts at least as long as the 0.5 second colour fade, so the node reacts once its link is lit.
  // The random part keeps nodes that open together from all going off in the same instant.
  co_await WaitSeconds(Random::Range(0.5f, 0.6f));
  if (generation != mUnlockGeneration) co_return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("Refresh");
  UIMenuSounds::PlayMenuSound(mOwner->menuSounds.get(), MenuSoundCollection::Type::GlassSmash, 0.3f);
  const std::vector<std::string>& crystals = mOwner->mCrystals;
  const auto index = static_cast<std::size_t>(std::max(mTalentData->mClass, 0));
  if (Image* indicator = mActivated.Get(); indicator && index < crystals.size()) indicator->SetSprite(crystals[index]);
}

const UISystemTalentTree::TalentEntry* UISystemTalentTree::FindEntry(int32_t kind) const {
  // Shares the one lookup with MutableEntry; the constness cast away here is put back by the
  // return type.
  return const_cast<UISystemTalentTree*>(this)->MutableEntry(kind);
}

// Gives null for a kind that has no node in the layout, so callers have to check.
UISystemTalentTree::TalentEntry* UISystemTalentTree::MutableEntry(int32_t kind) {
  if (mCommonTalentEntry && mCommonTalentEntry->mKind == kind) return mCommonTalentEntry.get();
  for (const auto& entry : mTalentEntries)
    if (entry->mKind == kind) return entry.get();
  return nullptr;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemTalentTree::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  // Both this loop and the next index a fixed table by the size of a member array, so the arrays
  // must not outgrow kStocks and kEffectNames.
  for (std::size_t i = 0; i < mStockLabels.size(); ++i) mStockLabels[i] = At<Text>(root, kStocks[i].path);
  for (std::size_t i = 0; i < mUpgradeTalentEffects.size(); ++i) {
    mUpgradeTalentEffects[i] = Ref<GameObject>(root.FindDeep(kEffectNames[i]));
    SetShown(mUpgradeTalentEffects[i], false);
  }
  mOperationPanel = Ref<GameObject>(root.Find("OperationPanel"));
  mCommonPanel = Ref<GameObject>(root.Find("CTOperationPanel"));
  mHighlight = Ref<GameObject>(root.FindDeep("Highlight"));
  if (GameObject* highlight = mHighlight.Get()) mHighlightAnimator = Ref<Animator>(highlight->GetComponent<Animator>());
  mScroll = At<ScrollRect>(root, "ScrollView");
  mViewer = At<UIModuleTalentViewer>(root, "ListViewer");

  // The search is narrowed to the scroll view when there is one, and falls back to the whole
  // screen.
  GameObject* talents = mScroll ? mScroll->gameObject().FindDeep("Talents") : root.FindDeep("Talents");
  if (!talents) Log::Error("UISystemTalentTree: no Talents under the tree");
  if (talents) {
    mRotatingBackground = Ref<GameObject>(talents->Find("Background"));
    if (GameObject* common = talents->Find("CommonTalent")) {
      const auto data = TalentTable::Get(kCommonTalentKind);
      if (data) mCommonTalentEntry = std::make_unique<TalentEntry>(*this, kCommonTalentKind, data, *common, nullptr);
    }
    for (const auto& [kind, data] : TalentTable::DataList()) {
      // The common talent already has its own entry above, and a second one here would be
      // refreshed twice.
      if (kind == kCommonTalentKind || !data) continue;
      GameObject* node = talents->Find("Talent" + std::to_string(kind));
      // A table row without a node in the layout gets no entry, so it can be neither shown nor
      // tapped.
      if (!node) continue;
      GameObject* link = talents->Find("Links/Link" + std::to_string(kind));
      // Held by unique_ptr so that growth of the vector does not move the entries: mSelectedEntry
      // and running unlock routines refer to them by address.
      mTalentEntries.push_back(std::make_unique<TalentEntry>(*this, kind, data, *node, link));
    }
  }

  auto bind = [&root, this](const char* path, void (UISystemTalentTree::*handler)()) {
    (void)ButtonBinding::Bind(*this, &root, path, handler, "UISystemTalentTree");
  };
  bind("Window/ButtonClose", &UISystemTalentTree::OnButtonClose);
  bind("Window/ButtonExplain", &UISystemTalentTree::OnButtonExplain);
  bind("ButtonViewAll", &UISystemTalentTree::OnButtonViewAll);
  bind("ScrollBottom/Viewport/Content/Header/ButtonReset", &UISystemTalentTree::OnButtonReset);
  bind("OperationPanel/Investable/ButtonInvest", &UISystemTalentTree::OnButtonInvest);
  // Both panels' invest buttons share one handler, which works out from mSelectedEntry what to
  // buy.
  bind("CTOperationPanel/Investable/ButtonInvest", &UISystemTalentTree::OnButtonInvest);

  if (ScrollRect* scroll = mScroll.Get()) {
    EventTrigger* events = scroll->gameObject().GetOrAddComponent<EventTrigger>();
    events->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(this), [this](PointerEventData& d) {
      OnBackgroundPress(d.position);
    });
    events->Add(EventTriggerType::PointerUp).AddListener(Ref<Object>(this), [this](PointerEventData& d) {
      OnBackgroundRelease(d.position);
    });
  }

  for (const Caption& caption : kCaptions) SetTextAt(&root, caption.path, Localization::Get(caption.key));
  SetShown(mOperationPanel, false);
  SetShown(mCommonPanel, false);
  if (UIModuleTalentViewer* viewer = mViewer.Get()) viewer->gameObject().SetActive(false);
  // Start of the background's rotation; Update measures the angle from here.
  initTime = Time::time();

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::TalentInvest, this, &UISystemTalentTree::HandleTalentInvest);
  world.Subscribe(PlayerMessage::TalentReset, this, &UISystemTalentTree::HandleTalentReset);
}

void UISystemTalentTree::PostInit() {
  // Draws the first state with no animations. This also fills each entry's level and availability,
  // which later refreshes compare against.
  RefreshAllEntries(true);
  RefreshStock();
  SetShown(mHighlight, false);
  for (std::size_t i = 0; i < mStockLabels.size(); ++i) {
    Text* label = mStockLabels[i].Get();
    // The tooltip goes on the label's parent, so the whole stock box answers and not just the
    // digits. A parent without a graphic gets no tooltip.
    GameObject* owner = label ? label->gameObject().parent() : nullptr;
    Graphic* graphic = owner ? owner->GetComponent<Graphic>() : nullptr;
    if (!graphic) continue;
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::ContentWithCaption)) {
      const StockLabel& stock = kStocks[i];
      tip->SetCaption(Localization::Get(stock.caption));
      tip->SetContent(Localization::Get(stock.content));
    }
  }
}

void UISystemTalentTree::Update() {
  UISystem::Update();
  // The angle is computed from the total time elapsed rather than added up frame by frame, so
  // uneven frames do not make it drift.
  if (GameObject* background = mRotatingBackground.Get())
    background->transform().SetLocalEulerAngles({0.0f, 0.0f, (Time::time() - initTime) * kBackgroundDegreesPerSecond});
  if (!mCentering) return;
  mCenterTimer += Time::deltaTime();
  // The ease runs its full course in a quarter of a second. After 0.125 seconds t is 0.5 and the
  // scroll is halfway; after 0.0625 seconds t is 0.25 and only about 15 percent is covered, which
  // gives the soft start.
  const float t = std::clamp(mCenterTimer * 4.0f, 0.0f, 1.0f);
  const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetNormalizedPosition(glm::mix(mCenterStart, mCenterTarget, eased));
  if (mCenterTimer >= kCenterDuration) mCentering = false;
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemTalentTree::RefreshAllEntries(bool initial) {
  // Entries read the saved talents and not each other, so the order of these refreshes does not
  // affect the result.
  if (mCommonTalentEntry) mCommonTalentEntry->Refresh(initial);
  for (const auto& entry : mTalentEntries) entry->Refresh(initial);
}

void UISystemTalentTree::RefreshStock() {
  for (std::size_t i = 0; i < mStockLabels.size(); ++i)
    if (Text* label = mStockLabels[i].Get()) label->SetText(std::to_string(BooksOf(static_cast<TalentBookType>(i))));
}

// Fills the class talent panel in layers: first by whether the talent is learned, then with
// corrections for a level limit and for a locked node. The later blocks overwrite what the earlier
// ones set, so they have to stay last.
void UISystemTalentTree::RefreshOperationPanel() {
  GameObject* panel = mOperationPanel.Get();
  if (!panel || !mSelectedEntry || !mSelectedEntry->mTalentData) return;
  const TalentEntry& entry = *mSelectedEntry;
  const TalentTable::Data& data = *entry.mTalentData;
  const auto record = LocalTalentTree::GetTalent(data.mKind);
  const int32_t level = record ? record->mLevel : 0;

  SetTextAt(panel, "Name", Localization::Get(data.mNameKey));
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
    if (const std::string* icon = sprites->GetMerchandiseIcon(kTalentBookMerch, data.mClass - 1))
      if (Image* image = panel->GetComponentAt<Image>("Investable/BookIcon")) image->SetSprite(*icon);

  bool nextLevel = false;
  // Resets what the blocks at the end may have changed for the previously selected talent;
  // otherwise a hidden button or an old tip would carry over.
  SetActiveAt(panel, "Investable/ButtonInvest", true);
  SetActiveAt(panel, "UpdataTip", false);
  if (record) {
    const bool below = level < data.mLevelCap;
    SetActiveAt(panel, "MaxOut", !below);
    SetActiveAt(panel, "Investable", below);
    nextLevel = below;
    if (below) {
      SetTextAt(panel, "Investable/Cost", CostText(data.mTalentBookType, ClassCostAt(data, level)));
      SetTextAt(panel, "Investable/ButtonInvest/Label", Localization::Get("talent_invest"));
    }
  } else {
    SetActiveAt(panel, "MaxOut", false);
    SetActiveAt(panel, "Investable", true);
    // An unlearned talent is priced by the class formula at level 0.
    SetTextAt(panel, "Investable/Cost", CostText(data.mTalentBookType, ClassCostAt(data, 0)));
    SetTextAt(panel, "Investable/ButtonInvest/Label", Localization::Get("talent_unlock"));
  }

  // An unlearned talent is described as it would read at level 0.
  const auto gear = GearAt(data.mGearKind, level);
  SetTextAt(panel, "Desc", PawnHelper::GetSkillDesc(gear));
  SetTextAt(panel, "Level", LevelExpression(level));
  SetActiveAt(panel, "Arrow", nextLevel);
  SetActiveAt(panel, "LevelArrow", nextLevel);
  // The preview needs a learned talent below its cap. At level 3 of 10 it shows level 4; at 10 of
  // 10, or before unlocking, both texts are cleared so that nothing stays from another talent.
  SetTextAt(panel, "NextValue", nextLevel ? GearHelper::GetTalentNumberString(*GearAt(data.mGearKind, level + 1)) : "");
  SetTextAt(panel, "NextLevel", nextLevel ? LevelExpression(level + 1) : "");
  if (RectTransform* desc = panel->GetComponentAt<RectTransform>("Desc")) {
    glm::vec2 size = desc->sizeDelta();
    // The description's width depends on whether the next level's value is shown along with it.
    size.x = nextLevel ? descWidth1 : descWidth2;
    desc->SetSizeDelta(size);
  }

  // The level can go no further until the common talent rises, so the tip names a level to reach
  // and the button is hidden. The cost stays visible.
  if (CanTalentUpgrade(data) == TalentUpgradeJudgeResult::LevelLimited) {
    SetActiveAt(panel, "UpdataTip", true);
    const int32_t next = CommonTalentCostTable::GetNextLevel(level, LevelOf(kCommonTalentKind));
    SetTextAt(panel, "UpdataTip",
              TextFormat::Format(Localization::Get("talent_upgradelimit"),
                                 StringHelper::ColorString(std::to_string(next), "FF0000")));
    SetActiveAt(panel, "Investable/ButtonInvest", false);
  }
  // Relies on mAvailable as left by the entry's last Refresh. A locked talent still shows its
  // price, but the button gives way to the tip with the unlock conditions.
  if (!entry.mAvailable) {
    SetActiveAt(panel, "MaxOut", false);
    SetActiveAt(panel, "Investable", true);
    SetActiveAt(panel, "Investable/ButtonInvest", false);
    SetActiveAt(panel, "UpdataTip", true);
    SetTextAt(panel, "UpdataTip", entry.TooltipContent());
  }
}

void UISystemTalentTree::RefreshCommonTalentOperationPanel() {
  GameObject* panel = mCommonPanel.Get();
  if (!panel || !mSelectedEntry || !mSelectedEntry->mTalentData) return;
  const TalentEntry& entry = *mSelectedEntry;
  const TalentTable::Data& data = *entry.mTalentData;
  const auto record = LocalTalentTree::GetTalent(data.mKind);
  const int32_t level = record ? record->mLevel : 0;

  // The frame and icon are copied from the tapped node, so the panel matches what the tree shows
  // without choosing sprites of its own.
  if (Image* frame = panel->GetComponentAt<Image>("IconFrame"); frame && entry.mBackground)
    frame->SetSprite(entry.mBackground->sprite());
  if (Image* icon = panel->GetComponentAt<Image>("IconFrame/Icon"); icon && entry.mIcon)
    icon->SetSprite(entry.mIcon->sprite());
  SetTextAt(panel, "Name", Localization::Get(data.mNameKey));

  // An unlearned talent does not count as maxed, whatever its cap, so it keeps its cost and its
  // unlock button.
  const bool atCap = record && level >= data.mLevelCap;
  SetActiveAt(panel, "MaxOut", atCap);
  SetActiveAt(panel, "Investable", !atCap);
  if (!atCap) {
    SetTextAt(panel, "Investable/Cost", CostText(data.mTalentBookType, GetCommonUpgradeCost()));
    SetTextAt(panel, "Investable/ButtonInvest/Label", Localization::Get(record ? "talent_invest" : "talent_unlock"));
  }
  SetTextAt(panel, "Level", LevelExpression(level));

  const auto gear = GearAt(data.mGearKind, level);
  for (std::size_t i = 0; i < std::size(kCommonDescPaths); ++i) {
    const int32_t ability = kCommonDescAbilities[i];
    const std::string desc = GearHelper::GetAbilityDescString(*gear, ability, false).value_or("");
    // A line for an ability the talent does not have would read only "(next level: 0.00%)".
    SetActiveAt(panel, kCommonDescPaths[i], !desc.empty());
    if (desc.empty()) continue;
    // At the cap there is no next value to quote, so the plain description is shown.
    if (atCap) {
      SetTextAt(panel, kCommonDescPaths[i], desc);
      continue;
    }
    SetTextAt(panel, kCommonDescPaths[i],
              TextFormat::Format(
                  Localization::Get("commontalent_ability_desc"), StringHelper::ColorString(desc, "000000"),
                  StringHelper::ColorString(GearHelper::GetCommonTalentNextNumberString(*gear, ability), "DD56FF")));
  }
}

void UISystemTalentTree::ActiveUpgradeEffect() {
  if (!mSelectedEntry || !mSelectedEntry->mTalentData) return;
  const int32_t index = mSelectedEntry->mTalentData->mClass;
  // A class without an effect is left alone. The lower bound matters too, since a negative index
  // would turn huge in the cast below.
  if (index < 0 || index >= static_cast<int32_t>(mUpgradeTalentEffects.size())) return;
  GameObject* effect = mUpgradeTalentEffects[static_cast<std::size_t>(index)].Get();
  GameObject* node = mSelectedEntry->mRoot.Get();
  if (!effect || !node) return;
  // Switching the object off and on again restarts an effect that may still be active from the
  // previous investment, and it is moved while hidden.
  effect->SetActive(false);
  PlaceOver(*effect, *node);
  effect->SetActive(true);
}

// ---- Selection --------------------------------------------------------------------------

void UISystemTalentTree::OnTapEntry(int32_t kind) {
  TalentEntry* entry = MutableEntry(kind);
  if (!entry) return;
  if (kind == kCommonTalentKind) SelectCommonTalent(*entry);
  else SelectTalent(*entry);
}

// Tapping the selected node again changes nothing, so its centring and highlight do not restart.
// The entry is stored before the refresh because RefreshOperationPanel reads mSelectedEntry.
void UISystemTalentTree::SelectTalent(TalentEntry& entry) {
  if (mSelectedEntry == &entry) return;
  SetShown(mCommonPanel, false);
  SetShown(mOperationPanel, true);
  mSelectedEntry = &entry;
  RefreshOperationPanel();
  CenterOn(&entry);
  ShowHighlight(&entry);
}

// The counterpart of SelectTalent for the common talent: the two panels are exclusive, so each
// method hides the other's before showing its own.
void UISystemTalentTree::SelectCommonTalent(TalentEntry& entry) {
  if (mSelectedEntry == &entry) return;
  SetShown(mOperationPanel, false);
  SetShown(mCommonPanel, true);
  mSelectedEntry = &entry;
  RefreshCommonTalentOperationPanel();
  CenterOn(&entry);
  ShowHighlight(&entry);
}

void UISystemTalentTree::DeselectTalent() {
  if (!mSelectedEntry) return;
  mSelectedEntry = nullptr;
  SetShown(mOperationPanel, false);
  SetShown(mCommonPanel, false);
  // With no entry this just stops a scroll in progress and leaves the view where it is.
  CenterOn(nullptr);
  SetShown(mHighlight, false);
}

void UISystemTalentTree::ShowHighlight(const TalentEntry* entry) {
  GameObject* highlight = mHighlight.Get();
  GameObject* node = entry ? entry->mRoot.Get() : nullptr;
  if (!highlight || !node) return;
  PlaceOver(*highlight, *node);
  highlight->SetActive(true);
  if (Animator* animator = mHighlightAnimator.Get()) animator->SetTrigger("Activate");
}

void UISystemTalentTree::CenterOn(const TalentEntry* entry) {
  // Cleared before the checks, so a call without a usable target cancels the running movement.
  // Otherwise the new one starts from the current position, which lets a second tap redirect the
  // view midway without a jump.
  mCentering = false;
  ScrollRect* scroll = mScroll.Get();
  GameObject* node = entry ? entry->mRoot.Get() : nullptr;
  RectTransform* target = node ? node->GetComponent<RectTransform>() : nullptr;
  if (!scroll || !target) return;
  mCenterStart = scroll->normalizedPosition();
  mCenterTarget = UIHelper::GetNormalizedCenterPositionOf(*scroll, *target, 0.5f, 0.4f);
  mCenterTimer = 0.0f;
  mCentering = true;
}

void UISystemTalentTree::OnBackgroundPress(const glm::vec2& position) {
  mBackgroundPressPosition = position;
  mBackgroundPressTime = Time::time();
}

// A release counts as a tap on empty space only if it is both close to the press and soon after
// it, so dragging the tree or holding a finger on it keeps the selection.
void UISystemTalentTree::OnBackgroundRelease(const glm::vec2& position) {
  if (mBackgroundPressTime < 0.0f) return;
  const glm::vec2 moved = position - mBackgroundPressPosition;
  // Compares the squared distance, which spares a square root: a move of (3, 4) is measured as 25,
  // not 5.
  if (glm::dot(moved, moved) < kTapDistanceSquared && Time::time() - mBackgroundPressTime < kTapTime) DeselectTalent();
  // A negative time marks that no press is pending, so a release without a new press is ignored.
  mBackgroundPressTime = -1.0f;
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemTalentTree::OnButtonClose() {
  // Further taps while the screen is already closing do not start another close.
  if (!closing()) Close(kCloseLinger);
}

void UISystemTalentTree::OnButtonExplain() {
  (void)RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kInstructionType, 0, 0});
}

void UISystemTalentTree::OnButtonViewAll() {
  if (UIModuleTalentViewer* viewer = mViewer.Get()) viewer->TransitionIn();
}

// Checks the purchase locally and sends the request; levels and stock on screen change when
// HandleTalentInvest runs. Each refusal has its own message and returns before anything is sent.
void UISystemTalentTree::OnButtonInvest() {
  if (!mSelectedEntry || !mSelectedEntry->mTalentData) return;
  const TalentTable::Data& data = *mSelectedEntry->mTalentData;
  // The common talent is not held to the limit that its own level sets for the others, so it goes
  // straight to the price check.
  if (data.mKind != kCommonTalentKind) {
    switch (CanTalentUpgrade(data)) {
      case TalentUpgradeJudgeResult::Permit:
        break;
      case TalentUpgradeJudgeResult::Unlock:
        Popup("talent_upgrade_unlock");
        return;
      case TalentUpgradeJudgeResult::LevelLimited:
        Popup("talent_upgrade_commonfirst");
        return;
      case TalentUpgradeJudgeResult::LevelMax:
        Popup("talent_upgrade_levelmax");
        return;
      case TalentUpgradeJudgeResult::Unknown:
        Popup("talent_upgrade_unknown");
        return;
      case TalentUpgradeJudgeResult::OutofTalentBook:
        (void)UISystemRewardReceive::Show(Localization::Get("talent_upgrade_outof_talentbook"));
        return;
    }
  }
  // The price follows the kind of book used. For class books it is the same figure that
  // CanTalentUpgrade has just passed, so the comparison below decides mainly for common books.
  const int32_t cost = data.mTalentBookType != TalentBookType::CommonTalentBook ? ClassCostAt(data, LevelOf(data.mKind))
                                                                                : GetCommonUpgradeCost();
  if (BooksOf(data.mTalentBookType) >= cost) {
    ServerRequest::TalentInvest(data.mKind);
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(
          TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("commontalent_book")),
          true))
    box->SetButtonLayout(1);
}

void UISystemTalentTree::OnButtonReset() {
  // The common talent's own record counts as one, and class talents need it to open, so fewer than
  // two records means there is no class talent to reset.
  if (LocalTalentTree::GetAll().size() < 2) {
    Popup("talent_reset_empty");
    return;
  }
  if (GoldHeld() < kResetGoldCheck) {
    (void)UISystemPopupBox::Show(Localization::Get("talent_reset_out_of_money"), true);
    return;
  }
  const std::string price = UIHelper::MoneyTagString(1, kResetGoldCheck, false, false);
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(TextFormat::Format(Localization::Get("talent_reset_confirm"), price), true))
    box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) { OnResetDecision(ok); });
}

// Works out the price when the player confirms, from the account's reset count at that moment.
// Without a matching row the price is 0.
void UISystemTalentTree::OnResetDecision(bool confirmed) {
  if (!confirmed) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto row = TalentResetTable::Get(account ? account->mTalentResetCount : 0);
  int64_t price = row ? row->mPrice : 0;
  const int32_t used =
      LocalVip::GetPrivilegeParam(VipPrivilegeType::ResetTalentFreePerDay, ServerReplication::dayOfService(), 0);
  // Free resets come first. With one allowed per day and none used today, 0 < 1 makes the price 0;
  // once it is used, 1 < 1 fails and the table's price stands.
  if (used < VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ResetTalentFreePerDay))
    price = 0;
  if (MerchHelper::Affordable(static_cast<int16_t>(1), price, true)) ServerRequest::TalentReset();
}

// ---- Replies ----------------------------------------------------------------------------

void UISystemTalentTree::HandleTalentInvest(NetReader&) {
  UIMenuSounds::PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::LevelUp, 0.8f);
  RefreshStock();
  if (mSelectedEntry) {
    if (mSelectedEntry->mKind == kCommonTalentKind) RefreshCommonTalentOperationPanel();
    else RefreshOperationPanel();
  }
  ActiveUpgradeEffect();
  // All class nodes are refreshed, not just the selected one, because one investment can open
  // others: a higher common level or a met prerequisite may unlock several at once.
  for (const auto& entry : mTalentEntries) entry->Refresh(false);
  if (mCommonTalentEntry) mCommonTalentEntry->Refresh(false);
}

void UISystemTalentTree::HandleTalentReset(NetReader&) {
  // Closing the selection first hides both panels, so none is left showing a level from before the
  // reset.
  DeselectTalent();
  RefreshStock();
  for (const auto& entry : mTalentEntries) entry->Refresh(false);
}
