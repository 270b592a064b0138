#include "render/RenderComponents.h"

void RegisterRenderComponents() {
  // REGISTER-LINES
}
