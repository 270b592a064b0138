#pragma once
// BattleAudioTrace: one line of what the battle's sound is doing this frame, for the
// per-frame traces of a battle's presentation:
//   "mix 1,0,0/2 loop 0.750 on beats 12 3.0"
// the blend BattleAudio asked for last (weights of "Battle", "PreBattle", "PostBattle"
// and its seconds), the music loop's volume and whether it sounds, and the beat clock's
// total beats, period and beat. A part without its component reads "-".

#include <string>

class BattleAudioTrace {
 public:
  static std::string Line();
};
