#pragma once
// PrologueShowcase: the developer scene "Prologue" loads in place of the entrance, so
// before its Prologue starts this opens the bundles, the art and the tables as the
// entrance would (the dialogue needs the texts, the hero rows and the models). No flow
// of the game loads the scene.

#include "platform/Component.h"

class PrologueShowcase : public Component {
 public:
  void Awake() override;
  static void Register();
};
