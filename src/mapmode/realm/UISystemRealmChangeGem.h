#pragma once
// UISystemRealmChangeGem: the additive scene "RealmChangeGem", opened by the gem
// tooltip's change button during a Realm run. It is the roster's gem change screen over
// the run's own gear pool: only free gems of the run that are not marked for removal are
// offered, the gem the socket held leaves the run for good (marked for removal), and
// every change is sent at once as RealmGearUse with the socket's place. No reinforce,
// upgrade or remove. Main thread only.
//
//   UISystemRealmChangeGem::Show(runLoadout, 2);

#include <cstdint>
#include <memory>

#include "heroes/advancement/UISystemChangeGem.h"

class UISystemRealmChangeGem : public UISystemChangeGem {
 public:
  static constexpr const char* kRealmSceneName = "RealmChangeGem";

  // Stores the run loadout and the socket and loads the scene; nothing without a loadout.
  static void Show(std::shared_ptr<Wrapper::Loadout> loadout, int16_t place);

  // The roster's conditions (not the current gem, a gem, not in this loadout, of the
  // tab's and the socket's elements, core or normal by the socket) and, for the run's
  // pool, worn by no one and not marked for removal.
  bool GemFilter(const GearPtr& gear) const override;

  static void Register();

 protected:
  std::shared_ptr<Wrapper::Loadout>& displayLoadout() const override { return mRunLoadout; }
  int16_t displayPlace() const override { return mRunPlace; }
  void RefreshList() override;
  bool EquipSelected() override;
  bool offersUpgrades() const override { return false; }

 private:
  static inline std::shared_ptr<Wrapper::Loadout> mRunLoadout;
  static inline int16_t mRunPlace = 0;
};
