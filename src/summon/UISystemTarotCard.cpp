/*
 * Runs the tarot card screen: a board of prize cards with one wished hero, a picker for that hero,
 * paid draws and a notice board of recent wins. Init builds the board and picker and subscribes to
 * three world server messages, and their handlers drive the reward routine and the record list.
 * Draws and wish changes are only requested here; prizes arrive later as a message. Idle effects,
 * the picker's selection and the long-press state are shared between routines and input callbacks,
 * and the waits hold Refs, since a watched popup can vanish at any time.
 */
#include "summon/UISystemTarotCard.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "summon/UIModuleTarotCardRatioViewer.h"
#include "summon/UISystemTarotCardReward.h"
#include "tables/PawnTable.h"
#include "tables/TarotCardCostTable.h"
#include "tables/TarotCardMerchTable.h"
#include "tables/UnlockableFeature.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UITeamHelper.h"

namespace {
namespace tarot_screen {

constexpr float kBlockerDarkens = 3.0f;
constexpr float kLinger = 2.0f;
constexpr float kIdleEffectDelay = 0.2f;
constexpr float kDrawEffectTime = 2.0f;
// A screen opened by scene load may not exist yet in the same frame, so the routines wait this
// long before looking for it.
constexpr float kPopupLookDelay = 0.1f;
constexpr float kAfterPopup = 0.2f;
constexpr float kAfterHandbook = 0.5f;
constexpr float kLoopFade = 1.0f;
// A pushed record drops the board's last line once the board holds this many.
constexpr std::size_t kPushedRecordLines = 5;
// The handbook detail screen's view mode.
constexpr int32_t kHandbookView = 0;
constexpr const char* kHandbookScreen = "UISystemPawnHandbookDetail";
constexpr const char* kHandbookScene = "PawnHandbookDetail";
constexpr const char* kHubScreen = "UISystemCastle";
constexpr const char* kRewardScreen = "UISystemTarotCardReward";
constexpr glm::vec4 kAffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kShortColor{1.0f, 0.29f, 0.29f, 1.0f};

// Set in Init and dropped in Clear.
Ref<UISystemTarotCard> gOpen;

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// A hero-card row of the tarot table, or null.
std::shared_ptr<TarotCardMerchTable::Data> PawnRow(int32_t keyId) {
  auto row = TarotCardMerchTable::Get(keyId);
  // A key of another card type is treated like a missing key, so callers need a single null check
  // to be sure they hold a hero card.
  if (!row || row->mTypeId != static_cast<int32_t>(TarotCardMerchTable::Type::Pawn)) return nullptr;
  return row;
}

// The hero a hero card wins: its kind at its rarity.
std::shared_ptr<Wrapper::Pawn> PawnOfRow(const TarotCardMerchTable::Data& row) {
  // On a hero card mCount is the rarity, not an amount: mSubId 12 with mCount 5 makes a hero of
  // kind 12 at rarity 5.
  return std::make_shared<Wrapper::Pawn>(row.mSubId, 0, static_cast<int16_t>(row.mCount), int16_t{1});
}

int32_t FactionOf(int32_t pawnKind) {
  const auto hero = PawnTable::Get(pawnKind);
  // 0 stands for an unknown hero kind, and SetFaction relies on that value to keep such cells
  // visible.
  return hero ? static_cast<int32_t>(hero->mFaction) : 0;
}

}  // namespace tarot_screen
}  // namespace

// ---- Picker -----------------------------------------------------------------------------

UISystemTarotCard::PawnViewer::PawnViewer(UISystemTarotCard& owner, GameObject* content)
    : mOwner(owner), mContent(content) {
  // Without content all Refs stay empty. Build then creates no cells and Select finds none, so the
  // rest of the screen works without a picker.
  if (!content) return;
  mAnimator = Ref<Animator>(content->GetComponent<Animator>());
  mFactionFilter = Ref<UIModuleTabBar>(content->GetComponentAt<UIModuleTabBar>("FactionFilter"));
  mLayout = Ref<GameObject>(content->Find("Scroll/Viewport/Layout"));
  mTemplate = Ref<GameObject>(content->Find("Scroll/Viewport/Template"));
  tarot_screen::SetShown(mTemplate.Get(), false);
  if (Button* close = content->GetComponentAt<Button>("Background/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(&owner), [this] { Hide(); });
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    UITeamHelper::AddFactionTabs(*tabs, Localization::Get("tarotcard_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(&owner), [this](int index) { SetFaction(index); });
  }
  content->SetActive(false);
}

UISystemTarotCard::PawnViewer::~PawnViewer() = default;

void UISystemTarotCard::PawnViewer::Build(const UIRuntimeSpriteHolder& sprites) {
  GameObject* layout = mLayout.Get();
  GameObject* cellTemplate = mTemplate.Get();
  if (!layout || !cellTemplate) return;
  for (const auto& row : TarotCardMerchTable::GetPawnList()) {
    // The key identifies a cell, so a repeated table row or a second Build adds no duplicate.
    if (mPawnList.contains(row->mKeyId)) continue;
    GameObject* cell = Instantiate(*cellTemplate, layout);
    if (!cell) continue;
    cell->SetName(TextFormat::Format("Cell{0}", row->mKeyId));
    cell->SetActive(true);
    auto entry = std::make_unique<PawnCell>();
    entry->root = Ref<GameObject>(cell);
    entry->highlight = Ref<GameObject>(cell->Find("HighlightTemplate"));
    entry->mKeyId = row->mKeyId;
    entry->faction = tarot_screen::FactionOf(row->mSubId);
    entry->filler = std::make_unique<UIInfoFiller::Merchandise>(cell, false);
    entry->filler->Refresh(*row->merch(), false, sprites);
    if (Image* icon = cell->GetComponentAt<Image>("FactionIcon")) {
      // A faction without a sprite hides the icon, so the template's own picture is not shown for
      // it.
      if (const auto sprite = sprites.GetFactionSprite(entry->faction)) icon->SetSprite(*sprite);
      else icon->gameObject().SetActive(false);
    }
    tarot_screen::SetShown(entry->highlight.Get(), false);
    // The listeners capture the key by value, as they outlive this loop and its row.
    const int32_t key = row->mKeyId;
    if (Button* button = cell->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(&mOwner), [this, key] {
        // The release that ends a long press is not a tap.
        if (mOwner.mPressReported) {
          // Tick sets this flag when a long press opens the handbook, and the click that follows
          // uses it up. If the finger is released elsewhere and no click comes, the next pointer
          // down clears the flag, so a later tap still works.
          mOwner.mPressReported = false;
          return;
        }
        OnTapCell(key);
      });
    EventTrigger* trigger = cell->GetComponent<EventTrigger>();
    // The long press needs pointer events, which a plain button click does not report; the trigger
    // is added when the template has none.
    if (!trigger) trigger = cell->AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(&mOwner), [this, key](PointerEventData&) {
      mOwner.OnCellPointerDown(key);
    });
    trigger->Add(EventTriggerType::PointerUp).AddListener(Ref<Object>(&mOwner), [this](PointerEventData&) {
      mOwner.OnCellPointerUp();
    });
    // Leaving the cell counts as a release, so sliding off it cancels a long press that has not
    // fired yet.
    trigger->Add(EventTriggerType::PointerExit).AddListener(Ref<Object>(&mOwner), [this](PointerEventData&) {
      mOwner.OnCellPointerUp();
    });
    mOrder.push_back(key);
    mPawnList.emplace(key, std::move(entry));
  }
}

void UISystemTarotCard::PawnViewer::Select(int32_t keyId) {
  // The old highlight is removed before the new key is looked up. A key without a cell, such as 0,
  // therefore ends with nothing selected. Only the picker changes here; OnTapCell updates the
  // board as well.
  if (mSelectId != 0)
    if (auto it = mPawnList.find(mSelectId); it != mPawnList.end()) {
      it->second->mSelected = false;
      tarot_screen::SetShown(it->second->highlight.Get(), false);
    }
  mSelectId = 0;
  auto it = mPawnList.find(keyId);
  if (it == mPawnList.end()) return;
  it->second->mSelected = true;
  tarot_screen::SetShown(it->second->highlight.Get(), true);
  mSelectId = keyId;
}

void UISystemTarotCard::PawnViewer::Show() {
  mIsActived = true;
  tarot_screen::SetShown(mContent.Get(), true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("ScaleOut");
}

void UISystemTarotCard::PawnViewer::Hide() {
  // Keeps a second call from sending the wish again.
  if (!mIsActived) return;
  mIsActived = false;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("ScaleOff");
  tarot_screen::SetShown(mContent.Get(), false);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t wish = account ? account->mTarotCardWish : 0;
  // The wish is sent once, on closing, and only if it differs from the account's. Tapping hero A
  // and then B sends just B, and returning to the original hero sends nothing. Without account
  // data the wish counts as 0, so any selection is sent.
  if (mSelectId != 0 && mSelectId != wish) ServerRequest::TarotCardWishUpdate(mSelectId);
}

void UISystemTarotCard::PawnViewer::OnTapCell(int32_t keyId) {
  // A tap on the hero already selected changes nothing, so the board is not refilled for it.
  if (keyId == mSelectId || !mPawnList.contains(keyId)) return;
  Select(keyId);
  mOwner.ShowBoardPawn(keyId);
}

void UISystemTarotCard::PawnViewer::SetFaction(int32_t faction) {
  // The tab index is used directly as the faction number, with 0 for all. Filter 3 hides a cell of
  // faction 2 and keeps one of faction 3. Hiding a cell does not deselect it.
  if (faction == mFilteredFaction) return;
  mFilteredFaction = faction;
  for (const auto& [key, cell] : mPawnList) {
    // A hero kind missing from the hero table has no faction to filter by: kept.
    const bool shown = faction == 0 || cell->faction == 0 || cell->faction == faction;
    tarot_screen::SetShown(cell->root.Get(), shown);
  }
}

void UISystemTarotCard::PawnViewer::ResetFaction() {
  // The filter is also reset directly, without relying on the tab bar to report the change. If it
  // did report it, the second SetFaction returns at its equality check.
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->RefreshTab(0);
  SetFaction(0);
}

// ---- Screen -----------------------------------------------------------------------------

UISystemTarotCard::UISystemTarotCard() = default;
UISystemTarotCard::~UISystemTarotCard() = default;

void UISystemTarotCard::Register() {
  auto r = ComponentRegistry::Register<UISystemTarotCard>("UISystemTarotCard");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &UISystemTarotCard::runtimeSprites)
      .Property("longPressTime", &UISystemTarotCard::longPressTime);
  RegisteredScreen::RegisterShow("UISystemTarotCard", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemTarotCard::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

bool UISystemTarotCard::IsUnlocked() {
  // Either route is enough: the feature's own unlock or the VIP privilege.
  return LocalPlayer::FeatureCheck(UnlockableFeature::TarotCard, 0) ||
         LocalVip::IsPrivilegeUseable(VipPrivilegeType::OpenTarotCard, 0, 0);
}

UISystemTarotCard* UISystemTarotCard::Current() { return tarot_screen::gOpen.Get(); }

int32_t UISystemTarotCard::WishedKey() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t wish = account ? account->mTarotCardWish : 0;
  // Covers an account without a wish as well as a stored key that is no longer a hero card: both
  // fall back to the first hero of the table. 0 is returned only when the table has no hero cards.
  if (tarot_screen::PawnRow(wish)) return wish;
  const auto pawns = TarotCardMerchTable::GetPawnList();
  return pawns.empty() ? 0 : pawns.front()->mKeyId;
}

UISystemTarotCard::Cost UISystemTarotCard::GetCost(int32_t drawType) {
  const auto costs = TarotCardCostTable::GetCostList(drawType);
  Cost cost;
  // The first cost the player can pay wins, so the table's order is the order of preference. If
  // the list asks for 1 ticket, then 300 gold, a player with no ticket and 500 gold gets the gold
  // cost. If neither can be paid, the last entry is left in cost, so the button still has a price
  // to show.
  for (const auto& merch : costs) {
    if (!merch) continue;
    cost.merch = *merch;
    if (LocalPlayer::GetMerchCount(*merch) >= merch->mData1) {
      cost.affordable = true;
      return cost;
    }
  }
  return cost;
}

std::string UISystemTarotCard::BoardText(const std::vector<DataStructure::TarotCardRecordInfo>& records) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const DataStructure::TarotCardRecordInfo& record = records[i];
    // Separators go before every record but the first, so the text does not end in a line break.
    if (i > 0) text += "\n";
    // Another player's name: escaped so that it cannot open a tag on the board.
    const std::string name = PlayerText::Name(record.mNickName);
    if (record.mKindId == kRecordPawnKind) {
      const auto hero = PawnTable::Get(record.mSubId);
      if (!hero) continue;
      text += TextFormat::Format(Localization::Get("tarotcard_record_pawn"), name, Localization::Get(hero->mNameID));
    } else {
      // The item's name is fetched without its amount because the count is passed to the format as
      // its own argument.
      MerchInfo merch;
      merch.Set(record.mKindId, record.mSubId, record.mCount);
      text += TextFormat::Format(Localization::Get("tarotcard_record_merch"), name,
                                 UIHelper::GetMerchandiseNameNoAmount(merch, true), record.mCount);
    }
  }
  return text;
}

std::string UISystemTarotCard::RatioText(float ratio, bool wholePercent) {
  return wholePercent ? StringHelper::PercentageString(ratio) : StringHelper::PercentageString(ratio, "0.####");
}

void UISystemTarotCard::Init() {
  GameObject& root = gameObject();
  tarot_screen::gOpen = Ref<UISystemTarotCard>(this);
  mEffectGold = Ref<GameObject>(root.Find("MerchCardGroup/CardSpecial/TarotEffectGold"));
  mEffectPawn = Ref<GameObject>(root.Find("MerchCardGroup/CardPawn/TarotEffectPawn"));
  mEffectTrans = Ref<GameObject>(root.Find("Effect"));
  if (GameObject* effect = mEffectTrans.Get()) mEffectAnimator = Ref<Animator>(effect->GetComponent<Animator>());
  mLoop = Ref<GameObject>(root.Find("Loop"));
  mBoard = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/NotiBoard/Label"));
  mTarotCardRatio = Ref<UIModuleTarotCardRatioViewer>(root.GetComponentAt<UIModuleTarotCardRatioViewer>("RewardRatio"));

  // Binds a button path to a member function; the screen's name is passed along with each binding.
  const auto bind = [this, &root](const char* path, void (UISystemTarotCard::*handler)()) {
    ButtonBinding::Bind(*this, &root, path, handler, "UISystemTarotCard");
  };
  bind("ButtonRoot/ButtonBatchSummon", &UISystemTarotCard::OnButtonBatchSummon);
  bind("ButtonRoot/ButtonSummon", &UISystemTarotCard::OnButtonSummon);
  bind("ButtonRoot/ButtonSwitchPawn", &UISystemTarotCard::OnButtonSwitchPawn);
  bind("ButtonRoot/ButtonClose", &UISystemTarotCard::OnButtonClose);
  bind("ButtonRoot/ButtonRatio", &UISystemTarotCard::OnButtonRatio);
  bind("MerchCardGroup/CardPawn", &UISystemTarotCard::OnButtonPawnCard);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Title", "tarotcard_title");
  label("ButtonRoot/ButtonSummon/Caption", "tarotcard_draw_once");
  label("ButtonRoot/ButtonBatchSummon/Caption", "tarotcard_draw_batch");
  label("ButtonRoot/ButtonRatio/Label", "tarotcard_ratio");
  label("ButtonRoot/ButtonSwitchPawn/Label", "tarotcard_switch_pawn");
  label("ButtonRoot/NotiBoard/Title", "tarotcard_board_title");
  label("MerchCardGroup/CardSpecial/Tag/Label", "tarotcard_special");
  label("MerchCardGroup/CardPawn/Tag/Label", "tarotcard_wish");
  label("Content/Background/Window/Title", "tarotcard_picker_title");
  label("RewardRatio/Title", "tarotcard_ratio_title");

  tarot_screen::SetShown(mEffectTrans.Get(), false);
  SetIdleEffects(false);
  for (const char* price : {"ButtonRoot/ButtonSummon/Price", "ButtonRoot/ButtonBatchSummon/Price"})
    if (Graphic* graphic = root.GetComponentAt<Graphic>(price))
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get("summon"));

  // These steps depend on their order: BuildBoard sets mPawnKeyId, Build creates the cells, and
  // only then can Select find and highlight the wished hero's cell.
  BuildBoard();
  mPawnViewer = std::make_unique<PawnViewer>(*this, root.Find("Content"));
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mPawnViewer->Build(*sprites);
  mPawnViewer->Select(mPawnKeyId);

  // The record handler sets the flag that Preparation waits for, so without its subscription the
  // loading blocker would stay up.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::TarotCardDrawReward, this, &UISystemTarotCard::HandleDrawReward);
  world.Subscribe(PlayerMessage::TarotCardRecordLoad, this, &UISystemTarotCard::HandleRecordLoad);
  world.Subscribe(PlayerMessage::TarotCardRecordUpdate, this, &UISystemTarotCard::HandleRecordUpdate);

  // Blocks input until the records have arrived. Preparation closes it then, or AboutToClose does
  // if the screen goes first.
  mLoadingBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, tarot_screen::kBlockerDarkens));
}

void UISystemTarotCard::BuildBoard() {
  GameObject& root = gameObject();
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const TarotCardMerchTable::Board board = TarotCardMerchTable::GetMerchList();
  // The upper bound is inclusive because position 0 is the special card: the normal cards run from
  // 1 to NormalCardSize, starting at "CardNormal1".
  for (int position = 0; position <= NormalCardSize; ++position) {
    const std::string path = position == 0 ? std::string("MerchCardGroup/CardSpecial")
                                           : TextFormat::Format("MerchCardGroup/CardNormal{0}", position);
    GameObject* cell = root.Find(path);
    if (!cell) continue;
    const auto it = board.find(position);
    // A position the table leaves empty shows no card rather than a blank one.
    if (it == board.end() || !it->second) {
      Log::Warning("UISystemTarotCard: no card for board position {0}", position);
      cell->SetActive(false);
      continue;
    }
    auto filler = std::make_unique<UIInfoFiller::Merchandise>(cell, true);
    if (sprites) filler->Refresh(*it->second, true, *sprites);
    // The filler is kept with the screen until Clear.
    mCardFillers.push_back(std::move(filler));
  }
  if (GameObject* card = root.Find("MerchCardGroup/CardPawn"))
    mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(card, true, false, false);

  mPawnKeyId = WishedKey();
  ShowBoardPawn(mPawnKeyId);
}

void UISystemTarotCard::ShowBoardPawn(int32_t keyId) {
  const auto row = tarot_screen::PawnRow(keyId);
  // An unknown key leaves the hero shown before in place, and mPawnKeyId with it.
  if (!row) return;
  mPawnKeyId = keyId;
  mBoardPawn = tarot_screen::PawnOfRow(*row);
  if (mPawnFiller)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mPawnFiller->Refresh(mBoardPawn, *sprites);
}

Routine UISystemTarotCard::Preparation() {
  ServerRequest::TarotCardRecordLoad();
  // Waits on the flag and not on the list, because a server without records sends an empty list,
  // which must also end the wait.
  co_await WaitUntil([this] { return mSummonRecordLoaded; });
  if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing()) blocker->Close(tarot_screen::kLinger);
  mLoadingBlocker = {};
}

void UISystemTarotCard::PostInit() { StartRoutine(OpeningProcess()); }

Routine UISystemTarotCard::OpeningProcess() {
  // Prices and board are filled at once; only the idle effects wait, for 0.2 seconds, after Init
  // has switched them off.
  Refresh();
  if (mPawnViewer) mPawnViewer->ResetFaction();
  co_await WaitSeconds(tarot_screen::kIdleEffectDelay);
  SetIdleEffects(true);
}

void UISystemTarotCard::Refresh() {
  // Prices depend on what the player holds, so this runs at opening and again after each draw.
  RefreshButton(static_cast<int32_t>(TarotCardCostTable::Type::Once), "ButtonRoot/ButtonSummon");
  RefreshButton(static_cast<int32_t>(TarotCardCostTable::Type::Batch), "ButtonRoot/ButtonBatchSummon");
  RefreshBoard();
}

void UISystemTarotCard::RefreshButton(int32_t drawType, const char* path) {
  GameObject* button = gameObject().Find(path);
  if (!button) return;
  // Uses the same choice as Draw, so the price on the button is the one the confirmation asks for
  // as long as the player's stock does not change.
  const Cost cost = GetCost(drawType);
  if (Text* icon = button->GetComponentAt<Text>("Price/Icon"))
    icon->SetText(UIHelper::GetResourceSpriteCode(cost.merch.mType, cost.merch.mData0));
  if (Text* label = button->GetComponentAt<Text>("Price/Label")) {
    label->SetText(TextFormat::Format(Localization::Get("tarotcard_cost"), cost.merch.mData1));
    // White when the player can pay, red when not. The button stays usable either way, since Draw
    // answers a shortage with the gold offer.
    label->SetColor(cost.affordable ? tarot_screen::kAffordableColor : tarot_screen::kShortColor);
  }
}

void UISystemTarotCard::RefreshBoard() {
  if (Text* board = mBoard.Get()) board->SetText(BoardText(mTarotCardRecord));
}

void UISystemTarotCard::SetIdleEffects(bool on) {
  mIdleEffectsOn = on;
  tarot_screen::SetShown(mEffectGold.Get(), on);
  tarot_screen::SetShown(mEffectPawn.Get(), on);
}

// ---- Draws ------------------------------------------------------------------------------

void UISystemTarotCard::OnButtonSummon() { Draw(static_cast<int32_t>(TarotCardCostTable::Type::Once)); }

void UISystemTarotCard::OnButtonBatchSummon() { Draw(static_cast<int32_t>(TarotCardCostTable::Type::Batch)); }

void UISystemTarotCard::Draw(int32_t drawType) {
  // Kept in a member because the confirmation callback reads it later, when OK is pressed.
  mDrawType = drawType;
  const Cost cost = GetCost(drawType);
  // The confirmation box can outlast this screen, so the callback goes through a Ref and sends
  // nothing once the screen is gone.
  const Ref<UISystemTarotCard> self(this);
  if (cost.affordable) {
    const std::string price = TextFormat::Format(
        "{0} {1}", UIHelper::GetResourceSpriteCode(cost.merch.mType, cost.merch.mData0), cost.merch.mData1);
    if (UISystemPopupBox* box =
            UISystemPopupBox::Show(TextFormat::Format(Localization::Get("tarotcard_confirm"), price), true)) {
      box->SetButtonLayout(2);
      // The request leaves only on OK. The prizes come back through HandleDrawReward, which starts
      // the effect and the reward popup.
      box->OnOK.AddListener(Ref<Object>(this), [self] {
        if (UISystemTarotCard* screen = self.Get()) ServerRequest::TarotCardDrawReward(screen->mDrawType);
      });
    }
    return;
  }
  // A draw that cannot be paid never reaches the server: gold is offered instead.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("not_enough_summon_gold_resource"), true)) {
    box->SetButtonLayout(2);
    box->OnOK.AddListener(Ref<Object>(this), [] {
      RegisteredScreen::OpenScene("UISystemPurchaseGoldPopup", "PurchaseGoldPopup", RegisteredScreen::ShowArguments{});
    });
  }
}

void UISystemTarotCard::HandleDrawReward(NetReader& reader) {
  // The count comes from the wire and is checked, with four bytes per key, before it sizes the
  // vector and bounds the loop.
  const std::size_t n = WireRecord::CheckCount(reader, reader.ReadI32(), sizeof(int32_t));
  std::vector<MerchInfo> prizes;
  prizes.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int32_t key = reader.ReadI32();
    // A key the table does not know is logged and skipped, so there can be fewer prizes than keys.
    // Its bytes are already read, and the next key is still read from the right place.
    if (const auto merch = TarotCardMerchTable::GetMerch(key)) prizes.push_back(*merch);
    else Log::Warning("UISystemTarotCard: the draw names card {0}, which the tarot table does not have", key);
  }
  // Copied before the vector is moved into the routine below; after the move it could no longer be
  // relied on to hold the prizes.
  mLastPrizes = prizes;
  tarot_screen::SetShown(mEffectTrans.Get(), true);
  if (Animator* animator = mEffectAnimator.Get()) animator->SetTrigger("ScaleOut");
  StartRoutine(DrawProcess(std::move(prizes)));
}

Routine UISystemTarotCard::DrawProcess(std::vector<MerchInfo> prizes) {
  // The draw effect is already running when this starts. It plays for 2 seconds, then the reward
  // popup opens, is looked up 0.1 seconds later and is waited for until it closes. The idle
  // effects return 0.2 seconds after that, or about 2.3 seconds from the start if no popup is
  // found.
  SetIdleEffects(false);
  co_await WaitSeconds(tarot_screen::kDrawEffectTime);
  tarot_screen::SetShown(mEffectTrans.Get(), false);
  UISystemTarotCardReward::Show(std::move(prizes));
  // The draw has changed what the player holds, so the prices and their colours are worked out
  // anew.
  Refresh();
  co_await WaitSeconds(tarot_screen::kPopupLookDelay);
  if (UISystem* popup = RegisteredScreen::FindOpen(tarot_screen::kRewardScreen)) {
    const Ref<UISystem> watched(popup);
    // An empty Ref means the popup is already destroyed; testing it first keeps closing() from
    // being called on nothing.
    co_await WaitUntil([watched] { return !watched.Get() || watched->closing(); });
  }
  co_await WaitSeconds(tarot_screen::kAfterPopup);
  SetIdleEffects(true);
}

// ---- Records ----------------------------------------------------------------------------

void UISystemTarotCard::HandleRecordLoad(NetReader& reader) {
  // The smallest wire size is used for the check because a record holds a name and so varies in
  // length.
  const std::size_t n =
      WireRecord::CheckCount(reader, reader.ReadI16(), WireRecord::MinWireSize<DataStructure::TarotCardRecordInfo>());
  for (std::size_t i = 0; i < n; ++i) {
    DataStructure::TarotCardRecordInfo record;
    record.Read(reader);
    mTarotCardRecord.push_back(std::move(record));
  }
  // The server lists the oldest first; the board shows the newest first.
  std::reverse(mTarotCardRecord.begin(), mTarotCardRecord.end());
  // Set even when no record came, which releases Preparation.
  mSummonRecordLoaded = true;
  RefreshBoard();
}

void UISystemTarotCard::HandleRecordUpdate(NetReader& reader) {
  DataStructure::TarotCardRecordInfo record;
  record.Read(reader);
  // Makes room before the new record goes in front: at five lines the oldest is dropped and the
  // count stays five. A load that brought eight is not cut to five; each push replaces one line
  // and leaves eight.
  if (mTarotCardRecord.size() >= tarot_screen::kPushedRecordLines) mTarotCardRecord.pop_back();
  mTarotCardRecord.insert(mTarotCardRecord.begin(), std::move(record));
  RefreshBoard();
}

// ---- Picker, hero and panels ------------------------------------------------------------

void UISystemTarotCard::OnButtonSwitchPawn() {
  if (mPawnViewer) mPawnViewer->Toggle();
}

void UISystemTarotCard::OnButtonPawnCard() { ShowHandbook(mPawnKeyId); }

void UISystemTarotCard::OnCellPointerDown(int32_t keyId) {
  // A new press restarts the timer and discards a long-press flag left from an earlier press.
  mPressedKey = keyId;
  mPressTime = 0.0f;
  mPressReported = false;
}

// Key 0 means no press and stops the timer in Tick. The reported flag is left alone, because the
// click that may follow the release still has to see it.
void UISystemTarotCard::OnCellPointerUp() { mPressedKey = 0; }

void UISystemTarotCard::Tick(float deltaTime) {
  if (mPressedKey == 0 || mPressReported) return;
  // Frame times are added up until they reach longPressTime: at 0.5 seconds with frames of 0.2,
  // the third frame fires at 0.6.
  mPressTime += deltaTime;
  if (mPressTime < longPressTime) return;
  // Marked before the handbook opens, so that the click from the same press does not also select
  // the cell. Clearing the key makes each press fire at most once.
  mPressReported = true;
  const int32_t key = mPressedKey;
  mPressedKey = 0;
  ShowHandbook(key);
}

void UISystemTarotCard::ShowHandbook(int32_t keyId) {
  const auto row = tarot_screen::PawnRow(keyId);
  // Stops before the idle effects are switched off; otherwise a key without a hero card would turn
  // them off with no routine to bring them back.
  if (!row) return;
  SetIdleEffects(false);
  // Passes hero kind, rarity and view mode; the rarity comes from mCount, as in PawnOfRow.
  RegisteredScreen::OpenScene(tarot_screen::kHandbookScreen, tarot_screen::kHandbookScene,
                              {row->mSubId, row->mCount, tarot_screen::kHandbookView});
  StartRoutine(HandbookProcess());
}

Routine UISystemTarotCard::HandbookProcess() {
  co_await WaitSeconds(tarot_screen::kPopupLookDelay);
  // If the handbook is not open by now, the routine does not wait for it, and the idle effects
  // return after the last delay.
  if (UISystem* detail = RegisteredScreen::FindOpen(tarot_screen::kHandbookScreen)) {
    const Ref<UISystem> watched(detail);
    co_await WaitUntil([watched] { return !watched.Get() || watched->closing(); });
  }
  co_await WaitSeconds(tarot_screen::kAfterHandbook);
  SetIdleEffects(true);
}

void UISystemTarotCard::OnButtonRatio() {
  if (UIModuleTarotCardRatioViewer* viewer = mTarotCardRatio.Get()) viewer->TransitionIn();
}

void UISystemTarotCard::OnButtonClose() {
  // While the ratio panel is open the button closes only that panel; a second press then closes
  // the screen.
  if (UIModuleTarotCardRatioViewer* viewer = mTarotCardRatio.Get(); viewer && viewer->shown()) {
    viewer->TransitionOut();
    return;
  }
  if (closing()) return;
  // Only a castle hub on top is asked to show itself. FindOpen may return null, so top is tested
  // first to keep two nulls from matching. A hub that does not take the call is logged, and
  // closing goes on.
  UISystem* top = GetTop();
  if (top && top == RegisteredScreen::FindOpen(tarot_screen::kHubScreen) && !ComponentRegistry::Invoke(*top, "Show"))
    Log::Warning("UISystemTarotCard: the castle hub takes no Show");
  SetIdleEffects(false);
  Close(tarot_screen::kLinger);
}

// ---- Life -------------------------------------------------------------------------------

void UISystemTarotCard::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The hall's music fades out.
  if (GameObject* loop = mLoop.Get())
    if (AudioSource* source = loop->GetComponent<AudioSource>())
      (void)TweenFloat::BeginVolume(*source, 0.0f, tarot_screen::kLoopFade);
}

void UISystemTarotCard::AboutToClose() {
  // Stopping the routines also stops Preparation, which would otherwise close the loading blocker.
  // The blocker therefore has to be closed here, or it would go on blocking input after the screen
  // has left.
  StopAllRoutines();
  if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing()) blocker->Close(tarot_screen::kLinger);
  mLoadingBlocker = {};
  // Ends a press in progress, so Tick cannot open the handbook from a closing screen.
  mPressedKey = 0;
}

void UISystemTarotCard::Clear() {
  mPawnViewer.reset();
  mPawnFiller.reset();
  mCardFillers.clear();
  // Cleared only if it still names this screen, so a newer one that has already registered itself
  // stays reachable through Current.
  if (tarot_screen::gOpen.Get() == this) tarot_screen::gOpen = {};
}
