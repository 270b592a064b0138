/*
 * Puts null checks in front of the scene tree's own searches and setters, so a lookup result can
 * be passed straight in. Delayed work takes two paths: routines run by a host component, built
 * from the two coroutines below, and the process-wide timers behind SetInactive. Both ways of
 * deactivating hold the object through a Ref and resolve it again after the wait. The tooltip
 * functions share one static lookup, which they ask afresh on each call.
 */
#include "core/ExtensionFunctions.h"

#include <utility>

#include "core/IInteractablePresentation.h"
#include "core/TimerEvents.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace {

// Routine bodies take their arguments by value so that they live in the coroutine frame.
Routine CallAfter(ExtensionFunctions::EmptyFunctionSig callback, float delaySeconds) {
  co_await WaitSeconds(delaySeconds);
  // Calling an empty std::function throws, so a missing callback just lets the routine end after
  // its wait.
  if (callback) callback();
}

// The object is held weakly: it may be destroyed while the routine waits.
Routine DeactivateAfter(Ref<GameObject> object, float durationSeconds) {
  co_await WaitSeconds(durationSeconds);
  if (GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

GameObject* ExtensionFunctions::FindInChildren(const GameObject* node, std::string_view path) {
  return node ? node->Find(path) : nullptr;
}

GameObject* ExtensionFunctions::FindInHierarchy(const GameObject* node, std::string_view name) {
  return node ? node->FindDeep(name) : nullptr;
}

GameObject* ExtensionFunctions::RoughFindInHierarchy(const GameObject* node, std::string_view text) {
  return node ? node->FindContaining(text) : nullptr;
}

void ExtensionFunctions::FindAllInHierarchy(const GameObject* node, std::string_view name,
                                            std::vector<GameObject*>& list) {
  if (!node) return;
  for (GameObject* found : node->FindAll(name)) list.push_back(found);
}

GameObject* ExtensionFunctions::GetChildNode(const GameObject* node, std::string_view name, int index,
                                             bool requireActive) {
  if (!node) return nullptr;
  GameObject* last = nullptr;
  int matches = 0;
  for (int i = 0; i < node->childCount(); ++i) {
    GameObject* child = node->GetChild(i);
    // Children being destroyed are passed over before counting, so they don't shift the index of
    // later matches.
    if (!child->IsAlive() || child->name() != name) continue;
    if (requireActive && !child->activeInHierarchy()) continue;
    last = child;
    // With three matching children, index 2 returns the second at once; index 5 or 0 never equals
    // the count, so the loop runs out and the third is returned.
    if (++matches == index) return child;
  }
  return last;
}

bool ExtensionFunctions::IsOffspringOf(const GameObject* node, const GameObject* other) {
  // IsChildOf takes a reference, so other must be tested before it is dereferenced; null on either
  // side counts as unrelated.
  return node && other && node->IsChildOf(*other);
}

void ExtensionFunctions::SetLayer(GameObject* object, int layer) {
  // Serves the recursion too: a null or dying child is skipped with its whole subtree, while its
  // siblings are still set.
  if (!object || !object->IsAlive()) return;
  object->SetLayer(layer);
  for (int i = 0; i < object->childCount(); ++i) SetLayer(object->GetChild(i), layer);
}

void ExtensionFunctions::SetUseLightProbes(GameObject* object, LightProbeUsage usage) {
  if (!object) return;
  for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true)) renderer->SetLightProbeUsage(usage);
}

RoutineHandle ExtensionFunctions::DelayedExecution(Component* host, EmptyFunctionSig callback, float delaySeconds) {
  if (!host) return {};
  // The callback is moved into the coroutine's by-value parameter, so its captures live as long as
  // the routine does.
  return host->StartRoutine(CallAfter(std::move(callback), delaySeconds));
}

Routine ExtensionFunctions::SetInactiveProcess(GameObject* object, float durationSeconds) {
  // The Ref is made here, before the routine starts, so destruction between this call and the
  // start is noticed as well.
  return DeactivateAfter(Ref<GameObject>(object), durationSeconds);
}

void ExtensionFunctions::SetInactive(GameObject* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  // Bound to the object itself, not to the caller: the timer fires whatever became of
  // whoever asked, and the scheduler drops it silently once the object is destroyed.
  Ref<GameObject> target(object);
  TimerEvents::Add(delaySeconds,
                   TimerEvents::Callback(object,
                                         [target] {
                                           if (GameObject* o = target.Get()) o->SetActive(false);
                                         }),
                   false);
}

void ExtensionFunctions::SetInteractable(Button* button, bool interactable) {
  if (!button || !button->IsAlive()) return;
  button->SetInteractable(interactable);
  if (auto* presentation = button->gameObject().GetComponent<IInteractablePresentation>())
    presentation->SetInteractable(interactable);
}

TooltipsTrigger* ExtensionFunctions::RegisterTooltips(Graphic* graphic, TooltipsType type) {
  ITooltipsRegistry* tooltips = mTooltipsLookup ? mTooltipsLookup() : nullptr;
  if (!tooltips || !graphic || !graphic->IsAlive()) return nullptr;
  return tooltips->Register(*graphic, type);
}

void ExtensionFunctions::UnRegisterTooltips(Graphic* graphic, TooltipsType type) {
  ITooltipsRegistry* tooltips = mTooltipsLookup ? mTooltipsLookup() : nullptr;
  if (tooltips && graphic && graphic->IsAlive()) tooltips->UnRegister(*graphic, type);
}

TooltipsTrigger* ExtensionFunctions::SetInteractableWithTooltips(Button* button, bool interactable, TooltipsType type) {
  SetInteractable(button, interactable);
  // SetInteractable returns silently for a null or dying button, so the test is repeated before
  // the button's object is used.
  if (!button || !button->IsAlive()) return nullptr;
  // A button without an Image gives null, which both tooltip functions accept; its interactable
  // flag has changed all the same.
  Graphic* image = button->gameObject().GetComponent<Image>();
  if (!interactable) return RegisterTooltips(image, type);
  UnRegisterTooltips(image, type);
  return nullptr;
}
