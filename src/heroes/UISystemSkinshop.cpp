/*
 * Shows one skin offer at a time and redraws the whole page whenever the cursor moves. Init binds
 * the widgets and subscribes to the reply, and PostInit then sends the request. HandleSkinshopLoad
 * rebuilds both lists, puts the cursor on the first entry and calls Refresh, which draws from the
 * entry under the cursor. The arrow buttons change only the cursor before calling Refresh.
 * UpdatePeriod runs from Refresh and also from Tick, because its text and the buy button depend on
 * the server time.
 */
#include "heroes/UISystemSkinshop.h"

#include <functional>
#include <optional>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/SkinAbilityLines.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/GearTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"

namespace {

void SetShopLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void UISystemSkinshop::Register() {
  auto r = ComponentRegistry::Register<UISystemSkinshop>("UISystemSkinshop");
  UISystem::AddProperties(r);
  // The show arguments are ignored: the screen takes no input and fetches its own offers.
  RegisteredScreen::RegisterShow("UISystemSkinshop", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemSkinshop::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::vector<UISystemSkinshop::SkinshopData> UISystemSkinshop::PickEntries(
    const std::vector<DataStructure::SkinShopInstance>& offers, std::vector<SkinshopData>* purchaseList) {
  std::vector<SkinshopData> entries;
  for (const DataStructure::SkinShopInstance& offer : offers) {
    const std::shared_ptr<SkinshopBundleTable::Data> row = SkinshopBundleTable::Get(offer.mKind);
    // An offer whose kind has no bundle row could not be drawn, so it reaches neither list.
    if (!row) continue;
    // Receives each offer that has a row, including those that lose their place in the entries
    // below. Callers that need only the entries pass null.
    if (purchaseList) purchaseList->push_back({offer, row});
    SkinshopData* same = nullptr;
    // Entries hold at most one row per hero, so there is at most one match. The pointer stays
    // valid because the list grows only when no match was found.
    for (SkinshopData& entry : entries)
      if (entry.mBundleData->mPawnKind == row->mPawnKind) same = &entry;
    // For one hero, take grade 1 bought, then grade 3 not bought, then grade 5. Grade 1 is kept
    // first, grade 3 replaces it because it was bought, and grade 5 is passed over because grade 3
    // is still open. The replacement keeps the hero's position in the list.
    if (!same) {
      entries.push_back({offer, row});
    } else if (same->mData.mPurchased >= 1 && row->mGrade > same->mBundleData->mGrade) {
      *same = {offer, row};
    }
  }
  return entries;
}

// ---- Life -------------------------------------------------------------------------------

void UISystemSkinshop::Init() {
  GameObject& root = gameObject();
  auto bind = [this, &root](const char* path, std::function<void()> action) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, std::move(action), "UISystemSkinshop"));
  };
  (void)bind("Background", [this] { OnButtonClose(); });
  // Buying a skin is not offered by this client: the button shows whether the offer
  // could be bought and does nothing when pressed.
  mButtonRecharge = bind("Window/Content/ButtonLayout/ButtonRecharge", [this] { OnButtonRecharge(); });
  mLeftCursor = bind("Window/Content/LeftCursor", [this] { OnButtonLeft(); });
  mRightCursor = bind("Window/Content/RightCursor", [this] { OnButtonRight(); });
  for (const Ref<Button>& b : {mButtonRecharge, mLeftCursor, mRightCursor})
    if (Button* button = b.Get()) button->gameObject().SetActive(true);
  mPortrait = Ref<UIModulePawnPagePortrait>(root.GetComponentAt<UIModulePawnPagePortrait>("Window/Content/Portrait"));
  mLimitPeriod = Ref<Text>(root.GetComponentAt<Text>("Window/Promo/LimitPeriod"));
  mProductDesc = Ref<Text>(root.GetComponentAt<Text>("Window/Promo/ProductDesc"));
  mWords = Ref<Text>(root.GetComponentAt<Text>("Window/Promo/Words"));
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mAttributeTemplate = Ref<GameObject>(root.Find("Window/Promo/Attributes/Template"));
  mGrid = Ref<GameObject>(root.Find("Window/Header/Grid"));
  mPageTemplate = Ref<GameObject>(root.Find("Window/Header/Grid/Template"));
  mPageTemplateInactive = Ref<GameObject>(root.Find("Window/Header/Grid/TemplateInactive"));
  // Templates serve only as sources for copies. Left active, a page template would appear as an
  // extra mark in the grid.
  for (const Ref<GameObject>& t : {mAttributeTemplate, mPageTemplate, mPageTemplateInactive})
    if (GameObject* o = t.Get()) o->SetActive(false);
  if (Text* label = root.GetComponentAt<Text>("Window/Content/ButtonLayout/ButtonRecharge/Label"))
    label->SetText(Localization::Get("skinshop_buy"));
  if (Text* caption = root.GetComponentAt<Text>("Window/Header/Caption"))
    caption->SetText(Localization::Get("skinshop_title"));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SkinshopLoad, this,
                                                   &UISystemSkinshop::HandleSkinshopLoad);
}

void UISystemSkinshop::PostInit() { ServerRequest::SkinshopLoad(true); }

void UISystemSkinshop::OnButtonClose() {
  if (closing()) return;
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->RemovePreviousImage();
  Close(kCloseLinger);
}

// ---- Offers -----------------------------------------------------------------------------

void UISystemSkinshop::HandleSkinshopLoad(NetReader& reader) {
  // Everything from an earlier reply is dropped first, so a repeated load neither mixes old and
  // new offers nor leaves the cursor beyond a shorter list.
  mCursor = -1;
  mCurrItem.reset();
  mCurrData.reset();
  mPawnList.clear();
  mPurchaseList.clear();
  // The reply is a 16-bit count followed by that many offers back to back, so each Read has to
  // consume exactly one record or the following ones are misread. A zero or negative count reads
  // none.
  const int16_t count = reader.ReadI16();
  std::vector<DataStructure::SkinShopInstance> offers;
  for (int16_t i = 0; i < count; ++i) {
    DataStructure::SkinShopInstance offer;
    offer.Read(reader);
    offers.push_back(offer);
  }
  mPawnList = PickEntries(offers, &mPurchaseList);
  // With no entries the cursor stays at -1, and both Refresh and UpdatePeriod return at once.
  if (!mPawnList.empty()) mCursor = 0;
  Refresh();
}

void UISystemSkinshop::Refresh() {
  // The sign is tested before the cast, as -1 turned into size_t would become a huge index.
  if (mCursor < 0 || mCursor >= static_cast<int32_t>(mPawnList.size())) return;
  const SkinshopData& entry = mPawnList[static_cast<size_t>(mCursor)];
  mCurrItem = entry.mData;
  mCurrData = entry.mBundleData;
  // The preview hero is made up on the spot from the bundle's hero kind and skin kind. It is not
  // taken from the player's roster, so the offer can show a hero the player lacks.
  auto instance = std::make_shared<DataStructure::PawnInstance>();
  instance->mKind = mCurrData->mPawnKind;
  auto pawn = std::make_shared<Wrapper::Pawn>(instance);
  pawn->SetDisplaySkinKind(mCurrData->mSkinKind);
  SetPawn(pawn);
  if (UIModulePawnPagePortrait* portrait = mPortrait.Get()) portrait->Refresh(pawn);
  RefreshAttributes(*mCurrData);
  RefreshPageMarks();
  UpdatePeriod();
}

void UISystemSkinshop::RefreshAttributes(const SkinshopBundleTable::Data& row) {
  // A temporary level 1 gear of the skin's kind, with the bundle's grade as quality, gives access
  // to the skin's table row and ability lines without the player owning it.
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mLevel = 1;
  instance->mKind = row.mSkinKind;
  instance->mQuality = static_cast<int16_t>(row.mGrade);
  const Wrapper::Gear gear(instance);
  const std::shared_ptr<GearTable::Data>& skinRow = gear.data();
  const std::string name = skinRow ? Localization::Get(skinRow->mNameID) : std::string();
  SetShopLabel(mTitle, name);
  SetShopLabel(mWords, skinRow ? Localization::Get(skinRow->mDescID) : std::string());
  // The inner call puts the skin's name into the localised sentence and the outer one appends the
  // amount. With the sentence "Get {0}", the name "Rose" and an amount of 30, the label reads "Get
  // Rose*30". A bundle without an item shows 0.
  SetShopLabel(mProductDesc,
               TextFormat::Format("{0}*{1}", TextFormat::Format(Localization::Get("skinshop_purchase_desc"), name),
                                  row.mItem ? row.mItem->mData1 : 0));
  // A null gear is passed when the skin has no table row, matching the empty title and
  // description.
  SkinAbilityLines::Show(mAttributeTemplate.Get(), skinRow ? &gear : nullptr, mAttributeWidges);
}

void UISystemSkinshop::RefreshPageMarks() {
  // The marks are rebuilt on each refresh, so the old copies have to go first or they would pile
  // up beside the new ones.
  for (const Ref<GameObject>& mark : mPageEntry)
    if (GameObject* object = mark.Get()) Object::Destroy(object);
  mPageEntry.clear();
  GameObject* current = mPageTemplate.Get();
  GameObject* other = mPageTemplateInactive.Get();
  for (int32_t i = 0; i < static_cast<int32_t>(mPawnList.size()); ++i) {
    // With three entries and the cursor at 1, the copies are inactive, active, inactive. They go
    // under the template's own parent, in list order.
    GameObject* source = i == mCursor ? current : other;
    if (!source) continue;
    if (GameObject* copy = Instantiate(*source, source->parent())) {
      copy->SetActive(true);
      mPageEntry.emplace_back(copy);
    }
  }
}

void UISystemSkinshop::OnButtonLeft() {
  const auto count = static_cast<int32_t>(mPawnList.size());
  if (count < 2) return;
  // Wraps around: with three entries, left from 0 goes to 2. A list of fewer than two has nowhere
  // to go and is not redrawn.
  mCursor = mCursor <= 0 ? count - 1 : mCursor - 1;
  Refresh();
}

void UISystemSkinshop::OnButtonRight() {
  const auto count = static_cast<int32_t>(mPawnList.size());
  if (count < 2) return;
  // The mirror of the left step: with three entries, right from 2 goes to 0.
  mCursor = mCursor >= count - 1 ? 0 : mCursor + 1;
  Refresh();
}

void UISystemSkinshop::Tick(float deltaTime) {
  (void)deltaTime;
  UpdatePeriod();
}

void UISystemSkinshop::UpdatePeriod() {
  if (mCursor < 0 || mCursor >= static_cast<int32_t>(mPawnList.size())) return;
  const DataStructure::SkinShopInstance& offer = mPawnList[static_cast<size_t>(mCursor)].mData;
  const int64_t now = ServerReplication::serverTime();
  // An offer can be bought once. After that the button stays off, whatever the sale window says.
  const bool buyable = offer.mPurchased < 1;
  std::string text;
  bool enabled = false;
  // Zero for both ends means the offer has no sale window, so the period label is left empty.
  if (offer.mStartPeriod == 0 && offer.mLimitPeriod == 0) {
    enabled = buyable;
  } else if (now < offer.mStartPeriod) {
    // Counts down to the opening: a start of 1000 at time 940 leaves 60. The button stays
    // disabled.
    text = TextFormat::Format("{0} {1}", Localization::Get("skinshop_wait_purchase"),
                              StringHelper::TimeSpanString(offer.mStartPeriod - now));
  } else if (offer.mLimitPeriod - now > kClosingWindow) {
    // The remaining time must exceed kClosingWindow. With a limit of 5000, time 4989 leaves 11 and
    // still sells, while 4990 leaves 10 and falls through to the closed text.
    text = TextFormat::Format("{0} {1}", Localization::Get("skinshop_active_purchase"),
                              StringHelper::TimeSpanString(offer.mLimitPeriod - now));
    enabled = buyable;
  } else {
    text = Localization::Get("skinshop_disactive_purchase");
  }
  SetShopLabel(mLimitPeriod, text);
  if (Button* buy = mButtonRecharge.Get()) buy->SetInteractable(enabled);
}
