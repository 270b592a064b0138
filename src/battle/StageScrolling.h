#pragma once
// StageScrolling: a marker authored in stages; it has no behaviour.

#include "platform/Component.h"

class StageScrolling : public Component {};
