/*
 * Turns a folder of SVG art into bundle assets by running an outside renderer on one file at a
 * time and laying out the results. Pack walks the folders in name order; for an atlas it lists the
 * SVGs, renders them, reads the optional borders, then packs and encodes one picture with its
 * JSON. The helpers report trouble by throwing, and Pack turns that into one log line and an empty
 * result, so a caller gets the full set or nothing. Positions in an ArtPicture mean nothing until
 * ArtPackAtlas has placed the sprites.
 */
#include "platform/ArtPacker.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SpriteBundle.h"
#include "platform/Texture2D.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Thrown by the helpers below with a message that is complete as it stands; Pack catches it as a
// std::exception.
struct ArtFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kArtSvgEnding = ".svg";

// A rendered picture, rows bottom-up as Texture2D keeps them.
struct ArtPicture {
  std::string name;
  fs::path source;
  std::shared_ptr<Texture2D> pixels;
  std::array<int, 4> border{};  // l, b, r, t
  // Counted inside the padding: the sprite in the first cell sits at 2, 2 and not at 0, 0.
  int x = 0;                    // lower-left corner of the sprite in the atlas
  int y = 0;
};

// Closes a descriptor when it goes out of scope.
class ArtDescriptor {
 public:
  explicit ArtDescriptor(int fd = -1) : mFd(fd) {}
  ~ArtDescriptor() { Close(); }
  // A copy would close the same descriptor a second time.
  ArtDescriptor(const ArtDescriptor&) = delete;
  ArtDescriptor& operator=(const ArtDescriptor&) = delete;
  int get() const { return mFd; }
  // The descriptor becomes -1 after closing, so the destructor does nothing after an explicit
  // Close and leaves alone a number that another open has since reused.
  void Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
  }

 private:
  int mFd;
};

// Runs rsvg-convert on one SVG: the file is the child's standard input (opened by the
// child, never named on its command line), the PNG its standard output. Throws with
// the program's own message when it fails.
std::string ArtRenderSvg(const std::string& program, const fs::path& svg) {
  int outPipe[2];
  int errPipe[2];
  // O_CLOEXEC keeps the pipe ends from staying open in the child under their own numbers. The
  // copies that dup2 makes on 1 and 2 do not carry the flag, so they survive the exec.
  if (::pipe2(outPipe, O_CLOEXEC) != 0) throw ArtFault(fmt::format("cannot make a pipe: {0}", std::strerror(errno)));
  // Wrapped at once, so that a throw from the second pipe2 or after a failed spawn still closes
  // both ends.
  ArtDescriptor outRead(outPipe[0]);
  ArtDescriptor outWrite(outPipe[1]);
  if (::pipe2(errPipe, O_CLOEXEC) != 0) throw ArtFault(fmt::format("cannot make a pipe: {0}", std::strerror(errno)));
  ArtDescriptor errRead(errPipe[0]);
  ArtDescriptor errWrite(errPipe[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, svg.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
  // Fixed options: the SVG's own size at 96 dots per inch, PNG out.
  std::vector<std::string> arguments = {program, "--format=png", "--dpi-x=96", "--dpi-y=96"};
  // posix_spawnp takes a null-terminated array of writable char pointers. They point into
  // arguments, which must not change until the call returns.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp gives the error number as its result, so the message is made from spawned and not
  // from errno.
  if (spawned != 0) {
    throw ArtFault(fmt::format("cannot run {0} ({1}); it renders the SVG art: install librsvg2-bin", program,
                               std::strerror(spawned)));
  }
  // The parent has to drop its write ends: a pipe reports its end only when the last writer has
  // closed it, and the loop below would otherwise wait forever.
  outWrite.Close();
  errWrite.Close();

  std::string out;
  std::string err;
  // Both pipes are read side by side. Reading the picture to its end first could hang both
  // processes, once the child had filled the error pipe and stopped to wait for a reader.
  std::array<pollfd, 2> fds{{{outRead.get(), POLLIN, 0}, {errRead.get(), POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      // A signal may interrupt the wait without anything being wrong with the pipes, so poll is
      // called again.
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // Any event leads to a read, not just POLLIN: the writer's close can show as POLLHUP alone,
      // and the read then returns 0 and ends that pipe.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;  // closed: poll skips negative descriptors
        --open;
      }
    }
  }
  // Closed before the wait, so a child still writing ends on a broken pipe, never blocks.
  outRead.Close();
  errRead.Close();
  int status = 0;
  // Waiting collects the child, which would otherwise stay behind as a zombie; a wait cut short by
  // a signal starts again.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The output counts only when the child exited by itself with status 0, so a picture cut short
  // by a crash is not passed on.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
    // Status 127 without a message is how a spawn can report a program that could not be started,
    // when this shows only in the child.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && err.empty()) {
      throw ArtFault(fmt::format("cannot run {0}; it renders the SVG art: install librsvg2-bin", program));
    }
    throw ArtFault(fmt::format("{0}: {1} failed: {2}", svg.string(), program, err.empty() ? "no message" : err));
  }
  return out;
}

std::shared_ptr<Texture2D> ArtRender(const std::string& program, const fs::path& svg, const std::string& name) {
  const std::string png = ArtRenderSvg(program, svg);
  auto picture = Texture2D::FromPng(name, png);
  if (!picture) throw ArtFault(fmt::format("{0}: {1} gave no readable PNG", svg.string(), program));
  // The limit covers standalone textures too. With 2 pixels of padding on either side, a 4092
  // pixel side gives 4096 and passes, while 4093 gives 4097 and throws.
  if (picture->width() + 2 * ArtPacker::kPadding > ArtPacker::kMaxAtlasSide ||
      picture->height() + 2 * ArtPacker::kPadding > ArtPacker::kMaxAtlasSide) {
    throw ArtFault(
        fmt::format("{0}: {1}x{2} is too large for an atlas", svg.string(), picture->width(), picture->height()));
  }
  return picture;
}

// The SVGs under a folder, each named by its path relative to the folder without the
// ending, sorted by name. Other files are faults, dot files are skipped, and so is the
// borders file directly in the folder.
std::vector<std::pair<std::string, fs::path>> ArtListSvgs(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> found;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    const std::string fileName = path.filename().string();
    if (fileName.starts_with(".")) {
      // Without this the files inside a dot folder would still be visited, under names that need
      // not start with a dot.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    // Tested before is_directory, which follows links and would take a linked folder for a plain
    // one.
    if (it->is_symlink()) throw ArtFault(fmt::format("{0}: symbolic links are not packed", path.string()));
    if (it->is_directory()) continue;
    if (it.depth() == 0 && fileName == ArtPacker::kBordersFile) continue;
    // The relative path uses '/' between its parts, so UI/Button.svg below the folder becomes the
    // name UI/Button.
    const std::string relative = path.lexically_relative(folder).generic_string();
    if (!it->is_regular_file() || !relative.ends_with(kArtSvgEnding)) {
      throw ArtFault(fmt::format("{0}: not an SVG (art files end in .svg)", path.string()));
    }
    const std::string name = relative.substr(0, relative.size() - kArtSvgEnding.size());
    if (!ArtPacker::IsValidName(name)) {
      throw ArtFault(fmt::format("{0}: bad art name {1}", path.string(), AssetBundleFile::Quote(name)));
    }
    found.emplace_back(name, path);
  }
  // Directory iteration has no fixed order; sorting here is what makes the layout and the JSON
  // repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// Sets the border of the sprites that the JSON names; the others keep their four zeros. The
// sprites must be rendered before this, as a border is checked against the pixel size.
void ArtReadBorders(const fs::path& file, std::vector<ArtPicture>& sprites) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtFault(fmt::format("cannot read {0}", file.string()));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last argument turns parse exceptions off: bad JSON comes back as a discarded value, tested
  // on the next line.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw ArtFault(fmt::format("{0}: not a JSON object", file.string()));
  for (const auto& item : json.items()) {
    const std::string name = item.key();  // not a binding: lambdas capture it
    const auto& value = item.value();
    const auto fail = [&](std::string_view what) {
      return ArtFault(fmt::format("{0}: /{1}: {2}", file.string(), name, what));
    };
    const auto sprite =
        std::find_if(sprites.begin(), sprites.end(), [&](const ArtPicture& s) { return s.name == name; });
    if (sprite == sprites.end()) throw fail("no sprite of this atlas has this name");
    if (!value.is_array() || value.size() != 4) throw fail("a border is [left, bottom, right, top]");
    for (std::size_t i = 0; i < 4; ++i) {
      // The range is tested on 64 bits before the value is narrowed to int. With sides of at most
      // 4096 the sums below cannot pass 8192.
      if (!value[i].is_number_integer() || value[i].get<int64_t>() < 0 || value[i].get<int64_t>() > 4096) {
        throw fail("border sides are whole pixels from 0");
      }
      sprite->border[i] = value[i].get<int>();
    }
    // Opposite sides may meet but not overlap: on a sprite 20 pixels wide, 12 and 8 pass while 12
    // and 9 throw.
    if (sprite->border[0] + sprite->border[2] > sprite->pixels->width() ||
        sprite->border[1] + sprite->border[3] > sprite->pixels->height()) {
      throw fail(fmt::format("the border is wider than the {0}x{1} sprite", sprite->pixels->width(),
                             sprite->pixels->height()));
    }
  }
}

// Shelf packing at one width: tallest first; each shelf is as high as its first cell.
// Returns the height used, or nullopt when a cell is wider than the width.
std::optional<int> ArtShelve(std::vector<ArtPicture*>& order, int width, bool place) {
  // Example at width 64 with cells of 40x30, 30x20 and 20x10, padding included: the first takes x
  // 0 to 40, the second would reach 70 and so starts a shelf at y 30, and the third follows it at
  // x 30. The result is 30 + 20 = 50.
  int x = 0;
  int y = 0;
  int shelf = 0;
  for (ArtPicture* sprite : order) {
    const int w = sprite->pixels->width() + 2 * ArtPacker::kPadding;
    const int h = sprite->pixels->height() + 2 * ArtPacker::kPadding;
    // This also makes sure that a cell which opens a new shelf fits on it, so no shelf stays
    // empty.
    if (w > width) return std::nullopt;
    if (x + w > width) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    // A trial run leaves the sprites untouched. The placing run needs the same order and width as
    // the trial to come out at the same height.
    if (place) {
      sprite->x = x + ArtPacker::kPadding;
      sprite->y = y + ArtPacker::kPadding;
    }
    x += w;
    shelf = std::max(shelf, h);
  }
  return y + shelf;
}

// Copies the sprite into the atlas with its edge pixels repeated kPadding pixels out.
void ArtBlit(const ArtPicture& sprite, Texture2D& atlas) {
  const Texture2D& source = *sprite.pixels;
  const int w = source.width();
  const int h = source.height();
  const auto& from = source.pixels();
  auto& to = atlas.mutablePixels();
  for (int row = -ArtPacker::kPadding; row < h + ArtPacker::kPadding; ++row) {
    // Clamping the source position repeats edges and corners: in a sprite 10 pixels wide, columns
    // -2 and -1 read column 0, and columns 10 and 11 read column 9.
    const int sourceRow = std::clamp(row, 0, h - 1);
    for (int column = -ArtPacker::kPadding; column < w + ArtPacker::kPadding; ++column) {
      const int sourceColumn = std::clamp(column, 0, w - 1);
      const std::size_t s = (static_cast<std::size_t>(sourceRow) * w + sourceColumn) * 4;
      // ArtShelve put x and y kPadding inside the sprite's own cell, so the negative offsets stay
      // within that cell and the index does not drop below 0. The factor 4 is the bytes of one
      // RGBA pixel.
      const std::size_t d = (static_cast<std::size_t>(sprite.y + row) * atlas.width() + (sprite.x + column)) * 4;
      std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(s), 4, to.begin() + static_cast<std::ptrdiff_t>(d));
    }
  }
}

// Packs one atlas: the smallest area over power-of-two widths, the height rounded up
// to a multiple of 4; ties go to the squarer picture.
std::vector<AssetBundleWriter::Asset> ArtPackAtlas(const std::string& atlasName, std::vector<ArtPicture>& sprites) {
  std::vector<ArtPicture*> order;
  // Pointers let the size order differ from the name order, which the JSON below keeps. The
  // sprites vector must not grow while they are in use.
  for (ArtPicture& sprite : sprites) order.push_back(&sprite);
  // Stable, so sprites of equal size stay in name order and the same art gives the same layout.
  std::stable_sort(order.begin(), order.end(), [](const ArtPicture* a, const ArtPicture* b) {
    if (a->pixels->height() != b->pixels->height()) return a->pixels->height() > b->pixels->height();
    return a->pixels->width() > b->pixels->width();
  });
  int bestWidth = 0;
  int bestHeight = 0;
  for (int width = 64; width <= ArtPacker::kMaxAtlasSide; width *= 2) {
    const auto used = ArtShelve(order, width, false);
    if (!used) continue;
    // A used height of 50 becomes 53 / 4 * 4 = 52. For the cells 40x30, 30x20 and 20x10, width 64
    // then costs 64 * 52 = 3328, while width 128 holds them on one shelf of 30, rounded to 32, and
    // costs 4096; so 64 wins.
    const int height = std::max(4, (*used + 3) / 4 * 4);
    if (height > ArtPacker::kMaxAtlasSide) continue;
    const int64_t area = int64_t{width} * height;
    const int64_t bestArea = int64_t{bestWidth} * bestHeight;
    // A bestWidth of 0 means that no width has worked yet. On equal areas the shorter long side
    // wins, so 128x128 beats 64x256; on a full tie the narrower one, tried first, stays.
    if (bestWidth == 0 || area < bestArea ||
        (area == bestArea && std::max(width, height) < std::max(bestWidth, bestHeight))) {
      bestWidth = width;
      bestHeight = height;
    }
  }
  if (bestWidth == 0) {
    throw ArtFault(fmt::format("atlas {0}: its sprites do not fit in {1}x{1}", atlasName, ArtPacker::kMaxAtlasSide));
  }
  (void)ArtShelve(order, bestWidth, true);

  Texture2D atlas(atlasName, bestWidth, bestHeight, Texture2D::Format::RGBA32);
  // One line per sprite, so that a change of the art shows as a change of its lines.
  const std::string pngName = atlasName + ".png";
  std::string json = fmt::format(
      "{{\n \"name\": {0},\n \"texture\": {1},\n \"width\": {2},\n \"height\": {3},\n"
      " \"sprites\": {{",
      nlohmann::json(atlasName).dump(), nlohmann::json(pngName).dump(), bestWidth, bestHeight);
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const ArtPicture& sprite = sprites[i];
    ArtBlit(sprite, atlas);
    nlohmann::ordered_json entry;
    entry["rect"] = {sprite.x, sprite.y, sprite.pixels->width(), sprite.pixels->height()};
    // A sprite without a border gets no border entry at all; the ordered JSON type keeps rect in
    // front of it.
    if (sprite.border != std::array<int, 4>{}) entry["border"] = sprite.border;
    json += fmt::format("{0}\n  {1}: {2}", i == 0 ? "" : ",", nlohmann::json(sprite.name).dump(), entry.dump());
  }
  json += "\n }\n}\n";
  std::string png = Texture2D::EncodePng(atlas.width(), atlas.height(), atlas.pixels().data());
  if (png.empty()) throw ArtFault(fmt::format("atlas {0}: the picture could not be encoded", atlasName));
  return {{atlasName + ".json", AssetType::Text, std::move(json)}, {pngName, AssetType::Texture, std::move(png)}};
}

}  // namespace

bool ArtPacker::IsValidName(std::string_view name) {
  return Files::IsSafeRelativePath(name) && name.find('%') == std::string_view::npos;
}

std::optional<std::vector<AssetBundleWriter::Asset>> ArtPacker::Pack(const Options& options) {
  try {
    if (!fs::is_directory(options.folder)) throw ArtFault(fmt::format("{0}: no such folder", options.folder.string()));
    std::vector<std::string> folders;
    for (const auto& item : fs::directory_iterator(options.folder)) {
      const std::string name = item.path().filename().string();
      if (name.starts_with(".")) continue;
      if (item.is_symlink() || !item.is_directory()) {
        throw ArtFault(fmt::format("{0}: the art folder holds only atlas folders and {1}/", item.path().string(),
                                   kTexturesFolder));
      }
      if (!IsValidName(name) || name.find('/') != std::string::npos) {
        throw ArtFault(fmt::format("{0}: bad atlas name {1}", item.path().string(), AssetBundleFile::Quote(name)));
      }
      folders.push_back(name);
    }
    // This order decides the order of the atlases in the result.
    std::sort(folders.begin(), folders.end());

    // Collected apart, so that the textures follow the atlases wherever the Textures folder falls
    // among the sorted names.
    std::vector<AssetBundleWriter::Asset> atlases;
    std::vector<AssetBundleWriter::Asset> textures;
    for (const std::string& folder : folders) {
      const fs::path root = options.folder / folder;
      if (folder == kTexturesFolder) {
        for (const auto& [name, path] : ArtListSvgs(root)) {
          const auto picture = ArtRender(options.rsvgConvert, path, name);
          std::string png = Texture2D::EncodePng(picture->width(), picture->height(), picture->pixels().data());
          if (png.empty()) throw ArtFault(fmt::format("{0}: the picture could not be encoded", path.string()));
          textures.push_back({SpriteBundle::TextureAssetName(name), AssetType::Texture, std::move(png)});
        }
        continue;
      }
      std::vector<ArtPicture> sprites;
      for (const auto& [name, path] : ArtListSvgs(root))
        sprites.push_back({name, path, ArtRender(options.rsvgConvert, path, name)});
      // An atlas folder without SVGs gives no assets, and its borders file is not looked at.
      if (sprites.empty()) continue;
      if (fs::exists(root / kBordersFile)) ArtReadBorders(root / kBordersFile, sprites);
      for (auto& asset : ArtPackAtlas(folder, sprites)) atlases.push_back(std::move(asset));
    }
    // An atlas picture and a standalone texture may not share an asset name.
    for (const auto& texture : textures) {
      // An atlas Common brings Common.png, and so would a texture Common under the Textures
      // folder.
      for (const auto& atlas : atlases) {
        if (atlas.name == texture.name) {
          throw ArtFault(fmt::format("{0}: the texture {1} has the name of an atlas picture", options.folder.string(),
                                     AssetBundleFile::Quote(texture.name)));
        }
      }
    }
    for (auto& texture : textures) atlases.push_back(std::move(texture));
    return atlases;
  } catch (const std::exception& e) {
    // Exceptions of the filesystem library end here too, such as a folder that cannot be read.
    Log::Error("Art packer: {0}", e.what());
    return std::nullopt;
  }
}
