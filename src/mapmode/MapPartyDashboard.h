#pragma once
// MapPartyDashboard: the party's four slots on a map's HUD, a screen of the mode's base
// scene found by the mode under its HUD root as "PartyDashboard". Entry i stands for
// party slot i (the map-mode run's party of LocalRealm, or the mode's own) on child i of
// "Layout": the hero's card with its run energy, its icon greyed out while the hero is
// dead. Every frame each entry compares its hero's energy, capacity and alive state with
// what it shows and redraws on a change, so losses after a battle show at once; a slot
// whose hero changed takes the new hero the same frame. A tap on a hero opens the run
// barracks and then that hero's detail, both by type name, unless the mode opens its
// own. The dashboard leaves during a battle (RealmStateChange Combat) and comes back
// when the map is live again (Explore). Each mode's dashboard is a thin class that
// registers it under its own name. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mapmode/RealmModeState.h"
#include "platform/ComponentRegistry.h"
#include "platform/Material.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class GameObject;
class Material;
class RawImage;
class UIRuntimeSpriteHolder;
namespace RealmWrapper {
class Pawn;
}
namespace UIInfoFiller {
class Pawn;
}

class MapPartyDashboard : public UISystem {
 public:
  // The object name the mode finds the dashboard by under its HUD root.
  static constexpr std::string_view kObjectName = "PartyDashboard";
  static constexpr int kSlots = 4;
  // The screens a tap on a hero opens, by type name and scene.
  static constexpr std::string_view kBarracksScreen = "UISystemRealmBarracks";
  static constexpr const char* kBarracksScene = "RealmBarracks";
  static constexpr std::string_view kPawnScreen = "UISystemRealmPawn";
  static constexpr const char* kPawnScene = "RealmPawn";

  class PawnEntry {
   public:
    PawnEntry(MapPartyDashboard& owner, GameObject& root);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    // Sets the slot's hero (null: an empty slot) and redraws the entry.
    void Refresh(std::shared_ptr<RealmWrapper::Pawn> pawn);
    // Redraws when the hero's energy, capacity or alive state moved from what is shown.
    void Tick();

    const std::shared_ptr<RealmWrapper::Pawn>& pawn() const { return mPawn; }
    GameObject* root() const { return mRoot.Get(); }
    int16_t cachedEnergy() const { return mCachedEnergy; }
    int16_t cachedMaxEnergy() const { return mCachedMaxEnergy; }
    bool cachedAlive() const { return mCachedAlive; }
    // Whether the icon is drawn with the dashboard's grey-out material.
    bool greyedOut() const;

   private:
    void Redraw();
    void OnButtonThumbnail();

    MapPartyDashboard& mOwner;
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
    Ref<RawImage> mIcon;
    std::shared_ptr<RealmWrapper::Pawn> mPawn;
    int16_t mCachedEnergy = 0;
    int16_t mCachedMaxEnergy = 0;
    bool mCachedAlive = true;
  };

  MapPartyDashboard();
  ~MapPartyDashboard() override;

  // Takes the four party slots from the Realm cache and redraws every entry.
  void Refresh();
  // Entry i; null outside 0 to 3 or before Init.
  const PawnEntry* entry(int slot) const;

  // ---- Scene settings
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::shared_ptr<Material> grayoutMaterial;
  std::string grayoutMaterialPath;

  void TransitionIn() override;
  void TransitionOut() override;

  // The dashboard under the HUD root (inactive or not); null when there is none.
  static MapPartyDashboard* FindUnder(GameObject* hudRoot);
  // Refreshes the dashboard under a running mode's HUD root (null: no run); logs for the
  // mode when there is none.
  static void RefreshUnder(GameObject* hudRoot, std::string_view modeName);
  // The scene settings every mode's dashboard takes.
  template <class D>
  static void AddProperties(ComponentRegistration<D>& r);

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

  using Party = std::array<std::shared_ptr<RealmWrapper::Pawn>, kSlots>;
  // The heroes of the four slots, read on every refresh and tick: a slot whose hero
  // changed takes the new one. The map-mode run's party unless the mode has its own.
  virtual Party party();
  // A tap on a slot's hero: the run barracks, then the hero's detail.
  virtual void OpenPawn(const RealmWrapper::Pawn& pawn);
  // The name of the mode's dashboard type, for the log.
  virtual const char* logOwner() const = 0;

  // The account's active team, the team a season mode (Maze, Explore) fights with, as
  // run views whose spent energy is the health the mode's cache says is lost (hpPercent:
  // the stored fraction, 1 without a stored state); a hero at no health has fallen. A
  // slot's view stays the same object while its hero stays in the team.
  Party ActiveTeamWithHealth(float (*hpPercent)(int32_t pawnId));

 private:
  void HandleStateChange(RealmModeState state);

  std::array<std::unique_ptr<PawnEntry>, kSlots> mPawnEntries;
  Party mTeamViews;  // kept by ActiveTeamWithHealth from call to call
};

template <class D>
void MapPartyDashboard::AddProperties(ComponentRegistration<D>& r) {
  UISystem::AddProperties(r);
  r.Property("runtimeSprites", &D::runtimeSprites)
      .template Property<std::string>(
          "grayoutMaterial",
          [](D& d, const std::string& path) {
            d.grayoutMaterialPath = path;
            d.grayoutMaterial = path.empty() ? nullptr : Material::Load(path);
          },
          [](const D& d) { return d.grayoutMaterialPath; });
}
