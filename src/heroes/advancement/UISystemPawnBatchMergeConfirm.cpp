/*
 * Lists possible hero merges as rows with a tick box, sends the ticked ones as one request and
 * then shows the raised heroes. Show stores the merges before the scene loads; PostInit copies
 * them all into mSection, the current selection keyed by primary hero, and Refresh matches the
 * rows to them. Each tick changes mSection, from which the cost, the proceed button and the
 * request are derived. What the fodder returns is worked out before sending, and shown once the
 * player dismisses the result panel that the reply opened.
 */
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"
#include "model/AccountInfo.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestSocial.h"
#include "model/StackedItem.h"
#include "model/StackedItemHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace batchmerge {

using DataStructure::PawnMergeCombine;
using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// The balance in the first money slot, or 0 while there is no account, so that any merge with a
// price then counts as too expensive.
int64_t SilverHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[0] : 0;
}

// A hero card of a row or cell; null when the template lacks the object.
std::unique_ptr<UIInfoFiller::Pawn> MakeFiller(GameObject& parent, const char* path) {
  GameObject* card = parent.Find(path);
  return card ? std::make_unique<UIInfoFiller::Pawn>(card, false, true, false) : nullptr;
}

// Shows the fodder card with the roster hero when the merge has that fodder, else hides it.
void ShowFodder(UIInfoFiller::Pawn* filler, const PawnMergeCombine& combine, size_t index,
                const UIRuntimeSpriteHolder* sprites) {
  // Index counts from 0, and an id below 1 means no fodder. With mFodders {7, 0}, index 0 shows
  // hero 7, index 1 is hidden, and so is index 2, which lies beyond the list. The card is switched
  // both ways because rows are reused for other merges.
  if (!filler || !filler->root()) return;
  const bool shown = combine.mFodders.size() > index && combine.mFodders[index] >= 1;
  filler->root()->SetActive(shown);
  if (shown && sprites) filler->Refresh(LocalPlayer::GetPawn(combine.mFodders[index]), *sprites);
}

// Grows a list's content to hold its rows so that its scroll reaches the last one; never
// below the height the scene gave it.
void FitHeight(RectTransform* layout, float minHeight, int32_t rows, float rowHeight, float spacing) {
  if (!layout || rows <= 0) return;
  // There is one gap fewer than there are rows: 3 rows of 100 with spacing 10 need 3 * 100 + 2 *
  // 10 = 320. With a minimum of 400 the height stays 400. With no rows the function has already
  // returned and the size is untouched.
  const float needed = static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * spacing;
  layout->SetSizeDelta({layout->sizeDelta().x, std::max(minHeight, needed)});
}

float HeightOf(GameObject* object) {
  // A missing object or one without a RectTransform counts as 0 high, so it adds no row height to
  // FitHeight's sum.
  RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0.0f;
}

}  // namespace batchmerge

using batchmerge::FitHeight;
using batchmerge::HeightOf;
using batchmerge::MakeFiller;
using batchmerge::ShowFodder;
using batchmerge::SilverHeld;
using DataStructure::PawnMergeCombine;
using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// ---- Rows and cells ---------------------------------------------------------------------

UISystemPawnBatchMergeConfirm::CombineEntry::CombineEntry(UISystemPawnBatchMergeConfirm& owner, GameObject* row)
    : mOwner(&owner), mRow(row) {
  GameObject* combine = row ? row->Find("Combine") : nullptr;
  // The fillers and the toggle stay null in this case. Refresh tests for that, so the row still
  // exists but shows no heroes and cannot be unticked.
  if (!combine) {
    Log::Error("UISystemPawnBatchMergeConfirm: a row without Combine");
    return;
  }
  mPrimary = MakeFiller(*combine, "Primary");
  mFodder1 = MakeFiller(*combine, "Fodders/Fodder1");
  mFodder2 = MakeFiller(*combine, "Fodders/Fodder2");
  mTargetFiller = MakeFiller(*combine, "Target");
  if (Toggle* toggle = combine->GetComponentAt<Toggle>("CheckMark")) {
    mCheckMark = Ref<Toggle>(toggle);
    mMark = Ref<GameObject>(combine->Find("CheckMark/Mark"));
    // Removed again when the row is dropped, so a toggle that outlives it calls nothing.
    mListener = toggle->onValueChanged().AddListener(Ref<Object>(toggle), [this](bool isOn) { OnToggle(isOn); });
  }
}

UISystemPawnBatchMergeConfirm::CombineEntry::~CombineEntry() {
  // The screen's Refresh destroys the row object before it erases the entry, so the toggle may
  // already be gone here.
  if (Toggle* toggle = mCheckMark.Get()) toggle->onValueChanged().RemoveListener(mListener);
}

void UISystemPawnBatchMergeConfirm::CombineEntry::Refresh(const PawnMergeCombine& combine) {
  const bool shownBefore = mShown;
  mShown = true;
  // The toggle reports just on or off, so the row keeps its merge for OnToggle to pass to the
  // owner. A reused row must replace it, or a tick would select the previous merge.
  mCombine = combine;
  UISystemPawnBatchMergeConfirm* owner = mOwner.Get();
  const UIRuntimeSpriteHolder* sprites = owner ? owner->sprites() : nullptr;
  const PawnPtr primary = LocalPlayer::GetPawn(combine.mPrimary);
  if (mPrimary && sprites) mPrimary->Refresh(primary, *sprites);
  ShowFodder(mFodder1.get(), combine, 0, sprites);
  ShowFodder(mFodder2.get(), combine, 1, sprites);
  // Dropped first, so that a primary hero no longer in the roster leaves the target card empty
  // instead of showing the previous merge's result.
  mTarget.reset();
  if (primary) {
    // The preview is made from a clone, because raising the rarity on the instance itself would
    // change the roster hero before the server has agreed. A primary of rarity 4 gives a target of
    // rarity 5 and stays at 4 itself.
    auto raised = std::make_shared<DataStructure::PawnInstance>(primary->instance().Clone());
    raised->mRarity = static_cast<int16_t>(raised->mRarity + 1);
    mTarget = std::make_shared<Wrapper::Pawn>(raised);
  }
  if (mTargetFiller && sprites) mTargetFiller->Refresh(mTarget, *sprites);
  // Ticked on the first fill alone, matching PostInit, which selects every merge. Later fills
  // leave the player's choice standing. SetIsOnWithoutNotify skips OnToggle, so the mark has to be
  // switched on by hand.
  if (!shownBefore) {
    if (Toggle* toggle = mCheckMark.Get()) toggle->SetIsOnWithoutNotify(true);
    if (GameObject* mark = mMark.Get()) mark->SetActive(true);
  }
}

void UISystemPawnBatchMergeConfirm::CombineEntry::OnToggle(bool isOn) {
  if (GameObject* mark = mMark.Get()) mark->SetActive(isOn);
  if (UISystemPawnBatchMergeConfirm* owner = mOwner.Get()) owner->OnCombineChecked(isOn, mCombine);
}

UISystemPawnBatchMergeConfirm::ResultEntry::ResultEntry(GameObject* cell) : mCell(cell) {
  if (cell) mFiller = MakeFiller(*cell, "Primary");
}

UISystemPawnBatchMergeConfirm::ResultEntry::~ResultEntry() = default;

void UISystemPawnBatchMergeConfirm::ResultEntry::Refresh(const PawnPtr& pawn, const UIRuntimeSpriteHolder& sprites) {
  if (mFiller) mFiller->Refresh(pawn, sprites);
}

const PawnPtr& UISystemPawnBatchMergeConfirm::ResultEntry::pawn() const {
  // The method returns a reference, so the case without a filler needs a null pointer that
  // outlives the call.
  static const PawnPtr none;
  return mFiller ? mFiller->pawn() : none;
}

// ---- Registration and opening -----------------------------------------------------------

UISystemPawnBatchMergeConfirm::UISystemPawnBatchMergeConfirm() = default;
UISystemPawnBatchMergeConfirm::~UISystemPawnBatchMergeConfirm() = default;

void UISystemPawnBatchMergeConfirm::Register() {
  using B = UISystemPawnBatchMergeConfirm;
  auto registration = ComponentRegistry::Register<B>("UISystemPawnBatchMergeConfirm");
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &B::runtimeSprites)
      .Property("promoteSfx", &B::promoteSfx)
      .EntryPoint("OnButtonClose", &B::OnButtonClose)
      .EntryPoint("OnButtonProceed", &B::OnButtonProceed)
      .EntryPoint("OnButtonResult", &B::OnButtonResult);
  // Opened by name, the screen lists every merge the current roster allows: the same
  // list the temple of ascension hands to Show.
  RegisteredScreen::RegisterShow("UISystemPawnBatchMergeConfirm",
                                 [](const RegisteredScreen::ShowArguments&) { Show(PawnHelper::GetBatchMergeList()); });
}

void UISystemPawnBatchMergeConfirm::Show(const std::vector<PawnMergeCombine>& combines) {
  // Stored before loading, because the screen instance does not exist yet; its PostInit and
  // Refresh read the list from here.
  mCombines = combines;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

float UISystemPawnBatchMergeConfirm::ResultHeight(int32_t count) {
  // A negative count is treated as 0, and the clamp keeps the frame between its smallest and
  // largest number of rows. Beyond the largest the frame stops growing, and the content has to be
  // scrolled.
  const int32_t rows = std::clamp(std::max(count, 0) / RESULT_COLUMN_NUM, RESULT_MIN_ROW_NUM, RESULT_MAX_ROW_NUM);
  return static_cast<float>(rows) * kResultRowHeight + kResultFrameHeight;
}

const UIRuntimeSpriteHolder* UISystemPawnBatchMergeConfirm::sprites() const { return runtimeSprites.Get(); }

// ---- Life -------------------------------------------------------------------------------

void UISystemPawnBatchMergeConfirm::Init() {
  GameObject& root = gameObject();
  // Finds a button by path, attaches the action and returns a Ref to it. Just the proceed button's
  // Ref is kept, since its interactable state follows the selection later.
  auto bind = [this, &root](const char* path, std::function<void()> action) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, std::move(action), "UISystemPawnBatchMergeConfirm"));
  };
  (void)bind("Background", [this] { OnButtonClose(); });
  (void)bind("Window/ButtonClose", [this] { OnButtonClose(); });
  mButtonProceed = bind("Window/ButtonProceed", [this] { OnButtonProceed(); });
  (void)bind("Result", [this] { OnButtonResult(); });
  mWindow = Ref<GameObject>(root.Find("Window"));
  mEntryTemplate = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout/Template"));
  mCost = Ref<Text>(root.GetComponentAt<Text>("Window/Cost"));
  mResult = Ref<GameObject>(root.Find("Result"));
  mResultRoot = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Result/Root"));
  mResultTemplate = Ref<GameObject>(root.Find("Result/Root/Scroll/Viewport/Layout/Template"));
  mEntryLayout = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Window/Scroll/Viewport/Layout"));
  mResultLayout = Ref<RectTransform>(root.GetComponentAt<RectTransform>("Result/Root/Scroll/Viewport/Layout"));
  // Both heights are read before the first FitHeight call overwrites them, and serve as its lower
  // limits from then on. Read after it, a list that had once grown could not shrink back to the
  // scene's size.
  if (RectTransform* layout = mEntryLayout.Get()) mEntryLayoutHeight = layout->sizeDelta().y;
  if (RectTransform* layout = mResultLayout.Get()) mResultLayoutHeight = layout->sizeDelta().y;
  // The two templates stay hidden for good, as only their copies are switched on. The result panel
  // is hidden until the reply arrives.
  for (const Ref<GameObject>& t : {mEntryTemplate, mResultTemplate, mResult})
    if (GameObject* o = t.Get()) o->SetActive(false);
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Title", "pawn_batch_title");
  label("Window/ButtonProceed/Label", "pawn_batch_proceed");
  label("Result/Root/Title", "pawn_batch_result_title");
  label("Result/Root/Hint", "pawn_batch_result_hint");
  BubbleManager::AddBubble(root.Find("Window/ButtonProceed/BubbleRoot"), BubbleCondition::MilestonePromote, 0, 0, 0);
  mPromoteClip = AudioClip::LoadResource(promoteSfx, "UISystemPawnBatchMergeConfirm");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnBatchMerge, this,
                                                   &UISystemPawnBatchMergeConfirm::HandlePawnBatchMerge);
}

void UISystemPawnBatchMergeConfirm::PostInit() {
  // The selection must be complete before Refresh, whose last step sums the cost from it, and the
  // rows cannot fill it because they tick themselves without notifying. A second merge with the
  // same primary replaces the first one here.
  mSection.clear();
  for (const PawnMergeCombine& combine : mCombines) mSection.insert_or_assign(combine.mPrimary, combine);
  Refresh();
  if (Button* proceed = mButtonProceed.Get()) proceed->SetInteractable(!mSection.empty());
}

void UISystemPawnBatchMergeConfirm::OnButtonClose() {
  if (closing()) return;
  Close(kCloseLinger);
}

// ---- Choosing ---------------------------------------------------------------------------

void UISystemPawnBatchMergeConfirm::Refresh() {
  GameObject* templ = mEntryTemplate.Get();
  // Existing rows are reused and just the shortfall is created: 2 rows and 5 merges make three
  // copies. A missing template skips the loop, and a failed copy has to leave it, since the size
  // would not grow and the loop would not end.
  while (templ && mEntrys.size() < mCombines.size()) {
    GameObject* copy = Instantiate(*templ, templ->parent());
    if (!copy) break;
    copy->SetActive(true);
    mEntrys.push_back(std::make_unique<CombineEntry>(*this, copy));
  }
  // Surplus rows are taken from the front. This does not upset the pairing, because each remaining
  // row is given its merge again below.
  while (mEntrys.size() > mCombines.size()) {
    if (GameObject* row = mEntrys.front()->object()) Object::Destroy(row);
    mEntrys.erase(mEntrys.begin());
  }
  // After the two loops there can be fewer rows than merges but not more, so mCombines[i] stays in
  // range.
  for (size_t i = 0; i < mEntrys.size(); ++i) mEntrys[i]->Refresh(mCombines[i]);
  if (RectTransform* layout = mEntryLayout.Get()) {
    const VerticalLayoutGroup* column = layout->gameObject().GetComponent<VerticalLayoutGroup>();
    FitHeight(layout, mEntryLayoutHeight, static_cast<int32_t>(mEntrys.size()), HeightOf(templ),
              column ? column->spacing() : 0.0f);
  }
  RefreshCost();
}

void UISystemPawnBatchMergeConfirm::OnCombineChecked(bool value, const PawnMergeCombine& combine) {
  if (value) mSection.insert_or_assign(combine.mPrimary, combine);
  else mSection.erase(combine.mPrimary);
  // The price and the proceed button both depend on the selection, so both are brought up to date
  // after each tick.
  RefreshCost();
  if (Button* proceed = mButtonProceed.Get()) proceed->SetInteractable(!mSection.empty());
}

void UISystemPawnBatchMergeConfirm::RefreshCost() {
  // Summed from zero each time and set before the label test, since OnButtonProceed compares
  // against it even in a scene without a cost label. Holding 500 with merges of 300 and 400 ticked
  // gives 700, and the text is coloured; without the 400 the total is 300 and the text stays
  // plain.
  mTotalMoney = 0;
  for (const auto& [primary, combine] : mSection) mTotalMoney += combine.mMoney;
  Text* cost = mCost.Get();
  if (!cost) return;
  const int64_t held = SilverHeld();
  std::string text = TextFormat::Format("<sprite name=\"money_0\">{0}/{1}", StringHelper::ShortHandDigit(held, "N0"),
                                        StringHelper::ShortHandDigit(mTotalMoney, "N0"));
  if (held < mTotalMoney) text = StringHelper::ColorString(text, kInsufficientColor);
  cost->SetText(text);
  // A total of 0, from free merges or an empty selection, hides the price altogether.
  cost->gameObject().SetActive(mTotalMoney > 0);
}

void UISystemPawnBatchMergeConfirm::OnButtonProceed() {
  // The button is already disabled for an empty selection, but this method is also registered as
  // an entry point and so tests for itself.
  if (mSection.empty()) return;
  // When money is short the player is told and nothing is sent; the list of returns is not touched
  // either.
  if (SilverHeld() < mTotalMoney) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("pawn_batch_no_enough_money")))
      box->SetButtonLayout(1);
    return;
  }
  // The fodder heroes leave the roster before the reply: what they return is taken now.
  RefreshMerchList();
  std::vector<PawnMergeCombine> merges;
  merges.reserve(mSection.size());
  for (const auto& [primary, combine] : mSection) merges.push_back(combine);
  ServerRequest::PawnBatchMerge(merges);
}

void UISystemPawnBatchMergeConfirm::RefreshMerchList() {
  // Emptied first, so that pressing proceed again does not add the same returns a second time.
  mMerchList.clear();
  // Gathers the fodder heroes of the ticked merges alone. An id without a roster hero is left out,
  // which is why this has to run while the fodder is still there.
  std::vector<PawnPtr> fodders;
  for (const auto& [primary, combine] : mSection)
    for (int32_t id : combine.mFodders)
      if (PawnPtr pawn = LocalPlayer::GetPawn(id)) fodders.push_back(std::move(pawn));
  std::vector<MerchInfo> returned = Wrapper::Pawn::GetReturnMerchList(fodders, true, true);
  mMerchList.insert(mMerchList.end(), returned.begin(), returned.end());
}

// ---- Results ----------------------------------------------------------------------------

void UISystemPawnBatchMergeConfirm::HandlePawnBatchMerge(NetReader& reader) {
  if (AudioSource* menu = UIStatics::menuAudio(); menu && mPromoteClip) menu->PlayOneShot(mPromoteClip);
  // An id takes 4 bytes: a count of 10 with 12 bytes left gives 3, and a count of -1 gives 0. The
  // rest of the method uses this corrected number, for the frame height as well as the loop.
  const int32_t count = reader.ReadI32();
  // A count beyond the body is cut to the ids actually sent.
  const int32_t sent =
      static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), reader.Remaining() / 4));
  // The choosing window gives way to the result panel, but the screen itself stays open until
  // OnButtonResult closes it.
  if (GameObject* window = mWindow.Get()) window->SetActive(false);
  if (GameObject* result = mResult.Get()) result->SetActive(true);
  if (RectTransform* rect = mResultRoot.Get()) rect->SetSizeDelta({rect->sizeDelta().x, ResultHeight(sent)});
  ClearResults();
  GameObject* templ = mResultTemplate.Get();
  const UIRuntimeSpriteHolder* holder = sprites();
  for (int32_t i = 0; i < sent; ++i) {
    // Read before the tests that may skip the cell, so that every pass consumes its own id from
    // the reply.
    const int32_t id = reader.ReadI32();
    if (!templ) continue;
    GameObject* copy = Instantiate(*templ, templ->parent());
    if (!copy) continue;
    copy->SetActive(true);
    auto cell = std::make_unique<ResultEntry>(copy);
    // Without sprites the cell is left unfilled but is still added to mResults, because
    // ClearResults can destroy only the objects it finds there.
    if (holder) cell->Refresh(LocalPlayer::GetPawn(id), *holder);
    mResults.push_back(std::move(cell));
  }
  if (RectTransform* layout = mResultLayout.Get()) {
    const GridLayoutGroup* grid = layout->gameObject().GetComponent<GridLayoutGroup>();
    // Rounded up so that a partly filled last row counts too. If there were 5 columns, 11 heroes
    // would take (11 + 4) / 5 = 3 rows, where plain division would give 2 and cut the last one
    // off.
    const int32_t rows = (sent + RESULT_COLUMN_NUM - 1) / RESULT_COLUMN_NUM;
    if (grid) FitHeight(layout, mResultLayoutHeight, rows, grid->cellSize().y, grid->spacing().y);
  }
  // The temple below rebuilds its grid from the raised roster and drops its primary hero.
  if (UISystemTempleOfAscension* temple = UISystem::Get<UISystemTempleOfAscension>()) temple->OnPawnMerge();
}

void UISystemPawnBatchMergeConfirm::ClearResults() {
  // A later reply replaces the grid rather than adding to the cells already shown.
  for (const std::unique_ptr<ResultEntry>& cell : mResults)
    if (GameObject* object = cell->object()) Object::Destroy(object);
  // The cells hold no claim on their scene objects, so those are destroyed above before the list
  // that leads to them is emptied.
  mResults.clear();
}

void UISystemPawnBatchMergeConfirm::OnButtonResult() {
  // This also protects the loot display: mMerchList is not emptied below, so another tap during
  // the closing time would show the same returns again.
  if (closing()) return;
  if (!mMerchList.empty()) {
    // Built from the list taken when proceed was pressed, since the reply holds hero ids and
    // nothing about returns.
    const std::vector<std::shared_ptr<StackedMerch>> stacks = StackedItemHelper::GetStockedMerchs(mMerchList);
    // The collector is given pointers to the base type, and a vector of derived pointers does not
    // convert to that, so the pointers are copied across one by one; the stacks themselves are
    // shared.
    const std::vector<std::shared_ptr<StackedItem>> items(stacks.begin(), stacks.end());
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("title_get_merchs"), items, nullptr, false);
  }
  if (GameObject* result = mResult.Get()) result->SetActive(false);
  Close(kCloseLinger);
}
