// transcript_play FILE: plays a transcript (docs/transcripts.md) and prints the caches'
// dumps, the bus events and the frames the client sent. Exit status 1 when the file
// cannot be read or a line fails.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/Transcript.h"
#include "support/TranscriptRunner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: transcript_play FILE\n");
    return 2;
  }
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
