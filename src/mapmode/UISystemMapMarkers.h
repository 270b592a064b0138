#pragma once
// UISystemMapMarkers: the map HUD's floating labels and edge pointers, shared by the map
// modes. A place marker is a copy of one of the screen's hidden templates that follows a
// map object (its anchor) on the canvas: the map object adds it when the party walks into
// its trigger and removes it when the party leaves; a tap on the marker's "Button" runs
// the map object's callback. An edge pointer is a copy of a template under the pointer
// root "Pointer": while the mode explores and its target is off screen, it sits on the
// screen's border on the line from the player walker to the target, its "Arrow" turned
// towards the target; the caller wires the pointer's button itself.
//
// Place markers are laid out every frame after the frame's other updates and tick once
// a second. A removed marker plays "TransitionOut", leaves the list 0.2 s (unscaled)
// later and its object goes 0.3 s after the removal. A removed pointer's object goes at
// once and the pointer leaves the list on the next frame. A zone rebuild removes them
// all. Each mode's screen is a thin subclass that names the player walker and whether
// the mode explores, and adds its own marker kinds. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "tables/RealmEncounterTable.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class RealmZoneInfo;
class GameObject;
class Image;
class Text;
class RectTransform;
class Transform;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Pawn;
}

class UISystemMapMarkers : public UISystem {
 public:
  // Degrees between markers fanned around one anchor.
  static constexpr float angleStep = 25.0f;
  // Seconds after a marker's removal at which its object goes.
  static constexpr float markerDestroyDelay = 0.3f;
  // Unscaled seconds after a marker's removal at which it leaves the list.
  static constexpr float markerLeaveDelay = 0.2f;
  // The longest line (canvas units) along which a pointer looks for the border.
  static constexpr float pointerRayLength = 2000.0f;

  // Given by the map object that owns a marker; it runs when the marker is tapped.
  using ButtonCallback = std::function<void()>;

  class PlaceMarker {
   public:
    PlaceMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor);
    virtual ~PlaceMarker();
    PlaceMarker(const PlaceMarker&) = delete;
    PlaceMarker& operator=(const PlaceMarker&) = delete;

    // Runs once a second while the marker is listed; nothing in the base.
    virtual void Tick(float deltaTime) { (void)deltaTime; }
    // Plays "TransitionOut", sets the object to go and the marker to leave the list.
    virtual void Destroy();
    // A tap on the marker's button; runs the callback when there is one.
    virtual void OnTapped();

    GameObject* root() const { return mRoot.Get(); }
    GameObject* anchor() const { return mAnchor.Get(); }
    float removeTime() const { return mRemoveTime; }
    bool removed() const { return mRemoveTime >= 0.0f; }

   protected:
    friend class UISystemMapMarkers;
    // Set-up after the marker is placed for the first time; nothing in the base.
    virtual void Setup() {}

    UISystemMapMarkers* mOwner;
    Ref<GameObject> mRoot;
    Ref<GameObject> mAnchor;
    glm::vec3 mOffset{0.0f};
    Ref<Animator> mAnimator;
    ButtonCallback mCallback;
    float mRemoveTime = -1.0f;
  };

  // A chest's or the large treasure's marker: its button only.
  class TreasureMarker : public PlaceMarker {
   public:
    TreasureMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor, ButtonCallback callback);
  };

  // A portal's marker: the lock or portal image, the cooldown of the portal's record
  // between the two zones while it runs (never when locked), and the screen's
  // description of the zone behind it.
  class PortalMarker : public PlaceMarker {
   public:
    // Colour codes of the previewed level: well above, near, below the party's level.
    static constexpr std::string_view dangerousColor = "ff8080";
    static constexpr std::string_view mildColor = "ffc320";
    static constexpr std::string_view underlevelColor = "50ff60";

    PortalMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor, int32_t zoneA, int32_t zoneB,
                 bool locked, ButtonCallback callback);
    // Shows the cooldown while the portal's record says it runs (never when locked).
    void Tick(float deltaTime) override;

    bool locked() const { return mLocked; }
    bool cooldownShown() const { return mCooldownShown; }

   protected:
    void Setup() override;

   private:
    int32_t mZoneA;
    int32_t mZoneB;
    bool mLocked;
    bool mCooldownShown = false;
    Ref<GameObject> mLockImage;
    Ref<GameObject> mPortalImage;
    Ref<GameObject> mCooldownRoot;
    Ref<Image> mCooldownFill;
    Ref<Text> mCooldownLabel;
    Ref<Text> mDescription;
  };

  // A boss's marker: the battle icon ("Button/Battle") once the boss can be fought, else
  // the lock ("Button/Lock"), and the boss team under "Layout", one child slot a hero:
  // the leader first, then every hero of another kind in table order (empty places
  // skipped, heroes beyond the slots not shown), each slot with the hero's ultra icon
  // ("UltraIcon") and its tooltip. Slots without a hero are hidden; a row without a
  // leader shows the icons only. The screen says which row the boss's kind reads and
  // whether the boss is open; the marker is not refreshed by itself.
  class BossMarker : public PlaceMarker {
   public:
    BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor, int32_t kind, int16_t level,
               ButtonCallback callback);
    ~BossMarker() override;
    void Refresh();
    // The hero kinds of the slots filled, slot 0 first.
    const std::vector<int32_t>& lineUp() const { return mLineUp; }
    bool unlocked() const { return mUnlocked; }

   protected:
    void Setup() override { Refresh(); }

   private:
    void FillSlot(GameObject& slot, int32_t pawnKind, int16_t level);

    int32_t mKind;
    int16_t mLevel;
    bool mUnlocked = false;
    std::vector<int32_t> mLineUp;
    std::vector<std::unique_ptr<UIInfoFiller::Pawn>> mFillers;
  };

  // The zone facility's menu. Its first tap opens the options, which stay open until the
  // marker goes; the available options (rest, tutor, level up, reset) are packed into the
  // slots "Options/Layout/Slot0".. in that order, the others hidden. The screen answers
  // the options with confirmations and requests.
  class FacilityMarker : public PlaceMarker {
   public:
    enum class Option { Rest = 0, Tutor = 1, LevelUp = 2, Reset = 3 };
    static constexpr int numSlots = 6;
    FacilityMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor);
    // Shows the available options packed into the first slots; a level the party cannot
    // afford leaves its button looking unusable.
    void RefreshButtonAvailability();
    // The first tap opens the options; later taps do nothing.
    void OnTapped() override;
    // The level-up button follows the balance.
    void Tick(float deltaTime) override;

    bool expanded() const { return mExpanded; }
    // The slot an option's button sits in; -1 when the option is hidden.
    int SlotOf(Option option) const;

   protected:
    void Setup() override { RefreshButtonAvailability(); }

   private:
    void RefreshAffordable();

    bool mExpanded = false;
    Ref<GameObject> mOptions;
    std::array<Ref<GameObject>, numSlots> mSlots;
    std::array<Ref<GameObject>, 4> mButtons;
  };

  // What the facility reads of the current zone's record in the mode's cache.
  struct FacilityZone {
    int16_t zoneLevel = 0;
    int32_t tutorSkillKind = 0;
    int16_t tutorUse = 0;
    int16_t energyRefillUse = 0;
  };

  // The party level from which no level can be bought.
  static constexpr int16_t levelCap = 50;

  struct Pointer {
    Ref<GameObject> mRoot;    // the copy of a pointer template, with a canvas group
    Ref<GameObject> mTarget;  // the map object pointed at
    bool mRemoved = false;
    Ref<GameObject> mArrow;  // the child "Arrow"; may be absent
    Ref<Animator> mAnimator;
  };

  // ---- Scene settings
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // Canvas offset added to every place marker's position.
  glm::vec3 buttonMarkerOffset{0.0f};
  // How far inside the screen's border (canvas units) a pointer's centre stays.
  glm::vec2 pointerBorderInset{56.0f, 56.0f};

  // ---- Operations of the map objects
  // A treasure marker from "TreasureTemplate" (chests) or "LargeTreasureTemplate".
  TreasureMarker* AddTreasureMarker(GameObject& anchor, ButtonCallback callback);
  TreasureMarker* AddLargeTreasureMarker(GameObject& anchor, ButtonCallback callback);
  // A portal marker from "PortalTemplate".
  PortalMarker* AddPortalMarker(GameObject& anchor, int32_t zoneA, int32_t zoneB, bool locked, ButtonCallback callback);
  // A boss marker from "BossTemplate" for a mode's boss encounter record (its mKind and
  // mLevel).
  template <class Encounter>
  BossMarker* AddBossMarker(GameObject& anchor, const Encounter& encounter, ButtonCallback callback) {
    return AddMarker<BossMarker>("BossTemplate", anchor, encounter.mKind, encounter.mLevel, std::move(callback));
  }
  // A defeated enemy's chest marker; the encounter record is not read.
  template <class Encounter>
  TreasureMarker* AddTreasureMarker(GameObject& anchor, const Encounter& encounter, ButtonCallback callback) {
    (void)encounter;
    return AddTreasureMarker(anchor, std::move(callback));
  }
  // The facility's menu, which becomes the one the options and refreshes act on.
  FacilityMarker* AddFacilityMarker(GameObject& anchor);
  // Re-evaluates the options of the facility marker shown, if any.
  void RefreshFacility();
  FacilityMarker* facilityMarker() const { return mFacilityMarker; }
  // Removes every live place marker of the anchor.
  void Remove(const GameObject& anchor);
  // Fans the live markers of the anchor: the first turned -(n - 1) x 25 / 2 degrees, each
  // next one 25 degrees more.
  void AlignButtons(const GameObject& anchor);
  // An edge pointer from the pointer root's template of that name; returns the pointer's
  // object (null when the template is missing).
  GameObject* AddPointer(std::string_view templateName, GameObject& target);
  GameObject* AddBossPointer(GameObject& target) { return AddPointer("BossTemplate", target); }
  GameObject* AddPortalPointer(GameObject& target) { return AddPointer("PortalTemplate", target); }
  GameObject* AddFacilityPointer(GameObject& target) { return AddPointer("FacilityTemplate", target); }
  // Removes every edge pointer of the target.
  void RemovePointer(const GameObject& target);

  // ---- Read back by the map's parts and by tests
  const std::vector<std::unique_ptr<PlaceMarker>>& placeMarkers() const { return mPlaceMarkers; }
  const std::vector<Pointer>& pointers() const { return mPointers; }
  // The live markers of the anchor, in list order.
  std::vector<PlaceMarker*> MarkersOf(const GameObject& anchor) const;

  // ---- The facility's options
  // Asks with the energy a rest restores; OK sends the rest.
  void OnButtonRest();
  // Opens the shared tutor screen by its registered name.
  void OnButtonTutor();
  // Refuses at the level cap; asks with the next level's price; OK checks the balance
  // again and buys the level.
  void OnButtonLevelUp();
  // Refuses at the zone's maximum level; asks; OK raises the zone's level (input waits
  // for the reply).
  void OnButtonReset();

  // The current zone's record as the mode's cache holds it; none when it is not known.
  virtual std::optional<FacilityZone> CurrentFacilityZone() const = 0;
  // The current zone's descriptor; null when the mode has none.
  virtual const RealmZoneInfo* CurrentZoneInfo() const = 0;

  // The portal marker's description of the zone behind it, for the party's level; empty
  // keeps the template's text. ZonePreview of the zone's descriptor and record unless the
  // mode describes its zones otherwise.
  virtual std::string PortalDescription(int32_t zoneB) const;
  // The level a portal into the zone previews (ZonePreviewLevel of its descriptor and
  // record).
  int16_t PreviewLevel(int32_t zoneB) const;
  // The colour a previewed level is shown in against the party's level.
  static std::string_view PreviewColor(int32_t previewLevel, int32_t partyLevel);
  // The localised "realm_portal_preview" with the level in its colour.
  static std::string LevelPreview(int32_t previewLevel, int32_t partyLevel);

  // What a portal's preview reads of the record of the zone behind it.
  struct PreviewRecord {
    int16_t zoneLevel = 0;
    bool facilityUnlocked = false;
  };
  // The level a portal into the zone previews: 0 for a revive or treasure zone, else the
  // record's level, else the descriptor's base level (0 without either).
  static int16_t ZonePreviewLevel(const RealmZoneInfo* info, std::optional<PreviewRecord> record);
  // LevelPreview of that level; a cage zone still at its base level whose facility is not
  // unlocked adds the localised "realm_zone_cage".
  static std::string ZonePreview(const RealmZoneInfo* info, std::optional<PreviewRecord> record, int32_t partyLevel);

  // Places a widget at a position of its parent's centred space: the rectangle's anchored
  // position, or the local position of an object without one.
  static void SetCanvasPosition(GameObject& object, glm::vec2 position);

 protected:
  // Adds the scene settings above to a mode screen's registration (include
  // ComponentRegistry.h).
  template <class T>
  static ComponentRegistration<T>& AddMarkerProperties(ComponentRegistration<T>& r) {
    return UISystem::AddProperties(r)
        .Property("runtimeSprites", &T::runtimeSprites)
        .Property("buttonMarkerOffset", &T::buttonMarkerOffset)
        .Property("pointerBorderInset", &T::pointerBorderInset);
  }

  // A zone's descriptor and the mode's record of it, for the portal preview; none in the
  // base.
  virtual const RealmZoneInfo* ZoneInfo(int32_t zoneId) const {
    (void)zoneId;
    return nullptr;
  }
  virtual std::optional<PreviewRecord> ZoneRecord(int32_t zoneId) const {
    (void)zoneId;
    return std::nullopt;
  }
  // A mode zone record's part that the preview reads (mZoneLevel, mFacilityUnlocked).
  template <class Record>
  static std::optional<PreviewRecord> PreviewOf(const Record* record) {
    if (!record) return std::nullopt;
    return PreviewRecord{record->mZoneLevel, record->mFacilityUnlocked};
  }
  // Whether the boss can be fought now, and the boss's row of the mode's encounter table
  // (null when there is none); never open and no row in the base.
  virtual bool BossUnlocked() const { return false; }
  virtual std::shared_ptr<const RealmEncounterTable::Data> BossRow(int32_t kind) const {
    (void)kind;
    return nullptr;
  }

  // The player walker's transform; null when the mode has none.
  virtual const Transform* PlayerTransform() const = 0;
  // Whether the mode explores (pointers show only then).
  virtual bool Exploring() const = 0;

  // Copies the named hidden template of the screen's root, builds the marker on the copy,
  // places it, sets it up and lists it. Null (logged) when the template is missing.
  template <class M, class... A>
  M* AddMarker(std::string_view templateName, GameObject& anchor, A&&... args) {
    GameObject* root = CopyTemplate(gameObject(), templateName);
    if (!root) return nullptr;
    auto marker = std::make_unique<M>(*this, *root, anchor, std::forward<A>(args)...);
    M* added = marker.get();
    Adopt(std::move(marker));
    return added;
  }
  // Removes every marker and pointer at once; the zone's rebuild (RealmZoneResetStart)
  // runs it.
  void RemoveAll();

  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void Tick(float deltaTime) override;
  void LateUpdate() override;

 private:
  GameObject* CopyTemplate(GameObject& parent, std::string_view templateName);
  void Adopt(std::unique_ptr<PlaceMarker> marker);
  void Place(PlaceMarker& marker) const;
  void UpdatePointer(Pointer& pointer) const;
  void DestroyMarker(PlaceMarker& marker);
  void DestroyPointer(Pointer& pointer);
  // A tap on a listed, live marker reaches it; any other is ignored.
  void OnMarkerButton(const PlaceMarker* marker);
  // The canvas space markers and pointers are placed in: the main canvas's (as the
  // screen's statics know it), or, on a map whose HUD canvas is not the main canvas, the
  // canvas the screen is drawn in. (0, 0) is the screen's centre.
  glm::vec2 CanvasSize() const;
  glm::vec3 WorldToCanvas(glm::vec3 world) const;
  // Strictly inside the visible area.
  bool InViewport(glm::vec2 canvas) const;
  // The point where the line from p towards q leaves the rectangle inside the border;
  // false when it does not leave it within pointerRayLength.
  bool BorderPoint(glm::vec2 p, glm::vec2 q, glm::vec2& hit) const;

  std::vector<std::unique_ptr<PlaceMarker>> mPlaceMarkers;
  std::vector<Pointer> mPointers;
  Ref<GameObject> mPointerRoot;
  FacilityMarker* mFacilityMarker = nullptr;
};
