/*
 * Lays the reward table out as a grid of cells and keeps masks, highlight, countdown and scroll
 * position in step with the local player's record. Init binds the widgets; PostInit or a later
 * OnEnable starts the routine that builds the cells a frame later and draws their state through
 * Refresh. A cell's index in mEntries ties it to the chain, because Refresh compares it with the
 * last reward id, so building has to keep table order. Between redraws Tick renews the label and
 * the accept button, and a tap on that button sends the claim without changing local state.
 */
#include "events/UIModuleOnlineReward.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/OnlineRewardData.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/OnlineRewardTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kOnlineRewardPanelName = "UIModuleOnlineReward";
constexpr const char* kOnlineRewardGridPath = "Rewards/Viewport/Grid";
constexpr const char* kOnlineRewardViewportPath = "Rewards/Viewport";

RectTransform* OnlineRewardRect(const Ref<GameObject>& object) {
  GameObject* target = object.Get();
  return target ? target->GetComponent<RectTransform>() : nullptr;
}

// Puts the overlay (a mask or the highlight) over the cell: the cell's anchors and
// position, raised.
void PlaceOverCell(GameObject& overlay, const GameObject& cell) {
  // Overlay and cell are both children of the grid, so the cell's anchors and position fit the
  // overlay unchanged. They are read as they stand, which is why Refresh rebuilds the layout
  // before it places anything.
  auto* over = overlay.GetComponent<RectTransform>();
  const auto* under = cell.GetComponent<RectTransform>();
  if (!over || !under) return;
  over->SetAnchorMin(under->anchorMin());
  over->SetAnchorMax(under->anchorMax());
  over->SetAnchoredPosition(under->anchoredPosition() + glm::vec2(0.0f, UIModuleOnlineReward::kRaise));
}

}  // namespace

UIModuleOnlineReward::Entry::Entry(GameObject& cell) : mRoot(&cell) {
  mCaption = WidgetRefs::At<Text>(cell, "Caption");
  mGlare = WidgetRefs::Child(cell, "Glare");
  mThumbnail = std::make_unique<UIInfoFiller::Merchandise>(cell.Find("Thumbnail"), true);
}

// Defined here because destroying the unique_ptr member needs the complete Merchandise type.
UIModuleOnlineReward::Entry::~Entry() = default;

UIModuleOnlineReward::UIModuleOnlineReward() = default;
UIModuleOnlineReward::~UIModuleOnlineReward() = default;

void UIModuleOnlineReward::Register() {
  auto registration = ComponentRegistry::Register<UIModuleOnlineReward>(kOnlineRewardPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleOnlineReward::runtimeSprites);
}

void UIModuleOnlineReward::Init() {
  GameObject& root = gameObject();
  mGrid = WidgetRefs::Child(root, kOnlineRewardGridPath);
  mViewport = WidgetRefs::Child(root, kOnlineRewardViewportPath);
  mCellTemplate = WidgetRefs::Child(root, std::string(kOnlineRewardGridPath) + "/CellTemplate");
  mMaskTemplate = WidgetRefs::Child(root, std::string(kOnlineRewardGridPath) + "/MaskTemplate");
  mHighlight = WidgetRefs::Child(root, std::string(kOnlineRewardGridPath) + "/Highlight");
  mRemainTime = WidgetRefs::At<Text>(root, "Footer/RemainTime");
  if (!mGrid || !mCellTemplate || !mMaskTemplate || !mHighlight)
    Log::Error("{0}: the grid or its templates are missing", kOnlineRewardPanelName);
  // The templates sit inside the grid itself and would show up among the rewards; BuildEntries and
  // Refresh activate the copies they make.
  WidgetRefs::SetShown(mCellTemplate.Get(), false);
  WidgetRefs::SetShown(mMaskTemplate.Get(), false);
  WidgetRefs::SetShown(mHighlight.Get(), false);
  WidgetRefs::SetCaption(&root, "Header/Title", "online_reward_title");
  WidgetRefs::SetCaption(&root, "Header/Tip", "online_reward_tip");
  WidgetRefs::SetCaption(&root, "Footer/Caption", "online_reward_next");
  WidgetRefs::SetCaption(&root, "Footer/ButtonAccept/Label", "event_reward_accept");
  mButtonAccept = ButtonBinding::Bind(*this, &root, "Footer/ButtonAccept", &UIModuleOnlineReward::OnButtonAccept,
                                      kOnlineRewardPanelName);
  // The cells come a frame later, but the countdown and the button state can be right from the
  // start.
  RefreshOnlineRewardTime();
}

void UIModuleOnlineReward::PostInit() {
  mStarted = true;
  (void)StartRoutine(BuildAfterFirstFrame());
}

// A panel hidden before its cells were made makes them once it shows again.
void UIModuleOnlineReward::OnEnable() {
  UIModule::OnEnable();
  // An OnEnable that comes before PostInit starts nothing, since mStarted is still false; PostInit
  // starts the routine then.
  if (mStarted && !mBuilt) (void)StartRoutine(BuildAfterFirstFrame());
}

Routine UIModuleOnlineReward::BuildAfterFirstFrame() {
  co_await NextFrame();
  // PostInit and OnEnable can both have started this routine; whichever resumes second must not
  // add the cells twice.
  if (mBuilt) co_return;
  BuildEntries();
  Refresh();
}

void UIModuleOnlineReward::BuildEntries() {
  // Set ahead of the checks, so a panel without its template or grid is not tried again on the
  // next enable. Refresh then runs over an empty mEntries.
  mBuilt = true;
  GameObject* source = mCellTemplate.Get();
  GameObject* grid = mGrid.Get();
  if (!source || !grid) return;
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const std::string& minuteText = Localization::Get("online_reward_minute");
  int32_t index = 0;
  for (const std::shared_ptr<OnlineRewardTable::Data>& row : OnlineRewardTable::GetAll()) {
    if (!row) continue;
    GameObject* cell = Instantiate(*source, grid);
    if (!cell) continue;
    // The number advances per cell made, not per table row, so a skipped row leaves no gap between
    // cell names and mEntries indices.
    cell->SetName(TextFormat::Format("Cell_{0}", index++));
    cell->SetActive(true);
    auto entry = std::make_unique<Entry>(*cell);
    WidgetRefs::SetText(entry->mCaption, TextFormat::Format(minuteText, row->mTime));
    // Without merchandise in the row, or without runtimeSprites set, the cell stays in the grid
    // with its thumbnail unfilled, so later indices do not shift.
    if (const std::shared_ptr<MerchInfo> merch = MerchInfo::OfColumns(row.get()); merch && sprites)
      entry->mThumbnail->Refresh(*merch, true, *sprites);
    WidgetRefs::SetShown(entry->mGlare.Get(), row->mSpecial != 0);
    mEntries.push_back(std::move(entry));
  }
  // The grid's height holds all its rows, so that the view scrolls over them.
  auto* rect = grid->GetComponent<RectTransform>();
  const auto* layout = grid->GetComponent<GridLayoutGroup>();
  if (rect && layout && !mEntries.empty()) {
    // Rows are rounded up: 10 cells in 4 columns give (10 + 4 - 1) / 4 = 3 rows, hence 3 cell
    // heights and 2 gaps plus the padding. The check for an empty list above keeps the gap count
    // from becoming -1.
    const int32_t columns = ColumnCount();
    const auto rows = static_cast<int32_t>((mEntries.size() + static_cast<std::size_t>(columns) - 1) /
                                           static_cast<std::size_t>(columns));
    const float height = layout->padding().z + layout->padding().w + static_cast<float>(rows) * layout->cellSize().y +
                         static_cast<float>(rows - 1) * layout->spacing().y;
    rect->SetSizeDelta({rect->sizeDelta().x, height});
  }
}

int32_t UIModuleOnlineReward::ColumnCount() const {
  const GameObject* grid = mGrid.Get();
  const auto* layout = grid ? grid->GetComponent<GridLayoutGroup>() : nullptr;
  // At least 1, because BuildEntries divides by this value.
  return layout ? std::max(layout->constraintCount(), 1) : 1;
}

void UIModuleOnlineReward::Refresh() {
  for (const Ref<GameObject>& mask : mMasks)
    if (GameObject* old = mask.Get()) {
      // Hidden first, so the old mask is out of view however long Destroy takes to remove it.
      old->SetActive(false);
      Object::Destroy(old);
    }
  mMasks.clear();
  GameObject* grid = mGrid.Get();
  // Brings the cells to their final positions now; PlaceOverCell copies them further down.
  if (grid)
    if (auto* layout = grid->GetComponent<GridLayoutGroup>()) layout->Rebuild();
  // Serves as a count of taken rewards and as the index of the next one. With 3, cells 0 to 2 are
  // masked and cell 3 is highlighted. When it equals the number of cells, all are masked and the
  // highlight is hidden; a negative value masks and highlights nothing.
  const int32_t last = LocalPlayer::lastOnlineRewardId();
  GameObject* maskSource = mMaskTemplate.Get();
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    Entry& entry = *mEntries[i];
    const bool taken = static_cast<int64_t>(i) < last;
    WidgetRefs::SetShown(entry.mCaption.Get() ? &entry.mCaption.Get()->gameObject() : nullptr, !taken);
    if (!taken || !maskSource || !grid || !entry.root()) continue;
    GameObject* mask = Instantiate(*maskSource, grid);
    if (!mask) continue;
    mask->SetName(TextFormat::Format("Mask_{0}", i));
    PlaceOverCell(*mask, *entry.root());
    mask->SetActive(true);
    mMasks.emplace_back(mask);
  }
  if (GameObject* highlight = mHighlight.Get()) {
    const bool shown = last >= 0 && static_cast<std::size_t>(last) < mEntries.size();
    if (shown && mEntries[static_cast<std::size_t>(last)]->root()) {
      PlaceOverCell(*highlight, *mEntries[static_cast<std::size_t>(last)]->root());
      // The masks were just added to the same parent; as last sibling the highlight is drawn over
      // them.
      highlight->SetAsLastSibling();
    }
    highlight->SetActive(shown);
  }
  RefreshOnlineRewardTime();
  RefreshScrollOffset();
}

void UIModuleOnlineReward::RefreshOnlineRewardTime() {
  const DataStructure::OnlineRewardData& record = LocalPlayer::onlineReward();
  // Minutes and seconds; a wait of an hour or more leads with its hours, which the
  // minutes alone would drop.
  if (record.IsActived()) {
    const int64_t remain = record.GetRemainTime();
    // 3599 seconds still takes the minutes form; 3600 is the first value to take the hours form.
    WidgetRefs::SetText(mRemainTime, remain >= 3600 ? StringHelper::TimeSpanStringColonLeadingByHour(remain)
                                                    : StringHelper::TimeSpanStringColonMinAndSec(remain));
  }
  // Runs for an inactive record too, whose label keeps its last text.
  ExtensionFunctions::SetInteractable(mButtonAccept.Get(), record.IsFinished());
}

float UIModuleOnlineReward::ScrollOffset(int32_t rewardId, int32_t columns, float pitch, float contentHeight,
                                         float viewportHeight) {
  const int32_t perRow = std::max(columns, 1);
  // Reward ids count from 1 here. With 4 columns, id 9 gives (9 + 3) / 4 = row 3 and an offset of
  // one pitch; ids up to 8 lie in the first two rows and give 0. With pitch 210, content 1040 and
  // viewport 420, id 17 asks for 630 and is held at 620.
  const int32_t rows = rewardId <= 0 ? 0 : (rewardId + perRow - 1) / perRow;
  const float offset = static_cast<float>(rows - 2) * pitch;
  if (offset < 0.0f) return 0.0f;
  // A grid shorter than its view has nowhere to scroll.
  return std::max(0.0f, std::min(offset, contentHeight - viewportHeight));
}

void UIModuleOnlineReward::RefreshScrollOffset() {
  GameObject* grid = mGrid.Get();
  RectTransform* content = OnlineRewardRect(mGrid);
  const RectTransform* viewport = OnlineRewardRect(mViewport);
  const auto* layout = grid ? grid->GetComponent<GridLayoutGroup>() : nullptr;
  if (!content || !viewport || !layout) return;
  // The pitch is one cell plus one gap, and the content height is the one BuildEntries set, so
  // this has to run after the cells exist.
  const float offset =
      ScrollOffset(LocalPlayer::onlineReward().mRewardId, ColumnCount(), layout->cellSize().y + layout->spacing().y,
                   content->rect().height, viewport->rect().height);
  content->SetAnchoredPosition({content->anchoredPosition().x, offset});
}

void UIModuleOnlineReward::Tick(float deltaTime) {
  mRefreshTimer += deltaTime;
  if (mRefreshTimer < mTickInterval) return;
  // Reset to zero rather than reduced by the interval: a long frame causes one refresh, not
  // several.
  mRefreshTimer = 0.0f;
  RefreshOnlineRewardTime();
}

void UIModuleOnlineReward::OnButtonAccept() {
  // The button's state can lag the record by up to one tick interval, so the record is asked again
  // before sending.
  if (LocalPlayer::onlineReward().IsFinished()) ServerRequest::OnlineRewardReceived();
}
