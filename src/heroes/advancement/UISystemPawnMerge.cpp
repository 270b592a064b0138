/*
 * Runs the merge screen for one hero. Show stores the hero id and loads the scene, Init binds the
 * scene objects and the reply handler, and PostInit loads the hero and draws each part. The merge
 * row for the hero's kind and rarity, held in mFilterSettings, drives the rest: how many slots
 * show, what each accepts, the prices and whether the button works. It must therefore be looked up
 * before prices and button are refreshed. A tap records the slot, the picker's callback fills it,
 * and the reply to a sent merge empties the slots and starts the effect routine, which redraws the
 * screen near its end.
 */
#include "heroes/advancement/UISystemPawnMerge.h"

#include <algorithm>
#include <utility>

#include "battle/presentation/DialoguePortrait.h"
#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/PawnAttributeDisplay.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnSelector.h"

UISystemPawnMerge::UISystemPawnMerge() : HeroAdvancementScreen("UISystemPawnMerge") {}
UISystemPawnMerge::~UISystemPawnMerge() = default;

void UISystemPawnMerge::Register() {
  using S = UISystemPawnMerge;
  auto r = ComponentRegistry::Register<S>("UISystemPawnMerge");
  AddScreenProperties(r)
      .Property("mergeEffectPause", &S::mergeEffectPause)
      .Property("mergeEffectPause2", &S::mergeEffectPause2)
      .Property("mergeSfxBundle", &S::mergeSfxBundle)
      .Property("mergeSfx", &S::mergeSfx);
  // value0: the hero's id in the roster.
  RegisteredScreen::RegisterShow("UISystemPawnMerge", [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

// The id has to be stored before the load, because PostInit reads it once the scene's screen
// exists.
void UISystemPawnMerge::Show(int32_t pawnID) {
  mPawnID = pawnID;
  LoadScene(kSceneName);
}

const UISystemPawnMerge::PawnPtr& UISystemPawnMerge::fodder(int32_t index) const {
  // The method returns a reference, so an index out of range needs a null pointer that outlives
  // the call.
  static const PawnPtr kNone;
  return index >= 0 && index < static_cast<int32_t>(mFodders.size()) ? mFodders[static_cast<size_t>(index)].mPawn
                                                                     : kNone;
}

// ---- Set-up -----------------------------------------------------------------------------

void UISystemPawnMerge::Init() {
  GameObject& root = gameObject();
  HeroAdvancementScreen::BindHeroLayout("pawn_merge_title", "UpgradeEffect");
  BindPriceRow();
  mButtonMerge = Ref<Button>(BindButton("Operation/ButtonMerge", [this] { OnButtonMerge(); }));
  const std::pair<const char*, const char*> titles[] = {{"Operation/ButtonMerge/Label", "pawn_merge_button"},
                                                        {"Operation/MaxOut", "pawn_merge_max_out"},
                                                        {"Operation/FodderTitle", "pawn_merge_fodders"}};
  for (const auto& [path, key] : titles)
    AdvancementLabels::Set(root.GetComponentAt<Text>(path), Localization::Get(key));
  mMaxOut = Ref<GameObject>(root.Find("Operation/MaxOut"));

  if (GameObject* layout = root.Find("Operation/FodderLayout")) {
    // Stops at the shorter of the slot array and the layout's children. A slot without a child
    // keeps a null object and filler, which the refreshes skip.
    for (int32_t i = 0; i < static_cast<int32_t>(mFodders.size()) && i < layout->childCount(); ++i) {
      FodderEntry& entry = mFodders[static_cast<size_t>(i)];
      GameObject* slot = layout->GetChild(i);
      entry.object = Ref<GameObject>(slot);
      entry.Index = i;
      entry.filler = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, true);
      entry.desc = Ref<Text>(slot->GetComponentAt<Text>("Desc"));
      // The index is captured by value, so each button keeps reporting its own slot after the loop
      // has moved on.
      if (Button* button = slot->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(this), [this, i] { OnTapFodder(i); });
    }
  }
  mStarEffect = Ref<GameObject>(root.Find("StarEffect"));
  // The scene's star object stays hidden as a source; MergeEffect shows copies of it.
  if (GameObject* star = mStarEffect.Get()) star->SetActive(false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnMerge, this, &UISystemPawnMerge::HandlePawnMerge);
}

void UISystemPawnMerge::PostInit() {
  // Without a hero nothing below runs. The order matters further down: RefreshFiltterSetting finds
  // the merge row that prices and button availability read, and the button also needs the
  // affordability that RefreshPrices stores.
  if (!LoadHero(mPawnID)) return;
  SetupAttributes(mPawn, PawnAttributeDisplay::Mode::Merge);
  RefreshPawnFiller();
  if (GameObject* grid = mStarGrid.Get()) UIHelper::SetupStarGrid(*mPawn, grid);
  RefreshFiltterSetting();
  RefreshAttributes();
  RefreshLevelAndExp(mPawn->level(), mPawn->exp());
  RefreshPrices();
  RefreshButtonAvailability();
  ShowPortraitLater();
}

// ---- Refreshes --------------------------------------------------------------------------

int32_t UISystemPawnMerge::FoddersNum() const {
  // A row may name more fodders than the screen has slots; only the two slots count.
  if (!mFilterSettings) return 0;
  // A count of 3 becomes 2 and a negative one becomes 0, so every index below the result fits
  // mFodders.
  return std::clamp(mFilterSettings->mFoddersNum, 0, static_cast<int32_t>(mFodders.size()));
}

void UISystemPawnMerge::RefreshFodderFiller(FodderEntry& entry) {
  if (!entry.filler) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) entry.filler->Refresh(entry.mPawn, *sprites);
}

// Looks up the row for the hero's present rarity, so it has to run again after a merge. With no
// row the count is 0 and all slots are hidden before the row would be dereferenced.
void UISystemPawnMerge::RefreshFiltterSetting() {
  mFilterSettings = mPawn ? PawnMergeTable::Get(mPawn->kind(), mPawn->rarity()) : nullptr;
  const int32_t count = FoddersNum();
  for (FodderEntry& entry : mFodders) {
    GameObject* slot = entry.object.Get();
    if (!slot) continue;
    // With a count of 1, slot 0 shows and slot 1 is switched off.
    const bool shown = entry.Index < count;
    slot->SetActive(shown);
    if (!shown) continue;
    const auto& filter = mFilterSettings->mFoddersFilters[static_cast<size_t>(entry.Index)];
    AdvancementLabels::Set(entry.desc.Get(), filter ? PawnHelper::GetFilterDesc(*filter) : std::string());
    RefreshFodderFiller(entry);
  }
}

void UISystemPawnMerge::RefreshAttributes() {
  if (mAttributeDisplay) mAttributeDisplay->Refresh();
}

void UISystemPawnMerge::RefreshPrices() {
  // Without a row mAffordable keeps its last value, which does no harm because
  // RefreshButtonAvailability disables the button in that case.
  if (const auto& row = mFilterSettings)
    mAffordable = RefreshPriceRow(row->mMoneyPrice, row->mBadgePrice, ShortfallStyle::ShortHand);
}

void UISystemPawnMerge::RefreshButtonAvailability() {
  const auto& row = mPawn ? mPawn->data() : nullptr;
  // At rarity 4 with a highest rarity of 5 the hero can still merge; at 5 the max-out label shows
  // instead. A hero without table data is treated like one at its highest rarity.
  const bool belowMax = mPawn && row && mPawn->rarity() < row->mMaxRarity;
  if (GameObject* maxOut = mMaxOut.Get()) maxOut->SetActive(!belowMax);
  Button* button = mButtonMerge.Get();
  if (!button) return;
  if (!mFilterSettings || !belowMax) {
    ExtensionFunctions::SetInteractable(button, false);
    return;
  }
  // Starts true, so a step that asks for no fodder depends on the prices alone.
  bool valid = true;
  for (int32_t i = 0; i < FoddersNum(); ++i)
    valid = valid && FodderValidation(mFodders[static_cast<size_t>(i)].mPawn, i, false);
  ExtensionFunctions::SetInteractable(button, valid && mAffordable);
}

// Answers true where there is nothing to check: no row, an index outside the slots, or a slot
// without a filter. That includes an empty slot without a filter, while an empty slot that has one
// fails. The duplicate test is for picking, where another slot may already hold the hero; the
// button check passes false.
bool UISystemPawnMerge::FodderValidation(const PawnPtr& p, int32_t index, bool duplicate) const {
  if (!mFilterSettings || index < 0 || index >= static_cast<int32_t>(mFodders.size())) return true;
  const auto& filter = mFilterSettings->mFoddersFilters[static_cast<size_t>(index)];
  if (!filter) return true;
  if (duplicate && p) {
    for (int32_t i = 0; i < FoddersNum(); ++i) {
      // The tapped slot is about to be overwritten, so the hero it holds now must remain a valid
      // choice for it.
      if (i == mTappedFodderIndex) continue;
      const PawnPtr& other = mFodders[static_cast<size_t>(i)].mPawn;
      if (other && other->id() == p->id()) return false;
    }
  }
  if (!p) return false;
  return PawnHelper::FilterCheck(p.get(), filter.get());
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemPawnMerge::OnTapFodder(int32_t index) {
  // PawnSelectorCallback is given only the selection, so this index is what tells it which slot to
  // write.
  mTappedFodderIndex = index;
  if (index < 0 || index >= FoddersNum() || mEffectPlaying) return;
  const PawnPtr& current = mFodders[static_cast<size_t>(index)].mPawn;
  std::vector<PawnPtr> preselected;
  if (current) preselected.push_back(current);
  // The id is captured for the picker's filter so that the hero being merged is not offered as its
  // own fodder.
  const int32_t ownID = mPawn ? mPawn->id() : 0;
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn, [this](const std::vector<PawnPtr>& selection) { PawnSelectorCallback(selection); },
      [this, ownID, index](const PawnPtr& p) { return p && p->id() != ownID && FodderValidation(p, index, true); }, 1,
      preselected);
  // Accepts each pick without a reason text; the filter given to Show has already applied
  // FodderValidation.
  if (picker)
    picker->SetValidationFunction([](const std::vector<PawnPtr>&, const PawnPtr&, std::string& reason) {
      reason.clear();
      return true;
    });
  HidePortraitModel();
}

void UISystemPawnMerge::PawnSelectorCallback(const std::vector<PawnPtr>& selection) {
  const int32_t index = mTappedFodderIndex;
  if (index < 0 || index >= static_cast<int32_t>(mFodders.size())) return;
  FodderEntry& tapped = mFodders[static_cast<size_t>(index)];
  // Only the first hero of the selection counts, as a slot holds one.
  const PawnPtr selected = selection.empty() ? nullptr : selection.front();
  if (!selected) {
    if (!tapped.mPawn) return;
    tapped.mPawn.reset();
    RefreshFodderFiller(tapped);
  } else {
    // Clears the hero from whichever shown slot has it before filling the tapped one. If hero 7 is
    // in slot 0 and is picked for slot 1, slot 0 empties and slot 1 gets 7, so one hero is never
    // sent as two fodders.
    for (int32_t i = 0; i < FoddersNum(); ++i) {
      FodderEntry& entry = mFodders[static_cast<size_t>(i)];
      if (entry.mPawn && entry.mPawn->id() == selected->id()) {
        entry.mPawn.reset();
        RefreshFodderFiller(entry);
      }
    }
    tapped.mPawn = selected;
    RefreshFodderFiller(tapped);
  }
  // Both emptying and filling a slot can change whether the merge is valid.
  RefreshButtonAvailability();
}

void UISystemPawnMerge::OnButtonMerge() {
  if (!mPawn || !mFilterSettings || mEffectPlaying) return;
  std::vector<int32_t> ids;
  bool elite = false;
  for (int32_t i = 0; i < FoddersNum(); ++i) {
    const PawnPtr& p = mFodders[static_cast<size_t>(i)].mPawn;
    // An empty slot still adds an entry, 0, so that the position of each id in the request matches
    // its slot.
    ids.push_back(p ? p->id() : 0);
    const auto& filter = mFilterSettings->mFoddersFilters[static_cast<size_t>(i)];
    // A slot that takes any hero filled with a tier-3 hero spends a valuable hero.
    if (p && filter && filter->mPawn <= 0 && filter->mRarity <= 0 && p->data() && p->data()->mTier == 3) elite = true;
  }
  // Without such a hero the request goes out at once; otherwise it waits for the popup's OK.
  if (!elite) {
    SendMerge(std::move(ids));
    return;
  }
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("pawn_merge_elite_fodder_confirm"), std::string()));
  if (!box) return;
  box->SetButtonLayout(2);
  // The ids are captured by copy: the local list is gone when OK is pressed, and the request then
  // carries the heroes the question was asked about.
  box->OnOK.AddListener(Ref<Object>(this), [this, ids] { SendMerge(ids); });
}

void UISystemPawnMerge::SendMerge(std::vector<int32_t> ids) {
  if (!mPawn) return;
  ServerRequest::PawnMerge(mPawn->id(), ids);
}

// ---- Reply and effect -------------------------------------------------------------------

void UISystemPawnMerge::HandlePawnMerge(NetReader& reader) {
  const int32_t id = reader.ReadI32();
  if (!mPawn || id != mPawn->id()) return;
  // The slots let go of their heroes before the effect starts, so spent fodder is not shown while
  // it plays.
  for (FodderEntry& entry : mFodders) {
    entry.mPawn.reset();
    RefreshFodderFiller(entry);
  }
  StartRoutine(MergeEffect());
}

void UISystemPawnMerge::PlayMergeSfx() {
  if (mergeSfx.empty()) return;
  // The clip plays only if its request is already finished at this moment; otherwise the effect
  // runs on without sound.
  if (const auto request = ABM::Prepare<AudioClip>(mergeSfxBundle, mergeSfx); request && request->finished())
    if (const auto clip = std::dynamic_pointer_cast<AudioClip>(request->asset()))
      if (AudioSource* menu = UIStatics::menuAudio()) menu->PlayOneShot(clip);
}

// Plays the steps in sequence with pauses between them. With the default settings they add up to
// 1.0 + 0.3 + 0.3 + 0.3 = 1.9 seconds between BeginEffect and EndEffect.
Routine UISystemPawnMerge::MergeEffect() {
  BeginEffect();
  PlayMergeSfx();
  co_await WaitSeconds(mergeEffectPause);

  GameObject* grid = mStarGrid.Get();
  if (grid && mPawn) {
    UIHelper::SetupStarGrid(*mPawn, grid);
    const GameObject* star = mStarEffect.Get();
    // The burst is placed over the last child of the freshly set up star grid; an empty grid gets
    // none.
    GameObject* last = grid->childCount() > 0 ? grid->GetChild(grid->childCount() - 1) : nullptr;
    if (star && last) {
      // A copy is shown so the hidden source can serve the next merge. The copy is destroyed after
      // kStarEffectLife, one second.
      if (GameObject* copy = Instantiate(*star, star->parent())) {
        copy->transform().SetPosition(last->transform().position());
        copy->SetActive(true);
        Object::Destroy(copy, kStarEffectLife);
      }
    }
  }
  co_await WaitSeconds(mergeEffectPause2);

  AdvancementLabels::Restart(mFrameEffect.Get());
  co_await WaitSeconds(kEffectStepPause);

  // The same order as in PostInit: the row for the hero's rarity is looked up first, then the
  // prices and the button that depend on it.
  RefreshPawnFiller();
  RefreshFiltterSetting();
  RefreshAttributes();
  RefreshPrices();
  RefreshButtonAvailability();
  if (DialoguePortrait* rig = portrait()) rig->PlaySpecialAnimation();
  co_await WaitSeconds(kEffectStepPause);

  EndEffect();
}
