#pragma once
// CodeKeyScan: the localisation keys and table texts that the C++ sources of the tree
// name, read from the sources themselves (tests/tables/SampleBundleCodeKeysTests.cpp).
//
// The sources are cut into tokens (comments and preprocessor lines dropped, adjacent
// string literals joined), functions are found by their bodies, and the key argument of
// every call of a key-taking function is followed:
// - the key-taking functions are Localization::Get and every function that hands one of
//   its parameters on as the key of a key-taking call (found again and again until no
//   new one appears), with the text it puts around it ("prefix_" + key);
// - a key argument is split at the top level into the branches of its conditionals and
//   the operands of its concatenations. A string literal is a key; a concatenation with
//   a literal, and a TextFormat::Format / fmt::format literal with numbered
//   placeholders, is a key pattern whose wildcard "*" stands for the rest; a local
//   variable, a constant of the file or its header, an immediately called lambda and a
//   function of the tree called with the argument are followed to what they are given
//   or return; a member of a row (`row->mNameID`, `mData.mDescID`) is a key a table
//   names (checked by the table-key tests), and anything else is reported as not
//   followed, with its file and line.
// Calls are told apart by name, qualifier and argument count: a function local to a
// file (anonymous namespace, static, lambda) is only called from that file, a member
// only unqualified from its own class or qualified with it, and a call through `.` or
// `->` takes a key-taking member only when no other function of that name and argument
// count exists.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CodeKeyScan {
 public:
  // A key or a key pattern ('*' for the part the code fills in) and where it is named.
  struct Key {
    std::string text;
    bool pattern = false;
    std::string where;  // "src/state/LocalGuild.cpp:104"
  };
  // A key expression the scan could not follow to literals.
  struct Unfollowed {
    std::string expression;
    std::string where;
  };

  // Reads every .h, .cpp and .inc file under the folders (relative to root).
  CodeKeyScan(const std::filesystem::path& root, const std::vector<std::string>& folders);
  ~CodeKeyScan();
  CodeKeyScan(const CodeKeyScan&) = delete;
  CodeKeyScan& operator=(const CodeKeyScan&) = delete;

  // The keys named at the key-taking calls, and the expressions not followed.
  const std::vector<Key>& keys() const { return mKeys; }
  const std::vector<Unfollowed>& unfollowed() const { return mUnfollowed; }
  // The key-taking functions found ("LocalFriendList::Notice", "Localized"), for messages.
  const std::vector<std::string>& keyTakers() const { return mKeyTakers; }

  // The keys the returns of a function give ("LocalChatRoom::GetChannelName"): for keys
  // that code hands out but nothing looks up yet. Empty when there is no such function.
  std::vector<Key> KeysReturnedBy(const std::string& qualifiedName) const;

  // The values of an enumeration ("GuildErrorCode", or "UISystemLoginAutomation::State"
  // for one nested in a class), by name in declaration order; nullopt when it is not
  // found once or a value is not a plain number.
  std::optional<std::vector<std::pair<std::string, int64_t>>> Enumeration(const std::string& qualifiedName) const;

  // The table texts the sources name: the kAsset constants of the table classes and the
  // texts assetname() returns.
  std::vector<Key> TableAssets() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::vector<Key> mKeys;
  std::vector<Unfollowed> mUnfollowed;
  std::vector<std::string> mKeyTakers;
};
