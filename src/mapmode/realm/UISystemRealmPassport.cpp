/*
 * Shows the season's reward track and claims rewards from it. Init builds one row per requirement
 * by merging the normal and platinum tables, and PostInit fills the labels, marks the highest row
 * reached and scrolls to it. A tap on a row goes through Claim, which sends one request per
 * receivable reward; HandleRewardReceive takes the answers and redraws the row concerned.
 * mPendingClaims blocks further claims until the answers are in or Tick gives up on them. What is
 * reached, received or receivable is asked of LocalRealm at each refresh.
 */
#include "mapmode/realm/UISystemRealmPassport.h"

#include <algorithm>
#include <utility>

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/UIModuleRealmCurrencyExchangePopup.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalRealm.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Tolerates a reference that found nothing, so a scene lacking an optional object loses that
// detail and the rest still works.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

// Tints for a row's receive button, applied in RewardEntry::Refresh: green when there is something
// to claim, grey when not.
constexpr glm::vec4 kClaimColor{0.235f, 0.604f, 0.353f, 1.0f};
constexpr glm::vec4 kIdleColor{0.42f, 0.44f, 0.48f, 1.0f};

// The screen's fixed captions, by path below its root.
constexpr std::pair<const char*, const char*> kCaptions[] = {
    {"Window/Title", "realm_passport_title"},
    {"RewardSection/Background/Track/Title", "realm_passport_requirement"},
    {"RewardSection/Background/Normal/Title", "realm_passport_normal"},
    {"RewardSection/Background/Platinum/Title", "realm_passport_platinum"},
    {"RewardSection/Scroll/Viewport/Content/Template/ReceiveSection/ReceiveButton/Label", "realm_passport_receive"},
    {"RewardSection/Unavailable/Label", "realm_passport_platinum_locked"},
    {"RemainTime/Caption", "realm_passport_remain_time"},
    {"Currency/Exchange/Label", "realm_passport_exchange"},
};

}  // namespace

// ---- Track ------------------------------------------------------------------------------

bool UISystemRealmPassport::EntryData::Holds(int32_t kind) const {
  // An empty side never matches, so a row with a reward on one track only can be asked about any
  // kind.
  return (mNormalReward && mNormalReward->mKind == kind) || (mPlatinumReward && mPlatinumReward->mKind == kind);
}

// Merges both tracks into rows in ascending requirement, pairing rewards that share one. Normal
// 10, 20 and platinum 20, 30 give three rows: 10 with normal only, 20 with both, 30 with platinum
// only. RefreshEntries depends on this order.
std::vector<UISystemRealmPassport::EntryData> UISystemRealmPassport::MergeTracks(std::vector<Row> normal,
                                                                                 std::vector<Row> platinum) {
  const auto byRequirement = [](const Row& a, const Row& b) { return a->mRequirement < b->mRequirement; };
  // Nulls have to go before the sort, because the comparison dereferences both rows.
  std::erase(normal, nullptr);
  std::erase(platinum, nullptr);
  // Stable, so rewards with the same requirement keep the order of their table.
  std::stable_sort(normal.begin(), normal.end(), byRequirement);
  std::stable_sort(platinum.begin(), platinum.end(), byRequirement);
  std::vector<EntryData> rows;
  auto n = normal.begin();
  auto p = platinum.begin();
  while (n != normal.end() || p != platinum.end()) {
    // The end checks come before the dereferences. When one list is used up, the loop condition
    // guarantees that the other still has a row.
    if (p == platinum.end() || (n != normal.end() && (*n)->mRequirement < (*p)->mRequirement)) {
      rows.push_back({(*n)->mRequirement, *n, nullptr});
      ++n;
    } else if (n == normal.end() || (*p)->mRequirement < (*n)->mRequirement) {
      rows.push_back({(*p)->mRequirement, nullptr, *p});
      ++p;
    } else {
      // Both lists move on by one, so duplicates pair up one to one: normal 10, 10 with platinum
      // 10 gives a row holding both and then a row holding the second normal reward alone.
      rows.push_back({(*n)->mRequirement, *n, *p});
      ++n;
      ++p;
    }
  }
  return rows;
}

// Normalized position, 1 at the top and 0 at the bottom, that puts the middle of row index in the
// middle of the viewport. With viewport 400, rows of 100, spacing 10, no padding, 10 rows and
// index 5, the content is 1090 and the offset -290, and -290 / -690 is about 0.42. Index 0 comes
// to about 1.22 and is clamped to 1; index 9 falls below 0 and is clamped to 0.
float UISystemRealmPassport::ScrollPosition(float viewport, float rowHeight, float spacing, float paddingTop,
                                            float paddingBottom, int count, int index) {
  const float content = (spacing + rowHeight) * static_cast<float>(count) - spacing + paddingTop + paddingBottom;
  // Content about as tall as the viewport leaves nothing to scroll, and the division below would
  // be by nearly zero.
  if (std::abs(viewport - content) <= 1.0f) return 1.0f;
  const float offset =
      viewport / 2.0f + rowHeight / 2.0f + static_cast<float>(index) * (spacing + rowHeight) + paddingTop - content;
  return std::clamp(offset / (viewport - content), 0.0f, 1.0f);
}

// ---- Cells and rows ---------------------------------------------------------------------

UISystemRealmPassport::RewardItem::RewardItem(GameObject* root, Row data, const UIRuntimeSpriteHolder* sprites)
    : mRoot(root), mData(std::move(data)) {
  if (!root) return;
  mBGNormal = Ref<GameObject>(root->Find("BGNormal"));
  mBGReceivable = Ref<GameObject>(root->Find("BGReceivable"));
  mReceivedMark = Ref<GameObject>(root->Find("Reward/Received"));
  mMask = Ref<GameObject>(root->Find("Mask"));
  mRewardRoot = Ref<GameObject>(root->Find("Reward"));
  // A row may have a reward on one track only; the cell of the other track is hidden.
  root->SetActive(mData != nullptr);
  if (!mData || !mData->mReward) return;
  mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(mRewardRoot.Get(), true);
  if (sprites) mInfoFiller->Refresh(*mData->mReward, true, *sprites);
  else Log::Error("UISystemRealmPassport: no runtimeSprites, reward {0} left unfilled", mData->mKind);
}

// Three looks: a received reward has the normal background and the received mark, a receivable one
// the receivable background, and one that is neither has the normal background under the mask.
void UISystemRealmPassport::RewardItem::Refresh() {
  if (!mData) return;
  const bool received = LocalRealm::RewardReceived(mData->mKind);
  const bool receivable = LocalRealm::RewardReceivable(*mData);
  SetShown(mBGNormal, received || !receivable);
  SetShown(mReceivedMark, received);
  SetShown(mBGReceivable, receivable);
  SetShown(mMask, !received && !receivable);
}

UISystemRealmPassport::RewardEntry::RewardEntry(UISystemRealmPassport& owner, GameObject* root, EntryData data)
    : mOwner(owner), mRoot(root), mData(std::move(data)) {
  // Everything below needs a live root, and Refresh relies on the two cells made at the end;
  // BuildEntries creates entries only for rows it managed to clone.
  if (!root) return;
  mHighLighted = Ref<GameObject>(root->Find("ReceiveSection/HighLighted"));
  mCurrrencyIcon = Ref<GameObject>(root->Find("ReceiveSection/Icon/Currency"));
  mLockIcon = Ref<GameObject>(root->Find("ReceiveSection/Icon/Lock"));
  mRequirement = Ref<Text>(root->GetComponentAt<Text>("ReceiveSection/Requirement"));
  // The callback captures this, so an entry must not move in memory. mEntries therefore holds
  // entries by unique_ptr, and growing the vector leaves their addresses alone.
  mButtonReceive = Ref<Button>(ButtonBinding::Bind(
      owner, root, "ReceiveSection/ReceiveButton", [this] { OnButtonReceive(); }, "UISystemRealmPassport"));
  const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get();
  // Both cells are created even when a track has no reward here: null data hides the cell, and
  // Refresh can call both without a check.
  mNormalReward = std::make_unique<RewardItem>(root->Find("Normal"), mData.mNormalReward, sprites);
  mPlatinumReward = std::make_unique<RewardItem>(root->Find("Platinum"), mData.mPlatinumReward, sprites);
  SetShown(mHighLighted, false);
  SetLabel(mRequirement, std::to_string(mData.mRequirement));
}

void UISystemRealmPassport::RewardEntry::Refresh() {
  // One receivable reward on either track is enough, since a single tap claims whatever the row
  // has to give.
  const bool claimable = (mData.mNormalReward && LocalRealm::RewardReceivable(*mData.mNormalReward)) ||
                         (mData.mPlatinumReward && LocalRealm::RewardReceivable(*mData.mPlatinumReward));
  if (Button* button = mButtonReceive.Get()) {
    button->SetInteractable(claimable);
    // A row with nothing to claim shows its button greyed.
    if (auto* image = button->gameObject().GetComponent<Image>()) image->SetColor(claimable ? kClaimColor : kIdleColor);
  }
  // Depends on the currency alone, not on claims: a row whose rewards are all received keeps the
  // currency icon while its button is grey.
  const bool reached = LocalRealm::currencyTotal() >= mData.mRequirement;
  SetShown(mCurrrencyIcon, reached);
  SetShown(mLockIcon, !reached);
  mNormalReward->Refresh();
  mPlatinumReward->Refresh();
}

void UISystemRealmPassport::RewardEntry::SetHighLighted(bool on) {
  // Remembered apart from the object's visibility, because RefreshScroll looks for the marked row
  // through this flag.
  mIsHighLighted = on;
  SetShown(mHighLighted, on);
}

void UISystemRealmPassport::RewardEntry::OnButtonReceive() { mOwner.Claim(mData); }

// ---- Life -------------------------------------------------------------------------------

void UISystemRealmPassport::Register() {
  using S = UISystemRealmPassport;
  auto r = ComponentRegistry::Register<S>("UISystemRealmPassport");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
      [](const S& s) { return s.runtimeSprites; });
  RegisteredScreen::RegisterShow("UISystemRealmPassport", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmPassport::ShowMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

void UISystemRealmPassport::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmPassport::Init() {
  GameObject& root = gameObject();
  // Must come before BuildEntries: the receive button's caption lies inside the row template, and
  // the clones take it over from there. A path that finds no text is skipped.
  for (const auto& [path, key] : kCaptions)
    if (Text* caption = root.GetComponentAt<Text>(path)) caption->SetText(Localization::Get(key));
  mRemainingTime = Ref<Text>(root.GetComponentAt<Text>("RemainTime/Time"));
  mCurrencyTotal = Ref<Text>(root.GetComponentAt<Text>("Currency/Amount"));
  mPlatinumTitleFrame = Ref<Image>(root.GetComponentAt<Image>("RewardSection/Background/Platinum/Frame"));
  mPlatinumMask = Ref<GameObject>(root.Find("RewardSection/Unavailable"));
  mScroll = Ref<ScrollRect>(root.GetComponentAt<ScrollRect>("RewardSection/Scroll"));
  mEntryRoot = Ref<GameObject>(root.Find("RewardSection/Scroll/Viewport/Content"));
  mRewardEntryTemplate = Ref<GameObject>(root.Find("RewardSection/Scroll/Viewport/Content/Template"));
  SetShown(mRewardEntryTemplate, false);
  mCurrencyExchangeView =
      Ref<UIModuleRealmCurrencyExchangePopup>(root.GetComponentAt<UIModuleRealmCurrencyExchangePopup>("ExchangePopup"));
  if (UIModuleRealmCurrencyExchangePopup* exchange = mCurrencyExchangeView.Get()) {
    // The popup needs its screen before it can be used, and stays hidden until OnButtonExchange
    // brings it in.
    exchange->SetOwner(this);
    exchange->gameObject().SetActive(false);
  }
  (void)ButtonBinding::Bind(*this, &root, "CloseButton", &UISystemRealmPassport::OnButtonClose,
                            "UISystemRealmPassport");
  (void)ButtonBinding::Bind(*this, &root, "Currency/Exchange", &UISystemRealmPassport::OnButtonExchange,
                            "UISystemRealmPassport");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmPassportRewardReceive, this,
                                                   &UISystemRealmPassport::HandleRewardReceive);
  AddEvent(EventEnum::RealmPassportAcquired, &UISystemRealmPassport::OnPassportAcquired);
  BuildEntries();
}

void UISystemRealmPassport::PostInit() {
  RefreshRemainingTime();
  RefreshCurrency();
  // Has to run before RefreshScroll: it refreshes the rows and so sets the mark that the scroll
  // looks for. The other way round no row would be marked yet, and the list would open at the top.
  RefreshPlatinumSection();
  RefreshScroll();
}

void UISystemRealmPassport::Tick(float deltaTime) {
  (void)deltaTime;
  RefreshRemainingTime();
  // A claim the server never answers must not hold the receive buttons for good.
  if (mPendingClaims > 0 && Time::unscaledTimeAsDouble() - mClaimSentAt >= kClaimTimeout) {
    Log::Warning("UISystemRealmPassport: {0} claim(s) unanswered after {1} s; the receive buttons take taps again",
                 mPendingClaims, kClaimTimeout);
    // An answer arriving after this still redraws its row; HandleRewardReceive does not let the
    // count fall below zero.
    mPendingClaims = 0;
  }
}

void UISystemRealmPassport::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemRealmPassport::OnButtonExchange() {
  if (UIModuleRealmCurrencyExchangePopup* exchange = mCurrencyExchangeView.Get()) exchange->TransitionIn();
}

void UISystemRealmPassport::BuildEntries() {
  GameObject* source = mRewardEntryTemplate.Get();
  GameObject* content = mEntryRoot.Get();
  if (!source || !content) {
    Log::Error("UISystemRealmPassport: no row template under RewardSection/Scroll/Viewport/Content");
    return;
  }
  // The merged vector is a temporary that lives as long as the loop, so each element can be moved
  // into its entry.
  for (EntryData& data : MergeTracks(RealmPassportTable::GetDataByPassport(RealmPassportType::Normal),
                                     RealmPassportTable::GetDataByPassport(RealmPassportType::Platinum))) {
    GameObject* row = Instantiate(*source, content);
    if (!row) continue;
    // Numbered by the entries made so far, from 0, so a clone that failed leaves no gap in the
    // names.
    row->SetName(TextFormat::Format("Row_{0}", mEntries.size()));
    row->SetActive(true);
    mEntries.push_back(std::make_unique<RewardEntry>(*this, row, std::move(data)));
  }
  // The content is as tall as its rows, so the scroll view reaches the last one.
  const auto* rowRect = source->GetComponent<RectTransform>();
  const auto* layout = content->GetComponent<HorizontalOrVerticalLayoutGroup>();
  if (auto* rect = content->GetComponent<RectTransform>(); rect && rowRect && layout) {
    const auto n = static_cast<float>(mEntries.size());
    // Rows plus the gaps between them plus top and bottom padding: 10 rows of 100 with spacing 10
    // make 1090 before padding. ScrollPosition computes the content height by the same sum, so a
    // change to one must be made in the other.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, (layout->spacing() + rowRect->rect().height) * n -
                                                                       layout->spacing() + layout->padding().z +
                                                                       layout->padding().w);
  }
}

// ---- Refresh ----------------------------------------------------------------------------

void UISystemRealmPassport::RefreshRemainingTime() {
  const auto season = Timelines::Get(TimelineType::RealmPeriod);
  const int64_t end = season ? season->mEndTime : 0;
  SetLabel(mRemainingTime, StringHelper::TimeSpanString(end - ServerReplication::serverTime()));
}

void UISystemRealmPassport::RefreshCurrency() { SetLabel(mCurrencyTotal, std::to_string(LocalRealm::currencyTotal())); }

// Ends by refreshing the rows as well, so PostInit and OnPassportAcquired each get the frame, the
// mask and the rows from one call.
void UISystemRealmPassport::RefreshPlatinumSection() {
  const bool platinum = LocalRealm::PossessPassport(RealmPassportType::Platinum);
  if (Image* frame = mPlatinumTitleFrame.Get()) frame->SetEnabled(platinum);
  SetShown(mPlatinumMask, !platinum);
  RefreshEntries();
}

void UISystemRealmPassport::RefreshEntries() {
  const int32_t total = LocalRealm::currencyTotal();
  RewardEntry* highest = nullptr;
  for (const auto& entry : mEntries) {
    entry->Refresh();
    entry->SetHighLighted(false);
    // Rows ascend by requirement, so the last one that passes is the highest reached. With a total
    // of 25 and rows at 10, 20 and 30, the row at 20 is marked.
    if (total >= entry->data().mRequirement) highest = entry.get();
  }
  // Below the first requirement no row qualifies and none is marked.
  if (highest) highest->SetHighLighted(true);
}

void UISystemRealmPassport::RefreshScroll() {
  ScrollRect* scroll = mScroll.Get();
  GameObject* content = mEntryRoot.Get();
  const GameObject* source = mRewardEntryTemplate.Get();
  if (!scroll || !content || !source) return;
  // With no row marked the index stays 0, which scrolls to the top.
  int index = 0;
  for (size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i]->highLighted()) {
      index = static_cast<int>(i);
      break;
    }
  const RectTransform* viewport = scroll->viewport();
  const auto* row = source->GetComponent<RectTransform>();
  const auto* layout = content->GetComponent<HorizontalOrVerticalLayoutGroup>();
  if (!viewport || !row || !layout) return;
  // The row height is taken from the template, as in BuildEntries, so the hidden source stands for
  // every clone.
  mScrollPosition = ScrollPosition(viewport->rect().height, row->rect().height, layout->spacing(), layout->padding().z,
                                   layout->padding().w, static_cast<int>(mEntries.size()), index);
  scroll->SetVerticalNormalizedPosition(mScrollPosition);
}

// ---- Claims -----------------------------------------------------------------------------

void UISystemRealmPassport::Claim(const EntryData& data) {
  // Checked at the tap, since the season can run out while the screen is open.
  if (!LocalRealm::RealmPeroidOnGoing()) {
    ShowMessage(Localization::Get("realm_passport_season_ended"));
    return;
  }
  // A second tap while the first tap's claims wait would claim the same rewards twice.
  if (mPendingClaims > 0) {
    Log::Info("UISystemRealmPassport: a claim is still waiting for the server; the tap is refused");
    return;
  }
  // One tap can send two requests, one for each track. The count becomes mPendingClaims, so the
  // gate opens again only after both have been answered.
  int sent = 0;
  if (data.mNormalReward && LocalRealm::RewardReceivable(*data.mNormalReward)) {
    Log::Info("Request Receive Normal Reward: {0}", data.mRequirement);
    ServerRequest::RealmPassportRewardReceive(data.mNormalReward->mKind);
    ++sent;
  }
  if (data.mPlatinumReward && LocalRealm::RewardReceivable(*data.mPlatinumReward)) {
    Log::Info("Request Receive Platinum Reward: {0}", data.mRequirement);
    ServerRequest::RealmPassportRewardReceive(data.mPlatinumReward->mKind);
    ++sent;
  }
  // If nothing was receivable no request went out, and the gate has to stay open because no answer
  // would come to release it.
  if (sent > 0) {
    mPendingClaims = sent;
    // Unscaled time keeps the timeout in Tick running even when game time is slowed or stopped.
    mClaimSentAt = Time::unscaledTimeAsDouble();
  }
}

// The reads must follow the message's layout: a 32-bit kind first, then a 16-bit result.
void UISystemRealmPassport::HandleRewardReceive(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  const int16_t result = reader.ReadI16();
  // Counted down before the result is looked at, so a refused claim releases the receive buttons
  // too.
  if (mPendingClaims > 0) --mPendingClaims;
  // A result of 0 changes no row; the reward stays as it was drawn.
  if (result == 0) return;
  Log::Info("Reward Received: {0}", kind);
  for (const auto& entry : mEntries)
    if (entry->data().Holds(kind)) {
      // Redrawing this one row is enough, as the mark on the highest row depends on the currency
      // total and not on claims.
      entry->Refresh();
      break;
    }
}

void UISystemRealmPassport::OnPassportAcquired(RealmPassportType type) {
  // Other passport types leave the platinum frame and mask as they are, so they cause no refresh.
  if (type == RealmPassportType::Platinum) RefreshPlatinumSection();
}
