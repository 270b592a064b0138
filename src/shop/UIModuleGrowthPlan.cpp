/*
 * Shows the growth plans: a tab per plan, header art, a button that buys the plan and a list of
 * reward rows. Refresh rebuilds all of it from the reward tables and LocalPlayer, and runs after
 * Init, on a change of tab and after a claim. mCurrentSecondTab picks the plan that the header,
 * the rows and both kinds of button work on. Each row is a clone of a template with a RewardCell
 * that fills it once in InitCell and sets its claim state in Refresh. Claims go to the server, and
 * its reply, not the tap, updates the panel.
 */
#include "shop/UIModuleGrowthPlan.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GrowthPlanData.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/MerchInfo.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

using GrowthPlanTag = UIModuleGrowthPlan::SecondLevelTag;
using GrowthPlanJson = nlohmann::ordered_json;

constexpr const char* kGrowthPlanPanelName = "UIModuleGrowthPlan";
constexpr const char* kGrowthPlanRowsPath = "Rewards/Viewport/Layout";
// Claim states of one reward, as LocalPlayer gives them. Any other character counts neither as
// unclaimed for the tab bubble nor as claimed for the row's mask.
constexpr char32_t kGrowthPlanUnclaimed = U'0';
constexpr char32_t kGrowthPlanClaimed = U'2';

int32_t GrowthPlanOf(GrowthPlanTag tag) { return static_cast<int32_t>(tag); }

// Searches the whole table by key and skips null rows. The result is null for an unknown id, which
// the callers check.
std::shared_ptr<GrowthPlanRewardTable::Data> GrowthPlanRow(int32_t rewardId) {
  for (const auto& row : GrowthPlanRewardTable::AllData())
    if (row && row->mKeyId == rewardId) return row;
  return nullptr;
}

// A chapter's place in the campaign, 0 without a layout row.
int32_t GrowthPlanChapterOrder(int32_t chapter) {
  const auto row = ChapterLayoutTable::Get(chapter);
  return row ? row->mPresetOrder : 0;
}

// Reads one art record. Missing keys take defaults (0, an empty string or false), but a record
// that is no object, or a descTextures that is no list of objects, makes the read fail.
bool ReadGrowthPlanInspector(const GrowthPlanJson& value, UIModuleGrowthPlan::InspectorSecondTab& out) {
  if (!value.is_object()) return false;
  out.mSecondTab = static_cast<GrowthPlanTag>(value.value("secondTab", 0));
  out.mBackgroundTexture2D = value.value("background", std::string());
  out.mDescTexture2D = value.value("desc", std::string());
  out.mDescTextures.clear();
  if (const auto found = value.find("descTextures"); found != value.end()) {
    if (!found->is_array()) return false;
    for (const GrowthPlanJson& each : *found) {
      if (!each.is_object()) return false;
      UIModuleGrowthPlan::LocalizeTexture2D texture;
      texture.language = static_cast<SystemLanguage>(each.value("language", 0));
      texture.sprite = each.value("sprite", std::string());
      texture.isDefault = each.value("isDefault", false);
      out.mDescTextures.push_back(std::move(texture));
    }
  }
  return true;
}

// Writes the same keys that ReadGrowthPlanInspector reads, so the two must change together.
GrowthPlanJson WriteGrowthPlanInspector(const UIModuleGrowthPlan::InspectorSecondTab& record) {
  GrowthPlanJson textures = GrowthPlanJson::array();
  for (const auto& texture : record.mDescTextures)
    textures.push_back({{"language", static_cast<int32_t>(texture.language)},
                        {"sprite", texture.sprite},
                        {"isDefault", texture.isDefault}});
  return {{"secondTab", static_cast<int32_t>(record.mSecondTab)},
          {"background", record.mBackgroundTexture2D},
          {"desc", record.mDescTexture2D},
          {"descTextures", textures}};
}

}  // namespace

// ---- Reward rows -------------------------------------------------------------------------

UIModuleGrowthPlan::RewardCell::RewardCell(GameObject* row, int32_t rewardId) : mRewardId(rewardId) {
  mRow = Ref<GameObject>(row);
  mTask = WidgetRefs::At<Text>(row, "Task");
  mLimit = WidgetRefs::Child(row, "Limit");
  mLimitText = WidgetRefs::At<Text>(row, "Limit/Label");
  mProgress = WidgetRefs::At<Slider>(row, "Progress");
  mProgressValue = WidgetRefs::At<Text>(row, "Progress/Value");
  mListing = WidgetRefs::At<UIModuleMerchandiseListing>(row, "Rewards");
  mSoldMask = WidgetRefs::Child(row, "SoldMask");
  mButton = WidgetRefs::At<Button>(row, "ButtonClaim");
  mButtonLabel = WidgetRefs::At<Text>(row, "ButtonClaim/Label");
  mBubble = WidgetRefs::Child(row, "ButtonClaim/Bubble");
  // Comes last because it writes to the widgets looked up above.
  InitCell();
}

// The player's current value for a kind of task. An unknown kind, or no account data yet, gives 0.
int32_t UIModuleGrowthPlan::RewardCell::GetTaskValue(int32_t taskKind) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return 0;
  if (taskKind == GrowthPlanRewardTable::kConditionChapter) return account->mCurrentChapter;
  if (taskKind == GrowthPlanRewardTable::kConditionAccountLevel) return account->mLevel;
  return 0;
}

// Works from the table and the account alone, without a row on screen, so the reminder and bubble
// checks can use it for plans that are not shown.
bool UIModuleGrowthPlan::RewardCell::CheckFinished(int32_t rewardId) {
  const auto row = GrowthPlanRow(rewardId);
  if (!row) return false;
  // Other kinds must be refused here: GetTaskValue gives them 0, which would pass a row whose
  // target is 0.
  if (row->mCondition1 != GrowthPlanRewardTable::kConditionChapter &&
      row->mCondition1 != GrowthPlanRewardTable::kConditionAccountLevel)
    return false;
  return GetTaskValue(row->mCondition1) >= row->mCondition3;
}

// Fills the parts that depend on the table and the player's progress: task, bar, progress text and
// rewards. Button, mask and bubble are left to Refresh.
void UIModuleGrowthPlan::RewardCell::InitCell() {
  const auto row = GrowthPlanRow(mRewardId);
  if (!row) return;
  int32_t current = 0;
  int32_t target = 0;
  std::string progress;
  if (row->mPlanId == 1) {
    WidgetRefs::SetText(mTask, TextFormat::Format(Localization::Get("growth_plan_task1"), row->mCondition3));
    // At level 12 with a target of 10 the text reads "10/10" and the bar below is held at 1.
    current = GetTaskValue(row->mCondition1);
    target = row->mCondition3;
    // A level past the target reads as the target reached.
    progress = TextFormat::Format("{0}/{1}", std::min(current, target), target);
  } else {
    // The chapter plan's rows, the only other plan there is: the progress names the
    // stage reached and the target stage as the task does, not their campaign order.
    WidgetRefs::SetText(mTask, TextFormat::Format(Localization::Get("growth_plan_task2"),
                                                  StringHelper::CampaignChapterString(row->mCondition3)));
    const int32_t chapter = GetTaskValue(GrowthPlanRewardTable::kConditionChapter);
    // The bar compares places in the campaign, not chapter ids: a player at place 6 with a target
    // at place 8 gets 0.75.
    current = GrowthPlanChapterOrder(chapter);
    target = GrowthPlanChapterOrder(row->mCondition3);
    // The target needs a real place. Without this test, two chapters with no layout row would
    // compare as 0 and 0 and count as reached. A player beyond the target is shown at the target
    // stage.
    const bool reached = target >= 1 && current >= target;
    // A stage the campaign does not hold reads "-".
    const auto stage = [](int32_t at) {
      return GrowthPlanChapterOrder(at) >= 1 ? StringHelper::CampaignChapterString(at) : std::string("-");
    };
    progress = TextFormat::Format("{0}/{1}", stage(reached ? row->mCondition3 : chapter), stage(row->mCondition3));
  }
  WidgetRefs::SetShown(mLimit, false);
  // A target of 0 would divide by zero, so it shows an empty bar.
  if (Slider* slider = mProgress.Get())
    slider->SetValue(target >= 1 ? std::min(static_cast<float>(current) / static_cast<float>(target), 1.0f) : 0.0f);
  WidgetRefs::SetText(mProgressValue, progress);
  if (UIModuleMerchandiseListing* listing = mListing.Get()) {
    std::vector<MerchInfo> rewards;
    // The table holds pointers and the listing takes plain values, so the entries are copied and
    // null ones dropped.
    for (const auto& reward : row->mRewards)
      if (reward) rewards.push_back(*reward);
    listing->Setup(std::span<const MerchInfo>(rewards), true);
  }
  WidgetRefs::SetShown(mSoldMask, false);
}

// Sets what depends on the claim. It may move the row within the layout, so the panel calls it
// once all rows exist.
void UIModuleGrowthPlan::RewardCell::Refresh() {
  const int32_t plan = GrowthPlanOf(mCurrentSecondTab);
  const bool reached = CheckFinished(mRewardId);
  const bool active = LocalPlayer::IsGrowthPlanActive(plan);
  ExtensionFunctions::SetInteractable(mButton.Get(), reached);
  // An unmet task is named first, even when the plan is not bought. Only a reached row tells a
  // bought plan from an unbought one.
  WidgetRefs::SetText(mButtonLabel, Localization::Get(!reached ? "achievement_not_complete"
                                                      : active ? "achievement_accept_reward"
                                                               : "growth_plan_purchase"));
  const char32_t state = LocalPlayer::IsGrowthPlanGetRewardState(plan, mRewardId);
  // A claimed state counts only while the plan is active.
  const bool claimed = active && state == kGrowthPlanClaimed;
  // Claimed rows go to the end, each after the ones moved before it.
  if (claimed)
    if (GameObject* row = mRow.Get()) row->SetAsLastSibling();
  WidgetRefs::SetShown(mSoldMask, claimed);
  // The bubble marks a reward that can be taken now: task reached, plan bought, not yet claimed.
  WidgetRefs::SetShown(mBubble, reached && active && state != kGrowthPlanClaimed);
}

// Only sends the request. The row changes when the server's message reaches
// HandleGrowthPlanReceived, which rebuilds the list.
void UIModuleGrowthPlan::RewardCell::OnButtonPurchase() {
  const int32_t plan = GrowthPlanOf(mCurrentSecondTab);
  if (LocalPlayer::IsGrowthPlanActive(plan)) ServerRequest::GrowthPlanReceived(plan, mRewardId);
}

// ---- Checks ------------------------------------------------------------------------------

bool UIModuleGrowthPlan::IsNeedRemind(int32_t plan) {
  if (LocalPlayer::IsGrowthPlanActive(plan)) return false;
  const DataStructure::GrowthPlanData* record = LocalPlayer::GetGrowthPlanData(plan);
  // mRemind is the highest reward key the player has been reminded of: with 3, a finished reward 3
  // is passed over and a finished reward 4 needs a reminder. Without a record the mark is 0.
  const int32_t remind = record ? record->mRemind : 0;
  for (const auto& row : GrowthPlanRewardTable::AllData())
    if (row && row->mPlanId == plan && row->mKeyId > remind && RewardCell::CheckFinished(row->mKeyId)) return true;
  return false;
}

// Decides the bubble of a plan's tab. For a bought plan it looks for a finished reward that is
// still unclaimed; for an unbought one it asks whether a reminder is due.
bool UIModuleGrowthPlan::GrowthPlanFinished(int32_t plan) {
  if (!LocalPlayer::IsGrowthPlanActive(plan)) return IsNeedRemind(plan);
  for (const auto& row : GrowthPlanRewardTable::AllData())
    if (row && row->mPlanId == plan &&
        LocalPlayer::IsGrowthPlanGetRewardState(plan, row->mKeyId) == kGrowthPlanUnclaimed &&
        RewardCell::CheckFinished(row->mKeyId))
      return true;
  return false;
}

// ---- Panel -------------------------------------------------------------------------------

void UIModuleGrowthPlan::Register() {
  auto registration = ComponentRegistry::Register<UIModuleGrowthPlan>(kGrowthPlanPanelName);
  UIModule::AddProperties(registration)
      .Property<GrowthPlanJson>(
          "inspectorSecondTab",
          [](UIModuleGrowthPlan& panel, const GrowthPlanJson& value) {
            // Records are gathered aside and moved into the panel only when all of them are valid,
            // so one bad record leaves the present list as it was.
            std::vector<InspectorSecondTab> records;
            bool valid = value.is_array();
            // A value that is no list is replaced by an empty one, so the loop does nothing and
            // the warning below follows.
            for (const GrowthPlanJson& each : valid ? value : GrowthPlanJson::array()) {
              InspectorSecondTab record;
              if (!(valid = ReadGrowthPlanInspector(each, record))) break;
              records.push_back(std::move(record));
            }
            if (!valid) return Log::Warning("{0}: inspectorSecondTab is not a list of plan art", kGrowthPlanPanelName);
            panel.mInspectorSecondTab = std::move(records);
          },
          [](const UIModuleGrowthPlan& panel) {
            GrowthPlanJson records = GrowthPlanJson::array();
            for (const InspectorSecondTab& record : panel.mInspectorSecondTab)
              records.push_back(WriteGrowthPlanInspector(record));
            return records;
          });
}

void UIModuleGrowthPlan::Init() {
  GameObject& root = gameObject();
  mTitle = WidgetRefs::At<Text>(root, "Header/Title");
  mBackground = WidgetRefs::At<RawImage>(root, "Header/Background");
  mDescription = WidgetRefs::At<RawImage>(root, "Header/Description");
  mPlanButton =
      ButtonBinding::Bind(*this, &root, "Header/ButtonPlan", &UIModuleGrowthPlan::OnButtonPlan, kGrowthPlanPanelName);
  mPlanButtonLabel = WidgetRefs::At<Text>(root, "Header/ButtonPlan/Label");
  mTabRoot = WidgetRefs::Child(root, "Tabs");
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Tabs/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->Init();
  mLayout = WidgetRefs::Child(root, kGrowthPlanRowsPath);
  mTemplate = WidgetRefs::Child(root, std::string(kGrowthPlanRowsPath) + "/Template_reward");
  // The template itself stays hidden; Refresh switches each clone on.
  WidgetRefs::SetShown(mTemplate, false);
  // Set on the template so that the rows cloned from it carry the caption; RewardCell does not
  // write it.
  WidgetRefs::SetCaption(mTemplate.Get(), "SoldMask/Stamp/Label", "growth_plan_claimed");
  WidgetRefs::SetCaption(root, "Header/Intro", "growth_plan_intro");
  // The panel still works without a template, but its reward list stays empty.
  if (!mTemplate) Log::Error("{0}: no Template_reward under {1}", kGrowthPlanPanelName, kGrowthPlanRowsPath);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GrowthPlanReceive, this,
                                                   &UIModuleGrowthPlan::HandleGrowthPlanReceived);
}

void UIModuleGrowthPlan::PostInit() { Refresh(); }

CatagoryItem UIModuleGrowthPlan::PlanTab(const std::string& caption, SecondLevelTag plan,
                                         void (UIModuleGrowthPlan::*onChange)(TabBarButton&)) {
  CatagoryItem item;
  item.mCaption = caption;
  item.mIndex = static_cast<int32_t>(plan);
  // The callback holds a Ref instead of a bare pointer and checks it at each tap, as the tab's
  // callback may outlive the panel.
  const Ref<UIModuleGrowthPlan> self(this);
  item.mChangeCallback = [self, onChange](TabBarButton& button) {
    if (UIModuleGrowthPlan* panel = self.Get()) (panel->*onChange)(button);
  };
  const int32_t id = GrowthPlanOf(plan);
  // The check captures only the plan id and asks LocalPlayer each time it runs, so it does not
  // depend on the panel. A tab without a BubbleRoot carries the bubble itself.
  item.mBubble = [id](GameObject& tab) {
    UIStateBubble::AddBubble(tab.Find("BubbleRoot") ? tab.Find("BubbleRoot") : &tab,
                             {[id] { return GrowthPlanFinished(id); }});
  };
  return item;
}

void UIModuleGrowthPlan::SetCatagoryItems(const std::vector<CatagoryItem>& items) {
  // With no items the tab area is hidden and the bar keeps its old tabs.
  WidgetRefs::SetShown(mTabRoot, !items.empty());
  UIModuleTabBar* bar = mTabBar.Get();
  if (!bar || items.empty()) return;
  // Laid out at once, so that the highlight finds the tab it moves to.
  if (CatagoryItem::Rebuild(*bar, items)) TabBarParts::RebuildLayout(bar->gameObject());
  // No tab is current until the chosen plan's tab is tapped.
  bar->RefreshTab(-1);
}

// Order matters here: the tabs are rebuilt and the current one chosen, old rows are removed, new
// ones made, and only then are the cells refreshed.
void UIModuleGrowthPlan::Refresh() {
  std::vector<CatagoryItem> items;
  items.push_back(PlanTab(Localization::Get("growth_plan_bundletab_1"), SecondLevelTag::UISecondTabLevel,
                          &UIModuleGrowthPlan::OnButtonTabLevel));
  // The chapter plan gets a tab only when its feature check passes; the level plan always has one.
  if (LocalPlayer::FeatureCheck(UnlockableFeature::GrowthPlan, 2))
    items.push_back(PlanTab(Localization::Get("growth_plan_bundletab_2"), SecondLevelTag::UISecondTabChapter,
                            &UIModuleGrowthPlan::OnButtonTabChapter));
  SetCatagoryItems(items);
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Looks for the plan id that PlanTab stored as the tab's index, since SetTab wants a position
    // in the bar.
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
      if (TabBarButton* tab = bar->GetTabButton(i); tab && tab->tabIndex() == static_cast<int>(mCurrentSecondTab)) {
        bar->SetTab(i);
        break;
      }
  }
  ShowHeader();

  // The rows are reached through the cells, so they are destroyed before the list is cleared. They
  // go at once, so the layout never holds old and new rows together.
  for (const RewardCell& cell : mRewardList)
    if (GameObject* row = cell.row()) DestroyImmediate(row);
  mRewardList.clear();
  const int32_t plan = GrowthPlanOf(mCurrentSecondTab);
  GameObject* layout = mLayout.Get();
  GameObject* source = mTemplate.Get();
  if (layout && source)
    for (const auto& reward : GrowthPlanRewardTable::AllData()) {
      if (!reward || reward->mPlanId != plan) continue;
      GameObject* row = Instantiate(*source, layout);
      if (!row) continue;
      row->SetName(TextFormat::Format("Reward_{0}", reward->mKeyId));
      row->SetActive(true);
      // The handler keeps the reward id and looks the cell up at each tap. A pointer to the cell
      // would not last: mRewardList moves its cells when it grows and drops them on a rebuild.
      const int32_t rewardId = reward->mKeyId;
      const Ref<UIModuleGrowthPlan> self(this);
      (void)ButtonBinding::Bind(
          *this, row, "ButtonClaim",
          [self, rewardId] {
            if (UIModuleGrowthPlan* panel = self.Get())
              for (RewardCell& cell : panel->mRewardList)
                if (cell.rewardId() == rewardId) return cell.OnButtonPurchase();
          },
          kGrowthPlanPanelName);
      mRewardList.emplace_back(row, rewardId);
    }

  const bool active = LocalPlayer::IsGrowthPlanActive(plan);
  WidgetRefs::SetText(mPlanButtonLabel, active ? Localization::Get("promo_bundle_purchased")
                                               : UISystemNewEventsRecharge::PaidActionText(
                                                     PlanProductId(plan), Localization::Get("growth_plan_buy")));
  // A plan is bought once, so the button is disabled when the plan is active.
  ExtensionFunctions::SetInteractable(mPlanButton.Get(), !active);
  ShowHeader();
  // A separate pass, because claimed rows move to the end. With rewards 1, 2 and 3 of which 1 and
  // 3 are claimed, the rows read 2, 1, 3. Refreshed while being made, row 1 would be followed by
  // the later clones and stay in front.
  for (RewardCell& cell : mRewardList) cell.Refresh();
}

void UIModuleGrowthPlan::ShowHeader() {
  // The first record for the current plan is used and the rest are ignored. An empty picture name,
  // or a plan without a record, leaves the picture already shown.
  for (const InspectorSecondTab& art : mInspectorSecondTab) {
    if (art.mSecondTab != mCurrentSecondTab) continue;
    if (RawImage* background = mBackground.Get(); background && !art.mBackgroundTexture2D.empty())
      background->SetTexture(art.mBackgroundTexture2D);
    if (RawImage* description = mDescription.Get())
      if (const std::string sprite = LocalizeTexture2D::Pick(art.mDescTextures, Localization::language());
          !sprite.empty())
        description->SetTexture(sprite);
    break;
  }
  // The title is named after the plan id.
  const int32_t plan = GrowthPlanOf(mCurrentSecondTab);
  // Any other plan id leaves the title unchanged.
  if (plan == 1 || plan == 2)
    WidgetRefs::SetText(mTitle, Localization::Get(plan == 1 ? "growth_plan_bundletab_1" : "growth_plan_bundletab_2"));
}

void UIModuleGrowthPlan::OnButtonTabLevel(TabBarButton&) {
  // The need is checked before the request, so opening a tab with nothing new to show sends
  // nothing. The request goes out even when this tab is already the current one.
  if (IsNeedRemind(1)) ServerRequest::GrowthPlanRemind(1);
  OnTabChange(SecondLevelTag::UISecondTabLevel);
}

void UIModuleGrowthPlan::OnButtonTabChapter(TabBarButton&) {
  if (IsNeedRemind(2)) ServerRequest::GrowthPlanRemind(2);
  OnTabChange(SecondLevelTag::UISecondTabChapter);
}

void UIModuleGrowthPlan::OnTabChange(SecondLevelTag plan) {
  // Ends a tap on the current tab. Refresh itself selects that tab after rebuilding the bar, so
  // without this test a callback from there would start another rebuild.
  if (plan == mCurrentSecondTab) return;
  mCurrentSecondTab = plan;
  Refresh();
}

void UIModuleGrowthPlan::OnButtonPlan() {
  // A plan is bought for money; the payment's result reaches the hub.
  const int32_t plan = GrowthPlanOf(mCurrentSecondTab);
  if (!LocalPlayer::IsGrowthPlanActive(plan)) (void)UISystemNewEventsRecharge::StartPayment(PlanProductId(plan));
}

// The plan's product id without surrounding blanks, or an empty string when the type table has no
// row for the plan.
std::string UIModuleGrowthPlan::PlanProductId(int32_t plan) {
  const auto row = GrowthPlanTypeTable::Get(plan);
  return row ? std::string(TextParse::Trim(row->mProductId)) : std::string();
}

// Handles the server's answer to a claim. The panel is rebuilt first, so the row already shows its
// new state behind the loot popup.
void UIModuleGrowthPlan::HandleGrowthPlanReceived(NetReader& reader) {
  const int32_t rewardId = reader.ReadI32();
  Refresh();
  const auto row = GrowthPlanRow(rewardId);
  // An id missing from the table still refreshes the panel but shows no loot.
  if (!row) return;
  std::vector<MerchInfo> loot;
  for (const auto& reward : row->mRewards)
    if (reward) loot.push_back(*reward);
  UISystemExpeditionLootCollector::Show(Localization::Get("result_rewards"), &loot, nullptr, true);
}
