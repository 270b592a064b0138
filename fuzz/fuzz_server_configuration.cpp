// The server configuration record (message ServerConfigurationLoad): the handler
// decodes the whole payload and keeps it or logs and drops it; nothing escapes it.
// Input: the message body.
#include "FuzzInput.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetReader reader(std::span<const uint8_t>(data, size));
  ServerReplication().HandleServerConfigurationLoad(reader);
  ServerReplication::Reset();
  return 0;
}
