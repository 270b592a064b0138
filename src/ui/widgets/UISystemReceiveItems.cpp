/*
 * Shows received rewards in a popup that closes on a tap or after a delay. LocalPlayer's
 * presenter, once installed, leads to Show, which stores the rewards and starts the countdown.
 * Init finds the widgets; PostInit then fills the list, fits the window to its rows and lights up
 * the valuable cells. The countdown and the tap both finish in OnTap, so whichever comes first
 * closes the popup.
 */
#include "ui/widgets/UISystemReceiveItems.h"

#include <span>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Both limits are inclusive: Money1 counts from 1000 but not at 999, Summon from 55 but not at 54.
// Other types never qualify.
bool Valuable(const MerchInfo& m) {
  return (m.mType == MerchType::Money1 && m.mData1 >= 1000) || (m.mType == MerchType::Summon && m.mData1 >= 55);
}

}  // namespace

void UISystemReceiveItems::Register() {
  auto r = ComponentRegistry::Register<UISystemReceiveItems>("UISystemReceiveItems");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "uIRuntimeSpriteHolder",
      [](UISystemReceiveItems& s, const Ref<UIRuntimeSpriteHolder>& v) { s.uIRuntimeSpriteHolder = v; },
      [](const UISystemReceiveItems& s) { return s.uIRuntimeSpriteHolder; });
}

void UISystemReceiveItems::InstallReceivedItemsPresenter() {
  // The lambda captures nothing and builds a new popup per call; Show takes its vector by value,
  // so the popup keeps its own copy of the items.
  LocalPlayer::SetReceivedItemsPresenter([](const std::vector<MerchInfo>& items) { Show(items, kAutoCloseInterval); });
}

UISystemReceiveItems* UISystemReceiveItems::Show(std::vector<MerchInfo> rewards, float autoCloseInterval) {
  auto* popup = BuildScreen<UISystemReceiveItems>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemReceiveItems: {0} has no received-items popup; {1} rewards not shown", kTemplatePath,
               rewards.size());
    return nullptr;
  }
  popup->gameObject().SetName("ReceiveItems");
  // Stored before PostInit reads it. mRewards also has to stay unchanged while the list is set up,
  // since Setup receives a span over it rather than a vector.
  popup->mRewards = std::move(rewards);
  popup->StartRoutine(popup->Countdown(autoCloseInterval));
  return popup;
}

Routine UISystemReceiveItems::Countdown(float seconds) {
  co_await WaitSeconds(seconds);
  // If the player has tapped first, OnTap finds the popup closing and does nothing.
  OnTap();
}

void UISystemReceiveItems::Init() {
  GameObject& root = gameObject();
  mUIModuleMerchandiseListing = root.GetComponentAt<UIModuleMerchandiseListing>("Window/Rewards");
  mInputBlocker = root.GetComponent<Button>();
  if (Button* blocker = mInputBlocker.Get()) blocker->onClick().AddListener(Ref<Object>(this), [this] { OnTap(); });
  mBg = root.GetComponentAt<Image>("Background");
  if (Text* header = root.GetComponentAt<Text>("Window/Header")) header->SetText(Localization::Get("result_rewards"));
}

void UISystemReceiveItems::PostInit() {
  UIModuleMerchandiseListing* listing = mUIModuleMerchandiseListing.Get();
  // Resize uses the list without checking it, so this return must stay ahead of that call. The
  // countdown still closes a popup without a list.
  if (!listing) return;
  listing->Setup(std::span<const MerchInfo>(mRewards), true);
  Resize();
  // Runs after Setup, which gives the list its rewards. The light is switched on here for valuable
  // rewards and left as it is on the others.
  listing->Foreach([](const MerchInfo& merch, RectTransform* cell) {
    if (!cell || !Valuable(merch)) return;
    if (GameObject* light = cell->gameObject().Find("CircleLightEffect")) light->SetActive(true);
  });
}

// The list takes the height of its rows at once, the window that plus its margin.
void UISystemReceiveItems::Resize() {
  UIModuleMerchandiseListing* listing = mUIModuleMerchandiseListing.Get();
  RectTransform* list = listing->gameObject().GetComponent<RectTransform>();
  RectTransform* window = gameObject().GetComponentAt<RectTransform>("Window");
  GameObject* layout = listing->layout();
  GridLayoutGroup* grid = layout ? layout->GetComponent<GridLayoutGroup>() : nullptr;
  RectTransform* layoutRect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  // All four parts are needed for the measurement; if one is missing, the sizes stay as they were.
  if (!list || !window || !grid || !layoutRect) return;
  // Brings the grid up to date before its rectangle and active children are measured.
  grid->Rebuild();
  const glm::vec4 padding = grid->padding();
  // Padding x and y are the horizontal sides, z and w the vertical ones.
  const glm::vec2 inner = layoutRect->rect().size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  const int rows = grid->GridSize(static_cast<int>(grid->ActiveChildren().size()), inner).y;
  // There is one gap fewer than there are rows: 3 rows of 100 with spacing 10 and padding 5 + 5
  // give 10 + 300 + 20 = 330.
  const float height = padding.z + padding.w + rows * grid->cellSize().y + (rows - 1) * grid->spacing().y;
  list->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  window->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height + kWindowMargin);
  // Lays the cells out again, now within the new height.
  grid->Rebuild();
}

void UISystemReceiveItems::OnTap() {
  if (closing()) return;
  Close(2.0f);
  if (Image* bg = mBg.Get()) {
    // The backdrop vanishes at once instead of staying through the 2 second linger; its colour is
    // kept and only alpha drops to 0.
    glm::vec4 color = bg->color();
    color.w = 0.0f;
    bg->SetColor(color);
  }
}
