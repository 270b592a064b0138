#pragma once
// UIAlphaFade: a marker component; templates carry it and nothing reads it.

#include "platform/Component.h"

class UIAlphaFade : public Component {};
