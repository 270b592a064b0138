#pragma once
// Declarations of the hero, gear and loadout views and of the cards that fill them, for
// the headers of screens and panels that hold them by pointer only.

namespace UIInfoFiller {
class Gear;
class Merchandise;
class Pawn;
}  // namespace UIInfoFiller
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper
