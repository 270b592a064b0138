/*
 * Looks up the mixer, the loop and the beat clock afresh on each call and keeps no state between
 * calls, appending them in a fixed order so a missing one does not shift the labels.
 */
#include "battle/presentation/BattleAudioTrace.h"

#include <fmt/format.h>

#include "battle/BattleStatics.h"
#include "battle/presentation/BattleAudio.h"
#include "battle/presentation/BattleLoop.h"
#include "battle/presentation/BeatSequencer.h"

std::string BattleAudioTrace::Line() {
  std::string line = "mix ";
  // The cast gives null for a master audio of another type too.
  if (const auto* audio = dynamic_cast<const BattleAudio*>(MasterAudio::mInstance.Get())) {
    const auto& w = audio->blend();
    line += fmt::format("{},{},{}/{}", w[0], w[1], w[2], audio->blendSeconds());
  } else {
    line += "-";
  }
  line += " loop ";
  const BattleLoop* loop = BattleLoop::current();
  if (const AudioSource* source = loop ? loop->source() : nullptr)
    line += fmt::format("{:.3f} {}", source->volume(), source->isPlaying() ? "on" : "off");
  else line += "-";
  line += " beats ";
  if (const BeatSequencer* beats = BattleStatics::beatSequencer().Get())
    line += fmt::format("{} {}.{}", beats->totalBeats(), beats->numPeriods(), beats->numBeats());
  else line += "-";
  return line;
}
