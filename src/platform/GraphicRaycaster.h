#pragma once
// Lets the pointer hit the graphics of the canvas on the same object. A canvas without
// an enabled raycaster takes no pointer hits (screens disable theirs to free input).

#include "platform/Component.h"

class GraphicRaycaster : public Component {};
