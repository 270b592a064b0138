/*
 * Reads and replaces whole files, lists folders and checks paths, with POSIX calls where
 * durability matters. The readers share ReadAll, and the text ones then drop a byte-order mark;
 * ReadLines builds on ReadText. The three whole-file writers end in WriteWhole, which sends its
 * bytes through the public WriteToDescriptor. The one piece of state kept between calls is the
 * atomic counter that names temporaries.
 */
#include "platform/Files.h"

#include "platform/TextEncoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/TextParse.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Reads a whole file; on failure fills error and returns false.
bool ReadAll(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = ErrnoText(errno);
    return false;
  }
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  // A folder opens fine on Linux and fails on the first read.
  const bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno.
  const int readError = errno;
  std::fclose(f);
  if (failed) {
    error = ErrnoText(readError);
    out.clear();
    return false;
  }
  return true;
}

// The returned view is shorter by the length of the mark, so that many bytes go from the front;
// without a mark the difference is 0 and nothing is erased.
void StripBom(std::string& text) { text.erase(0, text.size() - TextParse::WithoutByteOrderMark(text).size()); }

// Writes to "<target>.<pid>.<n>.tmp" beside the target, flushes it to disk and
// renames it over the target; the folder is flushed too so the rename itself
// survives a power cut. On any failure the temporary is removed and the target
// is left as it was.
bool WriteWhole(const std::string& path, const char* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the counter separates calls within one, so two writers
  // of the same target do not share a temporary.
  const std::string temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  // O_EXCL makes the open fail if the name already exists, instead of writing into a file someone
  // else left there.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    Log::Warning("Files: cannot write {0}: {1}", path, ErrnoText(errno));
    return false;
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the target's
  // name on a file whose contents were never stored.
  bool ok = Files::WriteToDescriptor(fd, {reinterpret_cast<const uint8_t*>(data), size}) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  // A write error can surface as late as close, so it counts as a failure too, but it does not
  // replace an earlier error.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Warning("Files: cannot write {0}: {1}", path, ErrnoText(error));
    return false;
  }
  // A bare file name has an empty parent path, which stands for the current folder. Failing to
  // open or flush the folder does not fail the call, as the target already has its new contents.
  const std::string folder = fs::path(path).parent_path().string();
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Glob match with '*' and '?', by bytes. Greedy with one backtrack point: the
// last '*' seen absorbs one more byte whenever the rest fails to match.
bool Matches(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Retries just after the star with one more byte absorbed. For "x.t.txt" against "*.txt",
      // the first ".t" matches and then "." meets "x", so the match restarts from the "t", fails
      // there, and succeeds from the second ".".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool PercentDecode(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Both digits must be present: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the letter
    // A.
    if (i + 2 >= in.size()) return false;
    const int hi = TextParse::HexDigit(in[i + 1]);
    const int lo = TextParse::HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

}  // namespace

bool Files::WriteToDescriptor(int fd, std::span<const uint8_t> bytes) {
  const uint8_t* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves on by what was taken: if 4096 of 10000 bytes went out, the next round
    // offers the remaining 5904.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the folder being there, because create_directories also returns false when it had
  // nothing to create.
  if (fs::is_directory(path, ec)) return true;
  Log::Warning("Files: cannot create folder {0}: {1}", path, ec ? ec.message() : "a file is in the way");
  return false;
}

bool Files::ReadText(const std::string& path, std::string& out) {
  std::string error;
  if (!ReadAll(path, out, error)) {
    Log::Warning("Files: cannot read {0}: {1}", path, error);
    return false;
  }
  StripBom(out);
  return true;
}

bool Files::ReadLines(const std::string& path, std::vector<std::string>& out) {
  out.clear();
  std::string text;
  if (!ReadText(path, text)) return false;
  // The views point into the local text, so each line is copied into its own string.
  TextParse::ForEachLine(text, TextParse::LineEnds::Any, [&](std::string_view line) { out.emplace_back(line); });
  return true;
}

bool Files::ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  std::string data;
  std::string error;
  if (!ReadAll(path, data, error)) {
    Log::Warning("Files: cannot read {0}: {1}", path, error);
    return false;
  }
  out.assign(data.begin(), data.end());
  return true;
}

bool Files::WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return WriteWhole(path, text.data(), text.size());
}

// An empty list writes an empty file. A line that itself contains a line break comes back from
// ReadLines as more than one line.
bool Files::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return WriteWhole(path, text.data(), text.size());
}

std::vector<std::string> Files::List(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    Log::Warning("Files: cannot list {0}: {1}", folder, ec.message());
    return names;
  }
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (Matches(name, pattern)) names.push_back(std::move(name));
  }
  if (ec) Log::Warning("Files: listing {0} stopped early: {1}", folder, ec.message());
  // The file system's order differs between machines; sort so callers see one order.
  std::sort(names.begin(), names.end());
  for (auto& name : names) name = Join(folder, name);
  return names;
}

// With one side empty the other is returned unchanged, so Join("", "/b") stays "/b", while
// Join("a/", "//b") gives "a/b".
std::string Files::Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string joined(a);
  if (joined.back() != '/') joined += '/';
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  joined += b;
  return joined;
}

bool Files::ReadUrlText(const std::string& url, std::string& out, std::string& error) {
  out.clear();
  error.clear();
  std::string path;
  const std::string_view text(url);
  if (TextParse::StartsWithIgnoreAsciiCase(text, "file://")) {
    std::string_view rest = text.substr(7);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    const bool localHost = host.empty() || TextParse::EqualsIgnoreAsciiCase(host, "localhost");
    if (slash == std::string_view::npos || !localHost) {
      error = "unsupported file URL host in " + url;
      return false;
    }
    if (!PercentDecode(rest.substr(slash), path)) {
      error = "bad percent escape in " + url;
      return false;
    }
  } else if (text.find("://") != std::string_view::npos) {
    error = "unsupported URL scheme in " + url;
    return false;
  } else {
    path = url;
  }
  // An escape such as %00 can decode to a NUL, at which fopen would cut the path short and open a
  // different file.
  if (path.empty() || path.find('\0') != std::string::npos) {
    error = "empty or invalid path in " + url;
    return false;
  }
  std::string readError;
  if (!ReadAll(path, out, readError)) {
    error = "cannot read " + path + ": " + readError;
    return false;
  }
  StripBom(out);
  return true;
}

bool Files::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || !TextEncoding::IsValidUtf8(path)) return false;
  for (char c : path) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\' || c == ':') return false;  // control, backslash, drive colon
  }
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    // For "a/" the second step starts at the very end, where substr still yields an empty view, so
    // the trailing slash is refused.
    const std::string_view step = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}
