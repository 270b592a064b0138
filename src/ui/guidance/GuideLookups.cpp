#include "ui/guidance/GuideLookups.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuideWindow.h"

namespace GuideLookups {

GameObject* CanvasObject() {
  GameObject* found = nullptr;
  GameObject* tagged = nullptr;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    if (root.name() != "Canvas" || !root.IsAlive() || !root.GetComponent<Canvas>()) return true;
    if (!found) found = &root;
    if (root.CompareTag("MainCanvas")) tagged = &root;
    return tagged == nullptr;
  });
  return tagged ? tagged : found;
}

Canvas* CanvasOfCanvasObject() {
  GameObject* canvas = CanvasObject();
  return canvas ? canvas->GetComponent<Canvas>() : nullptr;
}

GameObject* FindUnderCanvas(std::string_view path) { return ExtensionFunctions::FindInChildren(CanvasObject(), path); }

GameObject* FindUnderMainCanvas(std::string_view path) {
  Canvas* main = UIStatics::mainCanvas();
  return main ? ExtensionFunctions::FindInChildren(&main->gameObject(), path) : nullptr;
}

GameObject* FindUnder(const Component* root, std::string_view path) {
  return root ? ExtensionFunctions::FindInChildren(&root->gameObject(), path) : nullptr;
}

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

GameObject* ActiveChild(const GameObject* parent, std::string_view name, int index) {
  return parent ? ExtensionFunctions::GetChildNode(parent, name, index, true) : nullptr;
}

// How far right of the ring's centre the pointer reaches: its offset (60) and half its
// width (55), and its bob (10).
constexpr float kPointerReach = 125.0f;

GuideWindow* ShowStep(int32_t subStep, const StepWindow& w) {
  GuideWindow* window = GuideWindow::Show(subStep);
  if (!window) return nullptr;
  Canvas* canvas = CanvasOfCanvasObject();
  if (w.lift) window->AddHighLightTarget(w.lift, w.order);
  if (w.endButton) window->AddEndBtnToTarget(w.endButton);
  GameObject* tipTarget = w.tipTarget ? w.tipTarget : (w.endButton ? w.endButton : w.lift);
  if (!w.tipKey.empty()) {
    glm::vec3 at =
        w.tipAt ? *w.tipAt
                : (tipTarget ? window->GetTipsPosition(canvas, tipTarget, w.offsetY) : glm::vec3(0.0f)) + w.tipShift;
    window->AddTips(Localization::Get(w.tipKey), at, GuideWindow::TipsEffect::MoveFromLeft);
  }
  GameObject* iconTarget = w.iconTarget ? w.iconTarget : tipTarget;
  if (w.icon && iconTarget) {
    // The pointer sits right of the ring; by a control at the right edge it points from the
    // left instead, so that the hand is never cut off by the screen's edge.
    const glm::vec3 at = window->GetHighlightPosition(canvas, iconTarget);
    const bool fromLeft = at.x + kPointerReach > window->GetCanvasWidth() * 0.5f;
    window->SetHighlightIcon(at, fromLeft, w.iconOnly);
  }
  return window;
}

}  // namespace GuideLookups
