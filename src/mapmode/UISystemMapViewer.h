#pragma once
// UISystemMapViewer: the season map of a map-mode run, shared by the map modes. It draws
// the map picture and one cell per zone on the zone grid (north up), shows the zones the
// party visited (square, glow, cell) and those at most two steps from the party's zone
// (the cell faded by distance), marks special zones with icons (revive spring, treasure,
// final boss, a hero to recruit, a gear to obtain, the party's own zone), and for a
// selected zone shows a panel of notes, its level and the teleport offer. The map can be
// dragged; it opens centred on the party's zone and the key C centres it again.
//
// The viewer is built once when it opens and does not follow later changes of the
// caches, except that a selection reads the zone's record and the teleport artifact
// anew. Each mode's screen is a thin subclass that names its zone list, map picture,
// party zone, visited-zone records and routes; the run's heroes, gear and artifacts come
// from the map-mode run cache (LocalRealm) whichever mode runs. The developer buttons
// "CheatRecruit" and "CheatTeleport" work only in developer builds; other builds log a
// layout that carries them and hide them unbound. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "mapmode/Int2.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class GameObject;
class RawImage;
class RealmMapCell;
class RealmZoneInfo;
class RectTransform;
class Text;
class UIEnablePinchAndPan;
struct RealmMapInfo;
template <class T>
class ComponentRegistration;

class UISystemMapViewer : public AnimatedScreen {
 public:
  // Canvas units per zone grid step.
  static constexpr float defaultCellSize = 90.0f;
  // Fixed canvas offset added to the map picture's position.
  static constexpr glm::vec2 manualBackgroundOffset{36.7f, 20.2f};
  // Tint of an icon or note row whose feature is spent.
  static constexpr float inactiveShade = 0.6f;
  // Seconds after which the note panel hides once the selection is cleared.
  static constexpr float notationHideDelay = 0.3f;
  // The linger of Close (the close area and a sent teleport).
  static constexpr float closeLinger = 2.0f;

  // What a mode keeps of a visited zone.
  struct ZoneRecord {
    int16_t mZoneLevel = 0;
    bool mFacilityUnlocked = false;  // the zone is cleared
    int32_t mTutorSkillKind = 0;
    int16_t mTutorUse = 0;
  };

  // One zone on the map; owned by the viewer.
  class ZoneEntry {
   public:
    // Zones at most this many grid steps (Manhattan) from the party's zone are approached.
    static constexpr int64_t approachDistance = 2;

    // Copies the square template and finds the zone copy's parts; a tap on the zone's
    // root selects the entry.
    ZoneEntry(UISystemMapViewer& owner, GameObject& root);
    ZoneEntry(const ZoneEntry&) = delete;
    ZoneEntry& operator=(const ZoneEntry&) = delete;

    // Visibility, alpha and exit marks of the zone for the descriptor.
    void Setup(const RealmZoneInfo& info);
    // The anchored position of both the zone root and its square.
    void SetPosition(float x, float y);
    void RefreshHighlight(bool shown);
    void OnTap();

    // The record's level, or the descriptor's base level when not visited.
    int16_t zoneLevel() const;
    bool visibleByVisited() const { return mVisibleByVisited; }
    bool visibleByApproaching() const { return mVisibleByApproaching; }
    bool hasRecruitable() const { return mHasRecruitable; }
    bool hasGearToUnlock() const { return mHasGearToUnlock; }
    const RealmZoneInfo& info() const { return *mInfo; }
    int16_t zoneId() const;
    GameObject* root() const { return mRoot.Get(); }
    GameObject* square() const { return mSquare.Get(); }
    GameObject* markerLayout() const { return mMarkerLayout.Get(); }
    GameObject* items() const { return mItems.Get(); }
    RealmMapCell* cell() const;
    // The exit marks drawn, in the order west, east, north, south (those present).
    const std::vector<Ref<GameObject>>& exits() const { return mExits; }

   private:
    friend class UISystemMapViewer;

    UISystemMapViewer* mOwner;
    Ref<GameObject> mSquare;
    Ref<GameObject> mRoot;
    Ref<GameObject> mMarkerLayout;
    Ref<GameObject> mItems;
    Ref<RealmMapCell> mCell;
    Ref<GameObject> mGlow;
    Ref<GameObject> mHighlight;
    Ref<GameObject> mExitLayout;
    Ref<GameObject> mExitTemplate;
    std::vector<Ref<GameObject>> mExits;
    const RealmZoneInfo* mInfo = nullptr;     // into the viewer's copy of the zone list
    std::optional<ZoneRecord> mZoneInstance;  // as it was when the viewer opened
    bool mHasRecruitable = false;
    bool mHasGearToUnlock = false;
    bool mVisibleByVisited = false;
    bool mVisibleByApproaching = false;
  };

  // ---- Scene settings: the icon sprites and the teleport button's two places (x, y)
  std::string currentLocationIcon;
  std::string recruitableIcon;
  std::string reviveIcon;
  std::string bossIcon;
  std::string treasureIcon;
  std::string gearIcon;
  glm::vec3 buttonTeleportPlacementHigher{0.0f};
  glm::vec3 buttonTeleportPlacementLower{0.0f};

  // Selects the entry, or clears the selection for null.
  void SelectZone(ZoneEntry* entry);
  // Pans the map so that the party's zone sits at the viewport's centre.
  void CenterOn();
  // A zone icon under root; an inactive one is greyed and still.
  GameObject* InstantiatePointer(GameObject& root, const std::string& icon, bool active);
  // A note row before the rows already there; an inactive one is greyed.
  GameObject* InstantiateNotation(const std::string& icon, bool active);

  // The buttons.
  void OnTapEmpty() { SelectZone(nullptr); }
  void OnButtonClose();
  void OnButtonTeleport();
  void OnButtonCheatRecruit();
  void OnButtonCheatTeleport();

  // ---- Read back by tests and the screen dump
  const std::vector<std::unique_ptr<ZoneEntry>>& zoneEntries() const { return mZoneEntries; }
  ZoneEntry* playerZone() const { return mPlayerZone; }
  ZoneEntry* selectedZone() const { return mSelectedZone; }
  ZoneEntry* EntryOf(int16_t zoneId) const;
  const std::vector<Ref<GameObject>>& notations() const { return mNotations; }
  glm::vec2 layoutCenter() const { return mLayoutCenter; }
  // Whether the teleport would be offered for the entry now.
  bool TeleportOffered(const ZoneEntry& entry) const;

 protected:
  // Adds the scene settings to a mode screen's registration (include ComponentRegistry.h).
  template <class T>
  static ComponentRegistration<T>& AddViewerProperties(ComponentRegistration<T>& r);

  // ---- What each mode supplies
  // The zone descriptors and the map picture; null when the mode has none.
  virtual const std::vector<RealmZoneInfo>* ZoneList() const = 0;
  virtual const RealmMapInfo* MapInfo() const = 0;
  // The id of the zone the party stands in.
  virtual int16_t PartyZoneId() const = 0;
  // The zone at grid coordinates; null when none.
  virtual const RealmZoneInfo* ZoneWithCoordinates(const Int2& coordinates) const = 0;
  // The mode's record of a visited zone; none when the party never reached it.
  virtual std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const = 0;
  // The zone ids of the shortest route, from included to to included; a route of one
  // zone when to cannot be reached.
  virtual std::vector<int16_t> ShortestRoute(int16_t from, int16_t to) const = 0;
  // The localisation key of the window's title.
  virtual const char* TitleKey() const { return "realm_map_title"; }
  // The developer actions on a zone; nothing unless a developer build's mode does them.
  virtual void CheatRecruit(int16_t zoneId) { (void)zoneId; }
  virtual void CheatTeleport(int16_t zoneId) { (void)zoneId; }

  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void BuildMap(const std::vector<RealmZoneInfo>& zones, const RealmMapInfo& map);
  void PlaceMapPicture(const RealmMapInfo& map);
  void AddZoneIcons();
  void FillZoneText(const ZoneEntry& entry, bool& skillShown);
  void PlaceTeleportButton(bool offered, bool skillShown);
  void SendTeleport(int16_t destination);
  // The descriptor of the viewer's copy of the zone list; null when none.
  const RealmZoneInfo* ZoneInfoOf(int16_t zoneId) const;
  // Whether the zone at the coordinates has been visited; a connection that points at
  // no zone counts as unvisited and is logged once per viewer.
  bool NeighbourVisited(const Int2& coordinates, int16_t fromZone, std::string_view side);

  std::vector<RealmZoneInfo> mZoneList;  // the mode's list as it was when the viewer opened
  glm::vec2 mLayoutCenter{0.0f};
  std::vector<std::unique_ptr<ZoneEntry>> mZoneEntries;
  ZoneEntry* mPlayerZone = nullptr;
  ZoneEntry* mSelectedZone = nullptr;
  std::vector<Ref<GameObject>> mNotations;
  bool mMissingNeighbourLogged = false;
  uint32_t mSelectionSerial = 0;  // counts selections; a pending hide checks it

  Ref<GameObject> mViewport;
  Ref<RectTransform> mPinchPanRoot;
  Ref<UIEnablePinchAndPan> mPinchPan;
  Ref<GameObject> mPointerTemplate;
  Ref<RawImage> mBackground;
  Ref<GameObject> mZoneLayout;
  Ref<GameObject> mZoneTemplate;
  Ref<GameObject> mZoneSquareLayout;
  Ref<GameObject> mZoneSquareTemplate;
  Ref<GameObject> mNotationLayout;
  Ref<Animator> mNotationAnimator;
  Ref<GameObject> mNotationTemplate;
  Ref<GameObject> mButtonTeleport;
  Ref<Text> mZoneInfo;
  Ref<GameObject> mZoneSkillInfoRoot;
  Ref<Text> mZoneSkillInfo;
};

template <class T>
ComponentRegistration<T>& UISystemMapViewer::AddViewerProperties(ComponentRegistration<T>& r) {
  return UISystem::AddProperties(r)
      .Property("currentLocationIcon", &T::currentLocationIcon)
      .Property("recruitableIcon", &T::recruitableIcon)
      .Property("reviveIcon", &T::reviveIcon)
      .Property("bossIcon", &T::bossIcon)
      .Property("treasureIcon", &T::treasureIcon)
      .Property("gearIcon", &T::gearIcon)
      .Property("buttonTeleportPlacementHigher", &T::buttonTeleportPlacementHigher)
      .Property("buttonTeleportPlacementLower", &T::buttonTeleportPlacementLower);
}
