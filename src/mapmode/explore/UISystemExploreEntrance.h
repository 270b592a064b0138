#pragma once
// UISystemExploreEntrance: the castle-side door of the Explore season, the additive scene
// "ExploreEntrance", over the map modes' shared MapEntranceScreen (ticket block, ticket
// purchase, season screens). LocalExplore opens it when the castle starts after an
// Explore run with nowhere else to go.
//
// Before it shows it synchronises the Explore save (7001) and waits for the season's
// time-line (RealmExplorePeriod), both behind an input blocker; each wait ends after its
// limit with a notice, so a silent server never holds the player there. The season line
// follows the time-line's end, then the save's end every second. Participation is open
// exactly when the time-line had not ended as the screen opened; once the time-line or
// the save's season is over it is locked for this opening, whatever later saves say.
// Participating checks the barracks and the inventories, then the save's season, and asks
// for the run (ExploreMode::Participate, 7001 then 7002); the reply starts the run (or
// its refusal shows a popup and the screen stays). A reply that does not come within
// syncWaitLimit seconds frees the input again with a notice. Main thread only.
//
//   UISystemExploreEntrance::Show();

#include <string_view>

#include "mapmode/MapEntranceScreen.h"
#include "platform/Routine.h"

class UISystemExploreEntrance : public MapSeasonEntrance<UISystemExploreEntrance> {
 public:
  static constexpr std::string_view kTypeName = "UISystemExploreEntrance";
  static constexpr std::string_view kSceneName = "ExploreEntrance";
  // Unscaled seconds the preparation waits for the season's time-line.
  static constexpr float timelineWaitLimit = 10.0f;

  UISystemExploreEntrance();
  void OnButtonParticipate() override;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  // The season line from the time-line (locking participation once it has ended), then
  // the ticket lines.
  void RefreshStatus();
  // The season line from the save's end (locking participation once it has passed).
  void RefreshTime();
};
