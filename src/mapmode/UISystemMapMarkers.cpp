/*
 * Keeps map markers over world objects and edge pointers toward targets that are off the canvas.
 * Markers and pointers are copied from hidden templates and kept in two lists; a marker is placed
 * once when adopted and again in every LateUpdate, which also moves the pointers. Removal has two
 * steps: an entry is first flagged and its object destroyed, and LateUpdate later erases it, so
 * that loops over the lists are not disturbed. RemoveAll alone empties both lists at once. Portal
 * markers also refresh their cooldown in Tick, and the zone preview functions supply their text.
 */
#include "mapmode/UISystemMapMarkers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventEnum.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalRealm.h"
#include "ui/framework/UIStatics.h"

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

constexpr float kRadiansToDegrees = 57.29578f;

// The marker's button runs the screen's tap handler for that marker.
void WireButton(GameObject& root, std::function<void()> onTap) {
  if (Button* button = root.GetComponentAt<Button>("Button"))
    button->onClick().AddListener(Ref<Object>(&root), std::move(onTap));
}

}  // namespace

// An object without a RectTransform is moved by its local position instead and keeps its own
// depth.
void UISystemMapMarkers::SetCanvasPosition(GameObject& object, glm::vec2 position) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->SetAnchoredPosition(position);
  else object.transform().SetLocalPosition({position.x, position.y, object.transform().localPosition().z});
}

// ---- Place markers -------------------------------------------------------------------

UISystemMapMarkers::PlaceMarker::PlaceMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor)
    : mOwner(&owner),
      mRoot(&root),
      mAnchor(&anchor),
      mOffset(owner.buttonMarkerOffset),
      mAnimator(root.GetComponent<Animator>()) {
  // The marker's address is captured only as an identity. OnMarkerButton looks it up in the list
  // before using it, so a tap that comes after the marker was erased finds nothing.
  WireButton(root, [screen = Ref<UISystemMapMarkers>(&owner), self = this] {
    if (UISystemMapMarkers* s = screen.Get()) s->OnMarkerButton(self);
  });
}

UISystemMapMarkers::PlaceMarker::~PlaceMarker() = default;

// Starts the exit animation and leaves the marker in the screen's list until its remove time
// passes. A second call returns at once, so it neither restarts the animation nor extends the
// delay.
void UISystemMapMarkers::PlaceMarker::Destroy() {
  if (removed()) return;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (GameObject* root = mRoot.Get()) {
    // No tap reaches a marker on its way out.
    if (Button* button = root->GetComponentAt<Button>("Button")) button->SetInteractable(false);
    Object::Destroy(root, markerDestroyDelay);
  }
  // Unscaled time, the same clock LateUpdate compares against; the two have to stay on one clock.
  mRemoveTime = Time::unscaledTime() + markerLeaveDelay;
}

void UISystemMapMarkers::PlaceMarker::OnTapped() {
  if (mCallback) mCallback();
}

UISystemMapMarkers::TreasureMarker::TreasureMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
                                                   ButtonCallback callback)
    : PlaceMarker(owner, root, anchor) {
  mCallback = std::move(callback);
}

// ---- Portal --------------------------------------------------------------------------

UISystemMapMarkers::PortalMarker::PortalMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
                                               int32_t zoneA, int32_t zoneB, bool locked, ButtonCallback callback)
    : PlaceMarker(owner, root, anchor), mZoneA(zoneA), mZoneB(zoneB), mLocked(locked) {
  mCallback = std::move(callback);
  mLockImage = Ref<GameObject>(root.Find("Button/Lock"));
  mPortalImage = Ref<GameObject>(root.Find("Button/Portal"));
  mCooldownRoot = Ref<GameObject>(root.Find("Button/Cooldown"));
  mCooldownFill = Ref<Image>(root.GetComponentAt<Image>("Button/Cooldown/Fill"));
  mCooldownLabel = Ref<Text>(root.GetComponentAt<Text>("Button/Cooldown/Label"));
  mDescription = Ref<Text>(root.GetComponentAt<Text>("Desc/Label"));
  // Starts from the state the template really has, so the first Tick switches the cooldown root if
  // the layout left it in the wrong one.
  if (GameObject* cooldown = mCooldownRoot.Get()) mCooldownShown = cooldown->activeSelf();
}

void UISystemMapMarkers::PortalMarker::Setup() {
  Show(mLockImage, mLocked);
  Show(mPortalImage, !mLocked);
  // Brings the cooldown up to date at once, so the marker does not show the template's cooldown
  // state until the next tick.
  Tick(0.0f);
  // Without a description the template's text stays.
  if (Text* description = mDescription.Get())
    if (std::string text = mOwner->PortalDescription(mZoneB); !text.empty()) description->SetText(text);
}

void UISystemMapMarkers::PortalMarker::Tick(float deltaTime) {
  (void)deltaTime;
  // The record is looked up each time: the cache replaces its portal list on a reload.
  const DataStructure::RealmPortalInstance* portal = LocalRealm::GetPortal(mZoneA, mZoneB);
  const int64_t now = ServerReplication::serverTime();
  // A locked portal shows no cooldown even if its record has one, and neither does a portal
  // without a record.
  const bool running = !mLocked && portal && now < portal->mCooldownEndTime;
  if (running) {
    const int64_t remaining = portal->mCooldownEndTime - now;
    if (Text* label = mCooldownLabel.Get()) label->SetText(StringHelper::TimeSpanString(remaining));
    // Without a cooldown length in the rules there is no share to fill: only the time shows.
    const int32_t cooldown = ServerReplication::realmModule().mPortalCooldown;
    // The fill shows the share still to wait and shrinks toward 0: with a cooldown of 600 and 150
    // remaining it is 0.25.
    if (Image* fill = mCooldownFill.Get()) {
      fill->SetEnabled(cooldown > 0);
      if (cooldown > 0) fill->SetFillAmount(static_cast<float>(remaining) / static_cast<float>(cooldown));
    }
  }
  // The root is switched only on a change, and after the label and fill are set, so it does not
  // appear with old values.
  if (running != mCooldownShown) {
    mCooldownShown = running;
    Show(mCooldownRoot, running);
  }
}

// ---- The screen ----------------------------------------------------------------------

void UISystemMapMarkers::Init() {
  GameObject& root = gameObject();
  // The templates are only copied; a layout that left one shown would show it unplaced.
  for (const char* name :
       {"BossTemplate", "PortalTemplate", "TreasureTemplate", "LargeTreasureTemplate", "FacilityTemplate"})
    if (GameObject* source = root.Find(name)) source->SetActive(false);
  mPointerRoot = Ref<GameObject>(root.Find("Pointer"));
  if (GameObject* pointers = mPointerRoot.Get())
    for (const char* name : {"BossTemplate", "PortalTemplate", "FacilityTemplate"})
      if (GameObject* source = pointers->Find(name)) source->SetActive(false);
  // A zone reset drops every marker and pointer, since their anchors and targets belong to the
  // zone's state before it.
  AddEvent(EventEnum::RealmZoneResetStart, &UISystemMapMarkers::RemoveAll);
}

// Returns null, after logging, when the template is missing; callers must check. The copy is
// activated because Init has hidden the template it comes from.
GameObject* UISystemMapMarkers::CopyTemplate(GameObject& parent, std::string_view templateName) {
  const GameObject* source = parent.Find(templateName);
  if (!source) {
    Log::Error("{0}: no template {1} under {2}", gameObject().name(), templateName, parent.name());
    return nullptr;
  }
  GameObject* copy = Instantiate(*source, &parent, false);
  if (copy) copy->SetActive(true);
  return copy;
}

// Takes ownership. The marker is placed before it is set up and listed, so it does not wait at the
// template's position for the next LateUpdate.
void UISystemMapMarkers::Adopt(std::unique_ptr<PlaceMarker> marker) {
  Place(*marker);
  marker->Setup();
  mPlaceMarkers.push_back(std::move(marker));
}

UISystemMapMarkers::TreasureMarker* UISystemMapMarkers::AddTreasureMarker(GameObject& anchor, ButtonCallback callback) {
  return AddMarker<TreasureMarker>("TreasureTemplate", anchor, std::move(callback));
}

UISystemMapMarkers::TreasureMarker* UISystemMapMarkers::AddLargeTreasureMarker(GameObject& anchor,
                                                                               ButtonCallback callback) {
  return AddMarker<TreasureMarker>("LargeTreasureTemplate", anchor, std::move(callback));
}

UISystemMapMarkers::PortalMarker* UISystemMapMarkers::AddPortalMarker(GameObject& anchor, int32_t zoneA, int32_t zoneB,
                                                                      bool locked, ButtonCallback callback) {
  return AddMarker<PortalMarker>("PortalTemplate", anchor, zoneA, zoneB, locked, std::move(callback));
}

// For a party at level 10, previews of 14 and up are dangerous, 7 to 13 are mild, and 6 and below
// are underlevel.
std::string_view UISystemMapMarkers::PreviewColor(int32_t previewLevel, int32_t partyLevel) {
  if (previewLevel > partyLevel + 3) return PortalMarker::dangerousColor;
  if (previewLevel > partyLevel - 4) return PortalMarker::mildColor;
  return PortalMarker::underlevelColor;
}

// The coloured number is built first and then put into the localized sentence as its argument, so
// translations need not carry the colour tag.
std::string UISystemMapMarkers::LevelPreview(int32_t previewLevel, int32_t partyLevel) {
  const std::string shown =
      TextFormat::Format("<color=#{0}>{1}</color>", PreviewColor(previewLevel, partyLevel), previewLevel);
  return TextFormat::Format(Localization::Get("realm_portal_preview"), shown);
}

// Revive and treasure zones give 0 even when a record exists. Otherwise the record's level wins
// over the zone's base level: base 12 with a recorded 15 gives 15. With neither info nor record
// the result is 0.
int16_t UISystemMapMarkers::ZonePreviewLevel(const RealmZoneInfo* info, std::optional<PreviewRecord> record) {
  if (info && (info->isReviveZone() || info->isTreasureZone())) return 0;
  if (record) return record->zoneLevel;
  return info ? info->mBaseLevel : int16_t{0};
}

std::string UISystemMapMarkers::ZonePreview(const RealmZoneInfo* info, std::optional<PreviewRecord> record,
                                            int32_t partyLevel) {
  const int16_t level = ZonePreviewLevel(info, record);
  std::string text = LevelPreview(level, partyLevel);
  // A cage zone not yet cleared at its base level: its portal says so.
  if (info && info->isCageZone() && level == info->mBaseLevel && (!record || !record->facilityUnlocked))
    text = TextFormat::Format("{0} {1}", text, Localization::Get("realm_zone_cage"));
  return text;
}

int16_t UISystemMapMarkers::PreviewLevel(int32_t zoneB) const {
  return ZonePreviewLevel(ZoneInfo(zoneB), ZoneRecord(zoneB));
}

std::string UISystemMapMarkers::PortalDescription(int32_t zoneB) const {
  return ZonePreview(ZoneInfo(zoneB), ZoneRecord(zoneB), LocalRealm::saveState().mLevel);
}

// Returns the markers still in use, in the order they were added. The pointers are borrowed: they
// hold only until LateUpdate or RemoveAll erases the markers, so they must not be kept.
std::vector<UISystemMapMarkers::PlaceMarker*> UISystemMapMarkers::MarkersOf(const GameObject& anchor) const {
  std::vector<PlaceMarker*> found;
  for (const auto& marker : mPlaceMarkers)
    if (!marker->removed() && marker->anchor() == &anchor) found.push_back(marker.get());
  return found;
}

void UISystemMapMarkers::DestroyMarker(PlaceMarker& marker) {
  if (marker.removed()) return;
  // The facility pointer is cleared now, because LateUpdate will later free the marker it points
  // to.
  if (&marker == mFacilityMarker) mFacilityMarker = nullptr;
  marker.Destroy();
}

void UISystemMapMarkers::Remove(const GameObject& anchor) {
  // Works on the copied list from MarkersOf. DestroyMarker does not erase anything, so each
  // pointer stays valid through the loop.
  for (PlaceMarker* marker : MarkersOf(anchor)) DestroyMarker(*marker);
}

// Spreads the markers that share an anchor evenly around angle 0. Three markers get minus one
// step, 0 and plus one step; two get minus and plus half a step; a single one stays at 0. It has
// to run again after markers are added or removed for the fan to stay centred.
void UISystemMapMarkers::AlignButtons(const GameObject& anchor) {
  const std::vector<PlaceMarker*> fan = MarkersOf(anchor);
  const float first = -static_cast<float>(fan.size() - 1) * angleStep / 2.0f;
  for (std::size_t i = 0; i < fan.size(); ++i)
    if (GameObject* root = fan[i]->root())
      root->transform().SetLocalEulerAngles({0.0f, 0.0f, first + angleStep * static_cast<float>(i)});
}

void UISystemMapMarkers::OnMarkerButton(const PlaceMarker* marker) {
  // Only addresses are compared until a listed marker matches. The function returns straight from
  // the handler, so the loop does not go on over a list that the handler may have changed.
  for (const auto& listed : mPlaceMarkers)
    if (listed.get() == marker && !listed->removed()) return listed->OnTapped();
}

// Returns the new pointer's root, or null when the pointer root or the template is missing. The
// pointer is not placed here; the next LateUpdate does that. Nothing stops a second pointer for
// the same target.
GameObject* UISystemMapMarkers::AddPointer(std::string_view templateName, GameObject& target) {
  GameObject* pointerRoot = mPointerRoot.Get();
  if (!pointerRoot) {
    Log::Error("{0}: no pointer root", gameObject().name());
    return nullptr;
  }
  GameObject* root = CopyTemplate(*pointerRoot, templateName);
  if (!root) return nullptr;
  Pointer pointer;
  pointer.mRoot = Ref<GameObject>(root);
  pointer.mTarget = Ref<GameObject>(&target);
  pointer.mArrow = Ref<GameObject>(root->Find("Arrow"));
  pointer.mAnimator = Ref<Animator>(root->GetComponent<Animator>());
  if (Animator* animator = pointer.mAnimator.Get()) animator->SetTrigger("Refresh");
  mPointers.push_back(pointer);
  return root;
}

void UISystemMapMarkers::DestroyPointer(Pointer& pointer) {
  // Only flagged, so callers can go on looping over the vector; LateUpdate erases the entry.
  // Unlike a marker, the object goes without an exit animation.
  pointer.mRemoved = true;
  if (GameObject* root = pointer.mRoot.Get()) Object::Destroy(root);
}

void UISystemMapMarkers::RemovePointer(const GameObject& target) {
  // Takes away every pointer to this target. Flagged entries are skipped, so an object is not
  // destroyed twice.
  for (Pointer& pointer : mPointers)
    if (!pointer.mRemoved && pointer.mTarget.Get() == &target) DestroyPointer(pointer);
}

void UISystemMapMarkers::RemoveAll() {
  // Each marker's exit animation and delayed destruction are started before the list is cleared.
  // The objects then finish leaving on their own, no longer following their anchors.
  for (const auto& marker : mPlaceMarkers) DestroyMarker(*marker);
  mPlaceMarkers.clear();
  mFacilityMarker = nullptr;
  for (Pointer& pointer : mPointers) DestroyPointer(pointer);
  mPointers.clear();
}

void UISystemMapMarkers::Tick(float deltaTime) {
  // A tick may add or remove markers; walk by index over the list as it stands.
  for (std::size_t i = 0; i < mPlaceMarkers.size(); ++i)
    if (!mPlaceMarkers[i]->removed()) mPlaceMarkers[i]->Tick(deltaTime);
}

void UISystemMapMarkers::Place(PlaceMarker& marker) const {
  GameObject* anchor = marker.anchor();
  GameObject* root = marker.root();
  // When the anchor is gone the marker keeps its last position; it is not removed here.
  if (!anchor || !root) return;
  const glm::vec3 at = WorldToCanvas(anchor->transform().position()) + marker.mOffset;
  SetCanvasPosition(*root, {at.x, at.y});
}

void UISystemMapMarkers::LateUpdate() {
  const float now = Time::unscaledTime();
  // A remove time of 0 means the marker is not leaving. Leaving markers stay listed until their
  // time passes, so they keep following their anchors as they go.
  std::erase_if(mPlaceMarkers, [now](const std::unique_ptr<PlaceMarker>& m) {
    return m->removeTime() > 0.0f && now > m->removeTime();
  });
  for (const auto& marker : mPlaceMarkers) Place(*marker);
  // Flagged pointers are erased before the update, so UpdatePointer does not see them.
  std::erase_if(mPointers, [](const Pointer& p) { return p.mRemoved; });
  for (Pointer& pointer : mPointers) UpdatePointer(pointer);
}

glm::vec2 UISystemMapMarkers::CanvasSize() const {
  if (UIStatics::mainCanvas()) return {UIStatics::canvasWidth(), UIStatics::canvasHeight()};
  // A map's HUD canvas is no scene's main canvas: the reference size of the canvas the
  // screen is drawn in then gives the canvas space.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const CanvasScaler* scaler = o->GetComponent<CanvasScaler>()) return scaler->referenceResolution();
  return {0.0f, 0.0f};
}

// Canvas points have their origin at the centre. A viewport point of (0.75, 0.5) on a canvas of
// 1000 by 600 becomes (250, 0). With neither a main canvas nor a camera, the world position comes
// back unchanged.
glm::vec3 UISystemMapMarkers::WorldToCanvas(glm::vec3 world) const {
  if (UIStatics::mainCanvas()) return UIStatics::WorldToUIPosition(world);
  const Camera* camera = Camera::main();
  if (!camera) return world;
  const glm::vec3 v = camera->WorldToViewportPoint(world);
  const glm::vec2 size = CanvasSize();
  return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, 0.0f};
}

// The edge itself counts as outside, and with a canvas size of 0 no point is inside.
bool UISystemMapMarkers::InViewport(glm::vec2 canvas) const {
  const glm::vec2 half = 0.5f * CanvasSize();
  return -half.x < canvas.x && canvas.x < half.x && -half.y < canvas.y && canvas.y < half.y;
}

// Finds where the ray from p through q leaves the canvas rectangle shrunk by the border inset. It
// is a ray, not a segment, so it may run on past q. With half sizes (80, 100), p at the centre and
// q at (300, 400), the direction is (0.6, 0.8); the x side is reached at 133.3 and the y side at
// 125, so the hit is (75, 100). When it returns false, hit is left unset.
bool UISystemMapMarkers::BorderPoint(glm::vec2 p, glm::vec2 q, glm::vec2& hit) const {
  const glm::vec2 size = CanvasSize();
  const glm::vec2 half{std::max(0.5f * size.x - pointerBorderInset.x, 0.0f),
                       std::max(0.5f * size.y - pointerBorderInset.y, 0.0f)};
  const glm::vec2 d = q - p;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Written as a negation so that a NaN length is rejected along with 0, before the division.
  if (!(length > 0.0f)) return false;
  const glm::vec2 dir = d / length;
  // The nearest exit through the rectangle's sides, for a ray that starts inside it or
  // enters it; a ray that misses the rectangle altogether has no exit.
  float enter = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this pair of sides would divide by zero. It either lies between them, and
    // the other axis decides, or misses the rectangle.
    if (dir[axis] == 0.0f) {
      if (p[axis] < -half[axis] || p[axis] > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - p[axis]) / dir[axis];
    float t1 = (half[axis] - p[axis]) / dir[axis];
    // A negative direction meets the far side first, so the two distances are put in order.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  // Rejects, in turn, a ray that misses the rectangle or has it behind, one that starts on a side
  // and heads outward, and an exit beyond the ray's length.
  if (exit < enter || exit <= 0.0f || exit > pointerRayLength) return false;
  hit = p + dir * exit;
  return true;
}

void UISystemMapMarkers::UpdatePointer(Pointer& pointer) const {
  GameObject* root = pointer.mRoot.Get();
  GameObject* target = pointer.mTarget.Get();
  if (!root || !target) return;
  const Transform* player = PlayerTransform();
  // Without a player the ray starts at the canvas centre.
  const glm::vec3 p = player ? WorldToCanvas(player->position()) : glm::vec3(0.0f);
  const glm::vec3 q = WorldToCanvas(target->transform().position());
  // A pointer shows only while exploring and only for a target off the canvas; one that can be
  // seen needs none.
  const bool visible = Exploring() && !InViewport({q.x, q.y});
  if (visible != root->activeSelf()) {
    // On each change the alpha is set to 0. The Refresh trigger comes after the activation, so
    // that the animator is active when it gets it.
    root->SetActive(visible);
    if (CanvasGroup* group = root->GetComponent<CanvasGroup>()) group->SetAlpha(0.0f);
    if (!visible) return;
    if (Animator* animator = pointer.mAnimator.Get()) animator->SetTrigger("Refresh");
  }
  if (!visible) return;
  // Angle 0 is straight up and angles grow counterclockwise: a target directly to the right gives
  // -90, one to the left 90.
  if (GameObject* arrow = pointer.mArrow.Get())
    arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(-(q.x - p.x), q.y - p.y) * kRadiansToDegrees});
  glm::vec2 hit;
  // Without a border point the pointer stays where it was and only its arrow turns.
  if (BorderPoint({p.x, p.y}, {q.x, q.y}, hit)) SetCanvasPosition(*root, hit);
}
