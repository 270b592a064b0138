/*
 * Turns transcript text into steps, one for each line that still holds something once its comment
 * and outer blanks are gone. ParseTranscript cuts the lines and hands each to a Parser, which
 * reads a leading word and then named or positional arguments, with lists and records read
 * recursively. Syntax errors leave the parser as TranscriptError and get their line number in
 * ParseTranscript. The Named functions and ParseHex work later, on finished steps and values, and
 * report trouble as WireValueError without a line number.
 */
#include "support/Transcript.h"

#include <cctype>
#include <cstdint>

namespace {

// A cursor over text it only views, so that text must outlive the parser. The cursor moves forward
// except in Argument, which may step back over one word.
class Parser {
 public:
  explicit Parser(std::string_view text) : mText(text) {}

  bool AtEnd() {
    SkipBlanks();
    return mPos >= mText.size();
  }
  // Gives '\0' at the end of the text, which matches none of the punctuation the callers compare
  // with.
  char Peek() {
    SkipBlanks();
    return mPos < mText.size() ? mText[mPos] : '\0';
  }

  // Signs, dots and hyphens count as word characters, so -1.5 and logged-in are each one word. An
  // empty word is an error, which also keeps the argument loop from standing still on a stray
  // character.
  std::string Word() {
    SkipBlanks();
    const std::size_t start = mPos;
    while (mPos < mText.size() && IsWordChar(mText[mPos])) ++mPos;
    if (start == mPos) Fail(std::string("a word or number is wanted at '") + Rest() + "'");
    return std::string(mText.substr(start, mPos - start));
  }

  // Nested values recurse. A comma between items is optional, so [1 2] reads as [1, 2], but [1,,2]
  // fails because the second comma starts no value.
  WireValue Value() {
    WireValue v;
    const char c = Peek();
    if (c == '"') {
      v.kind = WireValue::Kind::Text;
      v.text = Text();
    } else if (c == '[') {
      ++mPos;
      v.kind = WireValue::Kind::List;
      while (Peek() != ']') {
        // At the end Peek gives '\0', not the closing bracket, so without this check an unclosed
        // list would get a misleading message from Word.
        if (AtEnd()) Fail("a list is not closed with ]");
        v.items.push_back(Value());
        if (Peek() == ',') ++mPos;
      }
      ++mPos;
    } else if (c == '{') {
      ++mPos;
      v.kind = WireValue::Kind::Record;
      while (Peek() != '}') {
        if (AtEnd()) Fail("a record is not closed with }");
        std::string name = Word();
        if (Peek() != '=') Fail("a record field wants name=value: " + name);
        ++mPos;
        v.fields.push_back({std::move(name), Value()});
        if (Peek() == ',') ++mPos;
      }
      ++mPos;
    } else {
      // A bare word keeps its spelling and the default kind; turning it into a number is left to
      // whoever reads the value.
      v.text = Word();
    }
    return v;
  }

  // name=value when a word is followed by '=', else a bare value.
  void Argument(TranscriptStep& step) {
    const std::size_t start = mPos;
    if (IsWordChar(Peek())) {
      std::string word = Word();
      if (Peek() == '=') {
        ++mPos;
        step.named.fields.push_back({std::move(word), Value()});
        return;
      }
      // No '=' followed, so the word is read again as a value: count=5 becomes a named field,
      // while a lone 5 lands in positional.
      mPos = start;
    }
    step.positional.push_back(Value());
  }

  [[noreturn]] static void Fail(const std::string& what) { throw TranscriptError(what); }

 private:
  static bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' || c == '+';
  }
  void SkipBlanks() {
    while (mPos < mText.size() && (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\r')) ++mPos;
  }
  std::string Rest() const { return std::string(mText.substr(mPos, 20)); }

  // Three bytes are enough, as four hexadecimal digits reach at most FFFF. E9 takes the middle
  // branch and becomes C3 A9.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string Text() {
    ++mPos;  // the opening quote
    std::string out;
    while (true) {
      if (mPos >= mText.size()) Fail("a text is not closed with \"");
      const char c = mText[mPos++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (mPos >= mText.size()) Fail("a text ends in a lone \\");
      const char e = mText[mPos++];
      if (e == 'n') {
        out += '\n';
      } else if (e == '"' || e == '\\') {
        out += e;
      } else if (e == 'u') {
        uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
          if (mPos >= mText.size() || std::isxdigit(static_cast<unsigned char>(mText[mPos])) == 0)
            Fail("\\u wants four hexadecimal digits");
          const char h = mText[mPos++];
          cp = cp * 16 + static_cast<uint32_t>(
                             std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
        }
        AppendUtf8(out, cp);
      } else {
        Fail(std::string("unknown escape \\") + e);
      }
    }
  }

  std::string_view mText;
  std::size_t mPos = 0;
};

// The line without its comment: a # outside quotes.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Skips the escaped character, so that \" inside a text doesn't end the quoting and expose a
    // later # as a comment.
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<TranscriptStep> ParseTranscript(std::string_view text) {
  std::vector<TranscriptStep> steps;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(StripComment(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before empty lines are skipped, so the numbers match the lines of the source text.
    ++lineNumber;
    if (line.empty()) continue;
    TranscriptStep step;
    step.line = lineNumber;
    step.text = std::string(line);
    step.named.kind = WireValue::Kind::Record;
    try {
      Parser parser(line);
      step.word = parser.Word();
      while (!parser.AtEnd()) parser.Argument(step);
    } catch (const TranscriptError& e) {
      throw TranscriptError("line " + std::to_string(lineNumber) + ": " + e.what());
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

WireValue ParseWireValue(std::string_view text) {
  Parser parser(text);
  WireValue v = parser.Value();
  // Rejects leftovers: "1 2" fails here instead of quietly giving 1.
  if (!parser.AtEnd()) Parser::Fail("text after the value: " + std::string(text));
  return v;
}

// The first field of that name wins when it is repeated. The reference points into the step and is
// valid only while the step lives unchanged.
const WireValue& NamedArgument(const TranscriptStep& step, const std::string& name) {
  for (const auto& [field, value] : step.named.fields) {
    if (field == name) return value;
  }
  throw WireValueError("the argument " + name + "= is missing");
}

int32_t NamedInt(const TranscriptStep& step, const std::string& name) {
  int32_t out = 0;
  wire_reflect::Assign(out, NamedArgument(step, name));
  return out;
}

// An empty list gives an empty vector; a single bare value is refused, not taken as a list of one.
std::vector<int32_t> NamedInts(const TranscriptStep& step, const std::string& name) {
  const WireValue& value = NamedArgument(step, name);
  if (value.kind != WireValue::Kind::List) throw WireValueError(name + "= wants a list [..]");
  std::vector<int32_t> out(value.items.size());
  for (std::size_t i = 0; i < out.size(); ++i) wire_reflect::Assign(out[i], value.items[i]);
  return out;
}

std::vector<uint8_t> ParseHex(const std::string& text) {
  if (text.size() % 2 != 0) throw WireValueError("hex bytes come in pairs of digits: " + text);
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // Both digits are checked first because stoi alone would accept a pair such as "+1" or stop
    // early at "1g". "0aFF" gives 10 and 255.
    if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(text[i + 1])) == 0)
      throw WireValueError("not hex: " + text);
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}
