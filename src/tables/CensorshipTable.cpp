#include "tables/CensorshipTable.h"

#include <algorithm>

#include "core/Localization.h"
#include "platform/TextParse.h"

namespace {

uint8_t Fold(char c) { return static_cast<uint8_t>(TextParse::AsciiLower(c)); }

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
  mNodes.clear();
  mEdges.clear();
  mDelta.clear();
  mNextSamePhrase.clear();
  mStarPhrases.clear();
}

void CensorshipTable::Load(std::string_view text, bool) {
  Clear();
  std::vector<std::string_view> fields;
  // Fields are cut here rather than by the table reader: it cuts at blanks too, and a
  // phrase may hold them.
  TextParse::ForEachLine(TextParse::WithoutByteOrderMark(text), TextParse::LineEnds::Any, [&](std::string_view line) {
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
      const size_t stop = std::min(line.find_first_of(CensorshipSeparator, at), line.size());
      if (stop > at) fields.push_back(line.substr(at, stop - at));
      at = stop + 1;
    }
    if (fields.size() == 2) mDataList.emplace_back(fields[1]);
  });
  size_t longest = 0;
  for (const auto& phrase : mDataList) longest = std::max(longest, MaskLength(phrase));
  mMaskString.assign(longest, MaskChar);
  for (size_t p = 0; p < mDataList.size(); ++p) {
    if (mDataList[p].find(MaskChar) != std::string::npos) mStarPhrases.push_back(p);
  }
  Build();
}

void CensorshipTable::Build() {
  // Byte classes: one per folded byte that some phrase holds, 0 for all other bytes.
  std::array<uint8_t, 256> classOfFolded{};
  for (const auto& phrase : mDataList) {
    for (const char c : phrase) classOfFolded[Fold(c)] = 1;
  }
  uint32_t classes = 1;
  for (auto& cls : classOfFolded) cls = cls != 0 ? static_cast<uint8_t>(classes++) : 0;
  for (size_t b = 0; b < 256; ++b) mClass[b] = classOfFolded[Fold(static_cast<char>(b))];
  mShift = 1;
  while ((1u << mShift) < classes) ++mShift;

  // A trie of the folded phrases, by class, each node's children in a list of
  // siblings (0 ends a list: the root is nobody's child).
  struct TrieNode {
    uint32_t mFirstChild = 0;
    uint32_t mNextSibling = 0;
    uint8_t mClass = 0;
    int32_t mEnd = -1;  // the first phrase ending here
  };
  std::vector<TrieNode> trie(1);
  mNextSamePhrase.assign(mDataList.size(), -1);
  for (size_t p = 0; p < mDataList.size(); ++p) {
    uint32_t node = 0;
    for (const char c : mDataList[p]) {
      const uint8_t cls = mClass[static_cast<uint8_t>(c)];
      uint32_t child = trie[node].mFirstChild;
      while (child != 0 && trie[child].mClass != cls) child = trie[child].mNextSibling;
      if (child == 0) {
        child = static_cast<uint32_t>(trie.size());
        const TrieNode added{0, trie[node].mFirstChild, cls, -1};
        trie.push_back(added);
        trie[node].mFirstChild = child;
      }
      node = child;
    }
    int32_t& end = trie[node].mEnd;
    if (end < 0) {
      end = static_cast<int32_t>(p);
    } else {
      int32_t tail = end;
      while (mNextSamePhrase[static_cast<size_t>(tail)] >= 0) tail = mNextSamePhrase[static_cast<size_t>(tail)];
      mNextSamePhrase[static_cast<size_t>(tail)] = static_cast<int32_t>(p);
    }
  }

  // Nodes renumbered breadth first, so a node's fail target comes before it, and the
  // nodes given full rows are the shallow ones.
  std::vector<uint32_t> order(1, 0);
  std::vector<uint32_t> number(trie.size(), 0);
  for (size_t at = 0; at < order.size(); ++at) {
    for (uint32_t child = trie[order[at]].mFirstChild; child != 0; child = trie[child].mNextSibling) {
      number[child] = static_cast<uint32_t>(order.size());
      order.push_back(child);
    }
  }
  const size_t count = order.size();
  mNodes.assign(count, Node{});
  mEdges.clear();
  mDenseCount = static_cast<uint32_t>(std::min<size_t>(count, std::max<size_t>(1, kDenseEntries >> mShift)));
  mDelta.assign(static_cast<size_t>(mDenseCount) << mShift, 0);
  auto state = [&](uint64_t node) -> State { return node << mShift | (mNodes[node].mOutput >= 0 ? 1u : 0u); };
  // Breadth first, each node's moves are written once its children's fail links are
  // known; those come from the moves of shallower nodes, all written by then.
  for (uint32_t node = 0; node < count; ++node) {
    Node& current = mNodes[node];
    const TrieNode& at = trie[order[node]];
    current.mPhrase = at.mEnd;
    for (uint32_t child = at.mFirstChild; child != 0; child = trie[child].mNextSibling) {
      Node& reached = mNodes[number[child]];
      reached.mFail = node == 0 ? 0 : static_cast<uint32_t>(Move(state(current.mFail), trie[child].mClass) >> mShift);
      reached.mOutput = trie[child].mEnd >= 0 ? static_cast<int32_t>(number[child]) : mNodes[reached.mFail].mOutput;
    }
    if (node < mDenseCount) {
      State* row = mDelta.data() + (static_cast<size_t>(node) << mShift);
      if (node != 0) {
        const State* failRow = mDelta.data() + (static_cast<size_t>(current.mFail) << mShift);
        std::copy(failRow, failRow + classes, row);
      }
      for (uint32_t child = at.mFirstChild; child != 0; child = trie[child].mNextSibling) {
        row[trie[child].mClass] = state(number[child]);
      }
    } else {
      current.mFirstEdge = static_cast<uint32_t>(mEdges.size());
      for (uint32_t child = at.mFirstChild; child != 0; child = trie[child].mNextSibling) {
        mEdges.push_back({trie[child].mClass, state(number[child])});
      }
      current.mEdgeCount = static_cast<uint32_t>(mEdges.size()) - current.mFirstEdge;
    }
  }
  for (size_t b = 0; b < 256; ++b) mRootStays[b] = mDelta[mClass[b]] == 0;
}

CensorshipTable::State CensorshipTable::SparseStep(State state, uint8_t cls) {
  for (auto node = static_cast<uint32_t>(state >> mShift);; node = mNodes[node].mFail) {
    if (node < mDenseCount) return mDelta[(static_cast<size_t>(node) << mShift) + cls];
    const Node& current = mNodes[node];
    const Edge* edge = mEdges.data() + current.mFirstEdge;
    for (const Edge* last = edge + current.mEdgeCount; edge != last; ++edge) {
      if (edge->mClass == cls) return edge->mTarget;
    }
  }
}

CensorshipTable::State CensorshipTable::Move(State state, uint8_t cls) {
  return state < State{mDenseCount} << mShift ? mDelta[(state & ~State{1}) + cls] : SparseStep(state, cls);
}

void CensorshipTable::FindAll(std::string_view text, std::vector<Match>& out, bool stopAtExact) {
  if (mDelta.empty()) return;  // nothing loaded
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  const State* delta = mDelta.data();
  const State denseLimit = State{mDenseCount} << mShift;
  State state = 0;
  for (size_t i = 0; i < size; ++i) {
    if (state == 0) {
      // At the root most bytes lead nowhere: pass over them without the table.
      while (mRootStays[bytes[i]]) {
        if (++i == size) return;
      }
    }
    const uint8_t cls = mClass[bytes[i]];
    state = state < denseLimit ? delta[(state & ~State{1}) + cls] : SparseStep(state, cls);
    if ((state & 1) == 0) continue;
    for (int32_t hit = mNodes[state >> mShift].mOutput; hit >= 0;
         hit = mNodes[mNodes[static_cast<size_t>(hit)].mFail].mOutput) {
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
  if (matches.empty()) return mDataList.size();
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
