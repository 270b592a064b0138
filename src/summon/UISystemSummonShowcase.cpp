/*
 * Presents one hero in full screen and, if asked, turns the closing tap into a salvage. Show
 * stores its arguments in statics and requests the scene; Init finds the widgets, and PostInit
 * fills them from the stored hero. The reveal animation then calls the two registered entry
 * points, the second of which unlocks OnTap. From there the screen closes directly, or through a
 * routine that follows the loot popup.
 */
#include "summon/UISystemSummonShowcase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/presentation/DialoguePortrait.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleAttributes.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnView.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {
// The showcase open now (one at a time).
Ref<UISystemSummonShowcase> gOpenShowcase;
// Bits of the third argument of an opening by name.
constexpr int32_t kNoModelBit = 1;
constexpr int32_t kAutoSalvageBit = 2;
}  // namespace

// Constructor and destructor are defined here, where the header of the info filler held by
// unique_ptr is included.
UISystemSummonShowcase::UISystemSummonShowcase() = default;
UISystemSummonShowcase::~UISystemSummonShowcase() = default;

void UISystemSummonShowcase::Register() {
  auto r = ComponentRegistry::Register<UISystemSummonShowcase>("UISystemSummonShowcase");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &UISystemSummonShowcase::runtimeSprites)
      .EntryPoint("ShouldRevealRarity", &UISystemSummonShowcase::ShouldRevealRarity)
      .EntryPoint("ShouldPlayVoiceOver", &UISystemSummonShowcase::ShouldPlayVoiceOver);
  RegisteredScreen::RegisterShow("UISystemSummonShowcase", [](const RegisteredScreen::ShowArguments& a) {
    // An opening by name carries only an id, so the hero must be in the local roster. An unknown
    // id is logged and no scene is loaded.
    PawnPtr pawn = LocalPlayer::GetPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemSummonShowcase: no hero {0} in the roster", a.value0);
      return;
    }
    // The model bit is negative and the salvage bit positive: a value2 of 3 means no model and
    // auto-salvage, while 0 means a model and no salvage. Any value1 other than 1 gives the full
    // reveal.
    Show(std::move(pawn), a.value1 == 1, (a.value2 & kNoModelBit) == 0, (a.value2 & kAutoSalvageBit) != 0);
  });
}

void UISystemSummonShowcase::Show(PawnPtr pawn, bool briefVersion, bool showModel, bool autoSalvage) {
  mPawn = std::move(pawn);
  mBriefVersion = briefVersion;
  mShowModel = showModel;
  mAutoSalvage = autoSalvage;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UISystemSummonShowcase* UISystemSummonShowcase::Current() { return gOpenShowcase.Get(); }

std::string UISystemSummonShowcase::AttributeText(float value) {
  // Towards zero, so -0.5 shows 0; values past the 32-bit range show its end.
  if (!std::isfinite(value)) return "0";
  // The clamp works in double because a float cannot hold 2147483647 exactly. 12.9 gives 12, -3.7
  // gives -3 and 3e9 gives 2147483647. The integer cast below also drops the sign of a negative
  // zero.
  const double cut = std::trunc(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
  return std::to_string(static_cast<int64_t>(cut));
}

void UISystemSummonShowcase::Init() {
  gOpenShowcase = Ref<UISystemSummonShowcase>(this);
  GameObject& root = gameObject();
  if (Button* shade = root.GetComponentAt<Button>("Shade"))
    shade->onClick().AddListener(Ref<Object>(this), [this] { OnTap(); });
  mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(root.Find("FrontCanvas/Info"), true, false, true);
  mStarGrid = Ref<GameObject>(root.Find("FrontCanvas/StarGrid"));
  mStarGridAnimation = Ref<UIModuleGridAnimation>(root.GetComponentAt<UIModuleGridAnimation>("FrontCanvas/StarGrid"));
  if (GameObject* rows = root.Find("FrontCanvas/Info/Attributes")) {
    // Bounded by both the attribute list and the rows in the scene, so a layout with fewer rows
    // leaves the remaining labels empty. Row 0 shows attribute 4 and takes its caption from
    // "pawn_attribute_4_abbrev".
    for (size_t i = 0; i < displayAttributes.size() && static_cast<int>(i) < rows->childCount(); ++i) {
      GameObject* row = rows->GetChild(static_cast<int>(i));
      if (Text* name = row->GetComponentAt<Text>("Left"))
        name->SetText(Localization::Get(TextFormat::Format("pawn_attribute_{0}_abbrev", displayAttributes[i])));
      mAttributes[i] = Ref<Text>(row->GetComponentAt<Text>("Right"));
    }
  }
  if (Text* hint = root.GetComponentAt<Text>("FrontCanvas/TapHint"))
    hint->SetText(Localization::Get("summon_showcase_tap"));
  mPortrait = Ref<RawImage>(root.GetComponentAt<RawImage>("FrontCanvas/Portrait"));
  mPortraitShade = Ref<RawImage>(root.GetComponentAt<RawImage>("FrontCanvas/PortraitShade"));
  // Both images start disabled, so that no empty rectangle shows before PostInit binds their
  // textures.
  for (RawImage* image : {mPortrait.Get(), mPortraitShade.Get()})
    if (image) image->SetEnabled(false);
  // Without a wanted model mModelPortrait stays empty, and PostInit and TransitionOut skip their
  // model steps.
  if (mShowModel)
    mModelPortrait = Ref<DialoguePortrait>(
        DialoguePortrait::Create(root.Find("PortraitRig"), DialoguePortrait::Location::SummonShowcase, "", false));
}

void UISystemSummonShowcase::PostInit() {
  const PawnPtr& pawn = mPawn;
  if (!pawn) return;
  if (GameObject* grid = mStarGrid.Get()) UIHelper::SetupStarGrid(*pawn, grid);
  if (mInfoFiller)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mInfoFiller->Refresh(pawn, *sprites);
  // The figures the hero's own pages show: its gear, talents and synergies counted.
  PawnAttributeAggregator aggregator(nullptr, nullptr);
  aggregator.ResetToMainLoadout(pawn);
  const DataStructure::BattleAttributes& attributes = aggregator.attributes();
  // The order must match displayAttributes (4, 5, 6, 7), since Init captioned the rows from that
  // array. Reordering only one of them would put values beside the wrong names.
  const float values[] = {attributes.mMaxHitpoints, attributes.mMaxAttack, attributes.mDefense, attributes.mResistance};
  for (size_t i = 0; i < mAttributes.size(); ++i)
    if (Text* label = mAttributes[i].Get()) label->SetText(AttributeText(values[i]));
  // The hero in its default look, in its combat posture, with no animation trigger.
  if (DialoguePortrait* model = mModelPortrait.Get()) model->Refresh(pawn->kind(), "", pawn.get(), false, 0, true);
  if (const auto& row = pawn->data()) {
    for (RawImage* image : {mPortrait.Get(), mPortraitShade.Get()}) {
      if (!image) continue;
      image->SetUvRect(UIHelper::FitUVRectForPawn(*row, image->uvRect()));
      // The hero's half-length portrait of its icon bundle.
      UIHelper::BindTexture(image, row->mIconBundleName, row->mIconBundleAssetName + "_Half");
    }
  }
}

void UISystemSummonShowcase::TransitionIn() {
  // Replaces the base transition instead of extending it, so that exactly one of the two triggers
  // is set. TransitionOut does call the base.
  if (Animator* a = animator()) a->SetTrigger(mBriefVersion ? "TransitionInBrief" : "TransitionIn");
}

void UISystemSummonShowcase::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (DialoguePortrait* model = mModelPortrait.Get()) {
    model->TransitionOut();
    model->Remove(kModelRemoveDelay);
  }
}

void UISystemSummonShowcase::ShouldRevealRarity() {
  if (UIModuleGridAnimation* stars = mStarGridAnimation.Get())
    stars->PlayTransitionIn(UIModuleGridAnimation::Style::Animator, true);
}

void UISystemSummonShowcase::ShouldPlayVoiceOver() {
  // The voice line needs the hero's table row, but the flag below is set in any case, so a hero
  // without data can still be tapped away.
  if (mPawn && mPawn->data())
    (void)PawnVoiceHelper::PlayVoiceOverClip(*this, UIStatics::menuAudio(), *mPawn->data(),
                                             PawnVoiceOverGroup::Type::Obtain, true, 0.0f);
  mAnimationEnded = true;
}

void UISystemSummonShowcase::OnTap() {
  // Taps count only once the reveal has reached its voice event, and not while the screen is
  // closing or a salvage is under way.
  if (!mAnimationEnded || closing() || mSalvaging) return;
  // With auto-salvage on, a hero of rarity 2 goes on to the salvage below, while one of rarity 3
  // just closes the screen.
  if (!mPawn || mPawn->rarity() > kSalvageRarity || !mAutoSalvage) {
    Close(kCloseLinger);
    return;
  }
  // The salvage of this one hero, what it brings shown in the loot popup; the showcase
  // closes when that popup does.
  mSalvaging = true;
  const int32_t rarities[] = {mPawn->rarity()};
  std::vector<MerchInfo> rewards;
  // The loot shown is worked out from the local salvage table, not from a server reply; the
  // request is sent and the popup opened without waiting. Empty table entries are skipped.
  for (const auto& reward : PawnSalvageTable::GetSalvagePawnRewardData(rarities))
    if (reward) rewards.push_back(*reward);
  const int32_t ids[] = {mPawn->id()};
  ServerRequest::PawnSalvage(ids);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("lootcrate_loot_title"), &rewards, nullptr, true);
  StartRoutine(CloseAfterLootPopup());
}

Routine UISystemSummonShowcase::CloseAfterLootPopup() {
  co_await WaitSeconds(kLootPopupDelay);
  UISystemExpeditionLootCollector* popup = nullptr;
  // The popup is polled for because it may not be open yet after the first delay. The lambda can
  // write to popup by reference, since that local lives in the routine's own frame across the
  // waits.
  co_await WaitUntil([&popup] { return (popup = UISystem::Get<UISystemExpeditionLootCollector>()) != nullptr; });
  const Ref<UISystem> shown(popup);
  // The Ref becomes empty when the popup is destroyed, so the wait ends whether the popup is seen
  // closing or is already gone. Taps stay ignored meanwhile, as mSalvaging is never reset.
  co_await WaitUntil([shown] { return !shown || shown->closing(); });
  // CloseForcefully may have closed the screen while this routine was waiting.
  if (!closing()) Close(kCloseLinger);
}

void UISystemSummonShowcase::CloseForcefully() {
  // Kept apart from closing(): a forced close is recorded even when the screen was already going
  // out for another reason.
  if (mCloseForcefully) return;
  mCloseForcefully = true;
  if (!closing()) Close(kCloseLinger);
}
