/*
 * Draws a quest's progress as text and bar, or clears both for conditions without a count.
 */
#include "events/QuestProgressView.h"

#include <algorithm>
#include <string>

#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/framework/ActionHelper.h"

namespace QuestProgressView {

void Draw(const QuestTable::Data& row, int32_t progress, Text* label, Slider* bar) {
  if (ActionHelper::IsNoProgressionQuestCondition(row.mCondition)) {
    if (label) label->SetText(std::string());
    if (bar) bar->gameObject().SetActive(false);
    return;
  }
  // Only the text is capped: progress 7 of 5 reads "(5/5)", while the bar is handed 7.
  if (label) label->SetText(TextFormat::Format("({0}/{1})", std::min(progress, row.mConditionReq), row.mConditionReq));
  if (bar) {
    // Shown again explicitly, since an entry reused from a quest without a count has its bar
    // hidden.
    bar->gameObject().SetActive(true);
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(row.mConditionReq));
    bar->SetValueWithoutNotify(static_cast<float>(progress));
  }
}

}  // namespace QuestProgressView
