#pragma once
// UISystemRealmMarkers: the Realm map's markers and edge pointers, a screen of the base
// scene "RealmBase" (template "Prefabs/Realm/RealmMarkers"). Over the shared place
// markers and pointers it adds the Realm's own kinds: a portal's button with the level of
// the zone behind it (coloured against the party's level) and its cooldown, the boss's
// button with its line-up and lock state, and the facility's menu, whose options (rest,
// tutor, level up, reset) the screen answers itself with confirmations and requests.
// The player walker, the mode's state and the zone descriptors come from RealmMode.
// Everything is rebuilt from scratch when the zone is rebuilt (RealmZoneResetStart).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/UISystemMapMarkers.h"
#include "model/RealmEncounterInstance.h"

class Image;
class Text;
class RealmZoneInfo;
namespace UIInfoFiller {
class Pawn;
}

class UISystemRealmMarkers : public UISystemMapMarkers {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmMarkers";
  // The party level from which no level can be bought.
  static constexpr int16_t levelCap = 50;

  class BossMarker : public PlaceMarker {
   public:
    BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
               const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback);
    ~BossMarker() override;
    // The lock or battle icon for the zone's progress, and the line-up: the leader in
    // slot 0, then every enemy of another kind in table order.
    void Refresh();
    // The hero kinds of the line-up slots filled, slot 0 first.
    const std::vector<int32_t>& lineUp() const { return mLineUp; }

   protected:
    void Setup() override { Refresh(); }

   private:
    void FillSlot(GameObject& slot, int32_t pawnKind, int16_t level);

    DataStructure::RealmEncounterInstance mEncounter;
    std::vector<int32_t> mLineUp;
    std::vector<std::unique_ptr<UIInfoFiller::Pawn>> mFillers;
  };

  class FacilityMarker : public PlaceMarker {
   public:
    enum class Option { Rest = 0, Tutor = 1, LevelUp = 2, Reset = 3 };
    // The places the shown options are packed into, "Options/Layout/Slot0" first.
    static constexpr int numSlots = 6;
    FacilityMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor);
    // Shows the available options, packed into the first slots in the order rest, tutor,
    // level up, reset.
    void RefreshButtonAvailability();
    // The first tap opens the options; later taps do nothing.
    void OnTapped() override;

    bool expanded() const { return mExpanded; }
    // The slot an option's button sits in; -1 when the option is hidden.
    int SlotOf(Option option) const;

   protected:
    void Setup() override { RefreshButtonAvailability(); }

   private:
    bool mExpanded = false;
    Ref<GameObject> mOptions;
    std::array<Ref<GameObject>, numSlots> mSlots;
    std::array<Ref<GameObject>, 4> mButtons;
  };

  // ---- Operations of the map objects
  BossMarker* AddBossMarker(GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter,
                            ButtonCallback callback);
  // A chest's marker; the encounter is not read.
  TreasureMarker* AddTreasureMarker(GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter,
                                    ButtonCallback callback);
  using UISystemMapMarkers::AddLargeTreasureMarker;
  using UISystemMapMarkers::AddTreasureMarker;
  FacilityMarker* AddFacilityMarker(GameObject& anchor);
  // Re-evaluates the options of the facility marker shown, if any.
  void RefreshFacility();

  FacilityMarker* facilityMarker() const { return mFacilityMarker; }

  // The facility's options.
  void OnButtonRest();
  void OnButtonTutor();
  void OnButtonLevelUp();
  void OnButtonReset();

  // The previewed level of a portal into the zone, and the marker's description of it
  // for the party's level.
  int16_t PreviewLevel(int32_t zoneB) const;
  std::string PortalDescription(int32_t zoneB) const override;

  static void Register();

 protected:
  // The zone's descriptor; null when the mode has none.
  virtual const RealmZoneInfo* ZoneInfo(int16_t zoneId) const;
  const Transform* PlayerTransform() const override;
  bool Exploring() const override;
  void OnMarkerRemoved(PlaceMarker& marker) override;

 private:
  FacilityMarker* mFacilityMarker = nullptr;
};
