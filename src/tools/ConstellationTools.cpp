/*
 * Runs the constellation editor: a list of records with thumbnails, one large view for editing the
 * selected record, and controls for the selected socket or link. Awake finds the scene's objects
 * and wires the handlers. Loading fills the list with copies of the table rows; selecting an entry
 * gives its record to the edit view, which builds socket and link views from it. Property edits
 * reach the record at once through Commit, while added or removed sockets and links reach it in
 * WriteData, which therefore has to run before the view changes record and before saving.
 */
#include "tools/ConstellationTools.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "tables/ConstellationLayoutFile.h"
#include "tools/DesignerFolder.h"
#include "tools/GearToolsText.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

constexpr float kNoticeSeconds = 2.0f;

glm::vec4 Opaque(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// A typed decimal number: the whole text (blanks around it aside) and finite.
bool ParseDecimal(std::string_view text, float& out) {
  // The output is written on success alone, so the caller's value survives text that is not a
  // number.
  const std::optional<float> value = GearToolsText::ParseFloat(TextParse::Trim(text));
  if (!value) return false;
  out = *value;
  return true;
}

// fmt's plain "{}" writes the shortest decimal that reads back as the same float: 0.1f gives
// "0.1", and typing the shown text back yields the same value.
std::string DecimalText(float value) { return fmt::format("{0}", value); }

EventTrigger* TriggerOn(GameObject& object) { return object.GetOrAddComponent<EventTrigger>(); }

}  // namespace

const std::array<std::string_view, ConstellationTools::kElements> ConstellationTools::ElementString = {"地", "水", "火",
                                                                                                       "风"};
const std::array<glm::vec4, ConstellationTools::kElements> ConstellationTools::ElementColorCode = {
    Opaque(255, 240, 128), Opaque(108, 150, 229), Opaque(229, 129, 129), Opaque(162, 224, 165)};
const glm::vec4 ConstellationTools::NoElementColor = {96 / 255.0f, 96 / 255.0f, 96 / 255.0f, 222 / 255.0f};

// ---- Socket views -----------------------------------------------------------------------

void ConstellationTools::SocketEntry::Init(Constellation& owner, const ConstellationTable::Socket& socket,
                                           int recordIndex) {
  mOwner = Ref<Constellation>(&owner);
  // The view edits its own copy of the socket. Commit carries the copy back to the record, at the
  // place given by the record index.
  mSocket = socket;
  mRecordIndex = recordIndex;
  GameObject& self = gameObject();
  mIndexLabel = Ref<Text>(self.GetComponentAt<Text>("IndexFrame/Index"));
  mCoreFrame = Ref<GameObject>(self.Find("CoreFrame"));
  mGrid = Ref<GameObject>(self.Find("Grid"));
  mPadTemplate = Ref<GameObject>(self.Find("Grid/Template"));
  // The template's cell size is remembered here because RefreshLooks narrows the grid's cells;
  // each later split starts from this full width and not from an already narrowed one.
  if (GridLayoutGroup* grid = self.GetComponentAt<GridLayoutGroup>("Grid")) mInitialCell = grid->cellSize();
  if (GameObject* pad = mPadTemplate.Get()) pad->SetActive(false);
  mRing = Ref<GameObject>(self.Find("Highlight"));
  RefreshHighlight();
  RefreshLooks();
}

void ConstellationTools::SocketEntry::RefreshHighlight() {
  // Each change of the highlight starts the ring upright again, so a newly selected socket does
  // not take up the angle of its last selection.
  mRingAngle = 0.0f;
  if (GameObject* ring = mRing.Get()) {
    ring->SetActive(mHighlighted);
    ring->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void ConstellationTools::SocketEntry::TurnRing(float dt) {
  if (!mHighlighted) return;
  // Wrapped at 360 degrees so the angle stays small and keeps its float precision however long a
  // socket remains selected.
  mRingAngle = std::fmod(mRingAngle + kRingDegreesPerSecond * dt, 360.0f);
  if (GameObject* ring = mRing.Get())
    ring->transform().SetLocalRotation(glm::angleAxis(glm::radians(mRingAngle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// Rebuilds the core frame and the colour pads from mSocket. The old pads are destroyed and new
// ones made on each call, so it can be repeated after each edit.
void ConstellationTools::SocketEntry::RefreshLooks() {
  if (GameObject* frame = mCoreFrame.Get()) frame->SetActive(mSocket.mIsCoreSocket);
  for (const Ref<GameObject>& pad : mPads)
    if (GameObject* object = pad.Get()) Object::Destroy(object);
  mPads.clear();
  GameObject* grid = mGrid.Get();
  GameObject* templ = mPadTemplate.Get();
  if (!grid || !templ) return;
  // Bit i of the mask stands for element i. A mask of 5 (bits 0 and 2) gives two pads in the
  // colours of 地 and 火, each half the original cell width. An empty mask gets one grey pad, which
  // also keeps the division below from dividing by zero.
  std::vector<glm::vec4> colors;
  for (int i = 0; i < kElements; ++i)
    if (mSocket.mApplicableElement & (1 << i)) colors.push_back(ElementColorCode[static_cast<size_t>(i)]);
  if (colors.empty()) colors.push_back(NoElementColor);
  if (GridLayoutGroup* layout = grid->GetComponent<GridLayoutGroup>()) {
    layout->SetCellSize({mInitialCell.x / static_cast<float>(colors.size()), mInitialCell.y});
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    GameObject* pad = Instantiate(*templ, grid);
    pad->SetName(fmt::format("Pad{0}", i));
    pad->SetActive(true);
    if (Image* image = pad->GetComponent<Image>()) image->SetColor(colors[i]);
    mPads.emplace_back(pad);
  }
  if (GridLayoutGroup* layout = grid->GetComponent<GridLayoutGroup>()) layout->Rebuild();
}

void ConstellationTools::SocketEntry::SetIndex(int index) {
  mIndex = index;
  gameObject().SetName(fmt::format("Socket{0}", index));
  // Indices count from 0 and the label from 1: index 0 names the object "Socket0" and shows "1".
  if (Text* label = mIndexLabel.Get()) label->SetText(std::to_string(index + 1));
}

// Writes the view's socket into the record the constellation view is editing. A socket added since
// the last WriteData has record index -1 and is skipped; WriteData brings it in later. The range
// check covers a record with fewer sockets than the index expects.
void ConstellationTools::SocketEntry::Commit() {
  Constellation* owner = mOwner.Get();
  if (!owner || !owner->mData || mRecordIndex < 0) return;
  auto& sockets = owner->mData->mSockets;
  if (static_cast<size_t>(mRecordIndex) < sockets.size()) sockets[static_cast<size_t>(mRecordIndex)] = mSocket;
}

// ---- Link views -------------------------------------------------------------------------

void ConstellationTools::LinkEntry::RefreshHighlight() {
  if (GameObject* highlight = mHighlight.Get()) highlight->SetActive(mHighlighted);
}

// ---- Constellation views ----------------------------------------------------------------

void ConstellationTools::Constellation::Init(ConstellationTools& owner, bool flat) {
  mOwner = Ref<ConstellationTools>(&owner);
  mFlat = flat;
  GameObject& self = gameObject();
  mBackdrop = Ref<RectTransform>(self.GetComponent<RectTransform>());
  mRoot = Ref<GameObject>(self.Find("Root"));
  mSocketRoot = Ref<GameObject>(self.Find("Root/Sockets"));
  mLinkRoot = Ref<GameObject>(self.Find("Root/Links"));
  mSocketTemplate = Ref<GameObject>(self.Find("Root/Sockets/Template"));
  mLinkTemplate = Ref<GameObject>(self.Find("Root/Links/Template"));
  if (GameObject* t = mSocketTemplate.Get()) t->SetActive(false);
  if (GameObject* t = mLinkTemplate.Get()) t->SetActive(false);
  // The size is taken once, at Init. Socket positions are fractions of half this size, so they
  // scale with the backdrop: the same record fits the edit view and the smaller thumbnails.
  if (const RectTransform* rect = mBackdrop.Get()) mRenderSize = rect->rect().size();
}

// Throws away the views and builds them anew from the record. What was changed in the views and
// not yet passed to the record is lost, so callers run WriteData first where that matters. Without
// a record the view simply ends up empty.
void ConstellationTools::Constellation::ComposeWithData() {
  for (const Ref<LinkEntry>& link : mLinks)
    if (LinkEntry* l = link.Get()) Object::Destroy(&l->gameObject());
  for (const Ref<SocketEntry>& socket : mSockets)
    if (SocketEntry* s = socket.Get()) Object::Destroy(&s->gameObject());
  mLinks.clear();
  mSockets.clear();
  mDroppedLinks = 0;
  if (!mData) return;
  // Sockets come before links, because a link is stored as two socket indices and needs both
  // socket views to exist.
  for (size_t i = 0; i < mData->mSockets.size(); ++i) AddSocket(mData->mSockets[i], static_cast<int>(i));
  Renumber();
  for (const ConstellationTable::Link& link : mData->mLinks) {
    // Indices come from the layout file and may point anywhere. With 3 sockets, 0 to 2 pass, while
    // -1 and 3 give a null end and the link is left out and counted.
    const auto inRange = [this](int32_t index) { return index >= 0 && static_cast<size_t>(index) < mSockets.size(); };
    SocketEntry* head = inRange(link.mIndexHead) ? mSockets[static_cast<size_t>(link.mIndexHead)].Get() : nullptr;
    SocketEntry* tail = inRange(link.mIndexTail) ? mSockets[static_cast<size_t>(link.mIndexTail)].Get() : nullptr;
    if (!head || !tail) {
      ++mDroppedLinks;
      continue;
    }
    AddLink(*head, *tail);
  }
  if (mDroppedLinks > 0)
    Log::Warning("ConstellationTools: constellation {0}: {1} link(s) name a socket it does not have, left out",
                 mData->mKind, mDroppedLinks);
}

// Rewrites the record's sockets and links from the live views. Sockets are written first and in
// view order, so the indices set by Renumber are also the places the links refer to.
void ConstellationTools::Constellation::WriteData() {
  if (!mData) return;
  mData->mSockets.clear();
  for (const Ref<SocketEntry>& ref : mSockets) {
    SocketEntry* socket = ref.Get();
    if (!socket) continue;
    // Each view learns its new place in the record. A socket that had -1 can use Commit from now
    // on, and those behind a removed socket move up.
    socket->mRecordIndex = static_cast<int>(mData->mSockets.size());
    mData->mSockets.push_back(socket->mSocket);
  }
  mData->mLinks.clear();
  for (const Ref<LinkEntry>& ref : mLinks) {
    const LinkEntry* link = ref.Get();
    // A link that has lost an end has no valid index to store and is left out.
    if (!link || !link->mBegin.Get() || !link->mEnd.Get()) continue;
    mData->mLinks.push_back({link->mBegin->mIndex, link->mEnd->mIndex});
  }
}

ConstellationTools::SocketEntry* ConstellationTools::Constellation::AddSocket(const ConstellationTable::Socket& socket,
                                                                              int recordIndex) {
  GameObject* root = mSocketRoot.Get();
  GameObject* templ = mSocketTemplate.Get();
  // Null when the scene lacks the socket root or its template; callers must be ready for that.
  if (!root || !templ) return nullptr;
  GameObject* object = Instantiate(*templ, root);
  object->SetActive(true);
  SocketEntry* entry = object->AddComponent<SocketEntry>();
  entry->Init(*this, socket, recordIndex);
  // Taken before the view joins the list, so the index equals the place it is about to get.
  entry->SetIndex(static_cast<int>(mSockets.size()));
  mSockets.emplace_back(entry);
  // The flat thumbnails get no pointer bindings, so their sockets can be neither selected nor
  // dragged.
  if (!mFlat)
    if (ConstellationTools* owner = mOwner.Get()) owner->BindSocket(*entry);
  PlaceSocket(*entry);
  return entry;
}

ConstellationTools::LinkEntry* ConstellationTools::Constellation::AddLink(SocketEntry& begin, SocketEntry& end) {
  GameObject* root = mLinkRoot.Get();
  GameObject* templ = mLinkTemplate.Get();
  if (!root || !templ) return nullptr;
  GameObject* object = Instantiate(*templ, root);
  object->SetName(fmt::format("Link{0}", mLinks.size()));
  object->SetActive(true);
  LinkEntry* link = object->AddComponent<LinkEntry>();
  link->mOwner = Ref<Constellation>(this);
  link->mBegin = Ref<SocketEntry>(&begin);
  link->mEnd = Ref<SocketEntry>(&end);
  link->mHighlight = Ref<GameObject>(object->Find("Highlight"));
  link->SetHighlighted(false);
  mLinks.emplace_back(link);
  if (!mFlat)
    if (ConstellationTools* owner = mOwner.Get()) owner->BindLink(*link);
  // Placed last, since placing reads both ends and the width from members set above.
  PlaceLink(*link);
  return link;
}

// Removes a socket with the links that touch it. The record is left alone, so the record indices
// of the remaining sockets still fit it and their Commit hits the right place until WriteData
// renumbers them.
void ConstellationTools::Constellation::RemoveSocket(SocketEntry& socket) {
  std::vector<Ref<LinkEntry>> kept;
  // A link is kept if neither end is this socket. The rest are destroyed now, while the socket can
  // still be compared by address.
  for (const Ref<LinkEntry>& ref : mLinks) {
    LinkEntry* link = ref.Get();
    if (!link) continue;
    if (link->mBegin.Get() == &socket || link->mEnd.Get() == &socket) Object::Destroy(&link->gameObject());
    else kept.push_back(ref);
  }
  mLinks = std::move(kept);
  std::erase_if(mSockets, [&socket](const Ref<SocketEntry>& ref) { return ref.Get() == &socket || !ref.Get(); });
  Object::Destroy(&socket.gameObject());
  // Closes the gap: with sockets 0, 1, 2, removing 1 turns 2 into 1. WriteData takes link indices
  // from these numbers, so they must be consecutive.
  Renumber();
}

void ConstellationTools::Constellation::RemoveLink(LinkEntry& link) {
  std::erase_if(mLinks, [&link](const Ref<LinkEntry>& ref) { return ref.Get() == &link || !ref.Get(); });
  Object::Destroy(&link.gameObject());
}

void ConstellationTools::Constellation::Renumber() {
  for (size_t i = 0; i < mSockets.size(); ++i)
    if (SocketEntry* socket = mSockets[i].Get()) socket->SetIndex(static_cast<int>(i));
}

float ConstellationTools::Constellation::LinkWidth() const {
  // A thumbnail draws its links as thin as its template.
  const RectTransform* templ = mLinkTemplate.Get() ? mLinkTemplate->GetComponent<RectTransform>() : nullptr;
  // The edit view uses the fixed width, as does a thumbnail whose template has no rect.
  return mFlat && templ ? templ->sizeDelta().y : kLinkWidth;
}

// Turns a position given in -1 to 1 per axis into a point around the backdrop's centre. For a
// backdrop of 800 by 600, (0.5, -1, 0.5) becomes (200, -300, 150): depth uses the smaller half,
// 300. Thumbnails are flat and put each socket at depth 0.
glm::vec3 ConstellationTools::Constellation::SocketPoint(const SocketEntry& socket) const {
  const glm::vec2 half = mRenderSize * 0.5f;
  const auto& p = socket.mSocket.mPosition;
  return {half.x * p[0], half.y * p[1], mFlat ? 0.0f : std::min(half.x, half.y) * p[2]};
}

void ConstellationTools::Constellation::PlaceSocket(SocketEntry& socket) const {
  const glm::vec3 point = SocketPoint(socket);
  if (RectTransform* rect = socket.gameObject().GetComponent<RectTransform>())
    rect->SetAnchoredPosition({point.x, point.y});
  // Read back after the anchored position is set, so that the depth changes and the x and y just
  // placed stay.
  const glm::vec3 local = socket.transform().localPosition();
  socket.transform().SetLocalPosition({local.x, local.y, point.z});
}

void ConstellationTools::Constellation::PlaceLink(LinkEntry& link) const {
  const SocketEntry* begin = link.mBegin.Get();
  const SocketEntry* end = link.mEnd.Get();
  RectTransform* rect = link.gameObject().GetComponent<RectTransform>();
  if (begin && end && rect) SetupRectTransformAsLineSegment(*rect, SocketPoint(*begin), SocketPoint(*end), LinkWidth());
}

void ConstellationTools::Constellation::PlaceAll() {
  for (const Ref<SocketEntry>& socket : mSockets)
    if (SocketEntry* s = socket.Get()) PlaceSocket(*s);
  for (const Ref<LinkEntry>& link : mLinks)
    if (LinkEntry* l = link.Get()) PlaceLink(*l);
}

// Lays a rect along the segment from a to b: centred on the midpoint, as wide as the segment is
// long, and turned to match. From (0, 0, 0) to (30, 40, 0) the centre is (15, 20), the length 50,
// up is (-0.8, 0.6, 0) and the rect's x axis (0.6, 0.8, 0), which is the segment's direction.
void ConstellationTools::Constellation::SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec3 a, glm::vec3 b,
                                                                        float width) {
  const glm::vec3 mid = (a + b) * 0.5f;
  const glm::vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  rect.SetAnchoredPosition({mid.x, mid.y});
  rect.SetSizeDelta({length, width});
  Transform& transform = rect.transform();
  const glm::vec3 local = transform.localPosition();
  transform.SetLocalPosition({local.x, local.y, mid.z});
  // Facing the view's forward axis f: up = normalise(f x d), so the width runs along d
  // as seen from the front. A segment along f itself keeps no turn.
  const glm::vec3 forward(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = glm::cross(forward, d);
  const float upLength = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
  // Here d has no part across the view, or a and b coincide. Normalising such a short vector would
  // divide by nearly zero, so the rotation is reset instead.
  if (upLength < 1e-6f) {
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  const glm::vec3 y = up / upLength;
  const glm::vec3 x = glm::cross(y, forward);
  transform.SetLocalRotation(glm::quat_cast(glm::mat3(x, y, forward)));
}

// Links have no direction for this test: one from a to b also counts for b and a, which keeps a
// pair from being joined twice.
bool ConstellationTools::Constellation::Linked(const SocketEntry& a, const SocketEntry& b) const {
  for (const Ref<LinkEntry>& ref : mLinks) {
    const LinkEntry* link = ref.Get();
    if (!link) continue;
    const SocketEntry* begin = link->mBegin.Get();
    const SocketEntry* end = link->mEnd.Get();
    if ((begin == &a && end == &b) || (begin == &b && end == &a)) return true;
  }
  return false;
}

void ConstellationTools::Constellation::ApplyRotation() {
  if (GameObject* root = mRoot.Get()) {
    const glm::quat pitch = glm::angleAxis(glm::radians(mPitch), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat yaw = glm::angleAxis(glm::radians(mYaw), glm::vec3(0.0f, 1.0f, 0.0f));
    // The yaw is applied first and the pitch after it, so vertical drags tilt about the parent's
    // horizontal axis however far the constellation is turned.
    root->transform().SetLocalRotation(pitch * yaw);
  }
}

void ConstellationTools::Constellation::Tick(float dt) {
  for (const Ref<SocketEntry>& socket : mSockets)
    if (SocketEntry* s = socket.Get()) s->TurnRing(dt);
  // Outside a drag the view swings back to face the user by a fraction of dt each frame: 0.02 s
  // keeps 98 percent of both angles. The min stops a frame longer than a second from flipping the
  // sign; it sets the angles to zero. During a drag the angles hold, so the socket aimed at does
  // not move away.
  if (!mDragInspecting && !mDragLinking) {
    const float keep = 1.0f - std::min(dt, 1.0f);
    mYaw *= keep;
    mPitch *= keep;
  }
  ApplyRotation();
}

void ConstellationTools::Constellation::OnSocketBeginDrag(SocketEntry& socket) {
  // One link drag at a time, and none without a record to hold the link.
  if (mDragLinking || !mData) return;
  GameObject* root = mLinkRoot.Get();
  GameObject* templ = mLinkTemplate.Get();
  if (!root || !templ) return;
  mDragLinking = true;
  mDragLinkStartSocket = Ref<SocketEntry>(&socket);
  mDragLinkEndSocket = {};
  GameObject* line = Instantiate(*templ, root);
  line->SetName("DragLine");
  line->SetActive(true);
  // The line never takes the pointer, so the socket under it still sees it enter.
  if (Graphic* graphic = line->GetComponent<Graphic>()) graphic->SetRaycastTarget(false);
  if (GameObject* highlight = line->Find("Highlight")) highlight->SetActive(false);
  mDragLine = Ref<RectTransform>(line->GetComponent<RectTransform>());
  // The line starts at the socket with no size and so stays invisible until the first drag event
  // gives it an end.
  if (RectTransform* rect = mDragLine.Get()) {
    rect->SetAnchoredPosition(glm::vec2(SocketPoint(socket)));
    rect->SetSizeDelta({0.0f, 0.0f});
  }
}

void ConstellationTools::Constellation::OnSocketDrag(PointerEventData& data) {
  SocketEntry* start = mDragLinkStartSocket.Get();
  RectTransform* line = mDragLine.Get();
  // While the pointer is over an acceptable socket the line stays snapped to it, as OnSocketEnter
  // placed it. Following the pointer resumes after OnSocketExit clears the end.
  if (!mDragLinking || !start || !line || mDragLinkEndSocket.Get()) return;
  const RectTransform* linkRoot = mLinkRoot.Get() ? mLinkRoot->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = linkRoot ? linkRoot->rootCanvas() : nullptr;
  if (!canvas) return;
  // The pointer on the link root's plane, as drawn: a plane turned edge-on misses it.
  const RectTransform::DrawPlacement placement = linkRoot->CanvasDrawPlacement();
  // Checked before the inverse, which for a plane seen almost edge-on would throw the line's end
  // far away. The line keeps its last shape instead.
  if (std::fabs(glm::determinant(placement.linear)) < 1e-4f) return;
  const glm::vec2 canvasPoint = canvas->ScreenToCanvas(data.position);
  // Undoes the drawing transform: the offset from the pivot, taken back through the inverse of the
  // linear part. The line therefore ends under the pointer even when the constellation is turned.
  const glm::vec2 local = glm::inverse(placement.linear) * (canvasPoint - placement.pivot);
  SetupRectTransformAsLineSegment(*line, SocketPoint(*start), {local.x, local.y, 0.0f}, kLinkWidth);
}

void ConstellationTools::Constellation::OnSocketEnter(SocketEntry& socket) {
  SocketEntry* start = mDragLinkStartSocket.Get();
  // A socket is refused as the end if it is the start itself or is already linked to it. The line
  // then keeps following the pointer, which shows that a release here makes no link.
  if (!mDragLinking || !start || &socket == start || Linked(*start, socket)) return;
  mDragLinkEndSocket = Ref<SocketEntry>(&socket);
  if (RectTransform* line = mDragLine.Get())
    SetupRectTransformAsLineSegment(*line, SocketPoint(*start), SocketPoint(socket), kLinkWidth);
}

void ConstellationTools::Constellation::OnSocketExit(SocketEntry& socket) {
  // Compared with the current end, so leaving a refused socket, or one that has already been
  // replaced as the end, does not clear a valid target.
  if (mDragLinkEndSocket.Get() == &socket) mDragLinkEndSocket = {};
}

// Ends the drag whether or not a target was found. The drag line is destroyed in each case, and a
// link view is made when a valid end is set. The new link reaches the record with the next
// WriteData.
void ConstellationTools::Constellation::OnSocketEndDrag() {
  if (!mDragLinking) return;
  if (RectTransform* line = mDragLine.Get()) Object::Destroy(&line->gameObject());
  mDragLine = {};
  SocketEntry* start = mDragLinkStartSocket.Get();
  SocketEntry* end = mDragLinkEndSocket.Get();
  // The pair is tested again at release, as the entry test ran earlier in the drag.
  if (start && end && start != end && !Linked(*start, *end)) AddLink(*start, *end);
  mDragLinking = false;
  mDragLinkStartSocket = {};
  mDragLinkEndSocket = {};
}

void ConstellationTools::Constellation::OnInspectDrag(glm::vec2 delta) {
  // The drag adds to the current angles without a limit. Tick applies them to the root and lets
  // them decay once the drag is over.
  mYaw += kInspectDegreesPerPixel * delta.x;
  mPitch -= kInspectDegreesPerPixel * delta.y;
}

// ---- List entries -----------------------------------------------------------------------

void ConstellationTools::ListEntry::RefreshHighlight() {
  if (GameObject* highlight = mHighlight.Get()) highlight->SetActive(mHighlighted);
}

void ConstellationTools::ListEntry::RefreshLabels() {
  if (Text* kind = mKindLabel.Get()) kind->SetText(mData ? std::to_string(mData->mKind) : std::string());
  // The comment is designer text: shown escaped so that it never opens a tag.
  if (Text* comment = mCommentLabel.Get())
    comment->SetText(mData && mData->mMeta ? TextParse::EscapeRichText(mData->mMeta->mComment) : std::string());
}

void ConstellationTools::ElementToggle::SetValue(bool on) {
  // The pad's visibility is the on state of the toggle. This updates the toggle alone; passing the
  // value on to a socket is up to OnElementChanged.
  mValue = on;
  if (Image* pad = mColorPad.Get()) pad->SetEnabled(on);
}

// ---- Lifecycle --------------------------------------------------------------------------

void ConstellationTools::Register() {
  ComponentRegistry::Register<ConstellationTools>("ConstellationTools")
      .EntryPoint("OnButtonLoad", &ConstellationTools::OnButtonLoad)
      .EntryPoint("OnButtonSave", &ConstellationTools::OnButtonSave)
      .EntryPoint("OnButtonAddConstellation", &ConstellationTools::OnButtonAddConstellation)
      .EntryPoint("OnButtonAddSocket", &ConstellationTools::OnButtonAddSocket)
      .EntryPoint("OnButtonRemoveSocketOrLink", &ConstellationTools::OnButtonRemoveSocketOrLink);
}

void ConstellationTools::Awake() {
  mInstance = Ref<ConstellationTools>(this);
  Screen::SetResolution(kWindowWidth, kWindowHeight, false);
  // Loaded in place of the entrance: the art is opened here, as every developer scene does.
  ShowcaseSetup::OpenBundles(false);
  GameObject& self = gameObject();
  // Wires a button by its path. A path that is missing from the scene is passed over, so a scene
  // without some of the controls still opens.
  const auto button = [&](std::string_view path, void (ConstellationTools::*handler)()) {
    if (Button* b = self.GetComponentAt<Button>(path))
      b->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  button("Listing/ButtonLayout/ButtonLoad", &ConstellationTools::OnButtonLoad);
  button("Listing/ButtonLayout/ButtonSave", &ConstellationTools::OnButtonSave);
  button("Listing/ButtonLayout/ButtonNew", &ConstellationTools::OnButtonAddConstellation);
  button("Listing/Scroll", &ConstellationTools::OnTapList);
  mListContent = Ref<GameObject>(self.Find("Listing/Scroll/Viewport/Content"));
  mEntryTemplate = Ref<GameObject>(self.Find("Listing/Scroll/Viewport/Content/Template"));
  mListScroll = Ref<ScrollRect>(self.GetComponentAt<ScrollRect>("Listing/Scroll"));
  // Templates are hidden before use; each copy made from one is switched on explicitly.
  if (GameObject* templ = mEntryTemplate.Get()) templ->SetActive(false);

  GameObject* controls = self.Find("Controls");
  // Without a "Controls" object each lookup gives an empty reference, and the code below checks
  // each one before use.
  const auto find = [controls](std::string_view path) {
    return Ref<GameObject>(controls ? controls->Find(path) : nullptr);
  };
  mAddButton = find("LeftSide/FirstRow/ButtonAdd");
  mRemoveButton = find("LeftSide/FirstRow/ButtonRemove");
  if (controls) {
    button("Controls/LeftSide/FirstRow/ButtonAdd", &ConstellationTools::OnButtonAddSocket);
    button("Controls/LeftSide/FirstRow/ButtonRemove", &ConstellationTools::OnButtonRemoveSocketOrLink);
  }
  mCoreSection = find("LeftSide/Core");
  mCoreToggle = Ref<Toggle>(mCoreSection.Get() ? mCoreSection->GetComponent<Toggle>() : nullptr);
  if (Toggle* core = mCoreToggle.Get())
    core->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnCoreChanged(on); });
  mElementSection = find("LeftSide/Elements");
  mPositionSection = find("RightSide/Position");
  static constexpr std::array<std::string_view, 3> kAxes = {"X", "Y", "Z"};
  // Axis order matters: the index ties the slider and field of a row to mPosition[axis] in the
  // handlers.
  for (size_t axis = 0; axis < 3; ++axis) {
    GameObject* row = mPositionSection.Get() ? mPositionSection->Find(kAxes[axis]) : nullptr;
    mSliders[axis] = Ref<Slider>(row ? row->GetComponentAt<Slider>("Slider") : nullptr);
    mInputs[axis] = Ref<InputField>(row ? row->GetComponentAt<InputField>("Input") : nullptr);
    BindSlider(static_cast<int>(axis));
    if (InputField* input = mInputs[axis].Get()) {
      input->SetCharacterValidation(InputField::CharacterValidation::Decimal);
      input->onEndEdit().AddListener(
          Ref<Object>(this), [this, axis](const std::string& text) { OnPositionInput(static_cast<int>(axis), text); });
    }
  }
  mCommentSection = find("RightSide/Comment");
  mCommentInput =
      Ref<InputField>(mCommentSection.Get() ? mCommentSection->GetComponentAt<InputField>("Input") : nullptr);
  if (InputField* input = mCommentInput.Get()) {
    // A comment lives on one line of the file: tabs and line ends never get in.
    input->SetValidator(
        [](const std::string&, char32_t c) -> char32_t { return c == U'\t' || c == U'\r' || c == U'\n' ? 0 : c; });
    input->onEndEdit().AddListener(Ref<Object>(this), [this](const std::string& text) { OnCommentInput(text); });
  }
  mExportNotice = Ref<GameObject>(self.Find("Notices/ExportComplete"));
  if (GameObject* notice = mExportNotice.Get()) notice->SetActive(false);

  // The element toggles, from the hidden template, in element order.
  GameObject* toggleTemplate = mElementSection.Get() ? mElementSection->Find("Grid/Template") : nullptr;
  if (toggleTemplate) {
    toggleTemplate->SetActive(false);
    GameObject* grid = toggleTemplate->parent();
    for (int i = 0; i < kElements; ++i) {
      GameObject* object = Instantiate(*toggleTemplate, grid);
      object->SetName(fmt::format("Element{0}", i));
      object->SetActive(true);
      ElementToggle& toggle = mElementToggles[static_cast<size_t>(i)];
      toggle.mIndex = i;
      toggle.mRoot = Ref<GameObject>(object);
      toggle.mColorPad = Ref<Image>(object->GetComponentAt<Image>("ColorPad"));
      toggle.mLabel = Ref<Text>(object->GetComponentAt<Text>("Text"));
      if (Image* pad = toggle.mColorPad.Get()) pad->SetColor(ElementColorCode[static_cast<size_t>(i)]);
      if (Text* label = toggle.mLabel.Get()) label->SetText(std::string(ElementString[static_cast<size_t>(i)]));
      // Sets the starting look; RefreshControls sets the real values when a socket is selected.
      toggle.SetValue(false);
      if (Button* b = object->GetComponent<Button>())
        b->onClick().AddListener(Ref<Object>(this), [this, i] { OnElementTapped(i); });
    }
  }

  if (GameObject* backdrop = self.Find("Backdrop")) {
    Constellation* view = backdrop->AddComponent<Constellation>();
    // Not flat: this view has depth, pointer bindings and the fixed link width, unlike the list's
    // thumbnails.
    view->Init(*this, false);
    mEditConstellation = Ref<Constellation>(view);
    BindBackdrop(*backdrop);
  }
  mKindSeed = 1;
  // Nothing is selected yet, so this hides the sections that need a socket, a link or a list
  // entry.
  RefreshControls();
}

void ConstellationTools::Update() {
  if (Constellation* view = mEditConstellation.Get()) view->Tick(Time::deltaTime());
}

void ConstellationTools::OnDestroy() {
  // Cleared only if it still names this object, so a newer instance that has registered itself is
  // left in place.
  if (mInstance.Get() == this) mInstance = {};
}

// ---- Bindings ---------------------------------------------------------------------------

void ConstellationTools::BindSocket(SocketEntry& socket) {
  EventTrigger* trigger = TriggerOn(socket.gameObject());
  if (!trigger) return;
  const Ref<Object> owner(&socket);
  // The handlers hold references and not raw pointers, and test them on each event, so an event
  // for a socket that has been destroyed does nothing.
  const Ref<SocketEntry> self(&socket);
  const Ref<ConstellationTools> tools(this);
  trigger->Add(EventTriggerType::PointerClick).AddListener(owner, [self, tools](PointerEventData& data) {
    // Ending a drag over the socket can also report a click; without this test, drawing a link
    // would change the selection.
    if (data.dragging) return;
    if (ConstellationTools* editor = tools.Get()) editor->SelectSocket(self.Get());
  });
  trigger->Add(EventTriggerType::BeginDrag).AddListener(owner, [self](PointerEventData&) {
    if (SocketEntry* s = self.Get())
      if (Constellation* view = s->mOwner.Get()) view->OnSocketBeginDrag(*s);
  });
  trigger->Add(EventTriggerType::Drag).AddListener(owner, [self](PointerEventData& data) {
    if (SocketEntry* s = self.Get())
      if (Constellation* view = s->mOwner.Get()) view->OnSocketDrag(data);
  });
  trigger->Add(EventTriggerType::EndDrag).AddListener(owner, [self](PointerEventData&) {
    if (SocketEntry* s = self.Get())
      if (Constellation* view = s->mOwner.Get()) view->OnSocketEndDrag();
  });
  trigger->Add(EventTriggerType::PointerEnter).AddListener(owner, [self](PointerEventData&) {
    if (SocketEntry* s = self.Get())
      if (Constellation* view = s->mOwner.Get()) view->OnSocketEnter(*s);
  });
  trigger->Add(EventTriggerType::PointerExit).AddListener(owner, [self](PointerEventData&) {
    if (SocketEntry* s = self.Get())
      if (Constellation* view = s->mOwner.Get()) view->OnSocketExit(*s);
  });
}

void ConstellationTools::BindLink(LinkEntry& link) {
  EventTrigger* trigger = TriggerOn(link.gameObject());
  if (!trigger) return;
  const Ref<LinkEntry> self(&link);
  const Ref<ConstellationTools> tools(this);
  trigger->Add(EventTriggerType::PointerClick).AddListener(Ref<Object>(&link), [self, tools](PointerEventData& data) {
    if (data.dragging) return;
    if (ConstellationTools* editor = tools.Get()) editor->SelectLink(self.Get());
  });
}

void ConstellationTools::BindBackdrop(GameObject& backdrop) {
  EventTrigger* trigger = TriggerOn(backdrop);
  if (!trigger) return;
  const Ref<Object> owner(this);
  trigger->Add(EventTriggerType::PointerClick).AddListener(owner, [this](PointerEventData& data) {
    // A click on empty backdrop clears the selection, while turning the constellation by dragging
    // keeps it.
    if (!data.dragging) DeselectSocketAndLink();
  });
  trigger->Add(EventTriggerType::BeginDrag).AddListener(owner, [this](PointerEventData&) {
    if (Constellation* view = mEditConstellation.Get()) view->OnInspectBegin();
  });
  trigger->Add(EventTriggerType::Drag).AddListener(owner, [this](PointerEventData& data) {
    if (Constellation* view = mEditConstellation.Get()) view->OnInspectDrag(data.delta);
  });
  trigger->Add(EventTriggerType::EndDrag).AddListener(owner, [this](PointerEventData&) {
    if (Constellation* view = mEditConstellation.Get()) view->OnInspectEnd();
  });
}

// The sliders show a value and take no drags of their own: a press or a drag on the bar
// sets it from the pointer's place along it.
void ConstellationTools::BindSlider(int axis) {
  Slider* slider = mSliders[static_cast<size_t>(axis)].Get();
  if (!slider) return;
  slider->onValueChanged().AddListener(Ref<Object>(this), [this, axis](float v) { OnSliderChanged(axis, v); });
  EventTrigger* trigger = TriggerOn(slider->gameObject());
  if (!trigger) return;
  const Ref<Slider> self(slider);
  const auto follow = [self](PointerEventData& data) {
    Slider* s = self.Get();
    const RectTransform* rect = s ? s->gameObject().GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    if (!canvas) return;
    const UIRect area = rect->CanvasRect();
    // A bar without width would cause a division by zero below.
    if (area.width <= 0.0f) return;
    // The pointer's place along the bar as a fraction: with the bar at 100 and 200 wide, a pointer
    // at 150 gives 0.25. Beyond the ends the fraction is clamped, so a drag past the bar stays at
    // the limit.
    const float t = (canvas->ScreenToCanvas(data.position).x - area.x) / area.width;
    s->SetValue(s->minValue() + std::clamp(t, 0.0f, 1.0f) * (s->maxValue() - s->minValue()));
  };
  trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(slider), follow);
  trigger->Add(EventTriggerType::Drag).AddListener(Ref<Object>(slider), follow);
}

// ---- Handlers ---------------------------------------------------------------------------

ConstellationTools::ListEntry* ConstellationTools::AddEntry(std::shared_ptr<ConstellationTable::Data> data) {
  GameObject* content = mListContent.Get();
  GameObject* templ = mEntryTemplate.Get();
  // Null when the scene has no list or no entry template. The record is then not added to the list
  // either.
  if (!content || !templ) return nullptr;
  GameObject* object = Instantiate(*templ, content);
  object->SetName(fmt::format("Entry{0}", data ? data->mKind : 0));
  object->SetActive(true);
  ListEntry* entry = object->AddComponent<ListEntry>();
  entry->mOwner = Ref<ConstellationTools>(this);
  entry->mData = std::move(data);
  entry->mKindLabel = Ref<Text>(object->GetComponentAt<Text>("KindLabel"));
  entry->mCommentLabel = Ref<Text>(object->GetComponentAt<Text>("CommentLabel"));
  entry->mHighlight = Ref<GameObject>(object->Find("Highlight"));
  if (GameObject* backdrop = object->Find("Constellation")) {
    Constellation* thumbnail = backdrop->AddComponent<Constellation>();
    thumbnail->Init(*this, true);
    // Entry and thumbnail share one record. After WriteData has updated it, composing the
    // thumbnail again is enough to show the edits.
    thumbnail->mData = entry->mData;
    thumbnail->ComposeWithData();
    entry->mThumbnail = Ref<Constellation>(thumbnail);
  }
  entry->RefreshLabels();
  entry->SetHighlighted(false);
  const Ref<ListEntry> self(entry);
  if (Button* b = object->GetComponent<Button>())
    b->onClick().AddListener(Ref<Object>(entry), [this, self] {
      // The entry is looked up through a reference at the time of the click, as it may have been
      // destroyed since.
      if (ListEntry* e = self.Get()) SelectConstellation(e);
    });
  if (Button* b = object->GetComponentAt<Button>("ButtonDelete"))
    b->onClick().AddListener(Ref<Object>(entry), [this, self] {
      if (ListEntry* e = self.Get()) DeleteConstellation(e);
    });
  mConstellationList.emplace_back(entry);
  return entry;
}

void ConstellationTools::LayOutList(bool toEnd) {
  // The layout is rebuilt before scrolling, so the end position is worked out with the new entry
  // included.
  if (GameObject* content = mListContent.Get())
    if (LayoutGroup* layout = content->GetComponent<LayoutGroup>()) layout->Rebuild();
  if (ScrollRect* scroll = mListScroll.Get(); scroll && toEnd) scroll->SetHorizontalNormalizedPosition(1.0f);
}

// Replaces the list with the contents of the layout file. The selection goes first, so the edit
// view lets go of its record and no control points at an entry that is about to be destroyed.
// Edits not saved to the file are dropped.
void ConstellationTools::OnButtonLoad() {
  SelectConstellation(nullptr);
  // SelectConstellation returns early when no entry is selected, so the socket and link selection
  // is cleared by a call of its own.
  DeselectSocketAndLink();
  for (const Ref<ListEntry>& ref : mConstellationList)
    if (ListEntry* entry = ref.Get()) Object::Destroy(&entry->gameObject());
  mConstellationList.clear();

  const std::string folder = DesignerFolder::DataFolder();
  if (!Files::CreateDirectories(folder)) Log::Error("ConstellationTools: cannot create the folder {0}", folder);
  const std::string path = ConstellationLayoutFile::PathIn(DesignerFolder::Root());
  bool loaded = true;
  // A missing file is not a failure: the list is then filled from whatever rows the table already
  // holds.
  if (Files::Exists(path)) loaded = ConstellationLayoutFile::Load(path, false);
  mKindSeed = 1;
  // After a failed load the list stays empty, and since OnButtonSave refuses an empty list,
  // pressing save right away does not overwrite the file.
  if (loaded) {
    for (const auto& [kind, row] : ConstellationTable::GetAll()) {
      if (!row) continue;
      // The seed ends up one above the highest kind: kinds 3, 7 and 5 give 8. New constellations
      // then do not clash with loaded ones.
      if (row->mKind >= mKindSeed) mKindSeed = row->mKind + 1;
      // The editor works on a copy, so edits do not alter the rows the game's table holds.
      AddEntry(std::make_shared<ConstellationTable::Data>(*row));
    }
  }
  LayOutList(false);
  RefreshControls();
}

void ConstellationTools::OnButtonSave() {
  if (mConstellationList.empty()) return;
  // The selected record lacks sockets and links added or removed in the view until this call. It
  // must come before the records are collected.
  if (Constellation* view = mEditConstellation.Get()) view->WriteData();
  std::vector<ConstellationTable::Data> records;
  records.reserve(mConstellationList.size());
  for (const Ref<ListEntry>& ref : mConstellationList)
    if (const ListEntry* entry = ref.Get(); entry && entry->mData) records.push_back(*entry->mData);
  const std::string path = ConstellationLayoutFile::PathIn(DesignerFolder::Root());
  if (!ConstellationLayoutFile::Save(path, records)) {
    Log::Error("ConstellationTools: 保存失败: {0}", path);
    // No notice after a failure; the records remain in the editor, so saving can be tried again.
    return;
  }
  ShowNotice();
}

void ConstellationTools::ShowNotice() {
  GameObject* notice = mExportNotice.Get();
  if (!notice) return;
  notice->SetActive(true);
  // The reference is tested when the delay ends, as the notice may be gone with its scene by then.
  const Ref<GameObject> target(notice);
  ExtensionFunctions::DelayedExecution(
      this,
      [target] {
        if (GameObject* n = target.Get()) n->SetActive(false);
      },
      kNoticeSeconds);
}

void ConstellationTools::OnButtonAddConstellation() {
  auto data = std::make_shared<ConstellationTable::Data>();
  data->mKind = mKindSeed;
  // An entry made here starts with an empty comment.
  data->mMeta.emplace();
  if (const ListEntry* selected = mSelectedConstellation.Get(); selected && selected->mData) {
    data->mSockets = selected->mData->mSockets;
    data->mLinks = selected->mData->mLinks;
  }
  // Raised for each new entry and not lowered on deletion, so a kind is not handed out twice
  // between loads.
  ++mKindSeed;
  ListEntry* entry = AddEntry(std::move(data));
  // Selecting the new entry also writes the edit view back to the entry selected before and
  // refreshes that thumbnail.
  SelectConstellation(entry);
  LayOutList(true);
}

void ConstellationTools::OnButtonAddSocket() {
  Constellation* view = mEditConstellation.Get();
  if (!view || !view->canAddSocket()) return;
  // A default socket with record index -1: the record does not know it yet, so Commit passes it
  // over until WriteData gives it a place.
  SocketEntry* socket = view->AddSocket(ConstellationTable::Socket{}, -1);
  view->Renumber();
  if (socket) SelectSocket(socket);
  RefreshControls();
}

void ConstellationTools::OnButtonRemoveSocketOrLink() {
  Constellation* view = mEditConstellation.Get();
  if (!view) return;
  if (SocketEntry* socket = mSelectedSocket.Get()) {
    socket->SetHighlighted(false);
    // The selection is cleared before the view is removed, so no later step reaches a socket that
    // is being destroyed. A selected socket goes before a link; normally just one of them is set.
    mSelectedSocket = {};
    view->RemoveSocket(*socket);
  } else if (LinkEntry* link = mSelectedLink.Get()) {
    link->SetHighlighted(false);
    mSelectedLink = {};
    view->RemoveLink(*link);
  }
  RefreshControls();
}

// Moves the edit view from one record to another, or to none for null. Order matters: the old
// record is written back while the view still holds it, then the thumbnail is redrawn from it, and
// only then does the view take the new record.
void ConstellationTools::SelectConstellation(ListEntry* entry) {
  // Tapping the selected entry again changes nothing. Composing anew here would drop additions and
  // removals not yet written to the record.
  if (mSelectedConstellation.Get() == entry) return;
  // Composing the view below destroys its sockets and links, so the selection has to be released
  // first.
  DeselectSocketAndLink();
  if (ListEntry* previous = mSelectedConstellation.Get()) {
    previous->SetHighlighted(false);
    if (Constellation* view = mEditConstellation.Get()) view->WriteData();
    if (Constellation* thumbnail = previous->mThumbnail.Get()) thumbnail->ComposeWithData();
  }
  mSelectedConstellation = Ref<ListEntry>(entry);
  if (entry) entry->SetHighlighted(true);
  if (Constellation* view = mEditConstellation.Get()) {
    view->mData = entry ? entry->mData : nullptr;
    view->ComposeWithData();
  }
  RefreshControls();
}

void ConstellationTools::DeleteConstellation(ListEntry* entry) {
  if (!entry) return;
  // Deselecting first detaches the edit view from the record; it would otherwise go on showing a
  // constellation that is no longer in the list.
  if (mSelectedConstellation.Get() == entry) SelectConstellation(nullptr);
  std::erase_if(mConstellationList, [entry](const Ref<ListEntry>& ref) { return ref.Get() == entry || !ref.Get(); });
  Object::Destroy(&entry->gameObject());
  LayOutList(false);
}

void ConstellationTools::SelectSocket(SocketEntry* socket) {
  if (!socket) return;
  if (SocketEntry* previous = mSelectedSocket.Get(); previous && previous != socket) previous->SetHighlighted(false);
  // A socket and a link are not selected together, so choosing one puts out the other. SelectLink
  // does the same the other way round.
  if (LinkEntry* link = mSelectedLink.Get()) link->SetHighlighted(false);
  mSelectedLink = {};
  mSelectedSocket = Ref<SocketEntry>(socket);
  // A socket already highlighted is left as it is, so tapping it again does not restart its ring.
  if (!socket->highlighted()) socket->SetHighlighted(true);
  RefreshControls();
}

void ConstellationTools::SelectLink(LinkEntry* link) {
  if (!link) return;
  if (LinkEntry* previous = mSelectedLink.Get(); previous && previous != link) previous->SetHighlighted(false);
  if (SocketEntry* socket = mSelectedSocket.Get()) socket->SetHighlighted(false);
  mSelectedSocket = {};
  mSelectedLink = Ref<LinkEntry>(link);
  link->SetHighlighted(true);
  RefreshControls();
}

void ConstellationTools::DeselectSocketAndLink() {
  if (SocketEntry* socket = mSelectedSocket.Get()) socket->SetHighlighted(false);
  if (LinkEntry* link = mSelectedLink.Get()) link->SetHighlighted(false);
  // Noted before the references are cleared. The controls are refreshed when something was
  // selected, and a click on empty backdrop costs nothing otherwise.
  const bool had = mSelectedSocket.Get() || mSelectedLink.Get();
  mSelectedSocket = {};
  mSelectedLink = {};
  if (had) RefreshControls();
}

// Brings the controls in line with the selection: socket sections with a socket, the comment with
// a list entry, the remove button with a socket or a link. mRefreshing is raised meanwhile, so a
// change handler set off by this returns without editing the socket.
void ConstellationTools::RefreshControls() {
  mRefreshing = true;
  SocketEntry* socket = mSelectedSocket.Get();
  if (GameObject* core = mCoreSection.Get()) core->SetActive(socket != nullptr);
  if (GameObject* elements = mElementSection.Get()) elements->SetActive(socket != nullptr);
  if (GameObject* position = mPositionSection.Get()) position->SetActive(socket != nullptr);
  if (socket) {
    if (Toggle* core = mCoreToggle.Get()) core->SetIsOnWithoutNotify(socket->mSocket.mIsCoreSocket);
    for (ElementToggle& toggle : mElementToggles)
      toggle.SetValue((socket->mSocket.mApplicableElement & (1 << toggle.mIndex)) != 0);
    // The controls show the socket; showing it never writes a (rounded) value back.
    for (size_t axis = 0; axis < 3; ++axis) {
      const float p = socket->mSocket.mPosition[axis];
      // Maps a position from -1..1 to the slider's 0..1: -0.5 shows at 0.25. OnSliderChanged
      // applies the inverse.
      if (Slider* slider = mSliders[axis].Get()) slider->SetValueWithoutNotify(p * 0.5f + 0.5f);
      if (InputField* input = mInputs[axis].Get()) input->SetTextWithoutNotify(DecimalText(p));
    }
  }
  Constellation* view = mEditConstellation.Get();
  if (GameObject* add = mAddButton.Get()) add->SetActive(view && view->canAddSocket());
  if (GameObject* remove = mRemoveButton.Get()) remove->SetActive(socket || mSelectedLink.Get());
  const ListEntry* selected = mSelectedConstellation.Get();
  if (GameObject* comment = mCommentSection.Get()) comment->SetActive(selected != nullptr);
  if (InputField* input = mCommentInput.Get(); input && selected && selected->mData)
    input->SetTextWithoutNotify(selected->mData->mMeta ? selected->mData->mMeta->mComment : std::string());
  mRefreshing = false;
}

void ConstellationTools::OnCoreChanged(bool on) {
  SocketEntry* socket = mSelectedSocket.Get();
  if (mRefreshing || !socket) return;
  socket->mSocket.mIsCoreSocket = on;
  // Commit saves the change in the record, RefreshLooks shows it. Both are needed, as the view
  // holds a copy and draws nothing by itself.
  socket->Commit();
  socket->RefreshLooks();
}

void ConstellationTools::OnElementTapped(int index) {
  if (index < 0 || index >= kElements) return;
  ElementToggle& toggle = mElementToggles[static_cast<size_t>(index)];
  // The toggle flips first, because OnElementChanged reads the values of the whole row.
  toggle.SetValue(!toggle.mValue);
  OnElementChanged();
}

void ConstellationTools::OnElementChanged() {
  SocketEntry* socket = mSelectedSocket.Get();
  if (!socket) return;
  // The mask is rebuilt from the toggles and not patched: toggles 0 and 3 on give 1 + 8 = 9. With
  // all of them off it is 0, which RefreshLooks shows as one grey pad.
  int32_t bits = 0;
  for (const ElementToggle& toggle : mElementToggles)
    if (toggle.mValue) bits |= 1 << toggle.mIndex;
  socket->mSocket.mApplicableElement = bits;
  socket->Commit();
  socket->RefreshLooks();
}

void ConstellationTools::OnSliderChanged(int axis, float value) {
  SocketEntry* socket = mSelectedSocket.Get();
  if (mRefreshing || !socket || axis < 0 || axis > 2) return;
  // The inverse of the mapping in RefreshControls: a slider at 0.25 gives -0.5.
  const float p = 2.0f * value - 1.0f;
  socket->mSocket.mPosition[static_cast<size_t>(axis)] = p;
  socket->Commit();
  // Set without notice, so updating the field does not come back as typed input.
  if (InputField* input = mInputs[static_cast<size_t>(axis)].Get()) input->SetTextWithoutNotify(DecimalText(p));
  // Placing the whole view moves the links attached to the socket along with it.
  if (Constellation* view = mEditConstellation.Get()) view->PlaceAll();
}

// Takes a typed coordinate through the slider, so typing and dragging share one path and one
// range. A typed 3 maps to 2, is clamped to 1 and comes back as position 1, which the field then
// shows.
void ConstellationTools::OnPositionInput(int axis, const std::string& text) {
  SocketEntry* socket = mSelectedSocket.Get();
  if (!socket || axis < 0 || axis > 2) return;
  InputField* input = mInputs[static_cast<size_t>(axis)].Get();
  const float current = socket->mSocket.mPosition[static_cast<size_t>(axis)];
  float p = 0.0f;
  if (!ParseDecimal(text, p)) {
    // Not a number: the socket keeps its place and the field shows it again.
    if (input) input->SetTextWithoutNotify(DecimalText(current));
    return;
  }
  Slider* slider = mSliders[static_cast<size_t>(axis)].Get();
  if (!slider) return;
  slider->SetValueWithoutNotify(std::clamp(p * 0.5f + 0.5f, 0.0f, 1.0f));
  // The slider's handler sets the component and the field, also when the bar was
  // already at the end a typed value is clamped to.
  OnSliderChanged(axis, slider->value());
}

void ConstellationTools::OnCommentInput(const std::string& text) {
  ListEntry* selected = mSelectedConstellation.Get();
  if (!selected || !selected->mData) return;
  // Loaded rows may come without the designer part; it is created at the first comment.
  if (!selected->mData->mMeta) selected->mData->mMeta.emplace();
  selected->mData->mMeta->mComment = ConstellationLayoutFile::CleanComment(text);
  // The field shows the cleaned text, which is what the record holds and what will be saved, and
  // not the raw input.
  if (InputField* input = mCommentInput.Get()) input->SetTextWithoutNotify(selected->mData->mMeta->mComment);
  selected->RefreshLabels();
}
