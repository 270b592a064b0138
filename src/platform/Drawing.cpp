#include "platform/Drawing.h"

namespace {
bool gDrawing = false;
}

bool Drawing::active() { return gDrawing; }
void Drawing::SetActive(bool active) { gDrawing = active; }
