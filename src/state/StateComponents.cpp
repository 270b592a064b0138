#include "state/StateComponents.h"

#include "state/LocalPlayer.h"

void RegisterStateComponents() { LocalPlayer::Register(); }
