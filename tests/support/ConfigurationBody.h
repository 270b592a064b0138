#pragma once
// The server configuration record with every field 0, and where a module's fields start
// in it, for tests that deliver a configuration with a few values of their own.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "net/NetReader.h"
#include "net/ServerConfiguration.h"

namespace test_support {

// A server configuration record of every field 0, as long as the record reads.
inline std::vector<uint8_t> EmptyConfiguration() {
  std::vector<uint8_t> body(4096, 0);
  NetReader whole(body);
  ServerConfiguration record;
  record.Read(whole);
  body.resize(body.size() - whole.Remaining());
  return body;
}

// Where a module's fields start in EmptyConfiguration(): the first byte whose marking
// makes marked(record) true, found by marking each byte in turn (a byte that breaks the
// record's counts is passed over); the body's size when none does.
template <class Marked>
std::size_t ConfigurationOffset(const std::vector<uint8_t>& body, Marked marked) {
  for (std::size_t at = 0; at < body.size(); ++at) {
    std::vector<uint8_t> copy = body;
    copy[at] = 1;
    NetReader reader(copy);
    ServerConfiguration read;
    try {
      read.Read(reader);
    } catch (const std::exception&) {
      continue;
    }
    if (marked(read)) return at;
  }
  return body.size();
}

}  // namespace test_support
