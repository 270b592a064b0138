#pragma once
// AdvancementLabels: the small label chores the hero advancement screens share: a text
// set on a label that may be missing from the scene, a one-line tooltip naming a
// currency, an effect object restarted, and the level and experience of a hero against
// its soft level cap. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class Slider;
class Text;

namespace AdvancementLabels {

// Sets the text when the label exists.
void Set(Text* label, const std::string& text);
// A one-line tooltip on the label with the localised key.
void SetOneLineTip(Text* label, const std::string& key);
// The money and two badge places of "Operation/InStock" and "Operation/Cost" under
// root, each with a tip naming its currency (a badge place's tip names the badge of the
// place's index, whichever kind the place shows).
void BindPriceLabels(GameObject& root, Ref<Text>& moneyInStock, Ref<Text>& moneyCost,
                     std::array<Ref<Text>, 2>& badgeInStock, std::array<Ref<Text>, 2>& badgeCost);
// The text in the shortfall colour (red) when held is below cost, else as it stands.
std::string MarkShortfall(const std::string& text, int64_t held, int64_t cost);
// Switches the object off and on, replaying what it plays when shown.
void Restart(GameObject* object);
// Below the soft cap: the level, "pawn_exp" with the experience and the level's
// requirement, and the bar at their ratio. At the cap: the level in the cap colour,
// "-" for the requirement and an empty bar.
void LevelAndExp(const Wrapper::Pawn& pawn, int32_t level, int32_t exp, Text* levelLabel, Text* expLabel,
                 Slider* slider);

}  // namespace AdvancementLabels
