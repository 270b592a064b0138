/*
 * Decides when a help guide opens and what happens around it. Feature calls arrive through static
 * functions that forward to the one live component, and both the delayed and the immediate path
 * end in Open, which shows the popup, pauses a battle if needed, records the guide as seen and
 * hooks the close. The seen set and the button animators are static, so they are not tied to one
 * component's lifetime. The server's message rebuilds the seen set from scratch.
 */
#include "ui/guidance/PersistentGuides.h"

#include <glm/vec3.hpp>

#include "core/TimerEvents.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"

void PersistentGuides::Register() { ComponentRegistry::Register<PersistentGuides>("PersistentGuides"); }

void PersistentGuides::Awake() {
  mInstance = Ref<PersistentGuides>(this);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuideClearLoad, this,
                                                   &PersistentGuides::HandleGuideClearLoad);
}

void PersistentGuides::OnDestroy() {
  if (mInstance.Get() != this) return;
  mInstance = Ref<PersistentGuides>();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuideClearLoad, MessageListenerFunction());
}

bool PersistentGuides::IsBattleGuide(GuideType type) {
  return type == GuideType::BattleBasics || type == GuideType::TraitBasics;
}

// The seen set is read here, when the guide is scheduled, and not again when the timer fires. True
// means that an opening was scheduled, not that a popup is already showing.
bool PersistentGuides::CheckAndOpenGuide(GuideType type) {
  PersistentGuides* instance = mInstance.Get();
  if (!instance || mBypassAllGuide || Cleared(type)) return false;
  TimerEvents::Add(uiSystemOpenDelay, TimerEvents::Callback(instance, [instance, type] { instance->Open(type); }),
                   false);
  return true;
}

void PersistentGuides::ManuallyOpenGuide(GuideType type) {
  if (PersistentGuides* instance = mInstance.Get()) instance->Open(type);
}

bool PersistentGuides::Cleared(GuideType type) { return mCleared.contains(static_cast<int32_t>(type)); }

void PersistentGuides::RegisterGuideButton(GuideType type, GameObject* button) {
  Animator* animator = button ? button->GetComponent<Animator>() : nullptr;
  if (!animator) return;
  mRegisteredButtons[type] = Ref<Animator>(animator);
}

void PersistentGuides::Open(GuideType type) {
  UISystem* popup = openGuidePages ? openGuidePages(type) : nullptr;
  // A guide without a row closes its popup inside the opening, before a close callback
  // could be added: the battle is paused only for a popup that stays open, so nothing
  // is left paused.
  const bool open = popup && !popup->closing();
  // The chain stops at the first false, so the hook is called only for a battle guide whose popup
  // stays open. The result is true only if a battle really was paused, and the close callback
  // carries it so that no other popup resumes the battle.
  const bool paused = open && IsBattleGuide(type) && pauseBattle && pauseBattle(true);
  // Runs even when no popup stayed open, so CheckAndOpenGuide does not schedule such a guide
  // again.
  RecordClearIfNeccessary(static_cast<int32_t>(type));
  mCurrentGuideType = type;
  if (open) popup->OnClose.AddListener(Ref<Object>(this), [this, paused] { OnGuideClose(paused); });
}

// Only the first opening counts: reopening a seen guide sends no request and keeps the stored
// time.
void PersistentGuides::RecordClearIfNeccessary(int32_t type) {
  if (mCleared.contains(type)) return;
  ServerRequest::GuideClear(type);
  mCleared[type] = ServerReplication::serverTime();
}

void PersistentGuides::OnGuideClose(bool resumeBattle) {
  // The popup that paused the battle resumes it, whichever guide was opened last: a
  // guide opened over a battle guide must neither leave the battle paused for good nor
  // resume it under the battle guide still open.
  if (resumeBattle && pauseBattle) (void)pauseBattle(false);
  // Looks up the guide opened last, which need not be the one whose popup is closing.
  const auto found = mRegisteredButtons.find(mCurrentGuideType);
  if (found == mRegisteredButtons.end()) return;
  if (Animator* animator = found->second.Get()) animator->SetTrigger("Trigger");
  else mRegisteredButtons.erase(found);
}

void PersistentGuides::HandleGuideClearLoad(NetReader& reader) {
  mCleared.clear();
  // The set is already empty at this point, so a message too short for its count leaves no guide
  // marked as seen.
  if (reader.Remaining() < sizeof(int16_t)) return;
  const int16_t count = reader.ReadI16();
  constexpr size_t kRecordSize = sizeof(int32_t) + sizeof(int64_t);
  // Both limits must hold. With a count of 3 but 30 bytes left, two 12-byte records are read and
  // the last 6 bytes are ignored. A repeated type keeps its last time.
  for (int16_t i = 0; i < count && reader.Remaining() >= kRecordSize; ++i) {
    const int32_t type = reader.ReadI32();
    mCleared[type] = reader.ReadI64();
  }
}

void PersistentGuides::CreateGuideTipsFlyTowards(Transform* target) {
  Canvas* canvas = UIStatics::mainCanvas();
  if (!canvas || !target) return;
  const std::shared_ptr<const Template> source = Resources::Load(kFlyoutTemplate);
  GameObject* flyout = source ? Instantiate(source, &canvas->gameObject(), false) : nullptr;
  if (!flyout) {
    Log::Warning("PersistentGuides: {0} cannot be built", kFlyoutTemplate);
    return;
  }
  // The flyout is a child of the canvas, so the target's world position is converted to the
  // canvas's local space before the move starts.
  const glm::vec3 point = canvas->transform().InverseTransformPoint(target->position());
  (void)BounceScale::Begin(*flyout, glm::vec3(0.05f), glm::vec3(0.0f));
  (void)BouncePosition::Begin(*flyout, point, glm::vec3(0.0f));
  Object::Destroy(flyout, 0.4f);
}
