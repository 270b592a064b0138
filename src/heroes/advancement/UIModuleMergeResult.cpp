/*
 * Plays the reveal after a merge or over-limit. SetPawn receives the hero as it is after the step
 * and starts the Reveal coroutine, which shows the old rarity, brings in the portrait, swaps to
 * the new rarity and then opens the card with rolling attribute values. The state before the step
 * is worked out backwards by MakeOldPawn. mAllowSkip stays false until Reveal has finished, and
 * only then does a tap on the background close the panel and pass control to the temple screen's
 * rewards.
 */
#include "heroes/advancement/UIModuleMergeResult.h"

#include <string>
#include <vector>

#include "battle/presentation/DialoguePortrait.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AttributeType.h"
#include "ui/framework/UIRollingNumber.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// From this rarity on, a hero with at least one limit break shows the over-limit star in place of
// the plain stars.
constexpr int kOverLimitRarity = 10;
constexpr const char* kRiseColour = "51C541FF";

// The first four lines of a hero's attribute list: their values as the aggregator gives
// them, and their titles.
std::vector<int32_t> FirstValues(const UIModuleMergeResult::PawnPtr& pawn, std::vector<std::string>* titles = nullptr) {
  // Follows the same steps as the confirm panel's side entry, gear first and strings after, with
  // the same attribute list, so both panels show the same lines.
  PawnAttributeAggregator aggregator(pawn, nullptr);
  aggregator.ClearEquipGear();
  if (const auto loadout = pawn->mainLoadout())
    for (const auto& gear : loadout->gears()) aggregator.AddEquipGear(gear);
  aggregator.RefreshEquipGearAttributes(true);
  aggregator.BeginGettingAttributeString(false, false, UIModuleMergeConfirm::attributeTypes, false);
  std::vector<int32_t> values;
  std::string title, value;
  int32_t number = 0;
  // The size test comes first, so no surplus line is fetched. The result is shorter than
  // kShownAttributes when the aggregator runs out earlier.
  while (values.size() < UIModuleMergeConfirm::kShownAttributes &&
         aggregator.NextAttributeStringAndValue(title, value, number)) {
    values.push_back(number);
    if (titles) titles->push_back(title);
  }
  return values;
}

}  // namespace

// ---- Entry ------------------------------------------------------------------------------

UIModuleMergeResult::PawnAttributeEntry::PawnAttributeEntry(GameObject* root) : mRoot(root) {
  if (!root) return;
  if (GameObject* card = root->Find("Pawn")) mPawn = std::make_unique<UIInfoFiller::Pawn>(card, true, false, false);
  if (GameObject* card = root->Find("PawnOld"))
    mPawnOld = std::make_unique<UIInfoFiller::Pawn>(card, true, false, false);
  mAttribute = Ref<GameObject>(root->Find("Detail/Attribute"));
  mMaxLevel = Ref<Text>(root->GetComponentAt<Text>("Detail/MaxLevel"));
}

UIModuleMergeResult::PawnAttributeEntry::~PawnAttributeEntry() = default;

GameObject* UIModuleMergeResult::PawnAttributeEntry::newPawn() const { return mPawn ? mPawn->root() : nullptr; }

UIModuleMergeResult::PawnPtr UIModuleMergeResult::MakeOldPawn(const Wrapper::Pawn& pawn, bool overLimit,
                                                              bool withLoadout) {
  // The reverse of the confirm panel's MakeAfterPawn: a hero now at rarity 6 comes back as 5, or
  // one at limit break 2 as 1. The clone keeps the live record untouched. The hero must already
  // have taken the step, or the result is one too low.
  auto record = std::make_shared<DataStructure::PawnInstance>(pawn.instance().Clone());
  if (overLimit) --record->mLimitBreakCount;
  else --record->mRarity;
  auto old = std::make_shared<Wrapper::Pawn>(record);
  // Shares the hero's present gear, so the values before and after differ by the step alone. The
  // old card is made without it, the old values with it.
  if (withLoadout) old->AddLoadout(pawn.mainLoadout());
  return old;
}

void UIModuleMergeResult::PawnAttributeEntry::Refresh(const PawnPtr& pawn, bool overLimit,
                                                      const UIRuntimeSpriteHolder* sprites) {
  if (!pawn) return;
  if (sprites && mPawn) mPawn->Refresh(pawn, *sprites);
  if (sprites && mPawnOld) mPawnOld->Refresh(MakeOldPawn(*pawn, overLimit, false), *sprites);

  const std::vector<int32_t> before = FirstValues(MakeOldPawn(*pawn, overLimit, true));
  std::vector<std::string> titles;
  // Titles are taken from the same pass as the new values, so titles[i] exists for every i below
  // after.size().
  const std::vector<int32_t> after = FirstValues(pawn, &titles);
  GameObject* attributes = mAttribute.Get();
  // Stops at the shorter list, so both indexes stay in range; the object names count from 1, hence
  // i + 1.
  for (size_t i = 0; attributes && i < before.size() && i < after.size(); ++i) {
    if (Text* title = attributes->GetComponentAt<Text>(TextFormat::Format("Ability{0}/Title", i + 1)))
      title->SetText(titles[i]);
    Text* label = attributes->GetComponentAt<Text>(TextFormat::Format("Ability{0}/Value", i + 1));
    if (!label) continue;
    // Blanked so that a value from an earlier showing is not seen before the roll writes its first
    // number.
    label->SetText("");
    // Reuses the component when the panel is shown again.
    UIRollingNumber* rolling = label->gameObject().GetOrAddComponent<UIRollingNumber>();
    // The rise is counted from the starting value along with the number: from 1000 to 1200, the
    // text at 1100 ends in (+100) and the last one in (+200).
    rolling->Roll(before[i], after[i], kRollDuration, [](Text& text, int orig, int value) {
      text.SetText(TextFormat::Format("{0:N0}<color=#{1}>(+{2:N0})</color>", value, kRiseColour, value - orig));
    });
  }
  // Reads the hard cap directly because this hero has already taken the step, whereas the confirm
  // panel must add the difference for its unowned copy.
  if (Text* cap = mMaxLevel.Get())
    cap->SetText(TextFormat::Format(Localization::Get("temple_ascension_level_cap"), pawn->hardLevelCap()));
}

// ---- Panel ------------------------------------------------------------------------------

UIModuleMergeResult::UIModuleMergeResult() = default;
DialoguePortrait* UIModuleMergeResult::portrait() const { return mPortrait.Get(); }
UIModuleMergeResult::~UIModuleMergeResult() = default;

void UIModuleMergeResult::Register() {
  auto r = ComponentRegistry::Register<UIModuleMergeResult>("UIModuleMergeResult");
  UIModule::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](UIModuleMergeResult& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
          [](const UIModuleMergeResult& s) { return s.runtimeSprites; })
      .Property("successSound", &UIModuleMergeResult::successSound);
}

void UIModuleMergeResult::Initialize() {
  // Placed before the guard so that every SetPawn, not just the first, blocks taps until its
  // reveal is over.
  mAllowSkip = false;
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mPawnAttribute = std::make_unique<PawnAttributeEntry>(root.Find("Window/After"));
  mRarityBG = Ref<Image>(root.GetComponentAt<Image>("Window/Before/RarityBG"));
  mRarity = Ref<Image>(root.GetComponentAt<Image>("Window/Before/Rarity"));
  mStarOverLimit = Ref<Image>(root.GetComponentAt<Image>("Window/Before/StarOverLimit"));
  if (Image* star = mStarOverLimit.Get()) star->gameObject().SetActive(false);
  mEffect = Ref<GameObject>(root.Find("Window/Effect"));
  Show(mEffect.Get(), false);
  for (int i = 0; i < 3; ++i) {
    mParts[i] = Ref<GameObject>(root.Find(TextFormat::Format("Window/EffectRarity/part-{0}", i + 1)));
    Show(mParts[i].Get(), false);
  }
  // Kept hidden as a template; each reveal clones it for a fresh portrait.
  mPortraitRig = Ref<GameObject>(root.Find("Window/PortraitRig"));
  Show(mPortraitRig.Get(), false);
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Title/Result"));
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] { OnButtonBackground(); });
  if (Text* hint = root.GetComponentAt<Text>("Window/TapHint"))
    hint->SetText(Localization::Get("temple_ascension_tap_to_close"));
}

void UIModuleMergeResult::Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void UIModuleMergeResult::Restart(GameObject* object) {
  if (!object) return;
  // Switching off and on again makes effects that play on enabling start from the beginning, even
  // if the object was already active.
  object->SetActive(false);
  object->SetActive(true);
}

void UIModuleMergeResult::TransitionOut() {
  MergePanel::TransitionOut();
  // The portrait has its own transition, so it is sent out along with the panel.
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->TransitionOut();
}

void UIModuleMergeResult::SetPawn(const PawnPtr& pawn, bool overLimit) {
  Initialize();
  mPawn = pawn;
  mOverLimit = overLimit;
  if (Text* title = mTitle.Get())
    title->SetText(
        Localization::Get(overLimit ? "temple_ascension_overlimit_success" : "temple_ascension_merge_success"));
  // Reveal dereferences the hero without a test, so a null one must not get past here.
  if (!pawn) return;
  // Ends a reveal still in progress, so that two of them never drive the same objects.
  StopRoutine(mReveal);
  mReveal = StartRoutine(Reveal());
}

void UIModuleMergeResult::ShowRarity(int rarity, int limitBreak) {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  Image* bg = mRarityBG.Get();
  Image* stars = mRarity.Get();
  Image* overLimit = mStarOverLimit.Get();
  // Both conditions are needed: rarity 10 with limit break 1 shows the over-limit star, rarity 10
  // with 0 still shows plain stars. Each branch also hides the other's images, as Reveal calls
  // this twice with different states.
  if (rarity >= kOverLimitRarity && limitBreak >= 1) {
    if (overLimit && sprites)
      if (const auto sprite = sprites->GetStarOverLimit(limitBreak)) overLimit->SetSprite(*sprite);
    if (bg) bg->gameObject().SetActive(false);
    if (stars) stars->gameObject().SetActive(false);
    if (overLimit) overLimit->gameObject().SetActive(true);
    return;
  }
  if (sprites)
    if (const auto pair = sprites->GetStarLevelSprites(rarity)) {
      if (bg) {
        bg->SetSprite(pair->first);
        // Takes its size from the sprite, so it has to follow SetSprite.
        bg->SetNativeSize();
      }
      if (stars) stars->SetSprite(pair->second);
    }
  if (overLimit) overLimit->gameObject().SetActive(false);
  if (bg) bg->gameObject().SetActive(true);
  if (stars) stars->gameObject().SetActive(true);
}

Routine UIModuleMergeResult::Reveal() {
  // The local pointer keeps the hero alive across the waits, whatever happens to mPawn meanwhile.
  const PawnPtr pawn = mPawn;
  const int rarity = pawn->rarity(), limitBreak = pawn->limitBreakLevel();
  UIMenuSounds::PlayMenuSound(menuSounds.get(), static_cast<MenuSoundCollection::Type>(successSound), 1.0f);
  if (mPawnAttribute) Show(mPawnAttribute->root(), false);
  // Starts from the state before the step. A merge to rarity 6 shows 5 here; a first over-limit at
  // rarity 10 shows limit break 0, hence plain stars, and the later call brings in the over-limit
  // star.
  ShowRarity(mOverLimit ? rarity : rarity - 1, mOverLimit ? limitBreak - 1 : limitBreak);
  Restart(mParts[0].Get());
  // Removes a portrait left from an earlier reveal without delay, before the new one is made.
  if (DialoguePortrait* old = mPortrait.Get()) old->Remove(0.0f);
  mPortrait = Ref<DialoguePortrait>();
  if (GameObject* source = mPortraitRig.Get()) {
    if (GameObject* rig = Instantiate(*source, &gameObject())) {
      rig->SetActive(true);
      if (DialoguePortrait* portrait =
              DialoguePortrait::Create(rig, DialoguePortrait::Location::PawnMerge, "", false)) {
        mPortrait = Ref<DialoguePortrait>(portrait);
        portrait->TransitionIn();
      }
    }
  }
  co_await WaitSeconds(0.1f);

  // Read again through the reference, since the portrait may have gone during the wait.
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->Refresh(pawn->kind(), "", pawn.get(), true, 0, true);
  co_await WaitSeconds(0.7f);

  // Both parts are switched off before either goes on, so they restart together.
  for (int i : {1, 2}) Show(mParts[i].Get(), false);
  for (int i : {1, 2}) Show(mParts[i].Get(), true);
  co_await WaitSeconds(0.3f);

  // The new rarity appears 0.1 + 0.7 + 0.3 = 1.1 seconds after the start, over the running effect
  // parts. The card follows at 2.6 seconds and taps count from 3.1.
  ShowRarity(rarity, limitBreak);
  co_await WaitSeconds(1.5f);

  Restart(mEffect.Get());
  for (const Ref<GameObject>& part : mParts) Show(part.Get(), false);
  if (mPawnAttribute) {
    // Filled while its root is still hidden, so the card never appears with the previous hero. The
    // attribute block is held back for another half second.
    mPawnAttribute->Refresh(pawn, mOverLimit, runtimeSprites.Get());
    Show(mPawnAttribute->newPawn(), true);
    Show(mPawnAttribute->attribute(), false);
    Show(mPawnAttribute->root(), true);
  }
  co_await WaitSeconds(0.5f);

  if (mPawnAttribute) Show(mPawnAttribute->attribute(), true);
  Show(mEffect.Get(), false);
  mAllowSkip = true;
}

void UIModuleMergeResult::OnButtonBackground() {
  if (!mAllowSkip) return;
  // Cleared at once, so a second tap during the closing transition does nothing.
  mAllowSkip = false;
  TransitionOut();
  // Comes after TransitionOut, which needs mPortrait to start the portrait's exit; the delay
  // leaves time for it. The reference is then dropped, so a later reveal does not remove the same
  // portrait again.
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->Remove(kPortraitRemoveDelay);
  mPortrait = Ref<DialoguePortrait>();
  // The panel also closes when no temple screen is found; then no rewards are shown from here.
  if (UISystemTempleOfAscension* temple = UISystem::Get<UISystemTempleOfAscension>()) temple->DisplayRewards();
}
