#pragma once
// Declarations of the hero, gear and loadout views and of the cards that fill them, for
// the hero screens' and panels' headers, which hold them by pointer only.

namespace UIInfoFiller {
class Gear;
class Pawn;
}  // namespace UIInfoFiller
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper
