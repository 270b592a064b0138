/*
 * Previews a merge or over-limit and sends the request for it. SetCombine takes the hero and
 * fodder, builds a raised copy of the hero with MakeAfterPawn and draws both through the same
 * PawnAttributeEntry code, so the two sides differ only by the step. The fodder kept there is what
 * OnButtonOK later sends. SetCombine and SetCost both run Initialize first, so they can be called
 * in either order.
 */
#include "heroes/advancement/UIModuleMergeConfirm.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AttributeType.h"
#include "tables/OverLimitTable.h"
#include "ui/framework/TweenFloat.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

using A = AttributeType;
// The order matters: the panels stop after kShownAttributes lines, so moving an entry to the front
// changes what players see. The result panel reads this list too.
const std::array<AttributeType, 12> UIModuleMergeConfirm::attributeTypes = {
    A::Attack,       A::Hitpoints,          A::Defense,
    A::Resistance,   A::Accuracy,           A::Evasion,
    A::CriticalRate, A::CriticalDamageRate, A::AttackerCriticalRateReduction,
    A::BlockRate,    A::BlockDamageRate,    A::TargetBlockRateReduction};

// ---- One side ---------------------------------------------------------------------------

UIModuleMergeConfirm::PawnAttributeEntry::PawnAttributeEntry(GameObject* root) : mRoot(root) {
  if (!root) return;
  mFiller = std::make_unique<UIInfoFiller::Pawn>(root, true, false, false);
  mAttribute = Ref<GameObject>(root->Find("Attribute"));
  mMaxLevel = Ref<Text>(root->GetComponentAt<Text>("MaxLevel"));
}

UIModuleMergeConfirm::PawnAttributeEntry::~PawnAttributeEntry() = default;

// Adds only the cap gained beyond the roster hero. If the table's totals were 20 at limit break 2
// and 30 at 3, a copy at 3 of a roster hero at 2 gets its hard cap plus 10. The unchanged hero has
// equal levels and gets nothing extra, as does a hero whose id is not in the roster.
int32_t UIModuleMergeConfirm::LevelCapOf(const Wrapper::Pawn& pawn) {
  int32_t cap = pawn.hardLevelCap();
  if (const auto owned = LocalPlayer::GetPawn(pawn.id()); owned && owned->limitBreakLevel() < pawn.limitBreakLevel())
    cap += OverLimitTable::GetTotalLevelCap(pawn.kind(), pawn.limitBreakLevel()) -
           OverLimitTable::GetTotalLevelCap(pawn.kind(), owned->limitBreakLevel());
  return cap;
}

void UIModuleMergeConfirm::PawnAttributeEntry::Refresh(const PawnPtr& pawn, const UIRuntimeSpriteHolder* sprites) {
  // A null hero still reaches the filler, while the attribute lines and level cap below keep their
  // last text.
  if (mFiller && sprites) mFiller->Refresh(pawn, *sprites);
  if (!pawn) return;
  PawnAttributeAggregator aggregator(pawn, nullptr);
  // The gear is put together by hand from the main loadout: clear, add each piece, then recompute.
  // The strings are asked for only after that, so they include the gear.
  aggregator.ClearEquipGear();
  if (const auto loadout = pawn->mainLoadout())
    for (const auto& gear : loadout->gears()) aggregator.AddEquipGear(gear);
  aggregator.RefreshEquipGearAttributes(true);
  aggregator.BeginGettingAttributeString(false, false, attributeTypes, false);
  aggregator.SetGroupedDigits(true);
  GameObject* attributes = mAttribute.Get();
  std::string title, value;
  // The count is tested before the aggregator is asked, so no line beyond the last shown one is
  // fetched. Labels count from 1, Ability1 to Ability4.
  for (int i = 1; i <= kShownAttributes && aggregator.NextAttributeString(title, value); ++i) {
    if (!attributes) break;
    if (Text* label = attributes->GetComponentAt<Text>(TextFormat::Format("Ability{0}/Value", i)))
      label->SetText(value);
    if (Text* label = attributes->GetComponentAt<Text>(TextFormat::Format("Ability{0}/Title", i)))
      label->SetText(title);
  }
  if (Text* cap = mMaxLevel.Get())
    cap->SetText(TextFormat::Format(Localization::Get("temple_ascension_level_cap"), LevelCapOf(*pawn)));
}

// ---- Panel ------------------------------------------------------------------------------

UIModuleMergeConfirm::UIModuleMergeConfirm() = default;
UIModuleMergeConfirm::~UIModuleMergeConfirm() = default;

void UIModuleMergeConfirm::Register() {
  auto r = ComponentRegistry::Register<UIModuleMergeConfirm>("UIModuleMergeConfirm");
  UIModule::AddProperties(r).Property("runtimeSprites", &UIModuleMergeConfirm::runtimeSprites);
}

void UIModuleMergeConfirm::Initialize() {
  // Runs its set-up once, since a second pass would add every click listener again and start
  // another glow tween.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mAddLevelCap = Ref<Text>(root.GetComponentAt<Text>("Window/AddLevelCap"));
  mFodderTemplate = Ref<GameObject>(root.Find("Window/Fodders/Template"));
  // The template stays in the scene as the source of the fodder cards; SetCombine switches each
  // clone on.
  if (GameObject* source = mFodderTemplate.Get()) source->SetActive(false);
  mPrimaryAttributeBefore = std::make_unique<PawnAttributeEntry>(root.Find("Window/Before"));
  mPrimaryAttributeAfter = std::make_unique<PawnAttributeEntry>(root.Find("Window/After"));
  if (GameObject* cells = root.Find("Window/Background/AttributeCells/Vertical"))
    for (int i = 0; i < cells->childCount(); ++i)
      if (GameObject* child = cells->GetChild(i))
        if (Image* glow = child->GetComponentAt<Image>("Glow")) mGlows.emplace_back(glow);

  // A button missing from the layout is passed over, so a scene may leave out some of the ways to
  // close.
  auto bind = [&root, this](const char* path, void (UIModuleMergeConfirm::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  bind("Window/ButtonLayout/ButtonOK", &UIModuleMergeConfirm::OnButtonOK);
  bind("Window/ButtonLayout/ButtonCancel", &UIModuleMergeConfirm::OnButtonClose);
  bind("Window/ButtonClose", &UIModuleMergeConfirm::OnButtonClose);
  bind("Background", &UIModuleMergeConfirm::OnButtonClose);
  SetLabel("Window/ButtonLayout/ButtonOK/Label", Localization::Get("temple_ascension_ok"));
  SetLabel("Window/ButtonLayout/ButtonCancel/Label", Localization::Get("temple_ascension_cancel"));

  // The glows fill and empty on a two-second loop while the panel is up.
  std::vector<Ref<Image>> glows = mGlows;
  // The setter holds its own copy of the glow references and not the panel, and tests each image
  // before use.
  if (TweenFloat* tween = TweenFloat::Begin(
          root, [] { return 0.0f; },
          [glows](float v) {
            for (const Ref<Image>& glow : glows)
              if (Image* image = glow.Get()) image->SetFillAmount(v);
          },
          1.0f, kGlowPeriod)) {
    tween->SetStyle(UITweener::Style::Loop);
    tween->SetMethod(UITweener::Method::EaseInOut);
  }
}

void UIModuleMergeConfirm::SetLabel(const char* path, const std::string& text) {
  if (Text* label = gameObject().GetComponentAt<Text>(path)) label->SetText(text);
}

// Works on a clone, so the roster's record stays as it is until the server answers. A merge turns
// rarity 5 into 6 and leaves the limit break alone; an over-limit turns limit break 1 into 2 and
// leaves the rarity alone. No upper bound is applied here, so the caller must ask only for a step
// that exists.
UIModuleMergeConfirm::PawnPtr UIModuleMergeConfirm::MakeAfterPawn(const Wrapper::Pawn& primary, bool overLimit) {
  auto record = std::make_shared<DataStructure::PawnInstance>(primary.instance().Clone());
  if (overLimit) ++record->mLimitBreakCount;
  else ++record->mRarity;
  auto after = std::make_shared<Wrapper::Pawn>(record);
  // A loadout that is not a main one (a team's own) leaves the copy without gear.
  after->AddLoadout(primary.activeTeamLoadout());
  return after;
}

void UIModuleMergeConfirm::SetCombine(const PawnPtr& primary, const std::vector<PawnPtr>& fodders, bool overLimit) {
  Initialize();
  mPrimary = primary;
  // Cleared before the argument is read, so fodders must not be a reference to this panel's own
  // fodderPawns().
  mFodderPawns.clear();
  for (const PawnPtr& fodder : fodders)
    if (fodder) mFodderPawns.push_back(fodder);
  mIsOverLimit = overLimit;
  // Without a primary the panel keeps its previous texts and cards, and OnButtonOK sends nothing.
  if (!primary) return;

  if (Text* title = mTitle.Get())
    title->SetText(Localization::Get(overLimit ? "temple_ascenesion_overlimit" : "temple_ascension_merge"));
  SetLabel("Window/Background/SubTitleBefore/Title",
           Localization::Get(overLimit ? "temple_ascension_overlimit_befor" : "temple_ascension_merge_befor"));
  SetLabel("Window/Background/SubTitleAfter/Title",
           Localization::Get(overLimit ? "temple_ascension_overlimit_after" : "temple_ascension_merge_after"));
  // Looks up the row of the step about to be taken: a hero at limit break 2 reads row 3. For a
  // merge, or without a row, the text stays empty and so wipes what an earlier over-limit left in
  // the label.
  std::string addCap;
  if (overLimit)
    if (const auto row = OverLimitTable::Get(primary->kind(), primary->limitBreakLevel() + 1))
      addCap = TextFormat::Format(Localization::Get("temple_ascenesion_add_level_cap"), row->mAddLevelCap);
  if (Text* label = mAddLevelCap.Get()) label->SetText(addCap);

  // The cards of the previous call go first, so a reused panel shows only the current fodder.
  for (const auto& filler : mFodders) filler->Destroy();
  mFodders.clear();
  GameObject* source = mFodderTemplate.Get();
  GameObject* parent = source ? source->parent() : nullptr;
  // The cards are display only. If the template is missing, none are made, yet mFodderPawns still
  // holds every hero that OK will send.
  for (const PawnPtr& fodder : mFodderPawns) {
    GameObject* card = source && parent ? Instantiate(*source, parent) : nullptr;
    if (!card) break;
    // The size is read before the card is added, so names run from Fodder0.
    card->SetName(TextFormat::Format("Fodder{0}", mFodders.size()));
    card->SetActive(true);
    mFodders.push_back(std::make_unique<UIInfoFiller::Pawn>(card, true, false, false));
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFodders.back()->Refresh(fodder, *sprites);
  }

  // Has to come before the After side is refreshed, which draws this copy.
  mAfter = MakeAfterPawn(*primary, overLimit);
  if (mPrimaryAttributeBefore) mPrimaryAttributeBefore->Refresh(primary, runtimeSprites.Get());
  if (mPrimaryAttributeAfter) mPrimaryAttributeAfter->Refresh(mAfter, runtimeSprites.Get());
}

void UIModuleMergeConfirm::SetCost(const std::string& text) {
  Initialize();
  SetLabel("Window/Cost", text);
  // Looked up again and switched both ways, so a price that was hidden by an empty text returns
  // with the next one.
  if (GameObject* cost = gameObject().Find("Window/Cost")) cost->SetActive(!text.empty());
}

// Sends the ids of the heroes kept by SetCombine, in the caller's order. It does not close the
// panel itself.
void UIModuleMergeConfirm::OnButtonOK() {
  if (!mPrimary) return;
  std::vector<int32_t> ids;
  for (const PawnPtr& fodder : mFodderPawns)
    if (fodder) ids.push_back(fodder->id());
  if (mIsOverLimit) ServerRequest::PawnOverLimit(mPrimary->id(), ids);
  else ServerRequest::PawnMerge(mPrimary->id(), ids);
}

void UIModuleMergeConfirm::OnButtonClose() { TransitionOut(); }
