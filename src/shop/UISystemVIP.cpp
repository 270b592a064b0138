/*
 * Runs the VIP screen: one page per VIP level with its privileges, level-up reward and daily
 * reward, under a header that follows the player's own level and points. Init finds the widgets
 * and subscribes to the two claim replies; PostInit then picks the page and draws it. The page
 * shown lives in mCurVipLevel, which the paging buttons move and the refresh methods read, while
 * LocalVip says what is reached and claimed. A claim goes out through ServerRequest, and its reply
 * comes back to a handler that shows the loot and redraws that section. Tapping a shard reward
 * hides the screen behind a hero preview and brings it back afterwards.
 */
#include "shop/UISystemVIP.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/GearTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemTray.h"

namespace {

constexpr const char* kVipScreenName = "UISystemVIP";
// PreviewProcess looks the opened hero card up under this name, so it has to equal the name that
// screen is registered with; otherwise the preview would not wait for the card to close.
constexpr const char* kVipHandbookScreen = "UISystemPawnHandbookDetail";
// Roots of the three page sections, to which Init and the refresh methods append child paths. The
// SetCaption calls in Init spell the same paths out in full, so a section that moves in the scene
// needs both changed.
constexpr const char* kVipPrivilegesPath = "Window/Page/Privileges";
constexpr const char* kVipUpgradePath = "Window/Page/Upgrade";
constexpr const char* kVipDailyPath = "Window/Page/Daily";

// The rewards of a claim's reply: a count, then (type, kind, amount) per reward. A count
// the body cannot hold ends the reading: the connection drops the malformed reply, logged.
std::vector<MerchInfo> ReadVipRewards(NetReader& reader) {
  // The count has to be taken off the reader first, since each read moves it forward and the
  // rewards follow directly.
  const int32_t count = reader.ReadI32();
  return WireRecord::ReadMerchList(reader, count);
}

void SetVipPressable(GameObject* button, bool pressable) {
  if (button) ExtensionFunctions::SetInteractable(button->GetComponent<Button>(), pressable);
}

// The colour of the points still missing in the header's line.
constexpr std::string_view kVipMissingColor = "FFD35A";

// The account's gold against a fare.
bool VipGoldCovers(int32_t fare) {
  // Without an account nothing counts as payable. Equality is enough: 500 gold covers a fare of
  // 500, 499 does not.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mMoney[1] >= fare;
}

// The level-up reward of a level waits for the player: it has rewards, the level is
// reached, the reward is unclaimed and the gold covers its fare.
bool VipUpgradeAffordable(int32_t level) {
  // Feeds the notification dots, not the claim button: RefreshUpgradeReward shows that button
  // whatever the gold, and a press without enough gold gets a message instead. For a player at
  // level 3 with 450 gold, an unclaimed level 2 reward costing 500 gives false; at 500 gold it
  // gives true, and a level 4 reward stays false at any amount of gold.
  const auto row = VipLevelTable::Get(level);
  return row && row->mUpgradeRewardNum > 0 && level <= LocalVip::Level() && !LocalVip::HasRewardUpgrade(level) &&
         VipGoldCovers(row->mUpgradeRewardFare);
}

}  // namespace

UISystemVIP::UISystemVIP() = default;
UISystemVIP::~UISystemVIP() = default;

// Loaded additively, so the scenes already open stay loaded beneath this one.
void UISystemVIP::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The strings are lookup keys separate from the C++ names: a method or field may be renamed freely
// as long as its string stays the same.
void UISystemVIP::Register() {
  auto registration = ComponentRegistry::Register<UISystemVIP>(kVipScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemVIP::runtimeSprites)
      .Property("doTooltips", &UISystemVIP::doTooltips)
      .Property("showcasePawnKind", &UISystemVIP::showcasePawnKind)
      .Property("showcasePawnRarity", &UISystemVIP::showcasePawnRarity)
      .Property("showcaseSkinKind", &UISystemVIP::showcaseSkinKind)
      .EntryPoint("OnButtonClose", &UISystemVIP::OnButtonClose)
      .EntryPoint("OnButtonGotoRecharge", &UISystemVIP::OnButtonGotoRecharge)
      .EntryPoint("OnButtonPrev", &UISystemVIP::OnButtonPrev)
      .EntryPoint("OnButtonNext", &UISystemVIP::OnButtonNext)
      .EntryPoint("ButtonVipAcceptUpgradeReward", &UISystemVIP::ButtonVipAcceptUpgradeReward)
      .EntryPoint("ButtonVipAcceptDailyReward", &UISystemVIP::ButtonVipAcceptDailyReward)
      .EntryPoint("OnBtnAcceptDailyBonus", &UISystemVIP::OnBtnAcceptDailyBonus)
      .EntryPoint("OnButtonGuide", &UISystemVIP::OnButtonGuide);
  // Lets other code open the screen by name; the arguments of such a call are ignored, as the page
  // is chosen from the player's level in PostInit.
  RegisteredScreen::RegisterShow(kVipScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Lowest page the player can turn to. Page 0 drops out once the player is above level 0 and has
// claimed its level-up reward: level 3 with that reward claimed gives 1, level 3 with it unclaimed
// gives 0, and level 0 gives 0 either way.
int32_t UISystemVIP::MinVipLevel() { return LocalVip::Level() > 0 && LocalVip::HasRewardUpgrade(0) ? 1 : 0; }

// Looks up the widgets the refresh methods draw into, so it has to run before PostInit. A missing
// template is logged and leaves its list empty, because the builders return early without one.
void UISystemVIP::Init() {
  GameObject& root = gameObject();
  mPortrait = WidgetRefs::At<UIModulePawnPagePortrait>(root, "Window/Portrait");
  mPrivileges = WidgetRefs::Child(root, std::string(kVipPrivilegesPath) + "/Scroll/Viewport/Content");
  mPrivilegeTemplate = WidgetRefs::Child(root, std::string(kVipPrivilegesPath) + "/Scroll/Viewport/Content/Template");
  mNoVipTip = WidgetRefs::Child(root, std::string(kVipPrivilegesPath) + "/NoVipTip");
  mUpgradeContent = WidgetRefs::Child(root, std::string(kVipUpgradePath) + "/Content");
  mDailyContent = WidgetRefs::Child(root, std::string(kVipDailyPath) + "/Content");
  mRewardTemplate = WidgetRefs::Child(root, "Window/Page/RewardTemplate");
  mButtonPrev = WidgetRefs::Child(root, "Window/Page/ButtonPrev");
  mButtonNext = WidgetRefs::Child(root, "Window/Page/ButtonNext");
  mButtonUpgrade = WidgetRefs::Child(root, std::string(kVipUpgradePath) + "/ButtonClaim");
  mButtonDaily = WidgetRefs::Child(root, std::string(kVipDailyPath) + "/ButtonClaim");
  mLockedUpgrade = WidgetRefs::Child(root, std::string(kVipUpgradePath) + "/Locked");
  mLockedDaily = WidgetRefs::Child(root, std::string(kVipDailyPath) + "/Locked");
  mPrivilegesMore = WidgetRefs::At<Text>(root, std::string(kVipPrivilegesPath) + "/More");
  // The greyed buttons are made unpressable once here; the refresh methods afterwards merely show
  // or hide them and set their labels.
  SetVipPressable(mLockedUpgrade.Get(), false);
  SetVipPressable(mLockedDaily.Get(), false);
  mDiscount = WidgetRefs::Child(root, std::string(kVipUpgradePath) + "/ButtonClaim/Discount");
  mRefreshTimer = WidgetRefs::At<Text>(root, std::string(kVipDailyPath) + "/RefreshTimer");
  mProgress = WidgetRefs::Child(root, "Window/Header/Progress");
  mNextTips = WidgetRefs::Child(root, "Window/Header/NextTips");
  // The templates sit in the live hierarchy, the privilege one inside the list itself, so they are
  // hidden to keep them from appearing as blank rows. Their copies are switched on one by one
  // after Instantiate.
  WidgetRefs::SetShown(mPrivilegeTemplate, false);
  WidgetRefs::SetShown(mRewardTemplate, false);
  if (!mPrivilegeTemplate) Log::Error("{0}: no privilege template under {1}", kVipScreenName, kVipPrivilegesPath);
  if (!mRewardTemplate) Log::Error("{0}: no reward template at Window/Page/RewardTemplate", kVipScreenName);

  WidgetRefs::SetCaption(&root, "Window/Page/Upgrade/Title", "vip_upgrade_reward_title");
  WidgetRefs::SetCaption(&root, "Window/Page/Daily/Title", "vip_daily_reward_title");
  WidgetRefs::SetCaption(&root, "Window/Page/Daily/ButtonClaim/Label", "vip_daily_reward_claim");
  WidgetRefs::SetCaption(&root, "Window/Page/Privileges/Title", "vip_privileges_title");
  WidgetRefs::SetCaption(&root, "Window/Page/Privileges/NoVipTip", "vip_no_privilege_tip");
  WidgetRefs::SetCaption(&root, "Window/Header/ButtonRecharge/Label", "vip_goto_recharge");

  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemVIP::OnButtonClose, kVipScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/Header/ButtonRecharge", &UISystemVIP::OnButtonGotoRecharge,
                            kVipScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/Page/ButtonPrev", &UISystemVIP::OnButtonPrev, kVipScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/Page/ButtonNext", &UISystemVIP::OnButtonNext, kVipScreenName);
  (void)ButtonBinding::Bind(*this, &root, std::string(kVipUpgradePath) + "/ButtonClaim",
                            &UISystemVIP::ButtonVipAcceptUpgradeReward, kVipScreenName);
  (void)ButtonBinding::Bind(*this, &root, std::string(kVipDailyPath) + "/ButtonClaim",
                            &UISystemVIP::ButtonVipAcceptDailyReward, kVipScreenName);

  // The claim buttons send a request and change nothing themselves; these two handlers are where
  // the screen reacts to the answer.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::VipAcceptUpgradeReward, this, &UISystemVIP::HandleVipAcceptUpgradeReward);
  world.Subscribe(PlayerMessage::VipAcceptDailyReward, this, &UISystemVIP::HandleVipAcceptDailyReward);
}

void UISystemVIP::PostInit() {
  // The page has to be settled before the refresh calls below, which all read mCurVipLevel. The
  // minimum is taken once: nothing below recomputes it, so claiming level 0's reward leaves page 0
  // within reach while the screen stays open.
  mMinVipLevel = MinVipLevel();
  mCurVipLevel = std::max(mMinVipLevel, LocalVip::Level());
  ShowShowcase();
  RefreshInfo();
  RefreshUpgradeReward();
  RefreshDailyReward();

  // The bubbles read the page shown when they poll.
  const Ref<UISystemVIP> self(this);
  // Reads the page through a Ref instead of capturing the screen directly, so a poll that comes
  // after the screen is gone gets page 0 rather than touching a dead object.
  const auto page = [self] { return self ? self->mCurVipLevel : 0; };
  GameObject& root = gameObject();
  const auto bubble = [&root](const char* path, UIStateBubble::ConditionCall condition) {
    if (GameObject* anchor = root.Find(path))
      UIStateBubble::AddBubble(anchor, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
  };
  // The page buttons point at a payable level-up reward below or above the page.
  bubble("Window/Page/ButtonPrev/BubbleRoot", [page] {
    // On page 3 this tests levels 0, 1 and 2. It need not look at mMinVipLevel: that is 1 just
    // when level 0's reward is already claimed, and a claimed reward fails the test anyway.
    const int32_t shown = page();
    for (int32_t level = 0; level < shown; ++level)
      if (VipUpgradeAffordable(level)) return true;
    return false;
  });
  bubble("Window/Page/ButtonNext/BubbleRoot", [page] {
    // Stops at the player's level, since rewards above it cannot be bought. At level 5 on page 3
    // it tests 4 and 5; on page 5 or higher the loop does not run and the dot stays off.
    for (int32_t level = page() + 1; level <= LocalVip::Level(); ++level)
      if (VipUpgradeAffordable(level)) return true;
    return false;
  });
  // The level-up reward is bought, so its dot asks only for what the player can pay.
  bubble("Window/Page/Upgrade/ButtonClaim/BubbleRoot", [page] { return VipUpgradeAffordable(page()); });
  bubble("Window/Page/Daily/ButtonClaim/BubbleRoot", [] { return !LocalVip::HasRewardDaily(); });
}

// Draws the hero set by the showcase properties, or leaves the portrait alone when the hero's kind
// has no table row. The rarity is clamped to 0 ... 99 before it is narrowed to 16 bits, so 120
// becomes 99 and -1 becomes 0. Also called by ShowAgain, to bring the portrait back after a
// preview.
void UISystemVIP::ShowShowcase() {
  UIModulePawnPagePortrait* portrait = mPortrait.Get();
  if (!portrait || !PawnTable::Get(showcasePawnKind)) return;
  auto pawn = UISystemPawnHandbookDetail::MakeDisplayPawn(showcasePawnKind,
                                                          static_cast<int16_t>(std::clamp(showcasePawnRarity, 0, 99)));
  // The skin is applied just when its row is a skin made for this very hero; otherwise the hero
  // appears without it.
  if (const auto skin = GearTable::Get(showcaseSkinKind);
      skin && skin->mType == GearType::Skin && skin->mSubType == showcasePawnKind)
    pawn->SetDisplaySkinKind(showcaseSkinKind);
  portrait->Refresh(pawn);
}

// Two levels are in play here: the header and the badge use the player's own, while the page
// caption, the paging buttons and the privilege list use mCurVipLevel.
void UISystemVIP::RefreshInfo() {
  GameObject& root = gameObject();
  const int32_t level = LocalVip::Level();
  const int32_t points = LocalVip::Point();
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Page/Caption"),
                      TextFormat::Format(Localization::Get("vip_level"), mCurVipLevel));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Header/CurrentLevel"),
                      TextFormat::Format(Localization::Get("vip_current_level"), level));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Portrait/Badge/Level"),
                      TextFormat::Format(Localization::Get("vip_level"), level));

  // At the top level there is no next row, so the bar and the tip are hidden rather than filled.
  const auto next = VipLevelTable::Get(level + 1);
  WidgetRefs::SetShown(mProgress, next != nullptr);
  WidgetRefs::SetShown(mNextTips, next != nullptr);
  if (next) {
    if (Slider* bar = root.GetComponentAt<Slider>("Window/Header/Progress")) {
      bar->SetMinValue(0.0f);
      // The range is kept at least 1 wide, so a next level that asks for 0 points does not give
      // the slider an empty range. With 300 of 1000 points the bar stands at 300 and the line
      // below reports 700 missing; with 1200 the bar stops at 1000 and the missing points stop at
      // 0.
      bar->SetMaxValue(static_cast<float>(std::max(next->mPoint, 1)));
      bar->SetValueWithoutNotify(static_cast<float>(std::clamp(points, 0, next->mPoint)));
    }
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Header/Progress/Text"),
                        TextFormat::Format(Localization::Get("vip_exp"), points, next->mPoint));
    // One line: the points still missing, then what the next level's description says.
    const std::string missing = StringHelper::ColorString(
        TextFormat::Format("<b>{0:N0}</b>", std::max(next->mPoint - points, 0)), kVipMissingColor);
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Header/NextTips/Need"),
                        TextFormat::Format(Localization::Get("vip_next_need"), missing,
                                           Localization::Get(std::to_string(next->mUpgradeDescKey))));
  }
  // These conditions match the limits in OnButtonPrev and OnButtonNext, so a button is shown
  // exactly when pressing it would change the page. Pages above the player's level can be browsed
  // as far as the table goes.
  WidgetRefs::SetShown(mButtonPrev, mMinVipLevel < mCurVipLevel);
  WidgetRefs::SetShown(mButtonNext, VipLevelTable::Get(mCurVipLevel + 1) != nullptr);

  const VipPrivilegeTable::Privileges* privileges = VipPrivilegeTable::Get(mCurVipLevel);
  if (!privileges) {
    Log::Error("no privileges found in VipPrivilegeTable for VIP-{0}", mCurVipLevel);
    return;
  }
  WidgetRefs::SetShown(mNoVipTip, false);
  // The old lines go before the new ones are made, and the vector is emptied with them, because
  // its size later gives both the grid's height and the number in the "more" line.
  for (const Ref<GameObject>& line : mPrivilegeLines)
    if (GameObject* go = line.Get()) Destroy(go);
  mPrivilegeLines.clear();
  GameObject* source = mPrivilegeTemplate.Get();
  GameObject* content = mPrivileges.Get();
  if (!source || !content) return;
  for (const auto& privilege : *privileges) {
    // An empty entry, or one whose mData1 is below 1, gets no line.
    if (!privilege || privilege->mData1 < 1) continue;
    // The daily and level-up rewards have sections of their own and no line text.
    const std::string desc =
        UIHelper::GetVipPrivilegeDesc(static_cast<int32_t>(privilege->mType), privilege->mData0, privilege->mData1);
    if (desc.empty()) continue;
    GameObject* line = Instantiate(*source, content);
    if (!line) continue;
    line->SetName(TextFormat::Format("Privilege_{0}", static_cast<int32_t>(privilege->mType)));
    // The copy is taken from a hidden template and so starts hidden too.
    line->SetActive(true);
    WidgetRefs::SetText(line->GetComponentAt<Text>("Text"), desc);
    WidgetRefs::SetShown(line->Find("New"), privilege->mNewFlag == 1);
    WidgetRefs::SetShown(line->Find("Dot"), privilege->mNewFlag != 1);
    mPrivilegeLines.emplace_back(line);
  }
  // The grid's height holds its rows, so that the list scrolls over all of them.
  if (auto* rect = content->GetComponent<RectTransform>())
    if (const auto* grid = content->GetComponent<GridLayoutGroup>()) {
      // Rounds the row count up so that a part-filled last row gets its full height: 7 lines in 2
      // columns give (7 + 2 - 1) / 2 = 4 rows. The column count is kept at 1 or more, as it is the
      // divisor.
      const int32_t columns = std::max(grid->constraintCount(), 1);
      const auto rows = static_cast<float>((static_cast<int32_t>(mPrivilegeLines.size()) + columns - 1) / columns);
      rect->SetSizeDelta({rect->sizeDelta().x, rows * (grid->cellSize().y + grid->spacing().y)});
    }
  // Comes after the resize, because it compares the content's height with the viewport's.
  RefreshPrivilegesMore();
  (void)StartRoutine(ListTransition());
}

Routine UISystemVIP::ListTransition() {
  // Gives the lines made in this frame one frame to settle before the list is scrolled and
  // animated. A vertical position of 1 is the top, so each page starts at its first privilege.
  co_await NextFrame();
  if (auto* scroll = gameObject().GetComponentAt<ScrollRect>(std::string(kVipPrivilegesPath) + "/Scroll"))
    scroll->SetVerticalNormalizedPosition(1.0f);
  if (GameObject* content = mPrivileges.Get())
    if (auto* grid = content->GetComponent<UIModuleGridAnimation>()) grid->PlayTransitionIn();
}

// While the list holds more lines than its window shows, the title row counts them and
// asks for a scroll; it goes once the last row is in view.
void UISystemVIP::RefreshPrivilegesMore() {
  // Also called from Tick, since scrolling changes the answer without any refresh. Content 280
  // high in a viewport of 200 overflows by 80, so the line shows until the position falls to 0.01
  // or below, 0 being the bottom. An overflow of 1 unit or less counts as fitting. The number
  // shown is that of all lines, not of the hidden ones.
  Text* more = mPrivilegesMore.Get();
  if (!more) return;
  const GameObject* content = mPrivileges.Get();
  const auto* contentRect = content ? content->GetComponent<RectTransform>() : nullptr;
  const auto* scroll = gameObject().GetComponentAt<ScrollRect>(std::string(kVipPrivilegesPath) + "/Scroll");
  const GameObject* viewport = gameObject().Find(std::string(kVipPrivilegesPath) + "/Scroll/Viewport");
  const auto* viewportRect = viewport ? viewport->GetComponent<RectTransform>() : nullptr;
  bool shown = false;
  if (contentRect && viewportRect) {
    const float overflow = contentRect->sizeDelta().y - viewportRect->rect().height;
    const bool atBottom = scroll && scroll->verticalNormalizedPosition() <= 0.01f;
    shown = overflow > 1.0f && !atBottom;
  }
  WidgetRefs::SetShown(&more->gameObject(), shown);
  if (shown)
    more->SetText(
        TextFormat::Format(Localization::Get("vip_privileges_more"), static_cast<int32_t>(mPrivilegeLines.size())));
}

// Reads the texts back from the live lines in list order; a line whose object is gone or has no
// "Text" child is left out.
std::vector<std::string> UISystemVIP::privilegeTexts() const {
  std::vector<std::string> texts;
  for (const Ref<GameObject>& line : mPrivilegeLines)
    if (const GameObject* go = line.Get())
      if (const Text* text = go->GetComponentAt<Text>("Text")) texts.push_back(text->text());
  return texts;
}

// Replaces a section's rewards. The old objects are destroyed first, whatever follows, so calling
// it with an empty list and 0 is how a section is cleared. The caller's vector then holds one
// entry per object made, which may be fewer than count.
void UISystemVIP::BuildEntries(std::vector<RewardItemEntry>& entries, GameObject* content,
                               const std::vector<std::shared_ptr<MerchInfo>>& rewards, int32_t count) {
  for (const RewardItemEntry& entry : entries)
    if (GameObject* go = entry.root.Get()) Destroy(go);
  entries.clear();
  GameObject* source = mRewardTemplate.Get();
  if (!source || !content) return;
  // The smaller of the list's size and count wins: 3 rewards with a count of 5 show 3. A negative
  // count is raised to 0 before the cast, as it would otherwise turn into a huge unsigned number
  // and show the whole list.
  const std::size_t shown = std::min(rewards.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < shown; ++i) {
    if (!rewards[i]) continue;
    GameObject* root = Instantiate(*source, content);
    if (!root) continue;
    root->SetName(TextFormat::Format("Reward_{0}", static_cast<int32_t>(i)));
    root->SetActive(true);
    RewardItemEntry entry;
    entry.info = *rewards[i];
    entry.root = Ref<GameObject>(root);
    entry.rewarded = Ref<GameObject>(root->Find("Rewarded"));
    // Decides who handles a tap on the reward: shards open the hero card through OnTapped,
    // everything else keeps its tooltip, provided doTooltips is on.
    entry.needsTooltip = entry.info.mType != MerchType::PawnShard && entry.info.mType != MerchType::SkinShard;
    UIInfoFiller::Merchandise filler(root->Find("Thumbnail"), doTooltips && entry.needsTooltip);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(entry.info, true, *sprites);
    else Log::Error("{0}: no runtimeSprites, reward {1} left unfilled", kVipScreenName, static_cast<int32_t>(i));
    WidgetRefs::SetShown(entry.rewarded, false);
    // Shards take the tap for the hero card; other rewards leave it to their tooltip.
    GameObject* tap = root->Find("Tap");
    WidgetRefs::SetShown(tap, !entry.needsTooltip);
    if (tap && !entry.needsTooltip)
      if (Button* button = tap->GetComponent<Button>()) {
        // The listener keeps its own copy of the reward and a Ref to the screen, because the local
        // entry is moved into the vector below and destroyed at the next rebuild. OnTapped reads
        // just info and needsTooltip, so the rest of the rebuilt entry can stay empty.
        const Ref<UISystemVIP> self(this);
        const MerchInfo info = entry.info;
        button->onClick().AddListener(Ref<Object>(this), [self, info] {
          if (UISystemVIP* screen = self.Get()) {
            RewardItemEntry tapped;
            tapped.info = info;
            tapped.needsTooltip = false;
            screen->OnTapped(tapped);
          }
        });
      }
    entries.push_back(std::move(entry));
  }
}

// Shows the level-up reward of the current page in one of three states. For a player at level 3,
// page 5 shows the greyed button, while pages 3 and below show the claim button, or the "Rewarded"
// marks once claimed. Lower levels remain claimable, unlike the daily reward.
void UISystemVIP::RefreshUpgradeReward() {
  const auto row = VipLevelTable::Get(mCurVipLevel);
  // Without a table row an empty list and a count of 0 are passed, which clears the previous
  // page's rewards.
  BuildEntries(mUpgradeEntries, mUpgradeContent.Get(), row ? row->mUpgradeRewards : decltype(row->mUpgradeRewards){},
               row ? row->mUpgradeRewardNum : 0);
  GameObject& root = gameObject();
  const bool above = LocalVip::Level() < mCurVipLevel;
  if (row) {
    const std::string fare = UIHelper::MoneyTagString(1, row->mUpgradeRewardFare, false, false);
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, std::string(kVipUpgradePath) + "/ButtonClaim/Label"), fare);
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, std::string(kVipUpgradePath) + "/Locked/Label"),
                        TextFormat::Format("{0}\n<size=20>{1}</size>", fare,
                                           TextFormat::Format(Localization::Get("vip_reward_locked"), mCurVipLevel)));
    // The claim button and its greyed twin each carry a discount badge, and both are kept up to
    // date although one of them at most is visible. A discount below 1 hides the badge.
    for (const char* button : {"/ButtonClaim", "/Locked"}) {
      const std::string badge = std::string(kVipUpgradePath) + button + "/Discount";
      WidgetRefs::SetShown(root.Find(badge), row->mUpgradeRewardDiscount >= 1);
      if (row->mUpgradeRewardDiscount >= 1)
        WidgetRefs::SetText(
            WidgetRefs::At<Text>(root, badge + "/Text"),
            TextFormat::Format(Localization::Get("disparity_bonus_multiply"), row->mUpgradeRewardDiscount));
    }
  }
  // Above the player's level the reward cannot be bought yet: a greyed button names its
  // price and the level that unlocks it, so that the row does not look unfinished.
  WidgetRefs::SetShown(mLockedUpgrade, row && above && row->mUpgradeRewardNum > 0);
  if (!row || above) {
    WidgetRefs::SetShown(mButtonUpgrade, false);
    return;
  }
  const bool claimed = LocalVip::HasRewardUpgrade(mCurVipLevel);
  WidgetRefs::SetShown(mButtonUpgrade, !claimed && row->mUpgradeRewardNum > 0);
  for (const RewardItemEntry& entry : mUpgradeEntries) WidgetRefs::SetShown(entry.rewarded, claimed);
}

// Belongs to the player's own level alone: a higher page shows the greyed button, a lower one
// shows the rewards with no button at all. The timer is hidden first, so that the early return for
// other pages does not leave it standing from the page before.
void UISystemVIP::RefreshDailyReward() {
  WidgetRefs::SetShown(mRefreshTimer.Get() ? &mRefreshTimer->gameObject() : nullptr, false);
  const auto row = VipLevelTable::Get(mCurVipLevel);
  if (row && row->mDailyRewardNum > 0)
    BuildEntries(mDailyEntries, mDailyContent.Get(), row->mDailyRewards, row->mDailyRewardNum);
  else BuildEntries(mDailyEntries, mDailyContent.Get(), {}, 0);
  // A higher level's daily reward shows the level that unlocks it; a lower level's is
  // not the player's to claim.
  const bool above = mCurVipLevel > LocalVip::Level();
  WidgetRefs::SetShown(mLockedDaily, above && !mDailyEntries.empty());
  if (above)
    WidgetRefs::SetText(WidgetRefs::At<Text>(gameObject(), std::string(kVipDailyPath) + "/Locked/Label"),
                        TextFormat::Format(Localization::Get("vip_reward_locked"), mCurVipLevel));
  if (mCurVipLevel != LocalVip::Level()) {
    WidgetRefs::SetShown(mButtonDaily, false);
    return;
  }
  const bool claimed = LocalVip::HasRewardDaily();
  WidgetRefs::SetShown(mButtonDaily, !claimed && !mDailyEntries.empty());
  SetVipPressable(mButtonDaily.Get(), !claimed);
  for (const RewardItemEntry& entry : mDailyEntries) WidgetRefs::SetShown(entry.rewarded, claimed);
  // The countdown appears once today's reward is taken, and not at level 0.
  if (claimed && LocalVip::Level() > 0) {
    // The timer has to be shown before RefreshTimer runs, because that method returns at once
    // while the text's object is inactive.
    WidgetRefs::SetShown(mRefreshTimer.Get() ? &mRefreshTimer->gameObject() : nullptr, true);
    RefreshTimer();
  }
}

// Counts down to the end of the server's day, using the server's clock rather than the device's.
// Tick calls it on each page, and the active check makes it do nothing where the timer is hidden.
void UISystemVIP::RefreshTimer() {
  Text* timer = mRefreshTimer.Get();
  if (!timer || !timer->gameObject().activeSelf()) return;
  const int64_t left = ServerReplication::dayEndTime() - ServerReplication::serverTime();
  timer->SetText(
      TextFormat::Format(Localization::Get("vip_dailyreward_refresh_timer"), StringHelper::TimeSpanStringColon(left)));
}

void UISystemVIP::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  RefreshTimer();
  RefreshPrivilegesMore();
}

// Has to follow each change of mCurVipLevel, as the three sections read it separately and would
// otherwise show different levels.
void UISystemVIP::RefreshPage() {
  RefreshInfo();
  RefreshDailyReward();
  RefreshUpgradeReward();
}

void UISystemVIP::OnButtonPrev() {
  mCurVipLevel = std::max(mMinVipLevel, mCurVipLevel - 1);
  RefreshPage();
}

void UISystemVIP::OnButtonNext() {
  if (VipLevelTable::Get(mCurVipLevel + 1)) ++mCurVipLevel;
  RefreshPage();
}

// Goes through a confirmation box: the request leaves when OK is pressed, not here. An already
// claimed level is ignored, and too little gold ends in a message before the box is offered.
void UISystemVIP::ButtonVipAcceptUpgradeReward() {
  if (closing() || LocalVip::HasRewardUpgrade(mCurVipLevel)) return;
  const auto row = VipLevelTable::Get(mCurVipLevel);
  if (!row) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account || !VipGoldCovers(row->mUpgradeRewardFare)) {
    (void)UISystemPopupBox::Show(Localization::Get("purchase_not_enough_currency"));
    return;
  }
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("vip_upgrade_reward_cost"), row->mUpgradeRewardFare));
  if (!box) return;
  // Level and fare are copied now, so the confirmed purchase is the one the box named even if
  // mCurVipLevel has changed by the time OK is pressed.
  const int32_t level = mCurVipLevel;
  const int32_t fare = row->mUpgradeRewardFare;
  box->OnOK.AddListener(Ref<Object>(this), [level, fare] { ServerRequest::VipAcceptUpgradeReward(level, fare); });
}

void UISystemVIP::ButtonVipAcceptDailyReward() {
  if (closing() || LocalVip::HasRewardDaily()) return;
  ServerRequest::VipAcceptDailyReward();
}

// Asks for the daily milestone reward unless the account's last one was taken on the current day
// of service: last day 41 on day 42 sends the request, last day 42 does not. Init binds no button
// to it; it is reached through its entry point in Register.
void UISystemVIP::OnBtnAcceptDailyBonus() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (account && account->mLastDailyMilestoneRewardDay != ServerReplication::dayOfService())
    ServerRequest::RequestMilestoneDailyRewardRedeem();
}

void UISystemVIP::HandleVipAcceptUpgradeReward(NetReader& reader) {
  std::vector<MerchInfo> rewards = ReadVipRewards(reader);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                              false);
  // Redraws the page shown when the reply arrives, which need not be the one the reward was bought
  // on.
  RefreshUpgradeReward();
}

void UISystemVIP::HandleVipAcceptDailyReward(NetReader& reader) {
  std::vector<MerchInfo> rewards = ReadVipRewards(reader);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                              false);
  RefreshDailyReward();
}

// Opens the hero card for a shard reward. A hero shard names the hero directly in mData0; a skin
// shard names a gear row there, whose mSubType is the hero and whose mKind is the skin to put on.
// A kind missing from its table ends the tap without a preview.
void UISystemVIP::OnTapped(const RewardItemEntry& entry) {
  if (entry.needsTooltip || closing()) return;
  const bool skin = entry.info.mType == MerchType::SkinShard;
  int32_t pawnKind = entry.info.mData0;
  int32_t skinKind = 0;
  if (skin) {
    const auto gear = GearTable::Get(entry.info.mData0);
    if (!gear || gear->mType != GearType::Skin) return;
    pawnKind = gear->mSubType;
    skinKind = gear->mKind;
  }
  const auto row = PawnTable::Get(pawnKind);
  if (!row) return;
  // The halving rounds up: an exchange rarity of 5 previews the hero at (5 + 1) / 2 = 3, and 4
  // gives 2.
  auto pawn =
      UISystemPawnHandbookDetail::MakeDisplayPawn(pawnKind, static_cast<int16_t>((row->mShardExchangeRarity + 1) / 2));
  if (skin) pawn->SetDisplaySkinKind(skinKind);
  (void)StartRoutine(PreviewProcess(std::move(pawn)));
}

// Hides this screen, opens the hero card and returns when the card is closed. The first wait gives
// the card time to open before it is looked up by name; if it is not found, the screen comes back
// after the second wait. The pawn is taken by value so that the coroutine holds it itself.
Routine UISystemVIP::PreviewProcess(std::shared_ptr<Wrapper::Pawn> pawn) {
  UpdateShow(false, 0.0f);
  UISystemPawnHandbookDetail::Show(std::move(pawn), UISystemPawnHandbookDetail::Mode::ViewPawn);
  co_await WaitSeconds(kPreviewWait);
  if (UISystem* detail = RegisteredScreen::FindOpen(kVipHandbookScreen)) {
    // Held as a Ref because the card may be destroyed between two checks; an emptied Ref counts as
    // closed and ends the wait.
    const Ref<UISystem> shown(detail);
    co_await WaitUntil([shown] { return !shown || shown->closing(); });
  }
  co_await WaitSeconds(kPreviewWait);
  UpdateShow(true, 0.0f);
}

// Hiding plays at once and ignores the delay; showing goes through ShowAgain, which waits for it
// when it is above 0. The portrait was sent out along with the screen, so ShowAgain draws it anew.
void UISystemVIP::UpdateShow(bool show, float delay) {
  if (!show) {
    if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
    if (Animator* anim = animator()) anim->SetTrigger("TransitionOut");
    return;
  }
  (void)StartRoutine(ShowAgain(delay));
}

Routine UISystemVIP::ShowAgain(float delay) {
  if (delay > 0.0f) co_await WaitSeconds(delay);
  if (Animator* anim = animator()) anim->SetTrigger("TransitionIn");
  ShowShowcase();
}

void UISystemVIP::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemVIP::TransitionOut() {
  AnimatedScreen::TransitionOut();
  UISystemTray::HandleDropDownVis();
}

void UISystemVIP::AboutToClose() {
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->RemovePreviousImage();
}

void UISystemVIP::OnButtonClose() {
  if (closing()) return;
  // Back to the hub: every screen over it closes, this one among them.
  if (UISystemTray::Instance()) UISystemTray::BackToCastle();
  else Close(kCloseLinger);
}

void UISystemVIP::OnButtonGotoRecharge() {
  // A press while the screen is already closing is dropped, so no popup opens over a screen on its
  // way out.
  if (!closing()) UISystemPurchaseGoldPopup::Show();
}
