#pragma once
// The transcript text format (docs/transcripts.md): one step a line, `#` starts a
// comment, blank lines are skipped. A step is a word followed by arguments:
//
//   TeamLoad teams=[{mID=1 mName="Main" mMembers=[11,12,0,0]}]   a server message
//   frames 3                                                      a client action
//
// Arguments are `name=value` or bare values; a value is a number or word, a quoted text
// ("a \"b\" \\ \n \u00e9"), a list [a, b] (commas optional) or a record {name=value ...}.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/WireReflect.h"

// A line that cannot be parsed or played; the message starts with "line N: ".
class TranscriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TranscriptStep {
  int line = 0;                       // 1-based
  std::string text;                   // the line without comment and outer blanks
  std::string word;                   // the first word: a message or an action
  WireValue named;                    // the name=value arguments, as a record value
  std::vector<WireValue> positional;  // the bare arguments, in order
};

std::vector<TranscriptStep> ParseTranscript(std::string_view text);
// One value as the arguments are written (used for field values in tests).
WireValue ParseWireValue(std::string_view text);

// A step's name= argument; WireValueError when it is missing.
const WireValue& NamedArgument(const TranscriptStep& step, const std::string& name);
// A step's name= argument as a number; WireValueError when it is missing or does not fit.
int32_t NamedInt(const TranscriptStep& step, const std::string& name);
// A step's name= argument as a list of numbers.
std::vector<int32_t> NamedInts(const TranscriptStep& step, const std::string& name);
// Calls play(); an error other than a TranscriptError is thrown again as one that names
// the step's line.
template <class Play>
void NamingTheLine(const TranscriptStep& step, Play&& play) {
  try {
    play();
  } catch (const TranscriptError&) {
    throw;
  } catch (const std::exception& e) {
    throw TranscriptError("line " + std::to_string(step.line) + ": " + e.what());
  }
}

// Bytes from pairs of hexadecimal digits ("0a1B"); WireValueError for anything else.
std::vector<uint8_t> ParseHex(const std::string& text);
