/*
 * Lists the tarot card rewards with their chances in a scroll view. Each TransitionIn runs Init,
 * which does its work only once, and then rebuilds the list from the table, so a changed wish
 * shows at the next opening. Rebuild clones one hidden template per row and keeps each clone with
 * its labels and filler in mEntries, which ClearEntries empties before the next build.
 * TransitionOut starts the closing animation and hides the object later, unless the panel has been
 * opened again.
 */
#include "summon/UIModuleTarotCardRatioViewer.h"

#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "summon/UISystemTarotCard.h"
#include "tables/TarotCardMerchTable.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {
// The wait between the closing trigger and switching the object off, which leaves the animation
// time to be seen.
constexpr float kRatioViewerHideDelay = 0.5f;
}

// Defined here, where the filler headers are included, because deleting the fillers an entry owns
// needs their complete types.
UIModuleTarotCardRatioViewer::RewardRatioEntry::~RewardRatioEntry() = default;
UIModuleTarotCardRatioViewer::UIModuleTarotCardRatioViewer() = default;
UIModuleTarotCardRatioViewer::~UIModuleTarotCardRatioViewer() = default;

void UIModuleTarotCardRatioViewer::Register() {
  using V = UIModuleTarotCardRatioViewer;
  auto r = ComponentRegistry::Register<V>("UIModuleTarotCardRatioViewer");
  UIModule::AddProperties(r).Property("runtimeSprites", &V::runtimeSprites);
}

void UIModuleTarotCardRatioViewer::Init() {
  // TransitionIn calls this at each opening; without the guard the close button would gain another
  // listener every time.
  if (mInitialized) return;
  mInitialized = true;
  mAnimator = Ref<Animator>(gameObject().GetComponent<Animator>());
  mLayout = Ref<GameObject>(gameObject().Find("Content/Viewport/Layout"));
  if (GameObject* layout = mLayout.Get()) mTemplate = Ref<GameObject>(layout->Find("RewardRatio"));
  if (GameObject* entry = mTemplate.Get()) entry->SetActive(false);
  if (Button* close = gameObject().GetComponentAt<Button>("ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { TransitionOut(); });
}

void UIModuleTarotCardRatioViewer::TransitionIn() {
  Init();
  // Also tells a hide timer still waiting from an earlier close to leave the object on.
  mShown = true;
  gameObject().SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  Rebuild();
}

void UIModuleTarotCardRatioViewer::TransitionOut() {
  mShown = false;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The timer may fire after the viewer is gone, so the callback goes through a Ref and tests it.
  // It tests mShown as well: if the panel closes and reopens before the delay ends, it stays
  // visible.
  const Ref<UIModuleTarotCardRatioViewer> self(this);
  TimerEvents::Add(kRatioViewerHideDelay,
                   TimerEvents::Callback(this,
                                         [self] {
                                           UIModuleTarotCardRatioViewer* viewer = self.Get();
                                           if (viewer && !viewer->mShown) viewer->gameObject().SetActive(false);
                                         }),
                   false);
}

void UIModuleTarotCardRatioViewer::ClearEntries() {
  // Clearing the entries alone would leave their clones in the layout. They are destroyed at once,
  // so old cells are gone before Rebuild adds new ones.
  for (const auto& entry : mEntries)
    if (GameObject* root = entry->mRoot.Get()) Object::DestroyImmediate(root);
  mEntries.clear();
}

void UIModuleTarotCardRatioViewer::Rebuild() {
  ClearEntries();
  GameObject* layout = mLayout.Get();
  GameObject* entryTemplate = mTemplate.Get();
  if (!layout || !entryTemplate) return;
  // Without a sprite holder the cards are not filled, but the name and ratio labels still are.
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const int32_t wish = UISystemTarotCard::WishedKey();
  const int32_t normalRate = TarotCardMerchTable::normalRate();
  using Type = TarotCardMerchTable::Type;
  for (const auto& row : TarotCardMerchTable::AllData()) {
    const auto type = static_cast<Type>(row->mTypeId);
    // Of the pawn rows only the wished one is listed; if no row matches the wish, the list has no
    // pawn.
    if (type == Type::Pawn && row->mKeyId != wish) continue;
    GameObject* cell = Instantiate(*entryTemplate, layout);
    if (!cell) continue;
    cell->SetName("RewardRatio");
    cell->SetActive(true);
    auto entry = std::make_unique<RewardRatioEntry>();
    entry->mRoot = Ref<GameObject>(cell);
    entry->mKeyId = row->mKeyId;
    entry->mRewardLabel = Ref<Text>(cell->GetComponentAt<Text>("RewardLabel"));
    entry->mRatioLabel = Ref<Text>(cell->GetComponentAt<Text>("RatioLabel"));
    const std::shared_ptr<MerchInfo> merch = row->merch();
    GameObject* pawnCard = cell->Find("TemplatePawn");
    GameObject* merchCard = cell->Find("Template");
    float ratio = 0.0f;
    bool whole = false;
    // A pawn's chance is a fixed constant, not the row's mPercent, and whole asks RatioText for
    // its other format. The clone carries both card kinds, so the unused one is hidden.
    if (type == Type::Pawn) {
      ratio = UISystemTarotCard::kPawnRatio;
      whole = true;
      if (merchCard) merchCard->SetActive(false);
      if (pawnCard) {
        entry->mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(pawnCard, true, false, false);
        if (sprites)
          entry->mPawnFiller->Refresh(
              std::make_shared<Wrapper::Pawn>(row->mSubId, 0, static_cast<int16_t>(row->mCount), int16_t{1}), *sprites);
      }
    } else {
      // Special rows take a fixed chance whatever normalRate is. Other rows get their share of it:
      // mPercent 30 with a normalRate of 600 gives 0.05. A normalRate of 0 or less gives 0, which
      // avoids dividing by zero.
      ratio = type == Type::Special || normalRate <= 0
                  ? (type == Type::Special ? UISystemTarotCard::kSpecialRatio : 0.0f)
                  : static_cast<float>(row->mPercent) / static_cast<float>(normalRate);
      if (pawnCard) pawnCard->SetActive(false);
      if (merchCard) {
        entry->mMerchFiller = std::make_unique<UIInfoFiller::Merchandise>(merchCard, false);
        if (sprites) entry->mMerchFiller->Refresh(*merch, false, *sprites);
      }
    }
    if (Text* label = entry->mRewardLabel.Get()) label->SetText(UIHelper::GetMerchandiseName(*merch));
    if (Text* label = entry->mRatioLabel.Get()) label->SetText(UISystemTarotCard::RatioText(ratio, whole));
    // The entry keeps the filler alive as long as its clone is listed.
    mEntries.push_back(std::move(entry));
  }
  // The list grows with the table's cards; the scroll view shows it from the top.
  UIHelper::FitGridHeight(layout, static_cast<int>(mEntries.size()));
  // Position 1 is the top of the scroll range. It is set after the height has been fitted, since
  // the position is relative to the content's height.
  if (ScrollRect* scroll = gameObject().GetComponentAt<ScrollRect>("Content"))
    scroll->SetVerticalNormalizedPosition(1.0f);
}
