#pragma once
// XarenaRounds: goes on to the next round of a Xarena series. The series is up to three
// rounds, one per team pair of the battle set-up record; the attack screen starts it once
// the server accepted the battle and the Xarena battle mode goes on after each round that
// leaves the series undecided (through the terse round result). A round whose two teams
// both have members is fought: the fade, the battle entrance event, and after the fade
// the battle scenes with the Xarena mode's scene. A round with an empty side is settled
// without a fight (Defeat when the player's team is empty, Victory when the rival's is)
// and, while the series is undecided, the next round follows after a short pause.
// Main thread only.

class XarenaRounds {
 public:
  static constexpr const char* kModeScene = "BattleModeXarena";
  // The pause before the round after one settled without a fight.
  static constexpr float kEmptyRoundDelay = 0.6f;

  static void GoonBattle();
};
