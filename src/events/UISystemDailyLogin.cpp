/*
 * Builds the list of login days once and afterwards redraws only the claim state around it. Init
 * finds the widgets, hides the templates and takes over the claim message; PostInit clones the
 * entries and ends in Refresh, which places the mask and the highlight and swaps the accept button
 * for the accepted marker. A press sends the claim, and its reply leads back into Refresh. No
 * member stores whether today is claimed: ClaimedToday works it out from the account record at
 * each use. OnDestroy must hand the message back, because the handler captures this screen.
 */
#include "events/UISystemDailyLogin.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/NewcomerDayEntry.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

namespace {

constexpr const char* kDailyLoginScreenName = "UISystemDailyLogin";
constexpr const char* kDailyLoginEntryLayout = "Window/Entries/Layout";
constexpr const char* kDailyLoginEntryTemplate = "Window/Entries/Layout/Template";
constexpr const char* kDailyLoginMaskLayout = "Window/Entries/Masks";
constexpr const char* kDailyLoginMaskTemplate = "Window/Entries/Masks/Template";

// Empties the list as well, so no reference to a destroyed object stays behind. A reference whose
// object is already gone is skipped.
void DestroyDailyLoginObjects(std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects)
    if (GameObject* go = object.Get()) {
      // Hidden first, so the object is out of sight at once, whenever the destruction itself takes
      // effect.
      go->SetActive(false);
      Object::Destroy(go);
    }
  objects.clear();
}

// Puts the object's centre on the entry's: the entry layout, the masks and the highlight
// share one rectangle, so the entry's placement in its layout is the object's in its own.
// Local placement, not world positions: the window may still be scaling in.
void PlaceOnDailyLoginEntry(GameObject& object, const GameObject& entry) {
  auto* rect = object.GetComponent<RectTransform>();
  const auto* placed = entry.GetComponent<RectTransform>();
  // Without a RectTransform on both sides the object keeps the placement it had.
  if (!rect || !placed) return;
  // Anchors and pivot are copied along with the position because an anchored position is measured
  // from them: the same numbers under other anchors would land elsewhere. The object keeps its own
  // size.
  rect->SetAnchorMin(placed->anchorMin());
  rect->SetAnchorMax(placed->anchorMax());
  rect->SetPivot(placed->pivot());
  rect->SetAnchoredPosition(placed->anchoredPosition());
}

}  // namespace

void UISystemDailyLogin::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UISystemDailyLogin>(kDailyLoginScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemDailyLogin::runtimeSprites)
      .Property("doTooltips", &UISystemDailyLogin::doTooltips);
  RegisteredScreen::RegisterShow(kDailyLoginScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Without an account record the answer is no, so the accept button shows. With a last claim on day
// 12, day 12 counts as claimed and day 13 does not.
bool UISystemDailyLogin::ClaimedToday() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mDailyLoginLastClaimDay >= ServerReplication::dayOfService();
}

void UISystemDailyLogin::Init() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(&root, "Window/Title", "daily_login_title");
  WidgetRefs::SetCaption(&root, "Window/ButtonAccept/Label", "event_reward_accept");
  WidgetRefs::SetCaption(&root, "Window/Accepted/Label", "event_reward_accepted");
  mEntryLayout = WidgetRefs::Child(root, kDailyLoginEntryLayout);
  mEntryTemplate = WidgetRefs::Child(root, kDailyLoginEntryTemplate);
  mMaskLayout = WidgetRefs::Child(root, kDailyLoginMaskLayout);
  mMaskTemplate = WidgetRefs::Child(root, kDailyLoginMaskTemplate);
  mHighlight = WidgetRefs::Child(root, "Window/Entries/Highlight");
  mButtonAccept = WidgetRefs::Child(root, "Window/ButtonAccept");
  mAccepted = WidgetRefs::Child(root, "Window/Accepted");
  // Logged but not fatal: without the entry template PostInit builds no entries, and without the
  // mask template Refresh places no mask, while the buttons still work.
  if (!mEntryTemplate || !mMaskTemplate)
    Log::Error("{0}: no entry or mask template under Window/Entries", kDailyLoginScreenName);
  WidgetRefs::SetShown(mEntryTemplate, false);
  WidgetRefs::SetShown(mMaskTemplate, false);
  WidgetRefs::SetShown(mHighlight, false);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonAccept", &UISystemDailyLogin::OnButtonAccept,
                            kDailyLoginScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemDailyLogin::OnButtonClose, kDailyLoginScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemDailyLogin::OnButtonClose,
                            kDailyLoginScreenName);
  // The screen shows the newcomer login state, so it claims the newcomer reward and
  // redraws on that claim's reply; the handler it stands in front of is back once it goes.
  mClaimOverride = ServerProxyManager::worldServerProxy().SubscribeOverride(
      PlayerMessage::NewComerLoginClaim, this, [this](NetReader& reader) { HandleNewComerLoginClaim(reader); });
}

// Runs once per screen; later redraws go through Refresh and leave the entries alone. A null table
// row still gets its entry and day caption, but no reward.
void UISystemDailyLogin::PostInit() {
  GameObject* source = mEntryTemplate.Get();
  GameObject* layout = mEntryLayout.Get();
  if (source && layout) {
    const auto& rows = DailyLoginRewardTable::GetAll();
    for (size_t i = 0; i < rows.size(); ++i) {
      GameObject* go = Instantiate(*source, layout);
      if (!go) continue;
      // Days count from 1 while rows count from 0: row 0 becomes "Day_1". The number comes from
      // the row and not from the entries made so far, so a failed clone does not shift the later
      // days.
      const int32_t day = static_cast<int32_t>(i) + 1;
      go->SetName(TextFormat::Format("Day_{0}", day));
      // The clone comes from a template that Init switched off, so it has to be switched on
      // itself.
      go->SetActive(true);
      // The day number stands as it is: the "num_" texts of this client name star counts.
      WidgetRefs::SetText(WidgetRefs::At<Text>(*go, "Caption"), TextFormat::Format(Localization::Get("day_enum"), day));
      if (GameObject* caption = go->Find("Thumbnail/Name")) caption->SetActive(false);
      const auto& rewards = rows[i] ? rows[i]->mRewards : std::vector<std::shared_ptr<DailyLoginRewardTable::Data0>>{};
      if (!rewards.empty() && rewards.front() && rewards.front()->mReward) {
        UIInfoFiller::Merchandise filler(go->Find("Thumbnail"), doTooltips);
        if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
          filler.Refresh(*rewards.front()->mReward, true, *sprites);
        else Log::Error("{0}: no runtimeSprites, day {1} left unfilled", kDailyLoginScreenName, day);
      }
      mEntries.emplace_back(go);
    }
  }
  Refresh();
}

// Safe to repeat: the old masks go first, so a second call does not stack another one on the
// entry.
void UISystemDailyLogin::Refresh() {
  DestroyDailyLoginObjects(mMasks);
  // The rebuild has to come before any placing. The entries get their positions from the layout
  // group, and right after PostInit has cloned them those positions may not be set yet; mask and
  // highlight would copy stale ones.
  if (GameObject* layout = mEntryLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  const bool claimed = ClaimedToday();
  GameObject* first = mEntries.empty() ? nullptr : mEntries.front().Get();
  if (claimed && first)
    if (GameObject* source = mMaskTemplate.Get())
      if (GameObject* mask = Instantiate(*source, mMaskLayout.Get())) {
        mask->SetName("Acquired");
        PlaceOnDailyLoginEntry(*mask, *first);
        mask->SetActive(true);
        mMasks.emplace_back(mask);
      }
  if (GameObject* highlight = mHighlight.Get()) {
    highlight->SetActive(first != nullptr);
    if (first) {
      PlaceOnDailyLoginEntry(*highlight, *first);
      // Among siblings the last is drawn on top, so this also puts the highlight over a mask made
      // just above.
      highlight->SetAsLastSibling();
    }
  }
  WidgetRefs::SetShown(mButtonAccept, !claimed);
  WidgetRefs::SetShown(mAccepted, claimed);
}

void UISystemDailyLogin::OnButtonAccept() {
  // The claim state is read again at the press, since the day or the account may have changed
  // after the last redraw.
  if (closing() || ClaimedToday()) return;
  ServerRequest::NewComerLoginClaim();
}

// Reads nothing from the reply. The redraw depends on what the account record says at this moment.
void UISystemDailyLogin::HandleNewComerLoginClaim(NetReader&) {
  NewcomerLogin::ShowClaimComplete();
  Refresh();
}

void UISystemDailyLogin::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// The override goes back before the base class tears the screen down; left in place, it would call
// into a destroyed screen.
void UISystemDailyLogin::OnDestroy() {
  ServerProxyManager::worldServerProxy().Restore(mClaimOverride);
  AnimatedScreen::OnDestroy();
}
