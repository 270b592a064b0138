#pragma once
// CensorshipTable ("CensorshipData"): the forbidden phrases, a test that rejects player
// input holding one and a filter that masks them with asterisks before text is shown.
// Both act only while the language is Simplified Chinese; otherwise all text passes.
//
// A line is cut at TABs alone (a phrase may hold blanks), empty pieces dropped, and
// only a line of exactly two pieces counts: a label, then the phrase.
//
// The filter takes the phrases in file order. A phrase present in the text exactly
// (case-sensitive) has every occurrence masked, compared without regard to ASCII case,
// by one asterisk per character; later phrases see the text as masked so far, so a
// phrase holding '*' can match the asterisks of an earlier one. Phrases are literal: no
// character has a special meaning. A character is a code point, or a lone byte where
// the UTF-8 is broken; phrases match whole characters only.
//
// Both operations run on every name and chat line, so they cost one pass over the text
// through an automaton of the case-folded phrases built at load, plus the matches
// found, rather than one search per phrase; the filter searches again only after a
// masking that a later phrase holding '*' could see. The pass is one table look-up per
// byte (full rows for the shallow nodes), and at the root it skips the bytes that
// start no phrase. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class CensorshipTable : public Table {
 public:
  static constexpr char MaskChar = '*';
  static constexpr std::string_view CensorshipSeparator = "\t";

  static constexpr std::string_view kAsset = "CensorshipData";
  std::string_view assetname() const override { return kAsset; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // False outside Simplified Chinese; else whether the text holds a phrase exactly.
  static bool HasCensoredPhrase(std::string_view text);
  // Empty for empty text; the text itself outside Simplified Chinese; else masked.
  static std::string Filter(std::string_view text);

  // The same two without the language gate; the gated forms call them.
  static bool ContainsPhrase(std::string_view text);
  static std::string Mask(std::string_view text);

  static const std::vector<std::string>& phrases() { return mDataList; }
  // A run of asterisks as long as the longest phrase (in characters); empty before the
  // first load.
  static const std::string& MaskString() { return mMaskString; }
  static void Clear();

 private:
  struct Node {
    uint32_t mFirstEdge = 0;  // children of a node without a row, contiguous in mEdges
    uint32_t mEdgeCount = 0;
    uint32_t mFail = 0;
    int32_t mOutput = -1;  // nearest node on the fail chain (itself included) ending a phrase
    int32_t mPhrase = -1;  // first phrase ending here (file order), -1 for none
  };
  // A node number shifted left by mShift, with bit 0 set when a phrase ends at the node
  // or on its fail chain.
  using State = uint64_t;
  struct Edge {
    uint8_t mClass = 0;
    State mTarget = 0;
  };
  struct Match {
    int32_t mPhrase;
    uint32_t mStart;
  };
  // Full rows for at most this many transitions.
  static constexpr size_t kDenseEntries = size_t{1} << 17;

  static void Build();
  // The move from a state on a byte class.
  static State Move(State state, uint8_t cls);
  // The move from a state of a node without a row: its children, else its fail chain.
  static State SparseStep(State state, uint8_t cls);
  // Every case-folded occurrence of every phrase, in text order of their ends.
  static void FindAll(std::string_view text, std::vector<Match>& out, bool stopAtExact);
  // Masks the text in place with the phrases from `from` on, as far as one search of it
  // stays exact; returns the phrase the next pass starts at (the phrase count when done).
  static size_t MaskPass(std::string& text, size_t from, std::vector<Match>& matches);

  static inline std::vector<std::string> mDataList;
  static inline std::string mMaskString;
  // The automaton of the folded phrases. The scan steps through byte classes (letters
  // folded; 0 for every byte that no phrase holds). The first mDenseCount nodes, breadth first (the shallow ones, where
  // a scan spends its time), have a full row in mDelta: the next state for every class.
  static inline std::array<uint8_t, 256> mClass{};
  static inline std::array<bool, 256> mRootStays{};  // bytes that leave the root where it is
  static inline uint32_t mShift = 1;
  static inline uint32_t mDenseCount = 0;
  static inline std::vector<State> mDelta;
  static inline std::vector<Node> mNodes;
  static inline std::vector<Edge> mEdges;
  static inline std::vector<int32_t> mNextSamePhrase;  // the next phrase with the same folded text
  static inline std::vector<size_t> mStarPhrases;      // the phrases holding MaskChar, rising
};
