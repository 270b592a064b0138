// transcript_play FILE: plays a transcript (docs/transcripts.md) and prints the caches'
// dumps, the bus events and the frames the client sent. Exit status 1 when the file
// cannot be read or a line fails.
// transcript_play --messages: every server message a transcript can name, with its
// fields in wire order at their defaults.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/TranscriptRunner.h"

namespace {

int PrintMessages() {
  WireValue none;
  none.kind = WireValue::Kind::Record;
  for (const TranscriptMessage* message : ServerMessages()) {
    const std::vector<uint8_t> frame = message->encode(none);
    const std::string fields = message->decode(std::span<const uint8_t>(frame).subspan(4));
    std::printf("%.*s %d %s\n", static_cast<int>(message->name.size()), message->name.data(),
                static_cast<int>(message->id), fields.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: transcript_play FILE | --messages\n");
    return 2;
  }
  if (std::string(argv[1]) == "--messages") return PrintMessages();
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    TranscriptRunner runner;
    const TranscriptResult result = runner.Run(text.str());
    std::printf("# dump\n%s# events\n%s# sent\n%s", result.dump.c_str(), result.events.c_str(), result.sent.c_str());
  } catch (const TranscriptError& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
