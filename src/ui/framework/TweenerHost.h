#pragma once
// An empty component that hosts tween routines on an object that has no other host
// (a canvas group's object); one per object, reused by every tween there.

#include "platform/Component.h"

class TweenerHost : public Component {};
