// TextFormat against a real .NET runtime: a seeded generator writes thousands of
// number, composite-text and date cases, dotnet/TextFormatReference.cs (compiled with
// mcs, run with mono) writes the runtime's result of each, and every line must match.
// A text the runtime refuses must come back from TextFormat as it was written. Mono
// (Debian's mono-mcs and mono-runtime, installed by scripts/setup-debian.sh) is
// required: without it the test fails.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

// splitmix64: the same cases on every machine and library.
class Random {
 public:
  // The same seed gives the same sequence of draws.
  explicit Random(uint64_t seed) : mState(seed) {}
  uint64_t Next() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Below(100) gives 0 to 99, so 0 percent never holds and 100 percent always does.
  bool Chance(int percent) { return Below(100) < percent; }
  // An entry that stands in the array several times is drawn that much more often; kAffixes uses
  // this to leave most of its weight on ordinary endings.
  template <class T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  // Each draw moves this state on, so adding, removing or reordering a draw in a generator changes
  // the cases that follow it.
  uint64_t mState;
};

// Floating values travel to the reference program as their bit patterns, so no decimal conversion
// on the way can change them: 1.0 is sent as 3FF0000000000000. Sixteen digits and the terminator
// fit the buffer.
std::string Hex(uint64_t bits) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(bits));
  return buffer;
}

// One generated case: the line the reference program reads, and TextFormat's result.
struct Case {
  // Tab-separated fields, led by N, C or D for the kind of case. Neither tabs nor line breaks may
  // appear in the generators' tables, or the fields and the pairing of lines with results would
  // shift.
  std::string line;
  // Filled in while the cases are generated, before the reference program has run.
  std::string ours;
  std::string written;  // what a refused text comes back as
};

int64_t Integer(Random& r) {
  switch (r.Below(6)) {
    case 0:
      return r.Below(2001) - 1000;
    case 1:
      // From -5,000,000 to 4,999,999.
      return static_cast<int64_t>(r.Next() % 10'000'000) - 5'000'000;
    case 2:
      return static_cast<int64_t>(r.Next());
    case 3: {  // 15 to 19 digits; a 19-digit value past the 64-bit range wraps into it
      // One leading digit and 14 to 18 more stay below 10^19, which fits 64 unsigned bits. The
      // remainder then brings the value into the signed range: 9999999999999999999 becomes
      // 776627963145224192. It is at most INT64_MAX - 1, so negating it cannot overflow.
      uint64_t u = 1 + r.Below(9);
      for (int digits = 14 + r.Below(5); digits > 0; --digits) u = u * 10 + r.Below(10);
      const auto v = static_cast<int64_t>(u % static_cast<uint64_t>(INT64_MAX));
      return r.Chance(30) ? -v : v;
    }
    case 4:
      return r.Chance(50) ? INT64_MIN : INT64_MAX;
    default:
      // One draw in six is plain zero, so that zero sections and formats such as "#" meet it
      // often.
      return 0;
  }
}

// Doubles that meet the formatter's corners: decimal fractions (midpoints among them),
// ratios, powers of ten at the notation switches, values rounding to zero, raw bits.
double Floating(Random& r) {
  static constexpr std::array<double, 12> kPowers{1e-6, 1e-5, 1e-4, 1e-3, 0.01, 1, 1e6, 1e7, 1e14, 1e15, 1e16, 1e20};
  double v = 0;
  switch (r.Below(7)) {
    case 0:
      v = static_cast<double>(r.Below(2'000'000)) / std::pow(10.0, r.Below(7));
      break;
    case 1:
      // A whole number and a half, moved up to three places: 12.5 / 10 is 1.25, a midpoint when
      // one decimal is asked for.
      v = (static_cast<double>(r.Below(20'000)) + 0.5) / std::pow(10.0, r.Below(4));
      break;
    case 2:
      v = static_cast<double>(r.Below(1000) + 1) / static_cast<double>(r.Below(999) + 1);
      break;
    case 3:
      v = static_cast<double>(r.Below(99) + 1) * r.Pick(kPowers);
      break;
    case 4:
      // From 0 to 0.0099, small enough that a format with few decimals rounds many of them to
      // zero, where the sign and the choice of section matter.
      v = static_cast<double>(r.Below(100)) / 10'000.0;
      break;
    case 5: {
      v = std::bit_cast<double>(r.Next());
      // Random bits can spell an infinity or NaN; these become zero, so the result of this
      // function is finite.
      if (!std::isfinite(v)) v = 0.0;
      break;
    }
    default:
      // The exponent runs from -20 to 19, which keeps the product below 10^30.
      v = static_cast<double>(r.Next() % 100'000'000'000ull) * std::pow(10.0, r.Below(40) - 20);
      break;
  }
  // A zero can be negated too, so negative zero is among the cases.
  return r.Chance(35) ? -v : v;
}

// Gives either a standard format, a letter with an optional precision, or a custom one of up to
// three sections. The flags say which type the value has, so that letters meant for one kind of
// number are drawn for that kind.
std::string NumberFormat(Random& r, bool integral, bool floating) {
  static constexpr std::array<const char*, 17> kIntegerParts{
      "0",   "#", "00",     "#,##0", "#,#",  "0000", "#,##0,", "0,,", "##0", "#0", "(###) ###-####",
      "0-0", "",  "#,##0.", "0 0",   "'#'0", "\\#0"};
  static constexpr std::array<const char*, 10> kFractions{"",    ".#",      ".##",         ".00", ".0#",
                                                          ".#0", ".000000", ".##########", ".",   ".0##"};
  // The last two leave a quote open and an escape without its character. In an earlier section the
  // open quote also swallows the semicolon that follows.
  static constexpr std::array<const char*, 14> kAffixes{
      "", "", "", "%", " 'pts'", "\xE2\x80\xB0", "E+00", "e0", "E-000", " \"x;y\"", "x", "E", " 'open", "\\"};
  if (r.Chance(45)) {
    static constexpr std::array<char, 5> kBoth{'N', 'F', 'G', 'E', 'P'};
    char letter = r.Pick(kBoth);
    // D is for integers and R for floating values, so each is added only where the type can take
    // it.
    if (integral && r.Chance(20)) letter = 'D';
    if (floating && r.Chance(10)) letter = 'R';
    if (r.Chance(40)) letter = static_cast<char>(letter - 'A' + 'a');
    std::string format(1, letter);
    // Precisions run from 0 to 20, beyond the 15 digits a double shows by default. R is left
    // without one.
    if (letter != 'R' && letter != 'r' && r.Chance(70)) format += std::to_string(r.Below(21));
    return r.Chance(5) ? std::string() : format;
  }
  std::string format;
  const int sections = 1 + r.Below(3);
  for (int s = 0; s < sections; ++s) {
    if (s > 0) format.push_back(';');
    // The separator is already written, so this yields formats such as "0;;0".
    if (s > 0 && r.Chance(10)) continue;  // an empty section
    if (r.Chance(15)) format += r.Chance(50) ? "(" : "- ";
    format += r.Pick(kIntegerParts);
    format += r.Pick(kFractions);
    format += r.Pick(kAffixes);
    // Replaces what follows the last semicolon: "0;-0;#.##%" turns into "0;-0;zero". If that
    // semicolon belongs to the quoted affix, the cut falls inside the quotes and leaves them open.
    if (s == 2 && r.Chance(30)) format = format.substr(0, format.rfind(';') + 1) + "zero";
  }
  return format;
}

void AddNumber(Random& r, std::vector<Case>& cases) {
  const int type = r.Below(4);
  // Types 0 and 1 are the integers, 2 and 3 the floating ones; the numbering has to agree with the
  // branches below.
  const std::string format = NumberFormat(r, type < 2, type >= 2);
  Case c;
  if (type == 0) {
    const int64_t v = Integer(r);
    c.line = "N\ti64\t" + std::to_string(v);
    c.ours = TextFormat::Number(v, format);
  } else if (type == 1) {
    const uint64_t v = r.Chance(50) ? static_cast<uint64_t>(r.Below(100'000)) : r.Next();
    c.line = "N\tu64\t" + std::to_string(v);
    c.ours = TextFormat::Number(v, format);
  } else if (type == 2) {
    const double v = Floating(r);
    c.line = "N\tf64\t" + Hex(std::bit_cast<uint64_t>(v));
    c.ours = TextFormat::Number(v, format);
  } else {
    float v = static_cast<float>(Floating(r));
    // A raw-bits double can lie beyond a float's range, so a result that is not finite is replaced
    // by a fixed finite value.
    if (!std::isfinite(v)) v = 16777216.0f;
    c.line = "N\tf32\t" + Hex(std::bit_cast<uint32_t>(v));
    c.ours = TextFormat::Number(v, format);
  }
  c.line += "\t" + format;
  c.written = format;
  cases.push_back(std::move(c));
}

// The six arguments keep one order in both programs: the tagged fields of the line and the call to
// Format must list them alike, since the items pick them by index 0 to 5.
void AddComposite(Random& r, std::vector<Case>& cases) {
  const int64_t i = Integer(r);
  const uint64_t u = r.Next() % 1'000'000'000;
  const double d = Floating(r);
  // Sixty-fourths of a whole number below 2^24 are exact in a float, so ties really are ties.
  const float f = static_cast<float>(r.Below(1'000'000)) / 64.0f;
  // The second text is 10 bytes in UTF-8 but 4 UTF-16 units, two of them for the last character,
  // so padding that counted bytes or code points would show up.
  const std::string s = r.Chance(50) ? "Attack" : "中文\xF0\x9F\x98\x80";
  const bool b = r.Chance(50);
  static constexpr std::array<const char*, 12> kText{"",      " ",  "HP ", " / ", "{{", "}}",
                                                     "{{x}}", "中", ": ",  "%",   ",",  "}}{{"};
  // Items with a blank, sign, brace or index out of place. One of them is enough to have the whole
  // text refused.
  static constexpr std::array<const char*, 10> kBroken{"{ 0}",    "{0",  "}",      "{0,}", "{0:{}",
                                                       "{0,- 3}", "{x}", "{0 :N0", "{7}",  "{0,2x}"};
  std::string format;
  for (int items = 1 + r.Below(3); items > 0; --items) {
    format += r.Pick(kText);
    if (r.Chance(4)) {
      format += r.Pick(kBroken);
      continue;
    }
    format += "{" + std::to_string(r.Below(6));
    if (r.Chance(10)) format += " ";
    // Widths from -30 to 30, zero included, sometimes with a blank after the comma.
    if (r.Chance(35)) format += std::string(",") + (r.Chance(30) ? " " : "") + std::to_string(r.Below(61) - 30);
    if (r.Chance(50)) {
      // The format is drawn as if for an integer whatever argument the index names, so D also
      // meets doubles, texts and flags.
      std::string item = NumberFormat(r, true, false);
      // Doubled braces straight after a format test where the format ends and the item closes.
      if (r.Chance(15)) item += r.Chance(50) ? "}}" : "{{";
      format += ":" + item;
    }
    format += "}";
  }
  format += r.Pick(kText);
  Case c;
  c.line = "C\t" + format + "\ti:" + std::to_string(i) + "\tu:" + std::to_string(u) +
           "\td:" + Hex(std::bit_cast<uint64_t>(d)) + "\tf:" + Hex(std::bit_cast<uint32_t>(f)) + "\ts:" + s +
           "\tb:" + (b ? "1" : "0");
  c.ours = TextFormat::Format(format, i, u, d, f, s, b);
  c.written = format;
  cases.push_back(std::move(c));
}

void AddDate(Random& r, std::vector<Case>& cases) {
  static constexpr std::array<const char*, 4> kCultures{"", "en-US", "zh-CN", "zh-TW"};
  // Runs parallel to kCultures: one index picks the name sent to the runtime and the culture used
  // here.
  static constexpr std::array<TextFormat::Culture, 4> kOurs{
      TextFormat::Culture::Invariant, TextFormat::Culture::English, TextFormat::Culture::ChineseSimplified,
      TextFormat::Culture::ChineseTraditional};
  static constexpr std::array<const char*, 30> kTokens{
      "y",  "yy", "yyyy", "yyyyy", "M",  "MM", "MMM", "MMMM", "d",       "dd",      "ddd", "dddd", "h", "hh", "H",
      "HH", "m",  "mm",   "s",     "ss", "f",  "fff", "FFF",  "fffffff", "FFFFFFF", "tt",  "t",    "K", "gg", "%d"};
  static constexpr std::array<const char*, 14> kLiterals{" ",          ":",        "/",   "-",  ", ",    ".",  "'at'",
                                                         "'o''clock'", "'it\\'s'", "\\h", "年", "\"T\"", "%h", "."};
  static constexpr std::array<const char*, 7> kBroken{"'open", "\\", "ffffffff", "x", "%", "\"", "%%"};
  const int culture = r.Below(4);
  // Dates from year 1 to 9999; a third of them on whole seconds or milliseconds.
  int64_t ticks = static_cast<int64_t>(r.Next() % static_cast<uint64_t>(DateTime::kMaxTicks));
  // Cut ticks end in zeros, which the F tokens drop and the f tokens write.
  if (r.Chance(20)) ticks -= ticks % DateTime::kTicksPerSecond;
  else if (r.Chance(15)) ticks -= ticks % DateTime::kTicksPerMillisecond;
  std::string format;
  if (r.Chance(25)) {
    static constexpr std::array<char, 19> kStandard{'d', 'D', 'f', 'F', 'g', 'G', 'm', 'M', 'o', 'O',
                                                    'r', 'R', 's', 't', 'T', 'u', 'U', 'y', 'Y'};
    format = std::string(1, r.Pick(kStandard));
  } else if (r.Chance(5)) {
    format = r.Pick(kBroken);
  } else {
    // Neighbouring tokens may merge, "d" and "dd" into "ddd", and a single token with no literal
    // is read as a one-letter standard pattern.
    for (int n = 1 + r.Below(6); n > 0; --n) {
      format += r.Pick(kTokens);
      if (r.Chance(70)) format += r.Pick(kLiterals);
    }
  }
  Case c;
  c.line =
      std::string("D\t") + kCultures[static_cast<std::size_t>(culture)] + "\t" + std::to_string(ticks) + "\t" + format;
  // The UTC kind keeps zone-dependent tokens such as K from varying with the machine.
  c.ours = TextFormat::Date(DateTime(ticks, DateTimeKind::Utc), format, kOurs[static_cast<std::size_t>(culture)]);
  c.written = format;
  cases.push_back(std::move(c));
}

// Zero means the command ran and succeeded.
int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(TextFormatReference, MatchesTheDotNetRuntime) {
  ASSERT_EQ(Shell("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1"), 0)
      << "mcs and mono are needed: install mono-mcs and mono-runtime (scripts/setup-debian.sh)";
  TempFolder temp("text-format-reference");
  const std::string program = temp / "reference.exe";
  // GAME_SOURCE_DIR is joined to its neighbours by the compiler, so it must be defined as a string
  // literal.
  ASSERT_EQ(Shell("mcs -nologo -out:" + program + " " GAME_SOURCE_DIR "/tests/core/dotnet/TextFormatReference.cs"), 0);

  // Refused formats are logged, and thousands of generated cases would flood the output.
  Log::SetStderr(false);
  Random random(20261227);
  std::vector<Case> cases;
  // The three loops share one generator, so changing a count changes the later cases. A reported
  // case number tells the kind: numbers are 0 to 4999, composites up to 6999, dates up to 8999.
  for (int n = 0; n < 5000; ++n) AddNumber(random, cases);
  for (int n = 0; n < 2000; ++n) AddComposite(random, cases);
  for (int n = 0; n < 2000; ++n) AddDate(random, cases);
  Log::SetStderr(true);
  {
    // The scope closes the file, and so writes it out in full, before the program below reads it.
    std::ofstream input(temp / "cases.txt", std::ios::binary);
    for (const Case& c : cases) input << c.line << '\n';
  }
  ASSERT_EQ(Shell("TZ=UTC mono " + program + " " + (temp / "cases.txt") + " > " + (temp / "results.txt")), 0);

  std::ifstream results(temp / "results.txt", std::ios::binary);
  std::string expected;
  std::size_t line = 0;
  int differences = 0;
  // The count is checked before a line is read, and afterwards line holds the number of results
  // compared.
  for (; line < cases.size() && std::getline(results, expected); ++line) {
    const Case& c = cases[line];
    // A result of this single control character means the runtime refused the format; then the
    // text as written is what TextFormat must return.
    const std::string& want = expected == "\x01" ? c.written : expected;
    if (c.ours == want) continue;
    // Only the first 40 differences are printed, but the rest are still counted for the check at
    // the end.
    if (++differences <= 40)
      ADD_FAILURE() << "case " << line << ": " << c.line << "\n  .NET:       \"" << want << "\""
                    << (expected == "\x01" ? " (refused, so shown as written)" : "") << "\n  TextFormat: \"" << c.ours
                    << "\"";
  }
  EXPECT_EQ(line, cases.size()) << "the reference program stopped early";
  EXPECT_EQ(differences, 0) << "cases differ";
}

}  // namespace
