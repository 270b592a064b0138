/*
 * Registers the surface marker so that its kind is set and read as a plain number.
 */
#include "battle/presentation/GroundSurfaceDefination.h"

#include "platform/ComponentRegistry.h"

void GroundSurfaceDefination::Register() {
  using G = GroundSurfaceDefination;
  ComponentRegistry::Register<G>("GroundSurfaceDefination")
      .Property<int>(
          "surface",
          [](G& g, int value) {
            // The range test relies on the enum having no gaps: 7 is kept, 8 or -1 becomes
            // Nothing.
            const bool known = value >= static_cast<int>(GroundSurfaceType::Nothing) &&
                               value <= static_cast<int>(GroundSurfaceType::Concrete);
            g.surface = known ? static_cast<GroundSurfaceType>(value) : GroundSurfaceType::Nothing;
          },
          [](const G& g) { return static_cast<int>(g.surface); });
}
