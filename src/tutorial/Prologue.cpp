/*
 * Start builds the dialogue sequence and keeps it by Ref; Update polls it every frame, then tears
 * it down and requests the battle.
 */
#include "tutorial/Prologue.h"

#include <string>
#include <vector>

#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "tutorial/UISystemDialogueSequence.h"
#include "ui/framework/UIStatics.h"

void Prologue::Register() { (void)ComponentRegistry::Register<Prologue>("Prologue"); }

void Prologue::Start() {
  UIStatics::ResetCanvas();
  const std::vector<std::string> lines(prologueDialogues.begin(), prologueDialogues.end());
  // The lines are localization keys, hence the first true; the second lets taps reach the
  // sequence.
  UISystemDialogueSequence* sequence = UISystemDialogueSequence::Begin(lines, true, true);
  if (sequence) sequence->SetCanSkip(false);
  mDialogues = Ref<UISystemDialogueSequence>(sequence);
}

void Prologue::Update() {
  if (mBattleRequested) return;
  // A sequence that could not be built (or is gone) counts as finished.
  UISystemDialogueSequence* sequence = mDialogues.Get();
  if (sequence && !sequence->finished()) return;
  if (sequence) Object::Destroy(&sequence->gameObject());
  mDialogues = Ref<UISystemDialogueSequence>();
  // Without this flag the emptied Ref would read as finished on the next frame and send the
  // request again.
  mBattleRequested = true;
  ServerRequest::BattleStartCampaign(LocalPlayer::activeTeam().mID);
}
