#pragma once
// HeroLoadoutPanel: what the loadout panels of the map modes' and Legion's hero screens
// (gear, jewellery, skills) share. The host hands over a hero and the loadout its mode
// uses with SetPawn on every hero change and calls Refresh when it regains focus; the
// panel builds its widgets once, on its first refresh, redraws them from the loadout, and
// plays its entrance whenever it is shown. Hiding it (its transition out, or the host's
// window going inactive) switches its object off. Main thread only.

#include <memory>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class UIRuntimeSpriteHolder;

class HeroLoadoutPanel : public UIModule {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;

  // ---- Settings (set by the template) --------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  ~HeroLoadoutPanel() override;

  // Builds the widgets once.
  void Init() final;
  void TransitionIn() override;
  void TransitionOut() override;
  // The host's window went inactive: the panel hides.
  void ShouldSetWindowInactive();

  // The host's hero and its mode's loadout; active: the host shows this panel now.
  void SetPawn(PawnPtr pawn, LoadoutPtr loadout, bool active);
  // Redraws the panel from the loadout (building it first when needed).
  virtual void Refresh() = 0;

  const PawnPtr& pawn() const { return mPawn; }
  const LoadoutPtr& loadout() const { return mLoadout; }

 protected:
  HeroLoadoutPanel();

  // Finds the panel's widgets, on the first Init.
  virtual void Build() = 0;
  // The entrance, played when the panel is shown.
  virtual void PlayEntrance() = 0;

  // Adds runtimeSprites to a derived panel's registration; include ComponentRegistry.h.
  template <class P>
  static ComponentRegistration<P>& AddPanelProperties(ComponentRegistration<P>& registration);

  PawnPtr mPawn;
  LoadoutPtr mLoadout;

 private:
  bool mInitialized = false;
};

template <class P>
ComponentRegistration<P>& HeroLoadoutPanel::AddPanelProperties(ComponentRegistration<P>& r) {
  return UIModule::AddProperties(r).Property("runtimeSprites", &P::runtimeSprites);
}
