// Wire records: the Read of every record of src/model over arbitrary bytes.
// Input: the record's class name, '\n', then the bytes its Read consumes. A record read
// may only fail as a read past the end of the frame.
#include <string_view>

#include "FuzzInput.h"
#include "WireRecordList.h"
#include "net/NetReader.h"

namespace {

template <class R>
void ReadOne(NetReader& reader) {
  R record;
  record.Read(reader);
}

struct Reader {
  std::string_view name;
  void (*read)(NetReader&);
};

#define GAME_RECORD_READER(name) Reader{#name, &ReadOne<DataStructure::name>},
constexpr Reader kReaders[] = {GAME_WIRE_RECORDS(GAME_RECORD_READER)};
#undef GAME_RECORD_READER

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string_view name = input.Line();
  for (const Reader& r : kReaders) {
    if (r.name != name) continue;
    NetReader reader(input.RestBytes());
    try {
      r.read(reader);
    } catch (const NetReadPastEnd&) {
    }
    break;
  }
  return 0;
}
