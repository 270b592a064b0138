/*
 * Turns queued pointer actions into hover, press, drag, drop and click callbacks on scene objects,
 * and into the polled touch and mouse state of Input. InjectPointer only queues; Process replays
 * the queue in order once per step through Press, Move and Release, then publishes the result.
 * Those three share one state per pointer and button, and find their target through RaycastTop,
 * which ranks graphics and colliders in a single list. Callbacks may destroy objects, so targets
 * are held as Refs and read again after a callback has run. The queue and pointer states are
 * file-wide and have no lock.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PhysicsRaycaster.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace {

struct QueuedPointer {
  EventSystem::PointerAction action;
  glm::vec2 point;
  int pointerId;
  InputButton button;
};

// A pointer's state is kept per button: the mouse's right and middle buttons press,
// release and click on their own beside the left one.
using PointerKey = std::pair<int, InputButton>;

// Outlives the press: between presses the data still holds the last position and the hovered
// object, which the next event compares against. Entries go away only in Reset.
struct PointerState {
  PointerEventData data;
  bool pressed = false;
};

std::vector<QueuedPointer> gQueue;
std::map<PointerKey, PointerState> gPointers;  // ordered by pointer id, then button
// Pointers whose press this step landed on an object: a tap pressed and lifted within one
// step hovers over nothing once lifted, yet it was over the object for the polled input.
std::set<int> gPressedOnObject;

struct Hit {
  GameObject* object;
  bool overlay;
  int sortingLayer;  // rank
  int sortingOrder;
  int drawIndex;
};

// The graphic's own canvas is tested, so a nested canvas needs an enabled raycaster of its own;
// one on its parent does not count here.
bool CanvasTakesHits(const Canvas& canvas) {
  if (!canvas.isActiveAndEnabled()) return false;
  for (GraphicRaycaster* r : canvas.gameObject().GetComponents<GraphicRaycaster>())
    if (r->enabled()) return true;
  return false;
}

// Walks the tree depth first, a parent before its children, so the draw index grows in that order.
// A panel at index 0 with a label child at index 1 yields the label as the upper hit, since
// RaycastAll sorts the highest index first. Enabled physics raycasters are gathered on the same
// walk and cast later.
void CollectHits(const GameObject& object, glm::vec2 screenPoint, int& drawIndex, std::vector<Hit>& hits,
                 std::vector<PhysicsRaycaster*>& raycasters) {
  // Ends the walk for the whole subtree, so nothing below an inactive object is hit or takes a
  // draw index.
  if (!object.activeInHierarchy()) return;
  for (PhysicsRaycaster* r : object.GetComponents<PhysicsRaycaster>())
    if (r->enabled()) raycasters.push_back(r);
  for (Graphic* g : object.GetComponents<Graphic>()) {
    int index = drawIndex++;
    if (!g->enabled() || !g->raycastTarget()) continue;
    Canvas* canvas = g->canvas();
    RectTransform* rt = g->rectTransform();
    if (!canvas || !rt || !CanvasTakesHits(*canvas)) continue;
    if (!CanvasGroup::GroupsAllowRaycasts(object)) continue;
    // Converted for each graphic, because neighbours in the tree may belong to different canvases;
    // the rectangle and the masks below are both tested with this canvas point.
    const glm::vec2 canvasPoint = canvas->ScreenToCanvas(screenPoint);
    if (!rt->CanvasRect().Contains(canvasPoint)) continue;
    if (!RectMask2D::MasksAllowHit(object, canvasPoint)) continue;
    // The render mode comes from the root canvas while the sorting values come from the graphic's
    // own, so a nested canvas can sort by itself but stays in its root's overlay or non-overlay
    // group.
    bool overlay = canvas->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    hits.push_back({const_cast<GameObject*>(&object), overlay, canvas->effectiveSortingLayerRank(),
                    canvas->effectiveSortingOrder(), index});
  }
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i); child && child->IsAlive())
      CollectHits(*child, screenPoint, drawIndex, hits, raycasters);
}

struct ColliderHit {
  GameObject* object;
  float cameraDepth;
  float distance;
};

// The colliders the raycasters' cameras see under the point, nearest first, the camera
// of higher depth first at equal distances.
std::vector<ColliderHit> CollectColliderHits(const std::vector<PhysicsRaycaster*>& raycasters, glm::vec2 screenPoint) {
  std::vector<ColliderHit> out;
  for (PhysicsRaycaster* r : raycasters) {
    const Camera* camera = r->gameObject().GetComponent<Camera>();
    if (!camera || !camera->enabled()) continue;
    const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(screenPoint, 0.0f));
    // A point outside this camera's view is skipped, so cameras drawing to separate parts of the
    // screen do not pick each other's colliders.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) continue;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    const float reach = camera->farClipPlane() - camera->nearClipPlane();
    // Written as a negation so that a NaN reach is rejected along with zero and negative ones.
    if (!(reach > 0.0f)) continue;
    // A layer must be in both masks: an event mask of 0110 and a culling mask of 0011 leave only
    // 0010, so a collider the camera does not draw takes no pointer.
    for (const RaycastHit& hit :
         Physics::RaycastAll(ray.origin, ray.direction, reach, r->eventMask & camera->cullingMask()))
      if (hit.collider) out.push_back({&hit.collider->gameObject(), camera->depth(), hit.distance});
  }
  std::stable_sort(out.begin(), out.end(), [](const ColliderHit& a, const ColliderHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.cameraDepth > b.cameraDepth;
  });
  return out;
}

// The objects from o up to, not including, stop.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* o, GameObject* stop) {
  // Holds Refs, not plain pointers, because the caller runs handlers while going through the list
  // and one of them may destroy an object further along. A null stop gives the chain up to the
  // root.
  std::vector<Ref<GameObject>> out;
  for (; o && o != stop; o = o->parent()) out.emplace_back(o);
  return out;
}

// Null when either object is null or they share no ancestor; UpdateHover then notifies both chains
// up to their roots.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    if (b && b->IsChildOf(*x)) return x;
  return nullptr;
}

// Sends exits first, then enters, each from the innermost object upward and stopping below the
// common ancestor. Going from A/B to A/C, B gets an exit and C an enter, while A hears nothing.
// During the exits pointerEnter still names the old object; during the enters it names the new
// one.
void UpdateHover(PointerEventData& data, GameObject* now) {
  GameObject* before = data.pointerEnter.Get();
  if (before == now) return;
  GameObject* common = CommonAncestor(before, now);
  for (const Ref<GameObject>& o : ChainUpTo(before, common))
    if (GameObject* live = o.Get())
      EventSystem::Execute<IPointerExitHandler>(*live, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  data.pointerEnter = now;
  for (const Ref<GameObject>& o : ChainUpTo(now, common))
    if (GameObject* live = o.Get())
      EventSystem::Execute<IPointerEnterHandler>(*live, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void Track(PointerEventData& data, glm::vec2 point) {
  // Measured from the previous event, not from the start of the step: two moves of 3 pixels in one
  // step give a delta of 3 each time. It has to be taken before position is overwritten.
  data.delta = point - data.position;
  data.position = point;
  GameObject* hit = EventSystem::RaycastTop(point);
  data.pointerCurrentRaycast = hit;
  // Hovering belongs to the pointer itself: the left button's state tells it, so a
  // right or middle press enters and leaves nothing a second time.
  if (data.button == InputButton::Left) UpdateHover(data, hit);
}

void Press(PointerState& s, glm::vec2 point) {
  PointerEventData& d = s.data;
  // Set ahead of Track so that the hover callbacks it runs see a zero delta instead of a jump from
  // the pointer's last place.
  d.position = point;
  Track(d, point);
  d.delta = glm::vec2(0.0f);
  d.pressPosition = point;
  d.eligibleForClick = true;
  d.dragging = false;
  // Read back from the data rather than returned by Track, since a hover callback may have
  // destroyed the object that was hit.
  GameObject* hit = d.pointerCurrentRaycast.Get();
  d.rawPointerPress = hit;
  // With no select handler under the point this passes null, so pressing elsewhere clears the
  // selection.
  EventSystem::SetSelectedGameObject(EventSystem::FindHandler<ISelectHandler>(hit));
  GameObject* press = EventSystem::FindHandler<IPointerDownHandler>(hit);
  if (press) {
    EventSystem::Execute<IPointerDownHandler>(*press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  } else {
    // An object that handles only clicks gets no down event, but is still remembered as the press
    // so that Release can match it with its click target.
    press = EventSystem::FindHandler<IPointerClickHandler>(hit);
  }
  d.pointerPress = press;
  // Only the left button (and every touch) drags.
  d.pointerDrag =
      d.button == InputButton::Left ? EventSystem::FindHandler<IDragHandler>(d.rawPointerPress.Get()) : nullptr;
  // Restored before the potential-drag callback, which can turn it off to let this one press drag
  // from the first movement.
  d.useDragThreshold = true;
  if (GameObject* drag = d.pointerDrag.Get())
    EventSystem::Execute<IInitializePotentialDragHandler>(
        *drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  s.pressed = true;
}

void Move(PointerState& s, glm::vec2 point) {
  PointerEventData& d = s.data;
  Track(d, point);
  if (!s.pressed) return;
  GameObject* drag = d.pointerDrag.Get();
  // The straight distance from the press, not the length of the path. With a threshold of 10 and a
  // press at (100, 100), a move to (106, 108) is exactly 10 away and starts the drag; (106, 107)
  // is about 9.2 and does not.
  const float moved = glm::distance(point, d.pressPosition);
  if (drag && !d.dragging && (d.useDragThreshold ? moved >= EventSystem::dragThreshold() : moved > 0.0f)) {
    EventSystem::Execute<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // A drag cancels the tap; a pressed object other than the dragged one is released now.
    d.eligibleForClick = false;
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
      EventSystem::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      // Cleared so that Release does not send this object a second up event.
      d.pointerPress = nullptr;
    }
  }
  // Not an else branch: the move that begins a drag also delivers its first OnDrag. The target is
  // read again because OnBeginDrag may have destroyed it.
  if (d.dragging)
    if (GameObject* live = d.pointerDrag.Get())
      EventSystem::Execute<IDragHandler>(*live, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& s, glm::vec2 point) {
  PointerEventData& d = s.data;
  if (!s.pressed) return;
  // A lift at a new place first counts as a move, so it can start a drag and thereby cancel the
  // click, and the hit used below belongs to the lift point. At an unchanged place the last
  // raycast is reused.
  if (point != d.position) Move(s, point);
  GameObject* hit = d.pointerCurrentRaycast.Get();
  GameObject* clickTarget = EventSystem::FindHandler<IPointerClickHandler>(hit);
  if (GameObject* press = d.pointerPress.Get()) {
    EventSystem::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the object that took the press to be the click handler under the lift as well.
    // It is checked for life again because OnPointerUp has just run on it.
    if (d.eligibleForClick && press == clickTarget && press->IsAlive())
      EventSystem::Execute<IPointerClickHandler>(*press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    // The drop goes out before the end of the drag, so the drop target acts while pointerDrag
    // still names the dragged object.
    if (GameObject* drop = EventSystem::FindHandler<IDropHandler>(d.pointerCurrentRaycast.Get()))
      EventSystem::Execute<IDropHandler>(*drop, [&](IDropHandler& h) { h.OnDrop(d); });
    if (GameObject* live = d.pointerDrag.Get())
      EventSystem::Execute<IEndDragHandler>(*live, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
  s.pressed = false;
  // Injected pointers behave as touches: a lifted finger hovers over nothing.
  if (d.button == InputButton::Left) UpdateHover(d, nullptr);
}

// What one pointer did during a step, for the polled touches.
struct StepPointer {
  glm::vec2 start;  // where it was before the step
  bool began = false;
  bool ended = false;
};

// The polled touches are the left button's and the fingers': a right or middle press
// is no touch, so gestures read from them ignore it.
void PublishPointers(const std::map<PointerKey, StepPointer>& step, glm::vec2 lastSeen) {
  std::vector<Touch> touches;
  bool anyHeld = false;
  // Falls back to the last event's position when nothing is held. Otherwise the first held pointer
  // decides, and as the map is ordered by id that is the lowest: with fingers 0 and 1 down, the
  // mouse follows 0.
  glm::vec2 mouse = lastSeen;
  for (const auto& [key, s] : gPointers) {
    if (key.second != InputButton::Left) continue;
    const int id = key.first;
    auto it = step.find(key);
    const bool began = it != step.end() && it->second.began;
    const bool ended = it != step.end() && it->second.ended;
    // A pointer without events this step starts where it is now, so a held one comes out as
    // Stationary.
    const glm::vec2 start = it != step.end() ? it->second.start : s.data.position;
    Touch t;
    t.fingerId = id;
    t.position = s.data.position;
    if (s.pressed) {
      // Began wins over Moved, and its delta is zero however far the pointer came before the
      // press. A finger held from an earlier step that goes from (10, 10) to (13, 14) is Moved
      // with a delta of (3, 4).
      t.phase = began ? TouchPhase::Began : (s.data.position != start ? TouchPhase::Moved : TouchPhase::Stationary);
      t.deltaPosition = began ? glm::vec2(0.0f) : s.data.position - start;
      if (!anyHeld) mouse = s.data.position;
      anyHeld = true;
    } else if (ended) {
      // A tap pressed and lifted within one step shows up only as Ended, with a zero delta,
      // because each pointer publishes a single touch.
      t.phase = TouchPhase::Ended;
      t.deltaPosition = began ? glm::vec2(0.0f) : s.data.position - start;
    } else {
      continue;
    }
    touches.push_back(t);
  }
  // Taken from the step's record rather than from the touch phase, so a tap within one step
  // reports both the down and the up.
  auto mouse0 = step.find({Input::kMousePointerId, InputButton::Left});
  const bool mouseDown = mouse0 != step.end() && mouse0->second.began;
  const bool mouseUp = mouse0 != step.end() && mouse0->second.ended;
  Input::SetPointers(std::move(touches), anyHeld, mouse, mouseDown, mouseUp);
}

}  // namespace

void EventSystem::InjectPointer(PointerAction action, glm::vec2 screenPoint, int pointerId, InputButton button) {
  gQueue.push_back({action, screenPoint, pointerId, button});
}

void EventSystem::Process() {
  Input::BeginStep();
  mPointerDown = false;
  std::vector<QueuedPointer> queue;
  // Emptying the shared queue first means that a pointer injected by a handler waits for the next
  // step and cannot disturb this loop.
  queue.swap(gQueue);
  gPressedOnObject.clear();
  std::map<PointerKey, StepPointer> step;
  glm::vec2 lastSeen = Input::mousePosition();
  for (const QueuedPointer& q : queue) {
    const PointerKey key{q.pointerId, q.button};
    PointerState& s = gPointers[key];
    s.data.pointerId = q.pointerId;
    s.data.button = q.button;
    // Runs before the action moves the pointer, and try_emplace keeps the first entry: for moves
    // from 10 to 12 to 15 the start stays 10, so the touch reports 5.
    StepPointer& info = step.try_emplace(key, StepPointer{s.data.position}).first->second;
    lastSeen = q.point;
    if (q.action == PointerAction::Move && q.button == InputButton::Left)
      // The mouse moves its held right and middle buttons with it.
      for (auto& [other, held] : gPointers)
        if (other.first == q.pointerId && other.second != InputButton::Left && held.pressed) Move(held, q.point);
    switch (q.action) {
      case PointerAction::Down:
        // Released at its last known place, so the up, click or end-drag callbacks of the old
        // press go out before the new one begins.
        if (s.pressed) Release(s, s.data.position);  // a second press ends the first
        mPointerDown = true;
        Press(s, q.point);
        // Only left presses get in here, since Track leaves pointerEnter alone for the other
        // buttons.
        if (!s.data.pointerEnter.IsNull()) gPressedOnObject.insert(q.pointerId);
        info.began = true;
        break;
      case PointerAction::Move:
        Move(s, q.point);
        break;
      case PointerAction::Up:
        // Noted before Release clears the flag; an up without a press ends no touch.
        if (s.pressed) info.ended = true;
        Release(s, q.point);
        break;
    }
  }
  PublishPointers(step, lastSeen);
  // Runs every step, even without pointer events, so that the selected object receives the typed
  // text.
  if (GameObject* selected = mSelected.Get())
    Execute<ISelectHandler>(*selected, [](ISelectHandler& h) { h.OnUpdateSelected(Input::inputString()); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* before = mSelected.Get();
  if (before == object) return;
  // Changed before the callback, so OnDeselect already sees the new selection, and a selection it
  // makes itself is not overwritten afterwards.
  mSelected = object;
  if (before) Execute<ISelectHandler>(*before, [](ISelectHandler& h) { h.OnDeselect(); });
}

// Drops everything silently: held presses, drags and the selection get no up, end-drag or deselect
// callback.
void EventSystem::Reset() {
  gQueue.clear();
  gPointers.clear();
  gPressedOnObject.clear();
  mSelected = nullptr;
  mPointerDown = false;
  Input::Reset();
  Screen::ResetSize();
  mDragThreshold = 10.0f;
}

// The order decides ties: the persistent scene comes last and so gets the highest draw indices,
// which puts its graphics above others of equal sorting. Empty when no engine runs.
std::vector<GameObject*> EventSystem::AllRoots() {
  std::vector<GameObject*> roots;
  if (!Engine::HasCurrent()) return roots;
  Engine& engine = Engine::Current();
  for (Scene* scene : engine.scenes())
    for (GameObject* r : scene->GetRootGameObjects()) roots.push_back(r);
  for (GameObject* r : engine.persistentScene().GetRootGameObjects()) roots.push_back(r);
  return roots;
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) {
  std::vector<Hit> hits;
  std::vector<PhysicsRaycaster*> raycasters;
  int drawIndex = 0;
  for (GameObject* root : AllRoots()) CollectHits(*root, screenPoint, drawIndex, hits, raycasters);
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Compared left to right, highest first: an overlay graphic of order 1 and index 2 beats one
    // of order 0 and index 7 in the same layer, because the index counts only when all else is
    // equal.
    return std::tie(a.overlay, a.sortingLayer, a.sortingOrder, a.drawIndex) >
           std::tie(b.overlay, b.sortingLayer, b.sortingOrder, b.drawIndex);
  });
  std::vector<GameObject*> out;
  auto add = [&out](GameObject* object) {
    // An object with several graphics, or a graphic and a collider, keeps only its topmost place.
    if (std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
  };
  // Overlay canvases, then the colliders, then camera and world canvases.
  auto firstBelowOverlay = std::find_if(hits.begin(), hits.end(), [](const Hit& h) { return !h.overlay; });
  for (auto it = hits.begin(); it != firstBelowOverlay; ++it) add(it->object);
  if (!raycasters.empty())
    for (const ColliderHit& h : CollectColliderHits(raycasters, screenPoint)) add(h.object);
  for (auto it = firstBelowOverlay; it != hits.end(); ++it) add(it->object);
  return out;
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPoint) {
  std::vector<GameObject*> all = RaycastAll(screenPoint);
  return all.empty() ? nullptr : all.front();
}

// Colliders count too, since the hovered object comes from RaycastTop. The first test covers a tap
// already lifted, whose hover Release has cleared; an unknown pointer id gives false.
bool EventSystem::IsPointerOverUI(int pointerId) {
  if (gPressedOnObject.contains(pointerId)) return true;
  auto it = gPointers.find({pointerId, InputButton::Left});
  return it != gPointers.end() && !it->second.data.pointerEnter.IsNull();
}
