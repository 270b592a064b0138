#pragma once
// Prologue: the scene component that opens the story. On start it plays the five
// prologue lines as a dialogue sequence that taps advance and nothing skips; once the
// sequence has finished it destroys the sequence's object and asks the server, once,
// for the first campaign battle with the active team (the battle starts on the reply).
// A sequence that could not be built counts as finished.
// Main thread only.

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

class UISystemDialogueSequence;

class Prologue : public Component {
 public:
  static constexpr std::array<const char*, 5> prologueDialogues = {"39001", "39002", "39003", "39004", "39005"};

  void Start() override;
  void Update() override;

  UISystemDialogueSequence* dialogues() const { return mDialogues.Get(); }
  bool battleRequested() const { return mBattleRequested; }

  static void Register();

 private:
  Ref<UISystemDialogueSequence> mDialogues;
  bool mBattleRequested = false;
};
