#pragma once
// QuestProgressView: how the event screens' quest entries draw a quest's progress. A
// condition without a count (ActionHelper::IsNoProgressionQuestCondition) shows no text
// and hides the bar; any other shows "({0}/{1})" with the progress capped at the
// requirement and the requirement, and the bar from 0 to the requirement at the progress.
// A missing label or bar is simply not drawn. Main thread only.

#include <cstdint>

#include "tables/QuestTable.h"

class Slider;
class Text;

namespace QuestProgressView {

void Draw(const QuestTable::Data& row, int32_t progress, Text* label, Slider* bar);

}  // namespace QuestProgressView
