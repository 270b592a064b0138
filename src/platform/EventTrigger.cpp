#include "platform/EventTrigger.h"

UIEvent<PointerEventData&>& EventTrigger::Add(EventTriggerType type) {
  for (Entry& e : mEntries)
    if (e.eventID == type) return e.callback;
  mEntries.push_back({type, {}});
  return mEntries.back().callback;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
  // Entries of the same type each run, in order, as they were listed.
  for (size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i].eventID == type) mEntries[i].callback.Invoke(data);
}
