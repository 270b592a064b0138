// The calendar of service (message ServiceEssentialReplicate) and the time-line
// replies (ServerTimelineReplicate, the custom time-lines' reply), several messages
// per input so that later replies update the entries earlier ones stored.
// Input: repeated [kind byte][body length byte][body]. A bad body may only fail by
// throwing, as the connection that dispatches it expects.
#include <exception>

#include "FuzzInput.h"
#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/Timelines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  ServerReplication replication;
  Timelines timelines;
  CustomTimelines custom;
  while (!input.empty()) {
    const uint8_t kind = input.Byte() % 3;
    NetReader reader(input.Take(input.Byte()));
    try {
      switch (kind) {
        case 0:
          replication.HandleServiceEssentialReplicate(reader);
          break;
        case 1:
          timelines.HandleTimelineReplicate(reader);
          break;
        default:
          custom.HandleCustomTimelineReplicate(reader);
          break;
      }
    } catch (const std::exception&) {  // the connection's boundary: it logs and closes
    }
  }
  for (const auto& t : Timelines::timelines()) Timelines::IsTimelineActive(t->mType);
  ServerReplication::Reset();
  Timelines::Clear();
  CustomTimelines::Clear();
  return 0;
}
