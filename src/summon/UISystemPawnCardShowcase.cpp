/*
 * Deals the heroes of a batch pull onto cards, lets the player turn them, and ends by offering to
 * close or pull again. Show leaves the heroes and the skip flag in static members, which outlive
 * the scene load; Init then builds the cards and WaitCardInit deals them. A turn starts in
 * PawnCard::Reveal and ends when the card effect calls CardFliped, which reports to the screen and
 * may open a hero's detail. Details go through one static queue, drained one at a time by
 * DisplayPawnCardView. Timers lead each path to SwitchToCloseButton, which offers the way out.
 */
#include "summon/UISystemPawnCardShowcase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "model/WishListTeamInstance.h"
#include "net/ServerProxyManager.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "state/PawnHandbookHelper.h"
#include "summon/UISystemSummon.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UICardEffect.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace cardshowcase {

// Accepts null, so callers can pass a lookup result straight in even when the template lacks that
// child.
void ShowObject(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetButtonInteractable(Button* button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

}  // namespace cardshowcase

using cardshowcase::SetButtonInteractable;
using cardshowcase::ShowObject;

// ---- CardTurn ---------------------------------------------------------------------------

void UISystemPawnCardShowcase::CardTurn::SetAngle(float degrees) {
  // The angle is kept as given, not wrapped to 360, because FlipCard reads it back and adds half a
  // turn to it.
  mAngle = degrees;
  transform().SetLocalRotation(Transform::EulerToQuat({0.0f, degrees, 0.0f}));
}

// The "angle" property is the way in for the animator's clips: a write to it runs SetAngle and so
// turns the object at once.
void UISystemPawnCardShowcase::CardTurn::Register() {
  (void)ComponentRegistry::Register<CardTurn>("PawnCardTurn")
      .Property<float>("angle", &CardTurn::SetAngle, &CardTurn::angle);
}

// ---- PawnCard ---------------------------------------------------------------------------

const std::array<glm::vec4, 4> UISystemPawnCardShowcase::PawnCard::FrameColors{
    glm::vec4(51, 128, 255, 255), glm::vec4(175, 23, 255, 255), glm::vec4(255, 140, 0, 255),
    glm::vec4(255, 41, 41, 255)};

// A null root leaves every reference empty. A missing child or component does the same for its own
// member, which is why the methods below test each one before use. The filler exists only when
// there is a "Front" to fill.
UISystemPawnCardShowcase::PawnCard::PawnCard(GameObject* root, std::shared_ptr<AudioClip> normalSound,
                                             std::shared_ptr<AudioClip> goodSound)
    : mRoot(root), mNormalSound(std::move(normalSound)), mGoodSound(std::move(goodSound)) {
  if (!root) return;
  mAnimator = Ref<Animator>(root->GetComponent<Animator>());
  mCardEffect = Ref<UICardEffect>(root->GetComponent<UICardEffect>());
  mTurn = Ref<CardTurn>(root->GetComponent<CardTurn>());
  mFront = Ref<GameObject>(root->Find("Front"));
  mBack = Ref<GameObject>(root->Find("Back"));
  // The frame, the effect and the wish mark sit on the front: out of sight face down.
  mWish = Ref<GameObject>(root->Find("Front/Wish"));
  mEffect = Ref<GameObject>(root->Find("Front/Effect"));
  mImgBack = Ref<GameObject>(root->Find("Front/ImgBack"));
  mHighlightFrame = Ref<RawImage>(root->GetComponentAt<RawImage>("Front/HighlightFrame"));
  mFrameAlpha = Ref<UIDynamicAlpha>(root->GetComponentAt<UIDynamicAlpha>("Front/HighlightFrame"));
  mBackButton = Ref<Button>(root->GetComponentAt<Button>("Back/BackButton"));
  mFrontButton = Ref<Button>(root->GetComponentAt<Button>("Front/FrontButton"));
  if (GameObject* front = mFront.Get()) mFiller = std::make_unique<UIInfoFiller::Pawn>(front, true, false, false);
}

// Defined here, where the filler's header is included, because unique_ptr needs the complete type
// to delete it.
UISystemPawnCardShowcase::PawnCard::~PawnCard() = default;

// Call it once per card, as each call adds another pair of button listeners. The handlers capture
// this card's address, so the card must not move in memory; the screen holds it through a
// unique_ptr for that reason.
void UISystemPawnCardShowcase::PawnCard::SetOwner(UISystemPawnCardShowcase* owner) {
  mOwner = Ref<UISystemPawnCardShowcase>(owner);
  if (!owner) return;
  // The buttons are heard only while the screen exists; the screen owns the card.
  const Ref<Object> listener(owner);
  if (Button* back = mBackButton.Get()) back->onClick().AddListener(listener, [this] { OnTappedBack(); });
  if (Button* front = mFrontButton.Get()) front->onClick().AddListener(listener, [this] { OnTappedFront(); });
  // The card goes together with the screen, so the callback tests its reference to the screen
  // before it touches the card through the captured pointer.
  if (UICardEffect* effect = mCardEffect.Get()) {
    const Ref<UISystemPawnCardShowcase> self(owner);
    effect->SetCallback([this, self] {
      if (self) CardFliped();
    });
  }
}

// Each call puts one more copy of the effect under "Front/Effect" and removes none; WaitCardInit
// calls it once per card. A null hero leaves the card empty, and AllRevealed then passes over it.
void UISystemPawnCardShowcase::PawnCard::Refresh(const PawnPtr& pawn, const UIRuntimeSpriteHolder* sprites,
                                                 const std::vector<Ref<GameObject>>& effectTemplates) {
  mPawn = pawn;
  if (!pawn) return;
  if (mFiller && sprites) mFiller->Refresh(pawn, *sprites);
  const int band = RarityBand(pawn->rarity());
  // Bands outside the colour table hide the frame. Rarity 2 gives 3 / 2 - 2 = -1 and rarity 11
  // gives 12 / 2 - 2 = 4, both without a colour, while rarity 7 gives 8 / 2 - 2 = 2, the third
  // colour.
  const bool coloured = band >= 0 && band < static_cast<int>(FrameColors.size());
  if (RawImage* frame = mHighlightFrame.Get()) {
    frame->gameObject().SetActive(coloured);
    // Scales the 0-255 table to 0-1: band 0's (51, 128, 255, 255) becomes about (0.2, 0.5, 1, 1).
    if (coloured) frame->SetColor(FrameColors[static_cast<size_t>(band)] / 255.0f);
  }
  if (UIDynamicAlpha* pulse = mFrameAlpha.Get(); pulse && coloured) {
    pulse->baseAlpha = FrameAlpha(band);
    pulse->amplitudeScale = FrameAlpha(band);
  }
  // The band is checked against the template list on its own, since that list's length comes from
  // the scene and need not match the four colours. The order of the templates is the order of the
  // bands.
  GameObject* effectRoot = mEffect.Get();
  if (effectRoot && band >= 0 && band < static_cast<int>(effectTemplates.size()))
    if (GameObject* source = effectTemplates[static_cast<size_t>(band)].Get()) {
      GameObject* effect = Instantiate(*source, effectRoot);
      effect->SetName(source->name());
      // The copy is switched on explicitly, so it shows even when the template itself is kept
      // inactive.
      effect->SetActive(true);
    }
}

// The card's animator has been off since Init, so it could not play during the layout's dealing
// clip.
void UISystemPawnCardShowcase::PawnCard::FinishDealing() {
  ShowObject(mImgBack.Get(), false);
  if (Animator* animator = mAnimator.Get()) animator->SetEnabled(true);
}

// Must come after FinishDealing, which switches the animator on. The animator goes off first here
// because its clips write the same angle and could overwrite the half turn; from angle 0 the card
// ends at 180. With the card effect off as well, CardFliped is not called.
void UISystemPawnCardShowcase::PawnCard::FlipCard() {
  if (Animator* animator = mAnimator.Get()) animator->SetEnabled(false);
  if (UICardEffect* effect = mCardEffect.Get()) effect->SetEnabled(false);
  mRevealed = true;
  if (CardTurn* turn = mTurn.Get()) turn->SetAngle(turn->angle() + 180.0f);
  else if (GameObject* root = mRoot.Get())
    root->transform().SetLocalRotation(root->transform().localRotation() *
                                       Transform::EulerToQuat({0.0f, 180.0f, 0.0f}));
  ShowObject(mFront.Get(), true);
  ShowObject(mBack.Get(), false);
  SetButtonInteractable(mFrontButton.Get(), true);
  ShowObject(mWish.Get(), mPawn && CheckIsWish(*mPawn));
}

// The card counts as revealed from the start of its turn, not the end, so a second tap on its back
// does nothing. The method does not check the flag itself; both callers do so first.
void UISystemPawnCardShowcase::PawnCard::Reveal() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("reveal");
  mRevealed = true;
  ShowObject(mWish.Get(), mPawn && CheckIsWish(*mPawn));
}

void UISystemPawnCardShowcase::PawnCard::OnTappedBack() {
  if (mRevealed) return;
  Reveal();
  // Heroes of rarity 9 and above get the good-card sound. Only a tapped card plays one:
  // OnButtonRevealAll calls Reveal directly and stays silent.
  const bool good = mPawn && mPawn->rarity() >= kGoodCardRarity;
  const std::shared_ptr<AudioClip>& clip = good ? mGoodSound : mNormalSound;
  if (AudioSource* source = UIStatics::menuAudio(); source && clip) source->PlayOneShot(clip);
}

void UISystemPawnCardShowcase::PawnCard::OnTappedFront() {
  UISystemPawnCardShowcase* owner = mOwner.Get();
  if (!owner || !mPawn) return;
  // Both buttons rest for a second, so quick repeated taps do not queue the same hero's detail
  // several times.
  SetButtonsInteractable(false);
  owner->StartSinglePawnShow(mPawn);
  TimerEvents::Add(kFrontTapCooldown, TimerEvents::Callback(owner, [this] { SetButtonsInteractable(true); }), false);
}

// The reveal callback runs for any turned card, before the test that lets only some heroes open
// their detail.
void UISystemPawnCardShowcase::PawnCard::CardFliped() {
  if (OnReveal) OnReveal(*this);
  UISystemPawnCardShowcase* owner = mOwner.Get();
  if (!owner || !mPawn || !ShouldPopUpPawnDetail(mPawn->kind())) return;
  // With reveal-all, OnButtonRevealAll has already queued the heroes to show, so this only starts
  // the queue; adding the hero here as well would show it twice.
  if (owner->mRevealAll) owner->StartBatchPawnShow();
  else owner->StartSinglePawnShow(mPawn);
}

void UISystemPawnCardShowcase::PawnCard::SetButtonsInteractable(bool interactable) {
  SetButtonInteractable(mBackButton.Get(), interactable);
  SetButtonInteractable(mFrontButton.Get(), interactable);
}

// ---- Screen -----------------------------------------------------------------------------

UISystemPawnCardShowcase::UISystemPawnCardShowcase() = default;
UISystemPawnCardShowcase::~UISystemPawnCardShowcase() = default;

void UISystemPawnCardShowcase::Register() {
  CardTurn::Register();
  auto r = ComponentRegistry::Register<UISystemPawnCardShowcase>("UISystemPawnCardShowcase");
  UISystem::AddProperties(r)
      .Property("spritesHolder", &UISystemPawnCardShowcase::spritesHolder)
      .Property("soundEffectForNormalCard", &UISystemPawnCardShowcase::soundEffectForNormalCard)
      .Property("soundEffectForGoodCard", &UISystemPawnCardShowcase::soundEffectForGoodCard)
      .Property("enableTapAndRevealDelay", &UISystemPawnCardShowcase::enableTapAndRevealDelay);
  // Opened by name from the summon hall's reveal: value0 heroes of the hall's last pull,
  // value1 the skip-animation toggle.
  RegisteredScreen::RegisterShow("UISystemPawnCardShowcase", [](const RegisteredScreen::ShowArguments& a) {
    // Without an open hall the list stays empty. A count of 7 keeps the first 7 of 10 heroes, 12
    // keeps all 10, and a negative count skips the cut and never reaches the unsigned cast.
    std::vector<PawnPtr> heroes;
    if (const UISystemSummon* hall = UISystemSummon::Current()) heroes = hall->pulledPawns();
    if (a.value0 >= 0 && heroes.size() > static_cast<size_t>(a.value0)) heroes.resize(static_cast<size_t>(a.value0));
    Show(std::move(heroes), a.value1 != 0);
  });
}

// The heroes are stored before the load because the new screen reads them from the static list
// when it deals.
void UISystemPawnCardShowcase::Show(std::vector<PawnPtr> pawns, bool skipAnimation) {
  mPawns = std::move(pawns);
  mSkipAnimation = skipAnimation;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Teams are looked up by the hero's faction number. A hero without data, or a faction without a
// team, counts as not wished; the index that Existed takes is not used.
bool UISystemPawnCardShowcase::CheckIsWish(const Wrapper::Pawn& pawn) {
  const auto& data = pawn.data();
  if (!data) return false;
  const auto& teams = LocalPlayer::wishListTeams();
  const auto team = teams.find(static_cast<int32_t>(data->mFaction));
  if (team == teams.end()) return false;
  int32_t index = 0;
  return team->second.Existed(data->mKind, index);
}

bool UISystemPawnCardShowcase::ShouldPopUpPawnDetail(int32_t pawnKind) {
  return PawnHandbookHelper::IsNewPawn(pawnKind) && PawnHandbookTable::GetOriginRarity(pawnKind) == 3;
}

// A card without a hero counts as done, so 7 heroes on 10 cards need seven turns. Cards still
// turning count too, since Reveal sets the flag at the start.
bool UISystemPawnCardShowcase::AllRevealed() const {
  return std::ranges::all_of(mCards, [](const auto& card) { return !card->pawn() || card->revealed(); });
}

void UISystemPawnCardShowcase::SetShown(GameObject* object, bool shown) { ShowObject(object, shown); }
void UISystemPawnCardShowcase::SetInteractable(Button* button, bool interactable) {
  SetButtonInteractable(button, interactable);
}

void UISystemPawnCardShowcase::Init() {
  GameObject& root = gameObject();
  const auto bind = [this, &root](const char* path, void (UISystemPawnCardShowcase::*handler)()) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, handler, "UISystemPawnCardShowcase"));
  };
  mCloseButton = bind("Shade", &UISystemPawnCardShowcase::OnButtonClose);
  mRevealButton = bind("RevealButton", &UISystemPawnCardShowcase::OnButtonRevealAll);
  mBatchSummonButton = bind("ButtonBatchSummon", &UISystemPawnCardShowcase::OnButtonBatchSummon);
  mBatchSummonPrice = Ref<Text>(root.GetComponentAt<Text>("ButtonBatchSummon/Price/Icon"));
  mExitButton = Ref<GameObject>(root.Find("ExitButton"));
  // Both ways out stay hidden until SwitchToCloseButton shows them.
  SetShown(mExitButton.Get(), false);
  SetShown(mBatchSummonButton ? &mBatchSummonButton->gameObject() : nullptr, false);
  if (Text* label = root.GetComponentAt<Text>("RevealButton/Label"))
    label->SetText(Localization::Get("summon_showcase_reveal_all"));
  if (Text* label = root.GetComponentAt<Text>("ButtonBatchSummon/Caption"))
    label->SetText(Localization::Get("summon_showcase_summon_again"));
  if (Text* label = root.GetComponentAt<Text>("ExitButton/Label"))
    label->SetText(Localization::Get("summon_showcase_tap_to_close"));

  GameObject* layout = root.Find("Layout");
  if (layout) {
    mLayoutAnimator = Ref<Animator>(layout->GetComponent<Animator>());
    // The layout's animator plays the dealing clip, so the grid's own animation must not start by
    // itself.
    if (UIModuleGridAnimation* grid = layout->GetComponent<UIModuleGridAnimation>()) grid->playOnEnable = false;
  }
  if (GameObject* templates = root.Find("EffectTemplates"))
    for (int i = 0; i < templates->childCount(); ++i) mEffects.emplace_back(templates->GetChild(i));

  // Loaded before the cards are built, because each card takes its copy of the two clip pointers
  // in its constructor.
  mNormalSound = AudioClip::LoadResource(soundEffectForNormalCard, "UISystemPawnCardShowcase");
  mGoodSound = AudioClip::LoadResource(soundEffectForGoodCard, "UISystemPawnCardShowcase");
  if (layout)
    for (int i = 0; i < layout->childCount(); ++i) {
      auto card = std::make_unique<PawnCard>(layout->GetChild(i), mNormalSound, mGoodSound);
      card->SetRevealCallback([this](PawnCard& revealed) { OnCardReveal(revealed); });
      card->SetOwner(this);
      // No card can be tapped while it is being dealt; WaitCardInit gives the buttons back
      // afterwards.
      card->SetButtonsInteractable(false);
      if (GameObject* cardRoot = card->root())
        if (Animator* animator = cardRoot->GetComponent<Animator>()) animator->SetEnabled(false);
      mCards.push_back(std::move(card));
    }
  // With ten children, child 9 becomes card 0 and receives the first hero. Only the owning
  // pointers change places, so the card addresses captured by the listeners stay valid.
  std::ranges::reverse(mCards);

  // While the showcase is up it hears salvage replies (and reads nothing of them); the
  // handler it stood in front of is back once it goes.
  mSalvageOverride = ServerProxyManager::worldServerProxy().SubscribeOverride(
      PlayerMessage::PawnSalvage, this, [this](NetReader& reader) { HandlePawnSalvage(reader); });
}

// The dealing relies on the cards and effect templates that Init has collected.
void UISystemPawnCardShowcase::PostInit() { StartRoutine(WaitCardInit()); }

void UISystemPawnCardShowcase::OnDestroy() {
  ServerProxyManager::worldServerProxy().Restore(mSalvageOverride);
  UISystem::OnDestroy();
}

Routine UISystemPawnCardShowcase::WaitCardInit() {
  // The shorter list decides: 7 heroes on 10 cards fill cards 0 to 6 and hide 7 to 9, while 12
  // heroes on 10 cards leave the last two undealt.
  const size_t dealt = std::min(mPawns.size(), mCards.size());
  for (size_t i = 0; i < dealt; ++i) mCards[i]->Refresh(mPawns[i], spritesHolder.Get(), mEffects);
  // A card the batch left without a hero stays out of sight.
  for (size_t i = dealt; i < mCards.size(); ++i) SetShown(mCards[i]->root(), false);

  if (mSkipAnimation) {
    SetShown(mRevealButton ? &mRevealButton->gameObject() : nullptr, false);
    // The clip starts at its end here, so the cards are in place at once and a short wait is
    // enough; the other branch plays it from the beginning.
    if (Animator* layout = mLayoutAnimator.Get()) layout->Play("CardIn", 0, 1.0f);
    co_await WaitSeconds(kSkipDealDuration);
  } else {
    if (Animator* layout = mLayoutAnimator.Get()) layout->Play("CardIn", 0, 0.0f);
    co_await WaitSeconds(kDealDuration);
  }

  // The layout's animator stops before the cards' own animators start in FinishDealing.
  if (Animator* layout = mLayoutAnimator.Get()) layout->SetEnabled(false);
  for (size_t i = 0; i < dealt; ++i) {
    mCards[i]->FinishDealing();
    if (mSkipAnimation) mCards[i]->FlipCard();
  }
  // The queue is static, so it could still hold heroes left over from an earlier showcase.
  mDisplayPawns.clear();
  mDealt = true;

  if (mSkipAnimation) {
    // Skipped cards send no reveal callback, so OnCardReveal cannot bring up the close button;
    // this timer does it. Until then the shade ignores taps.
    SetInteractable(mCloseButton.Get(), false);
    TimerEvents::Add(enableTapAndRevealDelay,
                     TimerEvents::Callback(this, &UISystemPawnCardShowcase::SwitchToCloseButton), false);
  } else {
    for (size_t i = 0; i < dealt; ++i) mCards[i]->SetButtonsInteractable(true);
    SetShown(mRevealButton ? &mRevealButton->gameObject() : nullptr, true);
  }
}

// Cards whose turns overlap may each find all cards revealed and add a timer of their own. That
// has no further effect, as SwitchToCloseButton just sets the same states again.
void UISystemPawnCardShowcase::OnCardReveal(PawnCard& /*card*/) {
  if (AllRevealed())
    TimerEvents::Add(kCloseAfterLastFlip, TimerEvents::Callback(this, &UISystemPawnCardShowcase::SwitchToCloseButton),
                     false);
}

// Queues the details in card order, then staggers the turns. Cards already face up take no time
// slot: with three left to turn, the delays are 0, 0.1 and 0.2 seconds.
void UISystemPawnCardShowcase::OnButtonRevealAll() {
  SetInteractable(mRevealButton.Get(), false);
  SetInteractable(mCloseButton.Get(), false);
  mRevealAll = true;
  mRevealAllDisplay = false;
  mDisplayPawns.clear();
  float delay = 0.0f;
  for (size_t i = 0; i < mCards.size(); ++i) {
    PawnCard& card = *mCards[i];
    if (!card.pawn() || card.revealed()) continue;
    if (ShouldPopUpPawnDetail(card.pawn()->kind())) mDisplayPawns.push_back(card.pawn());
    // The card is tested again when its timer fires, because the player may have tapped it in the
    // meantime.
    TimerEvents::Add(delay,
                     TimerEvents::Callback(this,
                                           [this, i] {
                                             if (i < mCards.size() && !mCards[i]->revealed()) mCards[i]->Reveal();
                                           }),
                     false);
    delay += kRevealAllInterval;
  }
}

void UISystemPawnCardShowcase::StartSinglePawnShow(const PawnPtr& pawn) {
  if (pawn) mDisplayPawns.push_back(pawn);
  StartBatchPawnShow();
}

// The flag lets one display routine run at a time. A hero queued while it runs is picked up by its
// loop, so nothing needs starting again.
void UISystemPawnCardShowcase::StartBatchPawnShow() {
  if (mRevealAllDisplay) return;
  mRevealAllDisplay = true;
  StartRoutine(DisplayPawnCardView());
}

Routine UISystemPawnCardShowcase::DisplayPawnCardView() {
  // The showcase plays its way out before the first detail and comes back only after the queue is
  // empty, not between two details.
  if (Animator* a = animator()) a->SetTrigger("TransitionOut");
  while (!mDisplayPawns.empty()) {
    // A copy, not a reference: the queue can grow or be cleared during the waits below, which
    // would leave a reference dangling. For the same reason the hero is searched for again before
    // it is erased.
    const PawnPtr pawn = mDisplayPawns.front();
    (void)RegisteredScreen::OpenScene(kDetailScreen, kDetailScene, {pawn->id(), kDetailViewPawn, 0});
    // Gives the detail scene time to open before it is looked up. If it is not found by then, the
    // loop goes on to the next hero without waiting for it.
    co_await WaitSeconds(kDetailOpenWait);
    if (UISystem* detail = RegisteredScreen::FindOpen(kDetailScreen)) {
      const Ref<UISystem> shown(detail);
      // The wait ends when the detail starts to close or is already gone, so a destroyed screen
      // cannot hold up the queue.
      co_await WaitUntil([shown] { return !shown || shown->closing(); });
    }
    // The one shown goes; heroes queued meanwhile stay behind it.
    if (const auto it = std::ranges::find(mDisplayPawns, pawn); it != mDisplayPawns.end()) mDisplayPawns.erase(it);
  }
  // Cleared once the queue is empty, so that a later tap on a face-up card can start a new
  // routine.
  mRevealAllDisplay = false;
  if (Animator* a = animator()) a->SetTrigger("TransitionIn");
  if (AllRevealed())
    TimerEvents::Add(kCloseAfterDetails, TimerEvents::Callback(this, &UISystemPawnCardShowcase::SwitchToCloseButton),
                     false);
}

// Can run more than once, for example after the last turn and again after the details.
void UISystemPawnCardShowcase::SwitchToCloseButton() {
  DisplayBatchSummonButton();
  SetShown(mRevealButton ? &mRevealButton->gameObject() : nullptr, false);
  SetInteractable(mCloseButton.Get(), true);
  SetShown(mExitButton.Get(), true);
}

// Without an open hall or a row for its current pool the button stays hidden, and the player can
// only close.
void UISystemPawnCardShowcase::DisplayBatchSummonButton() {
  const UISystemSummon* hall = UISystemSummon::Current();
  if (!hall) return;
  const auto row = SummonPoolTable::Get(hall->currentPoolIndex());
  if (!row) return;
  // The price comes from the hall's own calculation, and the currency follows the pool's type. A
  // price of 10 reads as the currency's sprite followed by "x 10".
  const int32_t price = UISystemSummon::GetBatchSummonPrice(row->mPrice, row->mType);
  const MerchType currency = row->mType == SummonPoolType::AppointQuality  ? MerchType::Money1
                             : row->mType == SummonPoolType::FriendLimited ? MerchType::FriendPoint
                                                                           : MerchType::Summon;
  if (Text* label = mBatchSummonPrice.Get())
    label->SetText(
        TextFormat::Format("{0} x {1}", UIHelper::GetResourceSpriteCode(currency, row->mResourceType), price));
  SetShown(mBatchSummonButton ? &mBatchSummonButton->gameObject() : nullptr, true);
}

void UISystemPawnCardShowcase::OnButtonClose() {
  if (closing()) return;
  // While a dealt card is still face down, a tap on the shade turns the remaining cards instead of
  // closing.
  if (AllRevealed()) Close(kCloseLinger);
  else OnButtonRevealAll();
}

void UISystemPawnCardShowcase::OnButtonBatchSummon() {
  UISystemSummon* hall = UISystemSummon::Current();
  if (!hall || closing()) return;
  // The request is set before Close, because the hall reads it once this screen starts closing.
  hall->SetContinueBatchSummon(true);
  Close(0.0f);
}

void UISystemPawnCardShowcase::HandlePawnSalvage(NetReader& /*reader*/) {}

RawImage* UISystemPawnCardShowcase::PawnCard::highlightFrame() const { return mHighlightFrame.Get(); }
UIDynamicAlpha* UISystemPawnCardShowcase::PawnCard::frameAlpha() const { return mFrameAlpha.Get(); }
Button* UISystemPawnCardShowcase::PawnCard::backButton() const { return mBackButton.Get(); }
Button* UISystemPawnCardShowcase::PawnCard::frontButton() const { return mFrontButton.Get(); }
