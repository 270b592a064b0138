/*
 * Raises a hero by merging two others into it, dragged from a filtered list onto two slots. Show
 * keeps the target in a static before loading the scene; Init then finds the widgets and
 * subscribes to the merge reply, and PostInit fills them. Drops change the slots through
 * SetFodder, and the confirm button is enabled only while both slots hold a hero. Confirming sends
 * ids and changes nothing locally; the reply handler fetches the target again from the roster and
 * redraws list, slots and button.
 */
#include "heroes/advancement/UISystemRarityUpgrade.h"

#include <utility>

#include "core/Localization.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIBokehBackground.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Whether the object is the slot or lies inside it (the slot's card images).
bool IsInside(const GameObject* object, const GameObject* slot) {
  // A null object ends the walk at once, so a pointer over nothing lies inside no slot.
  for (; object; object = object->parent())
    if (object == slot) return true;
  return false;
}

}  // namespace

UISystemRarityUpgrade::UISystemRarityUpgrade() = default;
UISystemRarityUpgrade::~UISystemRarityUpgrade() = default;

void UISystemRarityUpgrade::Register() {
  using S = UISystemRarityUpgrade;
  auto r = ComponentRegistry::Register<S>("UISystemRarityUpgrade");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the id of the owned hero to raise.
  RegisteredScreen::RegisterShow("UISystemRarityUpgrade", [](const RegisteredScreen::ShowArguments& a) {
    PawnPtr pawn = LocalPlayer::GetPawn(a.value0);
    if (!pawn) {
      Log::Warning("UISystemRarityUpgrade: no owned hero {0}", a.value0);
      return;
    }
    Show(std::move(pawn));
  });
}

void UISystemRarityUpgrade::Show(PawnPtr target) {
  if (!target) {
    Log::Warning("UISystemRarityUpgrade: no hero to raise");
    return;
  }
  // Stored before the load, because the new screen gets no arguments and reads its hero from this
  // static.
  mTarget = std::move(target);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemRarityUpgrade::FilterFodderPawn(const PawnPtr& target, const PawnPtr& p) {
  // The id is compared as well as the pointer, so another object for the same hero is refused too.
  // For a target of rarity 3, a hero of its kind passes at 3 or 5 and fails at 2.
  if (!target || !p || p == target || p->id() == target->id()) return false;
  return p->rarity() >= target->rarity() && p->kind() == target->kind();
}

UIModulePawnListing* UISystemRarityUpgrade::listing() const { return mListing.Get(); }
Button* UISystemRarityUpgrade::confirmButton() const { return mButtonConfirm.Get(); }

void UISystemRarityUpgrade::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mBackground = Ref<UIBokehBackground>(root.GetComponentAt<UIBokehBackground>("Background"));
  mListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PawnListing"));
  if (Button* close = root.GetComponentAt<Button>("Window/Header/ButtonClose"))
    close->onClick().AddListener(self, [this] { OnButtonClose(); });
  mButtonConfirm = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonConfirm"));
  if (Button* confirm = mButtonConfirm.Get()) confirm->onClick().AddListener(self, [this] { OnButtonConfirm(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_rarity_upgrade_title"));
  if (Text* label = root.GetComponentAt<Text>("Window/ButtonConfirm/Label"))
    label->SetText(Localization::Get("pawn_rarity_upgrade_confirm"));
  if (Text* hint = root.GetComponentAt<Text>("Window/Hint"))
    hint->SetText(Localization::Get("pawn_rarity_upgrade_hint"));
  if (GameObject* target = root.Find("Window/Target"))
    mTargetEntry = std::make_unique<UIInfoFiller::Pawn>(target, true, false, true);
  // A layout with fewer children than kFodderSlots leaves the remaining entries null, which
  // SetFodder and the drop handler both check for.
  if (GameObject* layout = root.Find("Window/FodderLayout"))
    for (int i = 0; i < kFodderSlots && i < layout->childCount(); ++i) {
      GameObject* slot = layout->GetChild(i);
      mFodderObjects[static_cast<size_t>(i)] = Ref<GameObject>(slot);
      mFodderEntry[static_cast<size_t>(i)] = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, true);
      // The slots share one handler, which works out the slot from the object under the pointer
      // and not from the trigger that fired.
      slot->GetOrAddComponent<EventTrigger>()
          ->Add(EventTriggerType::Drop)
          .AddListener(self, [this](PointerEventData& d) { OnDropIntoFodderArea(d); });
    }
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnMerge, this,
                                                   &UISystemRarityUpgrade::HandlePawnMerge);
}

void UISystemRarityUpgrade::PostInit() {
  RefreshListing();
  if (mTargetEntry)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mTargetEntry->Refresh(mTarget, *sprites);
  ClearFodders();
  RefreshConfirmButton();
}

void UISystemRarityUpgrade::RefreshListing() {
  UIModulePawnListing* list = mListing.Get();
  if (!list) return;
  // The filter owns its copy of the pointer, so a later change of mTarget reaches the list only
  // through another RefreshListing.
  const PawnPtr target = mTarget;
  list->Refresh([target](const PawnPtr& p) { return FilterFodderPawn(target, p); });
}

// The slot must lie in 0 to kFodderSlots - 1; it is not checked here. The hero is stored before
// the widget checks, so mFodders is right even when there is no card or sprite holder to draw
// with.
void UISystemRarityUpgrade::SetFodder(int slot, PawnPtr pawn) {
  const size_t i = static_cast<size_t>(slot);
  mFodders[i] = std::move(pawn);
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!mFodderEntry[i] || !sprites) return;
  if (mFodders[i]) mFodderEntry[i]->Refresh(mFodders[i], *sprites);
  else mFodderEntry[i]->RefreshRequirement(nullptr, *sprites);
}

void UISystemRarityUpgrade::ClearFodders() {
  for (int i = 0; i < kFodderSlots; ++i) SetFodder(i, nullptr);
}

void UISystemRarityUpgrade::RefreshConfirmButton() {
  if (Button* confirm = mButtonConfirm.Get()) confirm->SetInteractable(mFodders[0] && mFodders[1]);
}

// A drop that carries no hero empties the slot it lands on, and a drop outside both slots changes
// neither. The loop has to stop at the first match because dragged has been moved from by then.
void UISystemRarityUpgrade::OnDropIntoFodderArea(PointerEventData& data) {
  UIModulePawnListing* list = mListing.Get();
  PawnPtr dragged = list ? list->ConvertPointerDataToPawn(data) : nullptr;
  const GameObject* under = data.pointerCurrentRaycast.Get();
  for (int i = 0; i < kFodderSlots; ++i) {
    const GameObject* slot = mFodderObjects[static_cast<size_t>(i)].Get();
    if (slot && IsInside(under, slot)) {
      SetFodder(i, std::move(dragged));
      break;
    }
  }
  RefreshConfirmButton();
}

void UISystemRarityUpgrade::OnButtonConfirm() {
  // Checked again here, so the ids below are never read through a null pointer, whatever state the
  // button is in.
  if (!mTarget || !mFodders[0] || !mFodders[1]) return;
  const int32_t fodder[kFodderSlots] = {mFodders[0]->id(), mFodders[1]->id()};
  ServerRequest::PawnMerge(mTarget->id(), fodder);
}

// The target is replaced first because the steps after it depend on it. If the roster no longer
// has the id, the old record stays on show.
void UISystemRarityUpgrade::HandlePawnMerge(NetReader& reader) {
  (void)reader;
  // The account cache has applied the merge before the reply: show the roster's record.
  if (mTarget)
    if (PawnPtr current = LocalPlayer::GetPawn(mTarget->id())) mTarget = std::move(current);
  if (mTargetEntry)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mTargetEntry->Refresh(mTarget, *sprites);
  // The filter compares against the target's rarity, so a target that went from 3 to 4 drops the
  // rarity 3 heroes from the list. The slots are cleared before the button is refreshed, since the
  // button reads them.
  RefreshListing();
  ClearFodders();
  RefreshConfirmButton();
}

void UISystemRarityUpgrade::TransitionIn() {
  if (UIBokehBackground* background = mBackground.Get()) background->TransitionIn(false);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemRarityUpgrade::TransitionOut() {
  if (UIBokehBackground* background = mBackground.Get()) background->TransitionOut(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemRarityUpgrade::OnButtonClose() {
  // A second tap while the screen is already closing must not start another close.
  if (!closing()) Close(kCloseLinger);
}
