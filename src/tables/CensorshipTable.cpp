#include "tables/CensorshipTable.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/Localization.h"

namespace {

uint8_t Fold(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
}

bool Continuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

// The bytes of the character at `at`: a whole valid UTF-8 sequence, else the one byte
// (so each byte of broken text is a character of its own).
size_t CharacterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0xC2 || lead > 0xF4) return 1;
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (text.size() - at < length) return 1;
  for (size_t k = 1; k < length; ++k) {
    if (!Continuation(text[at + k])) return 1;
  }
  const auto second = static_cast<uint8_t>(text[at + 1]);
  // Overlong forms, surrogates and code points past U+10FFFF are broken too.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 1;
  }
  return length;
}

// Whether a character starts at `at` (the end of the text counts). Only a continuation
// byte can lie inside a character, and only inside one begun at most three bytes before.
bool CharacterStart(std::string_view text, size_t at) {
  if (at == 0 || at >= text.size() || !Continuation(text[at])) return true;
  for (size_t back = 1; back <= 3 && back <= at; ++back) {
    if (!Continuation(text[at - back])) return CharacterLength(text, at - back) <= back;
  }
  return true;
}

// The characters of a text, as many as the asterisks that mask it.
size_t MaskLength(std::string_view text) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) ++characters;
  return characters;
}

bool SimplifiedChinese() { return Localization::language() == SystemLanguage::ChineseSimplified; }

}  // namespace

void CensorshipTable::Clear() {
  mDataList.clear();
  mMaskString.clear();
  mNodes.assign(1, Node{});
  mEdges.clear();
  mNextSamePhrase.clear();
  mStarPhrases.clear();
}

void CensorshipTable::Load(std::string_view text, bool) {
  Clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> fields;
  // Lines are cut here by hand: the shared reader cuts at blanks too, and a phrase
  // may hold them.
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
      const size_t stop = std::min(line.find_first_of(CensorshipSeparator, at), line.size());
      if (stop > at) fields.push_back(line.substr(at, stop - at));
      at = stop + 1;
    }
    if (fields.size() == 2) mDataList.emplace_back(fields[1]);
    if (end >= text.size()) break;
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  size_t longest = 0;
  for (const auto& phrase : mDataList) longest = std::max(longest, MaskLength(phrase));
  mMaskString.assign(longest, MaskChar);
  for (size_t p = 0; p < mDataList.size(); ++p) {
    if (mDataList[p].find(MaskChar) != std::string::npos) mStarPhrases.push_back(p);
  }
  Build();
}

void CensorshipTable::Build() {
  // A trie of the folded phrases with ordered children, then failure links breadth
  // first, then the children flattened into sorted edge runs.
  std::vector<std::map<uint8_t, int32_t>> children(1);
  std::vector<int32_t> ends(1, -1);
  mNextSamePhrase.assign(mDataList.size(), -1);
  std::vector<int32_t> lastSame;
  for (size_t p = 0; p < mDataList.size(); ++p) {
    int32_t node = 0;
    for (const char c : mDataList[p]) {
      const uint8_t b = Fold(c);
      auto it = children[static_cast<size_t>(node)].find(b);
      if (it == children[static_cast<size_t>(node)].end()) {
        const auto next = static_cast<int32_t>(children.size());
        children[static_cast<size_t>(node)].emplace(b, next);
        children.emplace_back();
        ends.push_back(-1);
        node = next;
      } else {
        node = it->second;
      }
    }
    auto& end = ends[static_cast<size_t>(node)];
    if (end < 0) {
      end = static_cast<int32_t>(p);
    } else {
      int32_t tail = end;
      while (mNextSamePhrase[static_cast<size_t>(tail)] >= 0) tail = mNextSamePhrase[static_cast<size_t>(tail)];
      mNextSamePhrase[static_cast<size_t>(tail)] = static_cast<int32_t>(p);
    }
  }

  mNodes.assign(children.size(), Node{});
  mEdges.clear();
  for (size_t n = 0; n < children.size(); ++n) {
    mNodes[n].mFirstEdge = static_cast<uint32_t>(mEdges.size());
    mNodes[n].mEdgeCount = static_cast<uint32_t>(children[n].size());
    mNodes[n].mPhrase = ends[n];
    for (const auto& [byte, target] : children[n]) mEdges.push_back({byte, target});
  }
  std::deque<int32_t> queue;
  mNodes[0].mOutput = -1;
  for (const auto& [byte, target] : children[0]) {
    mNodes[static_cast<size_t>(target)].mFail = 0;
    queue.push_back(target);
  }
  while (!queue.empty()) {
    const int32_t node = queue.front();
    queue.pop_front();
    Node& current = mNodes[static_cast<size_t>(node)];
    current.mOutput = current.mPhrase >= 0 ? node : mNodes[static_cast<size_t>(current.mFail)].mOutput;
    for (const auto& [byte, target] : children[static_cast<size_t>(node)]) {
      mNodes[static_cast<size_t>(target)].mFail = node == 0 ? 0 : Step(current.mFail, byte);
      queue.push_back(target);
    }
  }
}

int32_t CensorshipTable::Child(int32_t node, uint8_t byte) {
  const Node& n = mNodes[static_cast<size_t>(node)];
  const auto first = mEdges.begin() + n.mFirstEdge;
  const auto last = first + n.mEdgeCount;
  const auto it = std::lower_bound(first, last, byte, [](const Edge& e, uint8_t b) { return e.mByte < b; });
  return it != last && it->mByte == byte ? it->mTarget : -1;
}

int32_t CensorshipTable::Step(int32_t node, uint8_t byte) {
  while (true) {
    const int32_t child = Child(node, byte);
    if (child >= 0) return child;
    if (node == 0) return 0;
    node = mNodes[static_cast<size_t>(node)].mFail;
  }
}

void CensorshipTable::FindAll(std::string_view text, std::vector<Match>& out, bool stopAtExact) {
  if (mNodes.empty()) mNodes.assign(1, Node{});
  int32_t node = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    node = Step(node, Fold(text[i]));
    for (int32_t hit = mNodes[static_cast<size_t>(node)].mOutput; hit >= 0;
         hit = mNodes[static_cast<size_t>(mNodes[static_cast<size_t>(hit)].mFail)].mOutput) {
      for (int32_t p = mNodes[static_cast<size_t>(hit)].mPhrase; p >= 0; p = mNextSamePhrase[static_cast<size_t>(p)]) {
        const std::string& phrase = mDataList[static_cast<size_t>(p)];
        const auto start = static_cast<uint32_t>(i + 1 - phrase.size());
        // Bytes that match across a character's edge are no occurrence of the phrase.
        if (!CharacterStart(text, start) || !CharacterStart(text, i + 1)) break;
        out.push_back({p, start});
        if (stopAtExact && text.compare(start, phrase.size(), phrase) == 0) return;
      }
    }
  }
}

bool CensorshipTable::ContainsPhrase(std::string_view text) {
  std::vector<Match> matches;
  FindAll(text, matches, true);
  if (matches.empty()) return false;
  const Match& last = matches.back();
  const std::string& phrase = mDataList[static_cast<size_t>(last.mPhrase)];
  return text.compare(last.mStart, phrase.size(), phrase) == 0;
}

std::string CensorshipTable::Mask(std::string_view text) {
  std::string current(text);
  std::vector<Match> matches;
  for (size_t from = 0; from < mDataList.size();) from = MaskPass(current, from, matches);
  return current;
}

size_t CensorshipTable::MaskPass(std::string& text, size_t from, std::vector<Match>& matches) {
  matches.clear();
  FindAll(text, matches, false);
  // Phrase by phrase in file order; within a phrase the starts rise already.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const Match& a, const Match& b) { return a.mPhrase < b.mPhrase; });

  // Matches found in the text this pass starts from stand for the text masked so far
  // as long as no phrase holding the mask character comes after a masking: such a
  // phrase may match the asterisks just put in, so the pass ends before it and the
  // next one searches the masked text.
  auto nextStar = [](size_t after) {
    const auto it = std::upper_bound(mStarPhrases.begin(), mStarPhrases.end(), after);
    return it == mStarPhrases.end() ? mDataList.size() : *it;
  };
  size_t stop = nextStar(from);
  bool maskedAny = false;
  std::vector<bool> masked(text.size(), false);
  auto untouched = [&](uint32_t start, size_t length) {
    for (size_t i = start; i < start + length; ++i) {
      if (masked[i]) return false;
    }
    return true;
  };
  for (size_t group = 0; group < matches.size();) {
    const auto p = static_cast<size_t>(matches[group].mPhrase);
    size_t groupEnd = group;
    while (groupEnd < matches.size() && static_cast<size_t>(matches[groupEnd].mPhrase) == p) ++groupEnd;
    if (p < from) {
      group = groupEnd;
      continue;
    }
    while (p >= stop && !maskedAny) stop = nextStar(stop);
    if (p >= stop) break;
    const std::string& phrase = mDataList[p];
    // Occurrences that an earlier phrase masked are gone from the text this one sees.
    bool exact = false;
    for (size_t m = group; m < groupEnd && !exact; ++m) {
      exact =
          untouched(matches[m].mStart, phrase.size()) && text.compare(matches[m].mStart, phrase.size(), phrase) == 0;
    }
    if (exact) {
      // Leftmost first, no overlaps, as a literal search-and-replace would go.
      size_t nextFree = 0;
      for (size_t m = group; m < groupEnd; ++m) {
        const uint32_t start = matches[m].mStart;
        if (start < nextFree || !untouched(start, phrase.size())) continue;
        std::fill(masked.begin() + start, masked.begin() + start + static_cast<std::ptrdiff_t>(phrase.size()), true);
        nextFree = start + phrase.size();
        maskedAny = true;
      }
    }
    group = groupEnd;
  }
  if (!maskedAny) return mDataList.size();

  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (!masked[i]) {
      result.push_back(text[i++]);
      continue;
    }
    // One asterisk per masked character; masked runs begin and end at characters.
    result.push_back(MaskChar);
    i += CharacterLength(text, i);
  }
  text = std::move(result);
  return stop;
}

bool CensorshipTable::HasCensoredPhrase(std::string_view text) {
  if (!SimplifiedChinese()) return false;
  return ContainsPhrase(text);
}

std::string CensorshipTable::Filter(std::string_view text) {
  if (text.empty()) return {};
  if (!SimplifiedChinese()) return std::string(text);
  return Mask(text);
}
