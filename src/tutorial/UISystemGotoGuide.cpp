/*
 * Lists the places that yield one kind of shard and sends the player to the one picked. Show
 * stores the shard's type and kind in static members and then loads the scene additively; the
 * screen reads them when PostInit calls Refresh. Refresh rebuilds the entries from the matching
 * shard-helper rows, using the layout and template that Init must have found first. Each entry
 * checks its own unlock condition, and its button runs the row's action and then closes the
 * screen.
 */
#include "tutorial/UISystemGotoGuide.h"

#include <cstddef>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The row's texts are keyed by their decimal numbers.
std::string TextOf(int32_t key) { return Localization::Get(std::to_string(key)); }

void SetShown(Ref<Text>& text, bool shown) {
  if (Text* t = text.Get()) t->gameObject().SetActive(shown);
}

}  // namespace

void UISystemGotoGuide::Register() {
  auto r = ComponentRegistry::Register<UISystemGotoGuide>("UISystemGotoGuide");
  UISystem::AddProperties(r).EntryPoint("OnButtonClose", &UISystemGotoGuide::OnButtonClose);
  // The shard detail passes the shard's merchandise type and kind.
  RegisteredScreen::RegisterShow("UISystemGotoGuide",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0, a.value1); });
}

// The values are stored before the load because the scene takes no arguments. They are shared by
// the whole class, so a later call also changes what an already open screen would list on its next
// Refresh.
void UISystemGotoGuide::Show(int32_t merchType, int32_t merchData) {
  mMerchType = merchType;
  mMerchData = merchData;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGotoGuide::Init() {
  GameObject& root = gameObject();
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("goto_guide_title"));
  mTips = Ref<Text>(root.GetComponentAt<Text>("Window/Tips"));
  mLayout = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout"));
  if (GameObject* layout = mLayout.Get()) mTemplate = Ref<GameObject>(layout->Find("Template"));
  // Hidden so that the template itself does not appear as a row; it stays in the layout as the
  // source Refresh copies.
  if (GameObject* t = mTemplate.Get()) t->SetActive(false);
}

void UISystemGotoGuide::PostInit() { Refresh(); }

void UISystemGotoGuide::Refresh() {
  // The objects go before the list is cleared, because the entries hold the references needed to
  // destroy them.
  for (const auto& entry : mEntries)
    if (GameObject* old = entry->mRoot.Get()) Object::Destroy(old);
  mEntries.clear();
  GameObject* layout = mLayout.Get();
  const GameObject* source = mTemplate.Get();
  if (layout && source) {
    // Copied: the table reuses its list on the next call.
    const UIHelperTable::List rows =
        UIHelperTable::GetList(UIHelperTable::UIHelperType::PawnGachaShardHelper, mMerchType);
    for (const auto& row : rows) {
      // The table call selects by merchandise type only, so rows for another kind of shard are
      // dropped here.
      if (!row || row->mMerchData != mMerchData) continue;
      GameObject* object = Instantiate(*source, layout, false);
      if (!object) continue;
      object->SetActive(true);
      auto entry = std::make_unique<GotoEntry>();
      entry->mRoot = Ref<GameObject>(object);
      entry->mOwner = Ref<UISystemGotoGuide>(this);
      entry->mData = row;
      entry->mTitle = Ref<Text>(object->GetComponentAt<Text>("Title"));
      entry->mLockedCondition = Ref<Text>(object->GetComponentAt<Text>("LockedCondition"));
      entry->mButtonGoto = Ref<Button>(object->GetComponentAt<Button>("ButtonGoto"));
      if (Text* label = object->GetComponentAt<Text>("ButtonGoto/Label"))
        label->SetText(Localization::Get("action_goto"));
      if (Button* button = entry->mButtonGoto.Get()) {
        // By index: the entry list may be rebuilt while the button's copy still lives.
        const std::size_t index = mEntries.size();
        button->onClick().AddListener(Ref<Object>(this), [this, index] {
          if (index < mEntries.size()) mEntries[index]->OnButtonGoto();
        });
      }
      mEntries.push_back(std::move(entry));
    }
  }
  // Runs once all entries exist and sets their texts and visibility. The tips are written even
  // when the layout or template is absent and the list stays empty.
  for (const auto& entry : mEntries) entry->Refresh();
  if (Text* tips = mTips.Get()) tips->SetText(TipsText());
}

std::string UISystemGotoGuide::TipsText() {
  // The shards named with the count held; a merchandise without a name keeps the plain
  // exchange tips.
  const MerchInfo shards = MerchInfo::Of(static_cast<MerchType>(mMerchType), mMerchData, 0);
  const std::string name = UIHelper::GetMerchandiseNameNoAmount(shards, true);
  if (name.empty()) return TextFormat::Format(Localization::Get("pawn_shard_exchange_not_enough"), kExchangeAmount);
  // The amounts of all matching stacks are added: stacks of 12 and 30 of this kind give 42 held,
  // shown with the 50 that an exchange takes.
  int64_t held = 0;
  for (const DataStructure::ShardInstance& stack : LocalPlayer::shards())
    if (stack.mType == shards.mType && stack.mKind == mMerchData) held += stack.mAmount;
  return TextFormat::Format(Localization::Get("goto_guide_shards_held"), name, held, kExchangeAmount);
}

void UISystemGotoGuide::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// An entry without a row counts as locked. The condition is evaluated on each call, not
// remembered.
bool UISystemGotoGuide::GotoEntry::Unlocked() const {
  return mData && LocalPlayer::FeatureCheckValue(mData->mUnlockFeature, mData->mUnlockParam);
}

// Shows either the locked text or the go-to button, not both, from a single reading of the
// condition.
void UISystemGotoGuide::GotoEntry::Refresh() {
  if (!mData) return;
  if (Text* title = mTitle.Get()) title->SetText(TextOf(mData->mGuideID));
  const bool unlocked = Unlocked();
  if (Text* locked = mLockedCondition.Get(); locked && !unlocked) locked->SetText(TextOf(mData->mLockedDescID));
  SetShown(mLockedCondition, !unlocked);
  if (Button* button = mButtonGoto.Get()) button->gameObject().SetActive(unlocked);
}

// The condition is asked again at the tap, because the button's visibility only reflects the last
// Refresh. Taps are ignored once the screen is closing.
void UISystemGotoGuide::GotoEntry::OnButtonGoto() {
  UISystemGotoGuide* owner = mOwner.Get();
  if (!owner || owner->closing() || !Unlocked()) return;
  // Closed whatever the action reports: a refused action has shown its own message.
  const std::shared_ptr<UIHelperTable::Data> row = mData;
  // The action may destroy the screen and this entry with it. The local row and reference outlive
  // both, so no member is read after the action.
  const Ref<UISystemGotoGuide> keep = mOwner;
  (void)ActionHelper::DoAction(row->mActionType, row->mActionData, 0);
  // The action may already have closed the screens above the hub, this one with them.
  if (UISystemGotoGuide* screen = keep.Get(); screen && !screen->closing()) screen->Close(kCloseLinger);
}
