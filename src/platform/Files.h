#pragma once
// File helpers for the client's own folders (see AppFolders). Text is UTF-8: reads
// tolerate a byte-order mark and drop it, writes never add one. A whole-file write
// goes to a temporary beside the target, is flushed to disk and then renamed over
// it, so a crash leaves the old file or the new one, never half of either.
//
// Failures never throw: they return false (or an empty list), and are logged as
// warnings naming the path, except ReadUrlText, which hands its error back instead.
// Paths that come from the network or from data must pass IsSafeRelativePath
// before any path is built from them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Files {
 public:
  static bool Exists(const std::string& path);             // a file or a folder
  static bool CreateDirectories(const std::string& path);  // true when the folder exists afterwards

  [[nodiscard]] static bool ReadText(const std::string& path, std::string& out);
  // Lines split at "\n", "\r\n" or "\r"; a final line break adds no empty line.
  [[nodiscard]] static bool ReadLines(const std::string& path, std::vector<std::string>& out);
  [[nodiscard]] static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);

  [[nodiscard]] static bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes);
  [[nodiscard]] static bool WriteText(const std::string& path, std::string_view text);
  [[nodiscard]] static bool WriteLines(const std::string& path,
                                       const std::vector<std::string>& lines);  // each ends in "\n"

  // Regular files directly in the folder whose names match the pattern ('*' any
  // run, '?' one byte, case-sensitive), as joined paths sorted by name.
  static std::vector<std::string> List(const std::string& folder, std::string_view pattern);

  // "a" + "/" + "b" with exactly one separator. Never drops the first path,
  // even when the second starts with "/".
  static std::string Join(std::string_view a, std::string_view b);

  // Reads a "file://" URL (empty or "localhost" host, percent escapes decoded) or a
  // plain path. Other schemes are refused: HTTP belongs to the network layer.
  [[nodiscard]] static bool ReadUrlText(const std::string& url, std::string& out, std::string& error);

  // True for a relative path of plain steps: valid UTF-8, not empty, not absolute,
  // no "." or ".." step, no empty step ("a//b", "a/"), no backslash, drive colon or
  // control character. Every path built from data or the network passes this first.
  static bool IsSafeRelativePath(std::string_view path);

  // Writes all the bytes to an open descriptor (a file or a pipe), again after an
  // interrupted or short write; false on the first failure.
  [[nodiscard]] static bool WriteToDescriptor(int fd, std::span<const uint8_t> bytes);
};
