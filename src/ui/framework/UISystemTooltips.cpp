/*
 * Keeps one tooltip panel per kind and shows at most one at a time. Init makes the panels from a
 * shared class dictionary, and Register gives a widget a trigger that reports taps back here. A
 * tap is only stored; Tick later hides the old tooltip and shows the new one, so visibility
 * changes in one place and in a fixed order.
 */
#include "ui/framework/UISystemTooltips.h"

#include "core/ExtensionFunctions.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "ui/framework/TooltipsInstance.h"
#include "ui/framework/TooltipsInstanceContentOnly.h"
#include "ui/framework/TooltipsInstanceContentWithCaption.h"
#include "ui/framework/TooltipsInstanceMenu.h"
#include "ui/framework/TooltipsInstanceOneLiner.h"
#include "ui/framework/TooltipsInstanceSkill.h"
#include "ui/framework/TooltipsTrigger.h"

namespace {

// Wraps a class in a factory so that a panel object is made only when a screen's Init calls for
// it.
template <class T>
UISystemTooltips::InstanceFactory MakerOf() {
  return [] { return std::make_unique<T>(); };
}

// Kind to panel class, in kind order; the gem kinds come from ui/widgets.
std::array<UISystemTooltips::InstanceFactory, UISystemTooltips::kKinds>& TooltipTypeDictionary() {
  // A local static is built on first use, so RegisterInstanceClass can fill entries before any
  // screen exists. The two null entries are kinds without a class until one is registered.
  static std::array<UISystemTooltips::InstanceFactory, UISystemTooltips::kKinds> dictionary = {
      MakerOf<TooltipsInstanceContentWithCaption>(),
      MakerOf<TooltipsInstanceContentOnly>(),
      MakerOf<TooltipsInstanceOneLiner>(),
      MakerOf<TooltipsInstanceSkill>(),
      MakerOf<TooltipsInstanceMenu>(),
      nullptr,
      nullptr,
  };
  return dictionary;
}

bool KindInRange(TooltipsType type) {
  const int k = static_cast<int>(type);
  return k >= 0 && k < UISystemTooltips::kKinds;
}

}  // namespace

UISystemTooltips::UISystemTooltips() = default;
UISystemTooltips::~UISystemTooltips() = default;

void UISystemTooltips::Register() {
  auto registration = ComponentRegistry::Register<UISystemTooltips>("UISystemTooltips");
  UISystem::AddProperties(registration);
  registration.Property<Ref<GameObject>>(
      "runtimeSprites", [](UISystemTooltips& s, const Ref<GameObject>& v) { s.runtimeSprites = v; },
      [](const UISystemTooltips& s) { return s.runtimeSprites; });
  ComponentRegistry::Register<TooltipsTrigger>("TooltipsTrigger");
  // Registers a function instead of a pointer, so the lookup finds whichever screen is open when
  // it is called.
  ExtensionFunctions::SetTooltipsLookup([]() -> ITooltipsRegistry* { return Get(); });
}

void UISystemTooltips::RegisterInstanceClass(TooltipsType type, InstanceFactory factory) {
  if (KindInRange(type)) TooltipTypeDictionary()[static_cast<size_t>(type)] = std::move(factory);
}

// Gives null when the slot is empty or holds a screen of another class.
UISystemTooltips* UISystemTooltips::Get() { return dynamic_cast<UISystemTooltips*>(UISystem::tooltips()); }

TooltipsInstance* UISystemTooltips::instance(TooltipsType type) const {
  return KindInRange(type) ? mInstances[static_cast<size_t>(type)].get() : nullptr;
}

TooltipsTrigger* UISystemTooltips::waitingTrigger() const { return mWaitingToBeActivatedTooltipsTrigger.Get(); }

void UISystemTooltips::Init() {
  mRoot = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  GameObject& root = gameObject();
  const auto& dictionary = TooltipTypeDictionary();
  // The child index is the kind number, so the order of the children in the scene has to match
  // TooltipsType.
  for (int k = 0; k < kKinds; ++k) {
    GameObject* panel = root.GetChild(k);
    if (!panel) continue;
    if (!dictionary[static_cast<size_t>(k)]) {
      // A kind whose class is not in this build: its panel never shows.
      panel->SetActive(false);
      continue;
    }
    std::unique_ptr<TooltipsInstance> instance = dictionary[static_cast<size_t>(k)]();
    instance->Setup(*this, *panel);
    mInstances[static_cast<size_t>(k)] = std::move(instance);
  }
}

// Registering a graphic again reuses its trigger and only changes the kind, so a widget never gets
// two through here.
TooltipsTrigger* UISystemTooltips::Register(Graphic& graphic, TooltipsType type) {
  TooltipsTrigger* trigger = graphic.gameObject().GetOrAddComponent<TooltipsTrigger>();
  if (!trigger) return nullptr;
  // A frame drawn only as decoration (a card's rating frame) takes taps once it explains
  // itself.
  graphic.SetRaycastTarget(true);
  trigger->SetType(type);
  // The callback holds a Ref and checks it on each tap, since the widget may outlive this screen.
  Ref<UISystemTooltips> self(this);
  trigger->SetOnTrigger([self](TooltipsTrigger& tapped) {
    if (UISystemTooltips* screen = self.Get()) screen->OnTriggerTapped(tapped);
  });
  return trigger;
}

// The kind is not needed, because a widget has one trigger whatever its kind.
void UISystemTooltips::UnRegister(Graphic& graphic, TooltipsType type) {
  (void)type;
  if (TooltipsTrigger* trigger = graphic.gameObject().GetComponent<TooltipsTrigger>())
    Object::DestroyImmediate(trigger);
}

void UISystemTooltips::OnTriggerTapped(TooltipsTrigger& trigger) {
  mWaitingToBeActivatedTooltipsTrigger = Ref<TooltipsTrigger>(&trigger);
}

// Hiding comes before showing. In the other order, input in the same frame would close the tooltip
// that had just opened.
void UISystemTooltips::Tick(float deltaTime) {
  for (const auto& instance : mInstances)
    if (instance) instance->Tick(deltaTime);

  if (mActiveTooltipsInstance) {
    const bool inputWentDown = Input::anyKeyDown() || EventSystem::anyPointerDown();
    // Only kinds that auto-hide expire. One shown at 10.0 goes on the first tick after 13.0.
    const bool expired = mActiveTooltipsInstance->autoHide() && Time::time() - mActivationTime > autoHideDelay;
    if (inputWentDown || expired) {
      mActiveTooltipsInstance->Hide();
      mActiveTooltipsInstance = nullptr;
    }
  }

  if (TooltipsTrigger* trigger = mWaitingToBeActivatedTooltipsTrigger.Get()) {
    if (TooltipsInstance* next = instance(trigger->type())) {
      // Reached when the shown tooltip survived the checks above; it is hidden first, even if the
      // next one uses the same panel.
      if (mActiveTooltipsInstance) mActiveTooltipsInstance->Hide();
      next->Show(*trigger);
      mActiveTooltipsInstance = next;
      mActivationTime = Time::time();
    }
  }
  // Cleared on each tick, so a tap whose kind has no panel is dropped instead of waiting.
  mWaitingToBeActivatedTooltipsTrigger = nullptr;
}
