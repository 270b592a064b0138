/*
 * Builds the season map once from the mode's zone list, then serves taps on it until the screen
 * closes. Init finds the layout parts and binds the buttons. PostInit has BuildMap copy the zone
 * list, create one entry per zone, add the icons and centre the map. From then on input runs
 * through SelectZone, which moves the highlight, rebuilds the note rows and decides whether the
 * teleport button shows. Entries point into the viewer's own zone list and the viewer holds raw
 * pointers to entries, so neither container may be rebuilt while the screen lives. Layout parts
 * are held as Refs and tested before use, so a layout without one loses that piece of the display
 * only.
 */
#include "mapmode/UISystemMapViewer.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmMapCell.h"
#include "mapmode/RealmZoneInfo.h"
#include "model/RealmArtifactType.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/GearTable.h"
#include "tables/RealmTutorTable.h"
#include "ui/framework/UIEnablePinchAndPan.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// Alpha stays at 1, so a spent feature looks grey rather than see-through; fading is kept for
// zones that are near but unvisited.
constexpr glm::vec4 kInactiveTint{UISystemMapViewer::inactiveShade, UISystemMapViewer::inactiveShade,
                                  UISystemMapViewer::inactiveShade, 1.0f};
// Half of a 90-unit cell, 45 units, puts a mark on the border between two cells. The east mark of
// one zone and the west mark of the next therefore fall on the same spot.
constexpr float kExitOffset = UISystemMapViewer::defaultCellSize * 0.5f;

// A null parent gives an empty Ref, so lookups can be chained through a part that the layout
// lacks.
Ref<GameObject> Child(GameObject* parent, std::string_view path) {
  return Ref<GameObject>(parent ? parent->Find(path) : nullptr);
}

void SetAnchored(GameObject* object, glm::vec2 position) {
  if (RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr) rt->SetAnchoredPosition(position);
}

void Tint(GameObject* object, const glm::vec4& color) {
  if (Image* image = object ? object->GetComponent<Image>() : nullptr) image->SetColor(color);
}

// The sprite is set first because the native size is taken from it.
void SetIcon(GameObject* icon, const std::string& sprite) {
  if (Image* image = icon ? icon->GetComponent<Image>() : nullptr) {
    image->SetSprite(sprite);
    image->SetNativeSize();
  }
}

// The listener is registered with a Ref to the viewer as its owner, while the action may capture a
// raw pointer to the viewer or to one of its entries.
void OnClick(GameObject* object, UISystemMapViewer& owner, std::function<void()> action) {
  if (Button* button = object ? object->GetComponent<Button>() : nullptr)
    button->onClick().AddListener(Ref<Object>(&owner), std::move(action));
}

// A revive or treasure zone's feature is still there while the zone keeps its base level.
bool FeatureActive(const UISystemMapViewer::ZoneEntry& entry) { return entry.zoneLevel() == entry.info().mBaseLevel; }

}  // namespace

// ---- ZoneEntry --------------------------------------------------------------------------

UISystemMapViewer::ZoneEntry::ZoneEntry(UISystemMapViewer& owner, GameObject& root) : mOwner(&owner), mRoot(&root) {
  // The square is created under its own layout, apart from the zone's root. Hiding or moving the
  // root does not carry it along, which is why Setup and SetPosition treat both.
  if (GameObject* squareTemplate = owner.mZoneSquareTemplate.Get()) {
    if (GameObject* square = Instantiate(*squareTemplate, owner.mZoneSquareLayout.Get())) {
      square->SetActive(true);
      mSquare = Ref<GameObject>(square);
    }
  }
  mMarkerLayout = Child(&root, "MarkerLayout");
  mItems = Child(&root, "Items");
  mCell = Ref<RealmMapCell>(root.GetComponentAt<RealmMapCell>("Items/Cell"));
  mGlow = Child(&root, "Items/Glow");
  mHighlight = Child(&root, "Highlight");
  mExitLayout = Child(&root, "Items/ExitLayout");
  mExitTemplate = Child(&root, "Items/ExitLayout/Template");
  // This template belongs to this zone's copy alone. It stays hidden, and each mark cloned from it
  // is switched on separately.
  if (GameObject* exitTemplate = mExitTemplate.Get()) exitTemplate->SetActive(false);
  // The action captures this entry's address. That holds because the viewer keeps entries behind
  // unique_ptr, so growth of its vector does not move them.
  OnClick(&root, owner, [this] { OnTap(); });
}

RealmMapCell* UISystemMapViewer::ZoneEntry::cell() const { return mCell.Get(); }

// Gives 0 until Setup has stored the descriptor, so a search by id finds nothing useful before
// then.
int16_t UISystemMapViewer::ZoneEntry::zoneId() const { return mInfo ? mInfo->mZoneId : int16_t{0}; }

// Uses the record read in Setup, so a zone's icon and its later note row agree on whether the
// feature is spent. With a base level of 4, a record at 4 leaves a revive or treasure feature
// active and a record at 5 greys it. An unvisited zone falls back to its base level and so counts
// as active.
int16_t UISystemMapViewer::ZoneEntry::zoneLevel() const {
  if (mZoneInstance) return mZoneInstance->mZoneLevel;
  return mInfo ? mInfo->mBaseLevel : int16_t{0};
}

// Meant to run once per entry: exit marks are appended to mExits and earlier ones are not removed.
// The descriptor must be an element of the viewer's mZoneList, since its address is kept.
void UISystemMapViewer::ZoneEntry::Setup(const RealmZoneInfo& info) {
  mInfo = &info;
  mZoneInstance = mOwner->VisitedZone(info.mZoneId);
  if (RealmMapCell* cell = mCell.Get()) cell->SetConnections(info.mConnections);

  // From here on mVisibleByVisited being true means that mZoneInstance holds a record;
  // FillZoneText dereferences it on that basis.
  mVisibleByVisited = mZoneInstance.has_value();
  // Starts one step beyond the limit, at 3, so when the party's zone is not in the list no zone
  // counts as approached.
  int64_t distance = approachDistance + 1;
  if (const RealmZoneInfo* partyZone = mOwner->ZoneInfoOf(mOwner->PartyZoneId())) {
    distance = partyZone->mCoordinates.ManhattanDistance(info.mCoordinates);
  }
  mVisibleByApproaching = distance <= approachDistance;

  if (GameObject* square = mSquare.Get()) square->SetActive(mVisibleByVisited);
  if (GameObject* items = mItems.Get()) items->SetActive(mVisibleByVisited || mVisibleByApproaching);
  if (GameObject* glow = mGlow.Get()) {
    if (Graphic* graphic = glow->GetComponent<Graphic>()) graphic->SetEnabled(mVisibleByVisited);
  }
  // A zone that is neither visited nor near gets no exit marks. Its root stays active, so it can
  // still be selected and is then described as unknown.
  if (!mVisibleByVisited && !mVisibleByApproaching) return;
  if (!mVisibleByVisited) {
    if (GameObject* items = mItems.Get()) {
      // The group sits on Items, so cell, glow and exit marks fade together: alpha is 0.6 at one
      // step from the party and 0.3 at two. Visited zones do not reach this line and keep full
      // strength.
      if (CanvasGroup* group = items->GetOrAddComponent<CanvasGroup>())
        group->SetAlpha(0.9f - 0.3f * static_cast<float>(distance));
    }
  }

  // The east or south side of a connection always marks it; the west or north side only
  // while its neighbour has not been visited, so a visited pair shows one mark.
  GameObject* exitTemplate = mExitTemplate.Get();
  GameObject* exitLayout = mExitLayout.Get();
  // Marks are cloned in the order west, east, north, south, which is the order exits() promises.
  // The template is drawn for north and south; east and west turn it by 90 degrees.
  const auto addExit = [&](glm::vec2 position, bool turned, const char* name) {
    if (!exitTemplate || !exitLayout) return;
    GameObject* exit = Instantiate(*exitTemplate, exitLayout);
    if (!exit) return;
    exit->SetName(name);
    exit->SetActive(true);
    SetAnchored(exit, position);
    if (turned) exit->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    mExits.emplace_back(exit);
  };
  const Int2 at = info.mCoordinates;
  // If the western neighbour is unvisited, its own east mark is faded with its Items or not drawn
  // at all, so this zone draws the shared border itself. Once both are visited, the neighbour's
  // east mark is enough.
  if ((info.mConnections & ZoneConnection::kWest) && !mOwner->NeighbourVisited(at.west(), info.mZoneId, "west"))
    addExit({-kExitOffset, 0.0f}, true, "ExitWest");
  if (info.mConnections & ZoneConnection::kEast) addExit({kExitOffset, 0.0f}, true, "ExitEast");
  if ((info.mConnections & ZoneConnection::kNorth) && !mOwner->NeighbourVisited(at.north(), info.mZoneId, "north"))
    addExit({0.0f, kExitOffset}, false, "ExitNorth");
  if (info.mConnections & ZoneConnection::kSouth) addExit({0.0f, -kExitOffset}, false, "ExitSouth");
}

// Root and square have different parents but receive the same anchored position, which keeps the
// square under its cell.
void UISystemMapViewer::ZoneEntry::SetPosition(float x, float y) {
  SetAnchored(mRoot.Get(), {x, y});
  SetAnchored(mSquare.Get(), {x, y});
}

void UISystemMapViewer::ZoneEntry::RefreshHighlight(bool shown) {
  if (GameObject* highlight = mHighlight.Get()) highlight->SetActive(shown);
}

// Tapping the selected zone again does not clear it; the selection is simply rebuilt. Clearing
// comes from a tap on the empty viewport.
void UISystemMapViewer::ZoneEntry::OnTap() { mOwner->SelectZone(this); }

// ---- Viewer -----------------------------------------------------------------------------

const RealmZoneInfo* UISystemMapViewer::ZoneInfoOf(int16_t zoneId) const {
  // Searches the viewer's copy, so BuildMap has to fill mZoneList before any entry's Setup asks
  // for the party's zone.
  for (const RealmZoneInfo& zone : mZoneList)
    if (zone.mZoneId == zoneId) return &zone;
  return nullptr;
}

void UISystemMapViewer::Init() {
  GameObject& root = gameObject();
  mViewport = Child(&root, "Window/Viewport");
  GameObject* panRoot = root.Find("Window/Viewport/PinchPanRoot");
  mPinchPanRoot = Ref<RectTransform>(panRoot ? panRoot->GetComponent<RectTransform>() : nullptr);
  mPinchPan = Ref<UIEnablePinchAndPan>(panRoot ? panRoot->GetComponent<UIEnablePinchAndPan>() : nullptr);
  mPointerTemplate = Child(panRoot, "PointerTemplate");
  mBackground = Ref<RawImage>(panRoot ? panRoot->GetComponentAt<RawImage>("RotationRoot/Background") : nullptr);
  mZoneLayout = Child(panRoot, "RotationRoot/Layout");
  mZoneTemplate = Child(mZoneLayout.Get(), "Template");
  mZoneSquareLayout = Child(panRoot, "RotationRoot/SquareLayout");
  mZoneSquareTemplate = Child(mZoneSquareLayout.Get(), "Template");
  GameObject* notation = root.Find("Window/Notation");
  mNotationLayout = Ref<GameObject>(notation);
  mNotationAnimator = Ref<Animator>(notation ? notation->GetComponent<Animator>() : nullptr);
  mNotationTemplate = Child(notation, "NotationTemplate");
  mButtonTeleport = Child(notation, "ButtonTeleport");
  mZoneInfo = Ref<Text>(notation ? notation->GetComponentAt<Text>("Info/Label") : nullptr);
  mZoneSkillInfoRoot = Child(notation, "InfoSkill");
  mZoneSkillInfo = Ref<Text>(notation ? notation->GetComponentAt<Text>("InfoSkill/Label") : nullptr);
  // Templates are only sources for Instantiate. They are hidden here, and whoever clones one has
  // to activate the clone.
  for (const Ref<GameObject>& hidden : {mPointerTemplate, mZoneTemplate, mZoneSquareTemplate, mNotationTemplate})
    if (GameObject* object = hidden.Get()) object->SetActive(false);

  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get(TitleKey()));
  if (Text* label = notation ? notation->GetComponentAt<Text>("ButtonTeleport/Label") : nullptr)
    label->SetText(Localization::Get("realm_map_teleport"));

  OnClick(mViewport.Get(), *this, [this] { OnTapEmpty(); });
  OnClick(mButtonTeleport.Get(), *this, [this] { OnButtonTeleport(); });
  OnClick(root.Find("Background"), *this, [this] { OnButtonClose(); });
  OnClick(root.Find("Window/ButtonClose"), *this, [this] { OnButtonClose(); });
#ifdef GAME_DEVELOPER_BUILD
  OnClick(root.Find("CheatRecruit"), *this, [this] { OnButtonCheatRecruit(); });
  OnClick(root.Find("CheatTeleport"), *this, [this] { OnButtonCheatTeleport(); });
#else
  // A player's build binds no developer action: a layout that still carries the buttons
  // is logged and the buttons are hidden, unbound.
  for (const char* name : {"CheatRecruit", "CheatTeleport"}) {
    if (GameObject* button = root.Find(name)) {
      Log::Warning("{0}: the developer button {1} is in a player's layout; it is hidden and unbound", root.name(),
                   name);
      button->SetActive(false);
    }
  }
#endif
}

void UISystemMapViewer::PostInit() {
  // Both are needed to build anything. If the mode lacks either, the map stays empty, but the
  // selection is still cleared so that the note panel and teleport button do not stay on screen.
  const std::vector<RealmZoneInfo>* zones = ZoneList();
  const RealmMapInfo* map = MapInfo();
  if (zones && map) BuildMap(*zones, *map);
  SelectZone(nullptr);
}

void UISystemMapViewer::BuildMap(const std::vector<RealmZoneInfo>& zones, const RealmMapInfo& map) {
  // The viewer keeps its own copy: the entries point into it for as long as they live.
  mZoneList = zones;
  // The mean grid position in canvas units is subtracted from every placement. Two zones at x 0
  // and 4 give a mean of 2, so 180 units, and land at x -180 and 180. The test for an empty list
  // avoids a division by zero and leaves the centre at zero.
  if (!mZoneList.empty()) {
    glm::vec2 sum{0.0f};
    for (const RealmZoneInfo& zone : mZoneList)
      sum += glm::vec2(static_cast<float>(zone.mCoordinates.x), static_cast<float>(zone.mCoordinates.y));
    mLayoutCenter = sum / static_cast<float>(mZoneList.size()) * defaultCellSize;
  }
  PlaceMapPicture(map);

  const int16_t partyZone = PartyZoneId();
  GameObject* zoneTemplate = mZoneTemplate.Get();
  GameObject* zoneLayout = mZoneLayout.Get();
  if (!zoneTemplate || !zoneLayout) {
    Log::Error("{0}: no zone template under RotationRoot/Layout", gameObject().name());
    return;
  }
  mZoneEntries.reserve(mZoneList.size());
  for (const RealmZoneInfo& info : mZoneList) {
    GameObject* copy = Instantiate(*zoneTemplate, zoneLayout);
    if (!copy) continue;
    copy->SetName("Zone" + std::to_string(info.mZoneId));
    copy->SetActive(true);
    auto entry = std::make_unique<ZoneEntry>(*this, *copy);
    // Stays null when the party's zone is not in the list; then no current-location icon is added
    // and CenterOn leaves the map where it is.
    if (info.mZoneId == partyZone) mPlayerZone = entry.get();
    mZoneEntries.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < mZoneEntries.size(); ++i) {
    ZoneEntry& entry = *mZoneEntries[i];
    const RealmZoneInfo& info = mZoneList[i];
    if (GameObject* square = entry.square()) square->SetName("Square" + std::to_string(info.mZoneId));
    // Setup has to come before the icons below, because FeatureActive reads the descriptor and
    // record that it stores.
    entry.Setup(info);
    entry.SetPosition(static_cast<float>(info.mCoordinates.x) * defaultCellSize - mLayoutCenter.x,
                      static_cast<float>(-info.mCoordinates.y) * defaultCellSize - mLayoutCenter.y);
    // The marker layout hangs from the zone's root, not from Items, so these icons show even for
    // zones whose cell is hidden. The tests are independent, and a zone can carry several icons.
    GameObject* markers = entry.markerLayout();
    if (!markers) continue;
    if (info.isReviveZone()) InstantiatePointer(*markers, reviveIcon, FeatureActive(entry));
    if (info.isTreasureZone()) InstantiatePointer(*markers, treasureIcon, FeatureActive(entry));
    if (info.isFinalBossZone()) InstantiatePointer(*markers, bossIcon, true);
  }
  // Runs after the loop because EntryOf compares ids that entries only have once Setup is done.
  AddZoneIcons();
  // Comes last, as it reads the canvas position that SetPosition gave the party's zone.
  CenterOn();
}

void UISystemMapViewer::PlaceMapPicture(const RealmMapInfo& map) {
  RawImage* picture = mBackground.Get();
  if (!picture) return;
  (void)ABM::Bind(map.mMapAssetBundleName, map.mMapAssetName, picture);
  if (RectTransform* rt = picture->rectTransform()) {
    // The same mLayoutCenter is taken off here as for the zones, and y is negated in the same way,
    // so picture and cells share one frame. Changing one placement without the other would shift
    // the cells against the picture.
    rt->SetAnchoredPosition(glm::vec2(map.mMapCenter[0] * defaultCellSize, map.mMapCenter[1] * -defaultCellSize) -
                            mLayoutCenter + manualBackgroundOffset);
    // The scale counts cells: a mMapScale of 10 gives a square of 900 by 900 units.
    rt->SetSizeDelta(glm::vec2(map.mMapScale * defaultCellSize));
  }
  // The angle is negated, so a positive mMapRotation turns the picture clockwise with y pointing
  // up.
  picture->transform().SetLocalRotation(glm::angleAxis(glm::radians(-map.mMapRotation), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void UISystemMapViewer::AddZoneIcons() {
  // Each waiting hero and each gear to obtain marks the first zone of its id.
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns()) {
    // Several unrecruited heroes in one zone give one icon each, but the flag below yields a
    // single note row.
    if (!pawn || pawn->recruited()) continue;
    if (ZoneEntry* entry = EntryOf(pawn->recruitZone())) {
      entry->mHasRecruitable = true;
      if (GameObject* markers = entry->markerLayout()) InstantiatePointer(*markers, recruitableIcon, true);
    }
  }
  for (const LocalRealm::GearPtr& gear : LocalRealm::gears()) {
    // The status doubles as a zone id: 0 means there is nothing to mark, while 12 marks zone 12.
    if (!gear || gear->obtainStatus() == 0) continue;
    if (ZoneEntry* entry = EntryOf(gear->obtainStatus())) {
      // Set even when the zone has no marker layout, so the note row still appears on selection.
      entry->mHasGearToUnlock = true;
      if (GameObject* markers = entry->markerLayout()) InstantiatePointer(*markers, gearIcon, true);
    }
  }
  if (mPlayerZone) {
    if (GameObject* markers = mPlayerZone->markerLayout()) InstantiatePointer(*markers, currentLocationIcon, true);
  }
}

UISystemMapViewer::ZoneEntry* UISystemMapViewer::EntryOf(int16_t zoneId) const {
  for (const auto& entry : mZoneEntries)
    if (entry->zoneId() == zoneId) return entry.get();
  return nullptr;
}

bool UISystemMapViewer::NeighbourVisited(const Int2& coordinates, int16_t fromZone, std::string_view side) {
  const RealmZoneInfo* neighbour = ZoneWithCoordinates(coordinates);
  if (!neighbour) {
    if (!mMissingNeighbourLogged) {
      mMissingNeighbourLogged = true;
      Log::Warning("{0}: zone {1} connects {2} to ({3}, {4}), where no zone lies; its exit is drawn",
                   gameObject().name(), fromZone, side, coordinates.x, coordinates.y);
    }
    // False makes the caller draw the exit, so a connection leading nowhere stays visible on the
    // map.
    return false;
  }
  return VisitedZone(neighbour->mZoneId).has_value();
}

// Gives null when the template is missing or the copy fails. The pointer is not recorded anywhere
// in the viewer; it lives under the given root.
GameObject* UISystemMapViewer::InstantiatePointer(GameObject& root, const std::string& icon, bool active) {
  GameObject* source = mPointerTemplate.Get();
  if (!source) return nullptr;
  GameObject* pointer = Instantiate(*source, &root);
  if (!pointer) return nullptr;
  pointer->SetActive(true);
  GameObject* animationRoot = pointer->Find("AnimationRoot");
  GameObject* iconObject = pointer->Find("AnimationRoot/Icon");
  SetIcon(iconObject, icon);
  // The animator is switched off as well as the colours changed, so a spent feature's icon stays
  // still.
  if (!active) {
    Tint(iconObject, kInactiveTint);
    Tint(animationRoot, kInactiveTint);
    if (Animator* animator = animationRoot ? animationRoot->GetComponent<Animator>() : nullptr)
      animator->SetEnabled(false);
  }
  return pointer;
}

GameObject* UISystemMapViewer::InstantiateNotation(const std::string& icon, bool active) {
  GameObject* source = mNotationTemplate.Get();
  GameObject* layout = mNotationLayout.Get();
  if (!source || !layout) return nullptr;
  GameObject* row = Instantiate(*source, layout);
  if (!row) return nullptr;
  row->SetActive(true);
  // The newest row goes first among the rows (those before the template), not before
  // what the panel draws behind them (its plate), which would cover it.
  int first = source->parent() == layout ? source->GetSiblingIndex() : 0;
  for (const Ref<GameObject>& shown : mNotations)
    if (const GameObject* other = shown.Get(); other && other->parent() == layout)
      first = std::min(first, other->GetSiblingIndex());
  row->SetSiblingIndex(first);
  GameObject* iconObject = row->Find("IconRoot/Icon");
  SetIcon(iconObject, icon);
  if (!active) {
    Tint(iconObject, kInactiveTint);
    Tint(row->Find("IconRoot"), kInactiveTint);
  }
  // Recorded only after the index has been worked out, so the new row does not count itself.
  // SelectZone destroys rows through this list.
  mNotations.emplace_back(row);
  return row;
}

void UISystemMapViewer::CenterOn() {
  RectTransform* panRoot = mPinchPanRoot.Get();
  // Without a party zone on the map nothing moves.
  const GameObject* zone = mPlayerZone ? mPlayerZone->root() : nullptr;
  const RectTransform* zoneRect = zone ? zone->GetComponent<RectTransform>() : nullptr;
  if (!panRoot || !zoneRect) return;
  // The zone's pivot in the pan root's own space; the pan root moves by the opposite.
  const RectTransform::Placement pan = panRoot->CanvasPlacement();
  // A scale of zero on either axis is replaced by 1 so that the division below stays finite.
  const glm::vec2 scale{pan.scale.x != 0.0f ? pan.scale.x : 1.0f, pan.scale.y != 0.0f ? pan.scale.y : 1.0f};
  const glm::vec2 local = (zoneRect->CanvasPivot() - pan.pivot) / scale;
  // The pan component keeps its own target: it is moved with the content, or the
  // content would ease back to where the player left it.
  if (UIEnablePinchAndPan* pinch = mPinchPan.Get()) {
    pinch->MoveContentTo(-local);
    pinch->LimitWithinBounds();
  } else {
    panRoot->SetAnchoredPosition(-local);
  }
}

void UISystemMapViewer::Tick(float deltaTime) {
  (void)deltaTime;
  if (Input::GetKeyDown(KeyCode::C)) CenterOn();
}

void UISystemMapViewer::SelectZone(ZoneEntry* entry) {
  // Every entry is refreshed, so at most one highlight is on, and none for a null entry.
  for (const auto& each : mZoneEntries) each->RefreshHighlight(each.get() == entry);
  mSelectedZone = entry;
  GameObject* panel = mNotationLayout.Get();
  // A hide still pending from the last clearing must not take down the new panel.
  const uint32_t serial = ++mSelectionSerial;
  if (!entry) {
    if (panel && panel->activeSelf()) {
      if (Animator* animator = mNotationAnimator.Get()) animator->SetTrigger("TransitionOut");
      const Ref<GameObject> target(panel);
      // The delayed action can outlive the screen, so it holds Refs and checks both before
      // touching the panel.
      const Ref<UISystemMapViewer> self(this);
      (void)ExtensionFunctions::DelayedExecution(
          this,
          [target, self, serial] {
            const UISystemMapViewer* viewer = self.Get();
            GameObject* p = target.Get();
            if (viewer && p && viewer->mSelectionSerial == serial) p->SetActive(false);
          },
          notationHideDelay);
    }
    // Hidden at once, without waiting for the panel's delay, so no teleport can be pressed for a
    // cleared selection.
    if (GameObject* button = mButtonTeleport.Get()) button->SetActive(false);
    return;
  }
  if (panel && !panel->activeSelf()) {
    panel->SetActive(true);
    if (Animator* animator = mNotationAnimator.Get()) animator->SetTrigger("TransitionIn");
  } else if (panel) {
    if (Animator* animator = mNotationAnimator.Get()) animator->SetTrigger("TransitionIn");
  }
  for (const Ref<GameObject>& row : mNotations)
    if (GameObject* object = row.Get()) Object::Destroy(object);
  // Emptied before new rows are made, because InstantiateNotation places each row relative to
  // those listed here.
  mNotations.clear();

  const RealmZoneInfo& info = entry->info();
  // The label is looked up on the new row only, and a row that could not be created is skipped.
  const auto addRow = [this](const std::string& icon, bool active, std::string_view key) {
    GameObject* row = InstantiateNotation(icon, active);
    if (Text* label = row ? row->GetComponentAt<Text>("Label") : nullptr) label->SetText(Localization::Get(key));
  };
  if (info.isReviveZone()) {
    const bool active = FeatureActive(*entry);
    addRow(reviveIcon, active, active ? "realm_map_notation_revive" : "realm_map_notation_revive_inactive");
  }
  if (info.isTreasureZone()) {
    const bool active = FeatureActive(*entry);
    addRow(treasureIcon, active, active ? "realm_map_notation_treasure" : "realm_map_notation_treasure_inactive");
  }
  if (info.isFinalBossZone()) addRow(bossIcon, true, "realm_map_notation_final_boss");
  if (entry->mHasRecruitable) addRow(recruitableIcon, true, "realm_map_notation_recruitable");
  if (entry->mHasGearToUnlock) addRow(gearIcon, true, "realm_map_notation_gear_unlock");
  // Added last and therefore shown on top of the other rows.
  if (entry == mPlayerZone) addRow(currentLocationIcon, true, "realm_map_notation_current_loc");

  bool skillShown = false;
  // Has to run before the button is placed: it reports whether the skill line is shown, and that
  // picks the button's height.
  FillZoneText(*entry, skillShown);
  PlaceTeleportButton(TeleportOffered(*entry), skillShown);
}

// Only ever sets skillShown to true, so the caller must pass it in as false.
void UISystemMapViewer::FillZoneText(const ZoneEntry& entry, bool& skillShown) {
  std::string text;
  std::string skill;
  if (entry.mVisibleByVisited) {
    // The record as it is now; the one read at opening when the mode has dropped it.
    const ZoneRecord record = VisitedZone(entry.zoneId()).value_or(*entry.mZoneInstance);
    if (record.mFacilityUnlocked) {
      text = TextFormat::Format(Localization::Get("realm_map_zone_info_clear"), record.mZoneLevel);
      const auto tutor = RealmTutorTable::Get(record.mTutorSkillKind);
      // The skill line shows while uses remain: with a mMaxUse of 3 it appears at 2 uses and is
      // gone at 3. A skill kind without a table row shows no line.
      if (tutor && record.mTutorUse < tutor->mMaxUse) {
        const auto gear = GearTable::Get(record.mTutorSkillKind);
        // A kind missing from GearTable still shows the line, with an empty name.
        const std::string name = gear ? Localization::Get(gear->mNameID) : std::string();
        skill = TextFormat::Format(Localization::Get("realm_map_zone_info_skill"), name);
        skillShown = true;
      }
    } else {
      text = TextFormat::Format(Localization::Get("realm_zone_level"), record.mZoneLevel);
    }
  } else if (entry.mVisibleByApproaching) {
    text = TextFormat::Format(Localization::Get("realm_zone_level"), entry.info().mBaseLevel);
  } else {
    text = Localization::Get("realm_map_zone_unknown");
  }
  if (Text* label = mZoneInfo.Get()) label->SetText(text);
  // Switched on every selection, so the previous zone's skill text, which is not erased, stays
  // hidden.
  if (GameObject* skillRoot = mZoneSkillInfoRoot.Get()) skillRoot->SetActive(skillShown);
  if (Text* label = mZoneSkillInfo.Get(); label && skillShown) label->SetText(skill);
}

bool UISystemMapViewer::TeleportOffered(const ZoneEntry& entry) const {
  const DataStructure::RealmArtifactInstance* artifact = LocalRealm::GetArtifact(RealmArtifactType::Teleport);
  if (!artifact || artifact->mAvaliableCount < 1) return false;
  // Only visited zones qualify, and the party's own zone is excluded because a route to it would
  // have no step to take.
  if (!entry.mVisibleByVisited || entry.zoneId() == PartyZoneId()) return false;
  const int64_t cooldown = ServerReplication::realmModule().mArtifactCooldown[0];
  // Ready only once the cooldown has passed: at the very second it ends it is not yet.
  return artifact->mLastActivateTime + cooldown < ServerReplication::serverTime();
}

void UISystemMapViewer::PlaceTeleportButton(bool offered, bool skillShown) {
  GameObject* button = mButtonTeleport.Get();
  if (!button) return;
  button->SetActive(offered);
  if (!offered) return;
  // The higher place leaves room for the skill line. Only x and y of the setting are used.
  const glm::vec3& place = skillShown ? buttonTeleportPlacementHigher : buttonTeleportPlacementLower;
  SetAnchored(button, {place.x, place.y});
}

void UISystemMapViewer::OnButtonClose() {
  // The backdrop and the close button both lead here; the test keeps a second tap from closing the
  // screen twice.
  if (!closing()) Close(closeLinger);
}

void UISystemMapViewer::OnButtonTeleport() {
  if (!mSelectedZone) return;
  // The id is copied now, so the confirmation acts on the zone that was selected when the box
  // opened, even if the selection changes meanwhile.
  const int16_t destination = mSelectedZone->zoneId();
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("realm_artifact_use_confirm_0"));
  if (!box) return;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(this), [this, destination] { SendTeleport(destination); });
}

void UISystemMapViewer::SendTeleport(int16_t destination) {
  // The box may be confirmed after the screen has begun to close; then nothing is sent.
  if (closing()) return;
  // The party's zone is read again at confirmation, so the route starts from where the party
  // stands at that moment.
  const std::vector<int16_t> route = ShortestRoute(PartyZoneId(), destination);
  // The destination cannot be reached over connections: nothing is sent.
  if (route.size() <= 1 || route.back() != destination) return;
  // Sends the destination and the zone before it on the route: for 3, 7, 9 that is 9 and 7. The
  // size test above guarantees that both elements exist. The screen then closes without waiting
  // here for an answer.
  ServerRequest::RealmArtifactUse(RealmArtifactType::Teleport, route[route.size() - 1], route[route.size() - 2]);
  Close(closeLinger);
}

// Bound to a button only in developer builds, and the base CheatRecruit does nothing, so a mode
// has to override it for any effect. The same holds for the teleport counterpart.
void UISystemMapViewer::OnButtonCheatRecruit() {
  if (mSelectedZone) CheatRecruit(mSelectedZone->zoneId());
}

void UISystemMapViewer::OnButtonCheatTeleport() {
  if (mSelectedZone) CheatTeleport(mSelectedZone->zoneId());
}
