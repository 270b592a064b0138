/*
 * Reads C++ sources as plain tokens, without compiling them, and collects the text keys that reach
 * Localization::Get. Each source is cut into tokens, its brackets are paired, and its scopes and
 * function bodies are found; the constructor then visits the calls and works out what their key
 * argument can be. When that argument is a parameter of the enclosing function, the function
 * becomes a key-taking one itself, and the whole pass is repeated until no more turn up. Functions
 * are referred to by pointers into the list of files, so that list must be complete before the
 * index by name is built. Types are unknown throughout: calls are matched by name, qualifier and
 * argument count, and what cannot be followed is reported separately.
 */
#include "CodeKeyScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The largest size_t, used for "no position". As the upper argument limit of a variadic function
// it also means "no limit", since no count exceeds it.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// The limit also ends the recursion for a variable built from itself, such as `s = s + "x"`, whose
// assignments would otherwise lead back to each other endlessly.
constexpr int kMaxDepth = 10;        // how far a key is followed through variables and calls
// A control character cannot be part of an identifier and is not expected in a key, so the name
// between two of them can be cut out again, leaving the text before and after it.
constexpr char kParamMark = '\x01';  // brackets a parameter's name inside a form's text

// String text is stored without its quotes. Character literals are filed under Number, which keeps
// them from being taken for keys.
struct Token {
  enum class Kind { Ident, String, Number, Punct };
  Kind kind;
  std::string text;
  int line;
};

// The cast matters: passing a negative char to the cctype functions is undefined, and bytes above
// 127 are negative where char is signed.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of one source text; comments and preprocessor lines dropped, adjacent
// string literals joined, escapes kept as written.
std::vector<Token> Tokenize(std::string_view s) {
  // Tried in order, and the first match wins. `>>` is not in the list, so the end of a nested
  // template comes out as two `>` tokens, which TopAssign counts one by one.
  static constexpr std::array<std::string_view, 20> kLong = {
      "...", "::", "->", "==", "!=", "<=", ">=", "&&", "||", "<<",
      "+=",  "-=", "*=", "/=", "|=", "&=", "^=", "%=", "++", "--"};
  std::vector<Token> out;
  int line = 1;
  // True until the line has produced a token, so a `#` further along a line is not taken for a
  // directive.
  bool lineStart = true;
  std::size_t i = 0;
  const auto push = [&out](Token::Kind kind, std::string text, int at) {
    // Joining follows the language: "ab" "cd" is one literal, also across lines or with a comment
    // between. The joined token keeps the line of its first part.
    if (kind == Token::Kind::String && !out.empty() && out.back().kind == Token::Kind::String) {
      out.back().text += text;
      return;
    }
    out.push_back({kind, std::move(text), at});
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (s.substr(i, 2) == "//") {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.substr(i, 2) == "/*") {
      const std::size_t end = s.find("*/", i + 2);
      // A comment without an end swallows the rest of the text.
      const std::size_t stop = end == std::string_view::npos ? s.size() : end + 2;
      line += static_cast<int>(
          std::count(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
      i = stop;
      continue;
    }
    if (c == '#' && lineStart) {
      while (i < s.size() && s[i] != '\n') {
        // A backslash at the end of a line continues the directive, so the line break is consumed
        // here and has to be counted here. The final line break is left to the main loop, which
        // counts it and sets lineStart.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') ++line, ++i;
        ++i;
      }
      continue;
    }
    lineStart = false;
    if (IsIdentStart(c)) {
      std::size_t j = i;
      while (j < s.size() && IsIdentChar(s[j])) ++j;
      const std::string_view word = s.substr(i, j - i);
      const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
      const bool rawPrefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
      if (j < s.size() && s[j] == '"' && (prefix || rawPrefix)) {
        if (rawPrefix) {
          const std::size_t open = s.find('(', j);
          // For R"x(body)x" the delimiter is what stands between the quote and the parenthesis, so
          // the end to look for is )x". Quotes and backslashes inside the body have no meaning.
          const std::string close = ")" + std::string(s.substr(j + 1, open - j - 1)) + "\"";
          const std::size_t end = s.find(close, open);
          const std::string_view body = s.substr(open + 1, end - open - 1);
          push(Token::Kind::String, std::string(body), line);
          // Counted after the push, so the token carries the line on which the literal starts.
          line += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
          i = end + close.size();
          continue;
        }
        // The prefix is dropped and i now stands on the quote, while c still holds the prefix
        // letter. That is why the next test reads s[i] and not c.
        i = j;  // the literal below
      } else {
        push(Token::Kind::Ident, std::string(word), line);
        i = j;
        continue;
      }
    }
    if (s[i] == '"' || s[i] == '\'') {
      const char quote = s[i];
      // The scan takes two characters at a backslash, so an escaped quote does not end the
      // literal. A line break does end it, which limits the effect of a stray quote to its line.
      std::size_t j = i + 1;
      while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      if (quote == '"') push(Token::Kind::String, std::string(s.substr(i + 1, j - i - 1)), line);
      else push(Token::Kind::Number, std::string(s.substr(i, j - i + 1)), line);
      i = j + 1;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      std::size_t j = i + 1;
      // Takes digit separators, suffixes and hexadecimal digits along, and a sign directly behind
      // an e, so 1e-5 is one token.
      while (j < s.size() && (IsIdentChar(s[j]) || s[j] == '.' || s[j] == '\'' ||
                              ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
        ++j;
      push(Token::Kind::Number, std::string(s.substr(i, j - i)), line);
      i = j;
      continue;
    }
    std::size_t length = 1;
    for (const std::string_view op : kLong) {
      if (s.substr(i, op.size()) == op) {
        length = op.size();
        break;
      }
    }
    push(Token::Kind::Punct, std::string(s.substr(i, length)), line);
    i += length;
  }
  return out;
}

// Open and close are the token indices of the braces. Anonymous is an unnamed namespace, kept
// apart because its functions can be called from their own .cpp file only.
struct Scope {
  enum class Kind { Namespace, Anonymous, Class };
  Kind kind;
  std::string name;
  std::size_t open, close;
};

struct Function {
  std::string name;       // the lambda's variable for a named lambda
  std::string qualifier;  // the class or namespace, "" for none
  bool local = false;     // callable from its own file only
  std::vector<std::string> params;
  bool variadic = false;
  std::size_t open = 0, close = 0;  // the body's braces
};

// Positions in match, scopes and functions are indices into tokens, so the token list must not
// change once they are computed.
struct File {
  std::string path;  // relative to the root, with '/'
  std::vector<Token> tokens;
  std::vector<std::size_t> match;  // the partner of each bracket, kNone for others
  std::vector<Scope> scopes;
  std::vector<Function> functions;

  bool Is(std::size_t i, std::string_view text) const {
    // An index past the end is simply no match, so callers can look ahead without checking.
    // Testing the kind keeps a string literal "(" from passing for a bracket.
    return i < tokens.size() && tokens[i].kind == Token::Kind::Punct && tokens[i].text == text;
  }
  bool IsIdent(std::size_t i, std::string_view text = {}) const {
    // Without a text this accepts any identifier.
    return i < tokens.size() && tokens[i].kind == Token::Kind::Ident && (text.empty() || tokens[i].text == text);
  }
  bool Opens(std::size_t i) const {
    return i < tokens.size() && match[i] != kNone && (Is(i, "(") || Is(i, "[") || Is(i, "{"));
  }
  // The next index at the same bracket level.
  std::size_t Next(std::size_t i) const { return Opens(i) ? match[i] + 1 : i + 1; }
  std::string Where(std::size_t i) const { return path + ":" + std::to_string(i < tokens.size() ? tokens[i].line : 0); }
  // The innermost function whose body holds the token.
  const Function* Enclosing(std::size_t i) const {
    // Bodies nest, as a named lambda does inside its function, so among those around the token the
    // one that opens last is the innermost.
    const Function* best = nullptr;
    for (const Function& f : functions)
      if (f.open < i && i < f.close && (!best || f.open > best->open)) best = &f;
    return best;
  }
};

using Range = std::pair<std::size_t, std::size_t>;

// The top-level pieces of [a, b) separated by commas.
std::vector<Range> SplitArgs(const File& f, std::size_t a, std::size_t b) {
  // Next jumps over bracketed groups, so the commas of an inner call do not split: `a, f(b, c)`
  // gives two pieces.
  std::vector<Range> out;
  std::size_t start = a;
  for (std::size_t i = a; i < b; i = f.Next(i)) {
    if (f.Is(i, ",")) {
      out.push_back({start, i});
      start = i + 1;
    }
  }
  // An empty range gives no pieces, so `f()` counts as zero arguments. After a trailing comma an
  // empty last piece is added, which Enumeration skips.
  if (b > start || !out.empty()) out.push_back({start, b});
  return out;
}

// The top-level '=' of a piece (a default argument, an initialiser), or kNone.
std::size_t TopAssign(const File& f, std::size_t a, std::size_t b) {
  // Counts template brackets so that the `=` in `<class T = int>` is not taken for a default
  // value. Comparisons do not interfere, since `==` is a token of its own.
  int angle = 0;
  for (std::size_t i = a; i < b; i = f.Next(i)) {
    if (f.Is(i, "<")) ++angle;
    if (f.Is(i, ">")) --angle;
    if (f.Is(i, "=") && angle <= 0) return i;
  }
  return kNone;
}

// The name is the last identifier before the default value: `const std::string& key = "a"` gives
// key. A lone `void` comes back as a name and is removed by FindFunctions.
std::string ParamName(const File& f, std::size_t a, std::size_t b) {
  const std::size_t assign = TopAssign(f, a, b);
  for (std::size_t i = assign == kNone ? b : assign; i-- > a;)
    if (f.IsIdent(i)) return f.tokens[i].text;
  return {};
}

// A stack of open brackets gives the pairs, stored in both directions. A bracket without a partner
// keeps kNone, which callers must test before using the value as an index. Angle brackets are not
// paired, because a `<` alone does not tell a template from a comparison.
void MatchBrackets(File& f) {
  f.match.assign(f.tokens.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < f.tokens.size(); ++i) {
    if (f.tokens[i].kind != Token::Kind::Punct) continue;
    const std::string& t = f.tokens[i].text;
    if (t == "(" || t == "[" || t == "{") {
      open.push_back(i);
    } else if ((t == ")" || t == "]" || t == "}") && !open.empty()) {
      f.match[i] = open.back();
      f.match[open.back()] = i;
      open.pop_back();
    }
  }
}

void FindScopes(File& f) {
  const auto& t = f.tokens;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (f.IsIdent(i, "namespace")) {
      std::size_t j = i + 1;
      std::string name;
      while (f.IsIdent(j) || f.Is(j, "::")) {
        // Later parts overwrite earlier ones, so `namespace a::b` is recorded as b.
        if (f.IsIdent(j)) name = t[j].text;
        ++j;
      }
      // Without a brace this is an alias or a using directive, which opens no scope.
      if (f.Is(j, "{") && f.match[j] != kNone)
        f.scopes.push_back({name.empty() ? Scope::Kind::Anonymous : Scope::Kind::Namespace, name, j, f.match[j]});
    } else if ((f.IsIdent(i, "class") || f.IsIdent(i, "struct")) && f.IsIdent(i + 1) &&
               !(i > 0 && (f.IsIdent(i - 1, "enum") || f.IsIdent(i - 1, "friend")))) {
      std::size_t j = i + 1;
      // Looks for the body past `final` and base classes. The other tokens end the search: a
      // semicolon means a forward declaration, and `>` or a comma a template parameter such as
      // `<class T>`.
      while (j < t.size() && !f.Is(j, "{") && !f.Is(j, ";") && !f.Is(j, "(") && !f.Is(j, ")") && !f.Is(j, ">") &&
             !f.Is(j, ","))
        ++j;
      if (f.Is(j, "{") && f.match[j] != kNone) f.scopes.push_back({Scope::Kind::Class, t[i + 1].text, j, f.match[j]});
    }
  }
}

bool IsSpecifier(const File& f, std::size_t i) {
  static const std::set<std::string> kSpecifiers = {"const", "override", "noexcept", "final", "mutable", "volatile"};
  return f.IsIdent(i) && kSpecifiers.contains(f.tokens[i].text);
}

// `if (x) {` has the same shape as a function header, so these words must be ruled out as names.
bool IsControlWord(const std::string& word) {
  static const std::set<std::string> kWords = {"if",       "for",     "while",        "switch",   "catch",
                                               "return",   "sizeof",  "alignof",      "decltype", "noexcept",
                                               "requires", "defined", "static_assert"};
  return kWords.contains(word);
}

// Every function body of the file: `name(params) specifiers {`, constructors behind
// their initialiser lists, and lambdas (named by the variable they initialise).
void FindFunctions(File& f) {
  const auto& t = f.tokens;
  // Works backwards from each opening brace to whatever stands before it; braces that do not
  // follow a parameter list are passed over.
  for (std::size_t brace = 0; brace < t.size(); ++brace) {
    if (!f.Is(brace, "{") || f.match[brace] == kNone) continue;
    std::size_t j = brace;
    while (j > 0 && IsSpecifier(f, j - 1)) --j;
    // A trailing return type: `) -> T {`.
    for (std::size_t k = j; k > 0 && brace - k < 12; --k) {
      // Reaching one of these tokens before an arrow means there is no trailing return type, and j
      // stays where it was.
      if (f.Is(k - 1, ")") || f.Is(k - 1, ";") || f.Is(k - 1, "{") || f.Is(k - 1, "}")) break;
      if (f.Is(k - 1, "->")) {
        j = k - 1;
        break;
      }
    }
    while (j > 0 && IsSpecifier(f, j - 1)) --j;
    // What remains must be the end of a parameter list. A lambda written without one, `[&] {`, is
    // therefore not recorded.
    if (j == 0 || !f.Is(j - 1, ")") || f.match[j - 1] == kNone) continue;
    std::size_t close = j - 1;
    std::size_t open = f.match[close];
    if (open == 0) continue;
    std::size_t nameAt = open - 1;
    // Constructor initialiser lists: `Name(params) : a(x), b{y} {`.
    while (nameAt >= 2 && (f.Is(nameAt - 1, ",") || f.Is(nameAt - 1, ":"))) {
      // In `Name(int v) : a{1}, b(v) {` the parentheses found first belong to b. The comma before
      // b leads back over `{1}` to a, and the colon before a leads to `(int v)`, which gives the
      // real parameters and the name.
      const std::size_t before = nameAt - 2;
      const bool colon = f.Is(nameAt - 1, ":");
      // In front of a colon a closing parenthesis is required. An access label, as in `public:
      // Name() {`, fails this test and leaves the name already found in place.
      if (!(f.Is(before, ")") || (!colon && f.Is(before, "}"))) || f.match[before] == kNone) break;
      if (colon) {
        close = before;
        open = f.match[before];
        nameAt = open - 1;
        break;
      }
      nameAt = f.match[before] - 1;
    }
    Function fn;
    bool lambda = false;
    if (f.IsIdent(nameAt) && !IsControlWord(t[nameAt].text)) {
      fn.name = t[nameAt].text;
    } else if (f.Is(nameAt, "]") && f.match[nameAt] != kNone) {
      lambda = true;
      // For `const auto push = [&out](...) {` the tokens before the capture are `=` and the
      // variable. A lambda passed straight as an argument has no such name and is skipped.
      const std::size_t capture = f.match[nameAt];
      if (capture < 2 || !f.Is(capture - 1, "=") || !f.IsIdent(capture - 2)) continue;
      fn.name = t[capture - 2].text;
    } else {
      continue;
    }
    std::vector<const Scope*> inner;
    for (const Scope& s : f.scopes)
      if (s.open < brace && brace < s.close) inner.push_back(&s);
    // Sorted from the outside in, so that the loop over them below ends with the innermost named
    // scope as the qualifier.
    std::sort(inner.begin(), inner.end(), [](const Scope* a, const Scope* b) { return a->open < b->open; });
    const bool inClass =
        std::any_of(inner.begin(), inner.end(), [](const Scope* s) { return s->kind == Scope::Kind::Class; });
    if (lambda) {
      fn.local = true;
    } else if (nameAt >= 2 && f.Is(nameAt - 1, "::") && f.IsIdent(nameAt - 2)) {
      // For `A::B::f` the qualifier is B, the name directly before the last `::`.
      fn.qualifier = t[nameAt - 2].text;
    } else {
      for (const Scope* s : inner)
        if (s->kind != Scope::Kind::Anonymous) fn.qualifier = s->name;
      const bool cpp = f.path.ends_with(".cpp");
      if (cpp &&
          std::any_of(inner.begin(), inner.end(), [](const Scope* s) { return s->kind == Scope::Kind::Anonymous; }))
        fn.local = true;
      // Looks back to the end of the previous statement for `static`. Inside a class the word
      // means a member without an object, which other files can still call, hence the inClass
      // test.
      for (std::size_t b = nameAt;
           b > 0 && !f.Is(b - 1, ";") && !f.Is(b - 1, "}") && !f.Is(b - 1, "{") && !f.Is(b - 1, ")"); --b)
        if (cpp && !inClass && f.IsIdent(b - 1, "static")) fn.local = true;
    }
    for (const auto& [a, b] : SplitArgs(f, open + 1, close)) {
      fn.params.push_back(ParamName(f, a, b));
      for (std::size_t i = a; i < b; ++i)
        if (f.Is(i, "...")) fn.variadic = true;
    }
    // `()` and `(void)` both mean no parameters.
    if (fn.params.size() == 1 && (fn.params[0].empty() || fn.params[0] == "void")) fn.params.clear();
    fn.open = brace;
    fn.close = f.match[brace];
    f.functions.push_back(std::move(fn));
  }
}

// A path that cannot be opened gives an empty text, and so a file without tokens.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces "{0}", "{1}", ... by the wildcard.
std::string WildcardPlaceholders(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      std::size_t j = i + 1;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      // At least one digit is required, so "Kill_{0}_of_{1}" becomes "Kill_*_of_*" while "{}" and
      // "{0:x}" stay as written.
      if (j > i + 1 && j < text.size() && text[j] == '}') {
        out += '*';
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Makes one wildcard of a run of them: "a**b" becomes "a*b". Joined pieces can each bring their
// own.
std::string Collapse(std::string text) {
  text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == '*' && b == '*'; }), text.end());
  return text;
}

}  // namespace

struct CodeKeyScan::Impl {
  // What an expression can be.
  struct Form {
    // Table marks a value that comes from a member and so from data; the constructor drops it
    // without a report. Unfollowed marks an expression the scan gave up on, which is reported.
    enum class Kind { Key, Param, Table, Unfollowed };
    Kind kind;
    std::string text;  // the key ('*' wildcards; a parameter between kParamMark)
    std::string where;
  };
  // A parameter bound to the argument expression of the call being followed.
  struct Binding {
    // The argument is kept as a place in the caller's tokens and evaluated there when needed. The
    // outer pointer refers to the bindings of the caller's own evaluation, so a Binding must not
    // outlive that call.
    const File* file;
    const Function* function;
    Range range;
    const std::map<std::string, Binding>* outer;
  };
  using Bindings = std::map<std::string, Binding>;
  // A function that takes a key: the key is prefix + argument `index` + suffix.
  struct Taker {
    // File and function are null in the entry that TakersOfCall makes for Localization::Get
    // itself. Entries stored in takers have both set.
    const File* file;
    const Function* function;
    std::size_t index;
    std::string prefix, suffix;
    std::size_t minArgs, maxArgs;
  };

  // byName and takers hold addresses inside these files, so nothing may be added or moved once
  // they are filled.
  std::vector<File> files;
  std::map<std::string, std::vector<std::pair<const File*, const Function*>>> byName;
  std::vector<Taker> takers;

  bool IsTaker(const Function* fn) const {
    return std::any_of(takers.begin(), takers.end(), [fn](const Taker& t) { return t.function == fn; });
  }

  // The fewest arguments a call of the function passes: its parameters up to the first
  // one given a default in any declaration of that name and parameter count.
  std::size_t MinArgs(const Function& fn) const {
    // A parameter pack may be empty and does not count towards the minimum.
    std::size_t least = fn.variadic ? fn.params.size() - 1 : fn.params.size();
    for (const File& f : files) {
      for (std::size_t i = 0; i + 1 < f.tokens.size(); ++i) {
        // The default usually stands in the header while the body is in a .cpp file, so all files
        // are searched for the name with the same number of pieces. `Show(const std::string& key,
        // int n = 0)` gives a minimum of 1.
        if (!f.IsIdent(i, fn.name) || !f.Is(i + 1, "(") || f.match[i + 1] == kNone) continue;
        const auto args = SplitArgs(f, i + 2, f.match[i + 1]);
        if (args.size() != fn.params.size()) continue;
        for (std::size_t k = 0; k < args.size(); ++k) {
          if (TopAssign(f, args[k].first, args[k].second) != kNone) {
            least = std::min(least, k);
            break;
          }
        }
      }
    }
    return least;
  }

  // Whether the name at i is declared or defined there rather than called.
  static bool IsDeclaration(const File& f, std::size_t i) {
    // Steps back over qualifiers first, so that `A::B::f(` is judged by what stands before A.
    std::size_t j = i;
    while (j >= 2 && f.Is(j - 1, "::") && f.IsIdent(j - 2)) j -= 2;
    if (j == 0) return true;
    static const std::set<std::string> kBeforeCall = {"return", "case", "else", "do", "throw", "co_return", "co_yield"};
    // A word before the name is normally its return type, as in `void Show(`. The listed words are
    // those that can stand directly before a call.
    if (f.IsIdent(j - 1)) return !kBeforeCall.contains(f.tokens[j - 1].text);
    return f.Is(j - 1, "*") || f.Is(j - 1, "&") || f.Is(j - 1, "&&") || f.Is(j - 1, "~") || f.Is(j - 1, ">");
  }

  // The key-taking functions a call at i with n arguments reaches, with the index of
  // the key argument and the text put around it.
  std::vector<Taker> TakersOfCall(const File& f, std::size_t i, std::size_t n) const {
    const std::string& name = f.tokens[i].text;
    // This is where following starts: a call with exactly one argument, which is the key itself
    // with nothing around it.
    if (name == "Get" && i >= 2 && f.Is(i - 1, "::") && f.IsIdent(i - 2, "Localization"))
      return n == 1 ? std::vector<Taker>{{nullptr, nullptr, 0, "", "", 1, 1}} : std::vector<Taker>{};
    std::vector<Taker> out;
    const bool qualified = i >= 2 && f.Is(i - 1, "::") && f.IsIdent(i - 2);
    const bool member = i >= 1 && (f.Is(i - 1, ".") || f.Is(i - 1, "->"));
    std::set<std::string> qualifiers;
    // An unqualified call inside a member function can reach members of the same class, so the
    // qualifiers of all functions around the call are accepted.
    for (const Function& fn : f.functions)
      if (fn.open < i && i < fn.close && !fn.qualifier.empty()) qualifiers.insert(fn.qualifier);
    for (const Taker& t : takers) {
      if (t.function->name != name || n < t.minArgs || n > t.maxArgs) continue;
      if (qualified) {
        if (t.function->qualifier == f.tokens[i - 2].text) out.push_back(t);
      } else if (member) {
        // The object's type is unknown, so a member call matches a key-taking function of that
        // name in any class, except those local to a file.
        if (!t.function->local) out.push_back(t);
      } else if (t.function->local ? t.file == &f
                                   : t.function->qualifier.empty() || qualifiers.contains(t.function->qualifier)) {
        out.push_back(t);
      }
    }
    // With the type unknown, one function of the same name and fitting argument count that takes
    // no key makes the call ambiguous, and it is then dropped altogether.
    if (member && !out.empty()) {
      // Another function of the name taking n arguments may be the one called.
      if (const auto it = byName.find(name); it != byName.end())
        for (const auto& [file, fn] : it->second)
          if (!IsTaker(fn) && (fn->params.size() == n || fn->variadic)) return {};
    }
    return out;
  }

  // The top-level branches of a conditional expression (conditions dropped).
  static std::vector<std::vector<std::size_t>> Branches(const File& f, std::size_t a, std::size_t b) {
    std::vector<std::vector<std::size_t>> out;
    std::vector<std::size_t> current;
    // A bracketed group is represented by its opening token alone, because Next jumps over the
    // rest. Operand relies on this when it recognises a call by a last token `(`.
    for (std::size_t i = a; i < b; i = f.Next(i)) {
      if (f.Is(i, "?")) {
        // What was collected so far was a condition. `a ? x : b ? y : z` gives x, y and z.
        current.clear();
      } else if (f.Is(i, ":")) {
        out.push_back(current);
        current.clear();
      } else {
        current.push_back(i);
      }
    }
    out.push_back(current);
    return out;
  }

  // Where the variable is given a value in [a, b): `name = e`, `name[i] = e`,
  // `T name(e)`, `T name{e}`; `T name;` inside a function body is a value of nothing.
  static std::vector<Range> Assignments(const File& f, const std::string& name, std::size_t a, std::size_t b) {
    std::vector<Range> out;
    const auto endOf = [&f](std::size_t e) {
      while (e < f.tokens.size() && !f.Is(e, ";") && !f.Is(e, ",") && !f.Is(e, ")") && !f.Is(e, "}")) e = f.Next(e);
      return e;
    };
    for (std::size_t r = a; r < b && r + 1 < f.tokens.size(); ++r) {
      // A name behind a dot, an arrow or `::` belongs to something else and is not this variable.
      if (!f.IsIdent(r, name) || (r > 0 && (f.Is(r - 1, ".") || f.Is(r - 1, "->") || f.Is(r - 1, "::")))) continue;
      std::size_t q = r + 1;
      while (f.Is(q, "[") && f.match[q] != kNone) q = f.match[q] + 1;
      // Tells the definition `T name(e)` from the call `name(e)`: a type, or the tail of one,
      // stands before the name. `return name(e)` would look the same and is excluded.
      const bool typed = r > 0 && ((f.IsIdent(r - 1) && !f.IsIdent(r - 1, "return")) || f.Is(r - 1, "*") ||
                                   f.Is(r - 1, "&") || f.Is(r - 1, ">"));
      if (f.Is(q, "=")) {
        out.push_back({q + 1, endOf(q + 1)});
      } else if (q == r + 1 && typed && (f.Is(q, "(") || f.Is(q, "{")) && f.match[q] != kNone) {
        out.push_back({q + 1, f.match[q]});
      } else if (f.Is(q, ";") && typed && f.Enclosing(r)) {
        // The empty range yields no forms but still counts as a find, so a variable declared first
        // and assigned later is not searched for outside the function.
        out.push_back({q, q});
      }
    }
    return out;
  }

  std::vector<Form> Expression(const File& f, const Function* fn, std::size_t a, std::size_t b, const Bindings& binds,
                               int depth) const {
    std::vector<Form> out;
    if (depth > kMaxDepth) return {{Form::Kind::Unfollowed, "(followed too far)", f.Where(a)}};
    for (const auto& branch : Branches(f, a, b)) {
      if (branch.empty()) continue;
      std::vector<std::vector<std::size_t>> operands(1);
      for (const std::size_t i : branch) {
        if (f.Is(i, "+")) operands.emplace_back();
        else operands.back().push_back(i);
      }
      // A single operand passes its forms on unchanged, so Table and Unfollowed survive here.
      // Inside a concatenation they turn into wildcards.
      if (operands.size() == 1) {
        const auto forms = Operand(f, fn, branch, binds, depth);
        out.insert(out.end(), forms.begin(), forms.end());
        continue;
      }
      // A concatenation: literals kept, parameters marked, anything else a wildcard.
      std::vector<std::string> texts = {""};
      bool param = false;
      for (const auto& op : operands) {
        std::vector<std::string> pieces;
        if (op.size() == 1 && f.tokens[op[0]].kind == Token::Kind::String) {
          pieces.push_back(f.tokens[op[0]].text);
        } else {
          for (const Form& form : Operand(f, fn, op, binds, depth)) {
            if (form.kind == Form::Kind::Key || form.kind == Form::Kind::Param) pieces.push_back(form.text);
            param = param || form.kind == Form::Kind::Param;
          }
          if (pieces.empty()) pieces.push_back("*");
        }
        // Each text so far is combined with each possible piece: "a_" + (b ? "x" : "y") gives
        // "a_x" and "a_y".
        std::vector<std::string> joined;
        for (const auto& t : texts)
          for (const auto& p : pieces) joined.push_back(t + p);
        texts = std::move(joined);
      }
      for (const auto& t : texts)
        out.push_back({param ? Form::Kind::Param : Form::Kind::Key, Collapse(t), f.Where(branch[0])});
    }
    return out;
  }

  std::vector<Form> Returns(const File& f, const Function* fn, std::size_t open, std::size_t close,
                            const Bindings& binds, int depth) const {
    std::vector<Form> out;
    for (std::size_t r = open + 1; r < close; ++r) {
      // A return inside a named lambda belongs to that lambda and not to fn. With fn null, as for
      // an immediately called lambda, no such check is made.
      if (!f.IsIdent(r, "return") || (fn && f.Enclosing(r) != fn)) continue;
      std::size_t e = r + 1;
      while (e < close && !f.Is(e, ";")) e = f.Next(e);
      const auto forms = Expression(f, f.Enclosing(r), r + 1, e, binds, depth + 1);
      out.insert(out.end(), forms.begin(), forms.end());
      r = e;
    }
    return out;
  }

  // Works out one operand, given as token indices at a single bracket level. It needs at least one
  // index, since op[0] is read first. Literals, member values, calls and names are tried in that
  // order; an empty result means that the operand cannot be a key.
  std::vector<Form> Operand(const File& f, const Function* fn, std::vector<std::size_t> op, const Bindings& binds,
                            int depth) const {
    const auto& t = f.tokens;
    const std::string where = f.Where(op[0]);
    const Token& first = t[op[0]];
    if (op.size() == 1 && first.kind == Token::Kind::String)
      return first.text.empty() ? std::vector<Form>{} : std::vector<Form>{{Form::Kind::Key, first.text, where}};
    if (op.size() == 1 && first.kind == Token::Kind::Number) return {};
    const bool memberAccess =
        std::any_of(op.begin(), op.end(), [&f](std::size_t i) { return f.Is(i, ".") || f.Is(i, "->"); });
    // A name such as mDesc, an m followed by a capital, is treated as a member even without an
    // object before it.
    const bool memberName = first.kind == Token::Kind::Ident && first.text.size() > 1 && first.text[0] == 'm' &&
                            std::isupper(static_cast<unsigned char>(first.text[1]));
    if (memberAccess || memberName) return {{Form::Kind::Table, "", where}};
    const std::size_t last = op.back();
    if (f.Is(last, "(") && f.match[last] != kNone) {
      const std::size_t pos = static_cast<std::size_t>(std::find(op.begin(), op.end(), last) - op.begin());
      // Parentheses with nothing before them just group an expression.
      if (pos == 0) return Expression(f, fn, last + 1, f.match[last], binds, depth + 1);
      const std::size_t nameAt = op[pos - 1];
      if (f.Is(nameAt, "{") && f.match[nameAt] != kNone)  // an immediately called lambda
        return Returns(f, nullptr, nameAt, f.match[nameAt], binds, depth);
      if (!f.IsIdent(nameAt)) return {{Form::Kind::Unfollowed, "call", where}};
      const std::string& name = t[nameAt].text;
      const auto args = SplitArgs(f, last + 1, f.match[last]);
      if (name == "Format" || name == "format") {
        if (args.empty()) return {};
        // The pattern is followed like any other expression, so it may be a variable or a
        // conditional. The values put into it are not looked at, only their places become
        // wildcards.
        auto forms = Expression(f, fn, args[0].first, args[0].second, binds, depth + 1);
        for (Form& form : forms)
          if (form.kind == Form::Kind::Key || form.kind == Form::Kind::Param)
            form.text = WildcardPlaceholders(form.text);
        return forms;
      }
      if (name == "string" || name == "string_view")
        return args.empty() ? std::vector<Form>{} : Expression(f, fn, args[0].first, args[0].second, binds, depth + 1);
      if (name == "to_string" || name == "static_cast") {
        const auto inner = args.empty() ? std::vector<Form>{}
                                        : Expression(f, fn, args.back().first, args.back().second, binds, depth + 1);
        // A converted number becomes a wildcard, but one read from a member keeps its Table mark,
        // so that a key made of nothing else is dropped and not listed as "*".
        if (std::any_of(inner.begin(), inner.end(), [](const Form& x) { return x.kind == Form::Kind::Table; }))
          return {{Form::Kind::Table, "", where}};
        return {{Form::Kind::Key, "*", where}};
      }
      // Such a call returns the text looked up for a key, so following it would report the inner
      // key a second time.
      if (!TakersOfCall(f, nameAt, args.size()).empty()) return {};  // a text, not a key
      std::vector<Form> out;
      const auto it = byName.find(name);
      if (it != byName.end()) {
        for (const auto& [file, callee] : it->second) {
          if (callee->params.size() != args.size() && !callee->variadic) continue;
          if (callee->local && file != &f) continue;
          // Parameters are bound by name to the caller's arguments, so Returns can follow the
          // callee's body as if the arguments stood in it. The current bindings go along as the
          // outer ones, for arguments that are themselves parameters.
          Bindings inner;
          for (std::size_t k = 0; k < args.size() && k < callee->params.size(); ++k)
            if (!callee->params[k].empty()) inner[callee->params[k]] = {&f, fn, args[k], &binds};
          const auto forms = Returns(*file, callee, callee->open, callee->close, inner, depth);
          out.insert(out.end(), forms.begin(), forms.end());
        }
      }
      // Reached when no body of that name fits, and also when the bodies found gave nothing.
      if (out.empty()) out.push_back({Form::Kind::Unfollowed, "call of " + name, where});
      return out;
    }
    while (op.size() > 1 && f.Is(op.back(), "[")) op.pop_back();
    if (!f.IsIdent(op.back())) {
      std::string text;
      for (const std::size_t i : op) text += (text.empty() ? "" : " ") + t[i].text;
      return {{Form::Kind::Unfollowed, text, where}};
    }
    const std::string& name = t[op.back()].text;
    if (name == "true" || name == "false" || name == "nullptr") return {};
    if (op.size() > 1 && f.Is(op[op.size() - 2], "::")) {
      // A qualified constant: its initialiser wherever it is declared.
      std::vector<Form> out;
      // An enumerator has no assignment and gives no forms; it is not reported as unfollowed.
      bool found = false;
      for (const File& other : files) {
        for (const auto& [a, b] : Assignments(other, name, 0, other.tokens.size())) {
          found = true;
          const auto forms = Expression(other, other.Enclosing(a), a, b, {}, depth + 1);
          out.insert(out.end(), forms.begin(), forms.end());
        }
      }
      return found ? out : std::vector<Form>{};  // an enumerator
    }
    // Must come before the parameter test below, or a parameter of a followed call would be
    // reported as open although its argument is known. Evaluating with the outer bindings keeps
    // equal names in caller and callee apart.
    if (const auto bound = binds.find(name); bound != binds.end()) {
      const Binding& b = bound->second;
      return Expression(*b.file, b.function, b.range.first, b.range.second, *b.outer, depth + 1);
    }
    if (fn && std::find(fn->params.begin(), fn->params.end(), name) != fn->params.end())
      return {{Form::Kind::Param, std::string(1, kParamMark) + name + kParamMark, where}};
    // A variable of the function, of the file, or of the file's header.
    std::vector<std::pair<const File*, Range>> found;
    if (fn)
      for (const Range& r : Assignments(f, name, fn->open, fn->close)) found.push_back({&f, r});
    if (found.empty())
      for (const Range& r : Assignments(f, name, 0, t.size())) found.push_back({&f, r});
    if (found.empty() && f.path.ends_with(".cpp")) {
      // "a/B.cpp" looks in "a/B.h", where the members and constants of a class are often given
      // their values.
      const std::string header = f.path.substr(0, f.path.size() - 4) + ".h";
      for (const File& other : files)
        if (other.path == header)
          for (const Range& r : Assignments(other, name, 0, other.tokens.size())) found.push_back({&other, r});
    }
    if (found.empty()) return {{Form::Kind::Unfollowed, name, where}};
    std::vector<Form> out;
    // All assignments count, whatever order or condition they run under, so the result is the set
    // of values the variable may have.
    for (const auto& [file, r] : found) {
      const auto forms = Expression(*file, file->Enclosing(r.first), r.first, r.second, binds, depth + 1);
      out.insert(out.end(), forms.begin(), forms.end());
    }
    return out;
  }
};

// Loads the sources below the given folders and then runs the search for keys to its end, so the
// results are ready once construction is done.
CodeKeyScan::CodeKeyScan(const fs::path& root, const std::vector<std::string>& folders)
    : mImpl(std::make_unique<Impl>()) {
  Impl& s = *mImpl;
  std::vector<fs::path> paths;
  for (const std::string& folder : folders) {
    // A folder that does not exist is passed over without an error.
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inc")) paths.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order; sorting makes the results come out in the same order
  // on every run.
  std::sort(paths.begin(), paths.end());
  s.files.reserve(paths.size());
  for (const fs::path& path : paths) {
    File f;
    f.path = fs::relative(path, root).generic_string();
    f.tokens = Tokenize(ReadText(path));
    // The order matters: FindScopes reads the bracket pairs, and FindFunctions reads both the
    // pairs and the scopes.
    MatchBrackets(f);
    FindScopes(f);
    FindFunctions(f);
    s.files.push_back(std::move(f));
  }
  for (const File& f : s.files)
    for (const Function& fn : f.functions) s.byName[fn.name].push_back({&f, &fn});

  // Every key-taking call, again while new key-taking functions turn up.
  using Form = Impl::Form;
  // Ends because each further pass requires a function that was not key-taking before, and there
  // is a finite number of functions.
  for (bool grown = true; grown;) {
    grown = false;
    // A pass visits all calls again, so results of the one before would appear twice.
    mKeys.clear();
    mUnfollowed.clear();
    for (const File& f : s.files) {
      for (std::size_t i = 0; i + 1 < f.tokens.size(); ++i) {
        if (!f.IsIdent(i) || !f.Is(i + 1, "(") || f.match[i + 1] == kNone || Impl::IsDeclaration(f, i)) continue;
        const auto args = SplitArgs(f, i + 2, f.match[i + 1]);
        // TakersOfCall returns a new list, so adding to s.takers inside this loop does not disturb
        // it.
        for (const Impl::Taker& taker : s.TakersOfCall(f, i, args.size())) {
          // The key parameter has a default value and this call leaves it out.
          if (taker.index >= args.size()) continue;
          const Function* fn = f.Enclosing(i);
          for (const Form& form : s.Expression(f, fn, args[taker.index].first, args[taker.index].second, {}, 0)) {
            if (form.kind == Form::Kind::Param) {
              const std::size_t open = form.text.find(kParamMark);
              const std::size_t close = form.text.find(kParamMark, open + 1);
              const std::string param = form.text.substr(open + 1, close - open - 1);
              // A function is entered once, for the first key parameter found, which is also what
              // keeps recursive functions from growing the list forever.
              if (!fn || s.IsTaker(fn)) continue;
              const auto at = std::find(fn->params.begin(), fn->params.end(), param);
              if (at != fn->params.end()) {
                // The new texts go inside those of the function called. If Name(id) calls
                // Localization::Get("Skill_" + id + "_N"), it gets the prefix "Skill_" and the
                // suffix "_N", and a later Name("Fire") gives "Skill_Fire_N".
                s.takers.push_back({&f, fn, static_cast<std::size_t>(at - fn->params.begin()),
                                    taker.prefix + form.text.substr(0, open),
                                    form.text.substr(close + 1) + taker.suffix, s.MinArgs(*fn),
                                    fn->variadic ? kNone : fn->params.size()});
                grown = true;
              }
            } else if (form.kind == Form::Kind::Key) {
              const std::string text = Collapse(taker.prefix + form.text + taker.suffix);
              mKeys.push_back({text, text.find('*') != std::string::npos, form.where});
            } else if (form.kind == Form::Kind::Unfollowed) {
              mUnfollowed.push_back({form.text, form.where});
            }
          }
        }
      }
    }
  }
  for (const Impl::Taker& t : s.takers)
    mKeyTakers.push_back((t.function->qualifier.empty() ? "" : t.function->qualifier + "::") + t.function->name);
}

CodeKeyScan::~CodeKeyScan() = default;

// The qualifier has to be a single name, as Function records it: "Owner::Name", or just "Name" for
// a function without one. No bindings are passed, so a return built from a parameter is left out,
// and an unknown name gives an empty list.
std::vector<CodeKeyScan::Key> CodeKeyScan::KeysReturnedBy(const std::string& qualifiedName) const {
  const std::size_t colons = qualifiedName.rfind("::");
  const std::string qualifier = colons == std::string::npos ? "" : qualifiedName.substr(0, colons);
  const std::string name = colons == std::string::npos ? qualifiedName : qualifiedName.substr(colons + 2);
  std::vector<Key> out;
  const auto it = mImpl->byName.find(name);
  if (it == mImpl->byName.end()) return out;
  for (const auto& [file, fn] : it->second) {
    if (fn->qualifier != qualifier) continue;
    for (const auto& form : mImpl->Returns(*file, fn, fn->open, fn->close, {}, 0))
      if (form.kind == Impl::Form::Kind::Key)
        out.push_back({form.text, form.text.find('*') != std::string::npos, form.where});
  }
  return out;
}

std::optional<std::vector<std::pair<std::string, int64_t>>> CodeKeyScan::Enumeration(
    const std::string& qualifiedName) const {
  const std::size_t colons = qualifiedName.rfind("::");
  const std::string owner = colons == std::string::npos ? "" : qualifiedName.substr(0, colons);
  const std::string name = colons == std::string::npos ? qualifiedName : qualifiedName.substr(colons + 2);
  std::optional<std::vector<std::pair<std::string, int64_t>>> found;
  // Definitions that fit the name and owner. With more than one it is unclear which is meant, and
  // the result is then empty.
  int count = 0;
  for (const File& f : mImpl->files) {
    for (std::size_t i = 0; i + 2 < f.tokens.size(); ++i) {
      if (!f.IsIdent(i, "enum")) continue;
      std::size_t j = i + 1;
      if (f.IsIdent(j, "class") || f.IsIdent(j, "struct")) ++j;
      if (!f.IsIdent(j, name)) continue;
      while (j < f.tokens.size() && !f.Is(j, "{") && !f.Is(j, ";")) ++j;
      if (!f.Is(j, "{") || f.match[j] == kNone) continue;  // a declaration
      // The innermost class around the enum is its owner; namespaces are not considered, so an
      // enum in a namespace has the owner "".
      const Scope* in = nullptr;
      for (const Scope& s : f.scopes)
        if (s.kind == Scope::Kind::Class && s.open < i && i < s.close && (!in || s.open > in->open)) in = &s;
      if ((in ? in->name : std::string()) != owner) continue;
      ++count;
      std::vector<std::pair<std::string, int64_t>> values;
      int64_t next = 0;
      bool plain = true;
      for (const auto& [a, b] : SplitArgs(f, j + 1, f.match[j])) {
        // The empty piece behind a trailing comma.
        if (a == b) continue;
        if (!f.IsIdent(a)) {
          plain = false;
          continue;
        }
        if (b - a >= 3 && f.Is(a + 1, "=")) {
          const bool negative = f.Is(a + 2, "-");
          const std::size_t at = a + (negative ? 3 : 2);
          int64_t value = 0;
          const std::string& digits = at < b ? f.tokens[at].text : std::string();
          // Accepts a decimal number that fills its token and the rest of the piece. For `0x10`
          // the conversion stops at the x, and `1 << 3` has tokens left over; either way the
          // enumeration is not plain.
          const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
          if (at + 1 != b || ec != std::errc() || end != digits.data() + digits.size()) plain = false;
          next = negative ? -value : value;
        } else if (b - a != 1) {
          plain = false;
        }
        // Counting goes on from the value just stored, as in the language: `A = 5, B` gives 5 and
        // 6.
        values.push_back({f.tokens[a].text, next++});
      }
      // Values are handed over only if all of them could be read, so a caller does not get a
      // partly wrong list.
      if (plain) found = std::move(values);
    }
  }
  if (count != 1) return std::nullopt;
  return found;
}

std::vector<CodeKeyScan::Key> CodeKeyScan::TableAssets() const {
  std::vector<Key> out;
  for (const File& f : mImpl->files) {
    for (std::size_t i = 0; i + 2 < f.tokens.size(); ++i) {
      // Two spellings are recognised, a constant `kAsset = "Name"` and an accessor that returns a
      // literal.
      const bool constant = f.IsIdent(i, "kAsset") && f.Is(i + 1, "=");
      const bool accessor = f.IsIdent(i, "assetname") && f.Is(i + 1, "(") && f.match[i + 1] != kNone;
      std::size_t at = kNone;
      if (constant) at = i + 2;
      if (accessor) {
        // `assetname() const override { return "Name"; }`
        std::size_t j = f.match[i + 1] + 1;
        while (IsSpecifier(f, j)) ++j;
        if (f.Is(j, "{") && f.IsIdent(j + 1, "return")) at = j + 2;
      }
      // An accessor that returns kAsset has an identifier here and adds nothing, so such a table
      // is listed once, through its constant. The bounds test also covers kNone.
      if (at != kNone && at < f.tokens.size() && f.tokens[at].kind == Token::Kind::String)
        out.push_back({f.tokens[at].text, false, f.Where(at)});
    }
  }
  return out;
}
