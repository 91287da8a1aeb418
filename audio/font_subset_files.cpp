/*
 * Serves sound font subsets to FluidSynth as files that live only in this program. ServeFontSubset
 * builds a subset from a real font and registers it under a fresh name in a process-wide map; the
 * callbacks installed by AddSubsetLoader look that name up in Open and stream the subset through
 * Read, Seek and Tell until Close. A subset reads as head, then samples, then presets: the head
 * and presets from memory, the samples from the original file. Map entries are shared and never
 * removed, so an open handle's font stays alive.
 */
#include "audio/font_subset_files.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "audio/synth_library.h"

namespace blivo {

namespace {

struct ServedFont {
  std::string original;
  FontSubset subset;
};

// The synthesizer opens fonts from the game's thread and, loading samples, from
// the audio thread.
std::mutex servedLock;
// Built on first call; every use in this file holds servedLock.
std::map<std::string, std::shared_ptr<const ServedFont>>& Served() {
  static std::map<std::string, std::shared_ptr<const ServedFont>> served;
  return served;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Offsets past INT64_MAX fail before the cast, and a short read fails too.
bool ReadAt(std::FILE* file, std::uint64_t offset, std::size_t count, char* into) {
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(into, 1, count, file) == count;
}

// One opening of a served subset by the synthesizer.
struct OpenFont {
  std::shared_ptr<const ServedFont> font;
  // Each opening has its own file handle, so concurrent openings never share a file position.
  File original;
  std::uint64_t at = 0;

  // Copies [at, at + count) of the subset into `into`: the head and the
  // presets from memory, the samples from the original file.
  bool Read(char* into, std::uint64_t count) {
    const FontSubset& subset = font->subset;
    // A read reaching past the subset's end fails whole rather than in part.
    if (count > subset.size() - std::min(at, subset.size())) return false;
    // With a 100-byte head and 1000 bytes of samples, a read of 20 bytes at 90 takes 10 bytes from
    // the head and 10 from the original at samplesAt.
    const std::uint64_t samplesStart = subset.head.size(), presetsStart = samplesStart + subset.samplesSize;
    while (count > 0) {
      std::uint64_t n;
      if (at < samplesStart) {
        n = std::min(count, samplesStart - at);
        std::memcpy(into, subset.head.data() + at, n);
      } else if (at < presetsStart) {
        n = std::min(count, presetsStart - at);
        if (!ReadAt(original.get(), subset.samplesAt + (at - samplesStart), n, into)) return false;
      } else {
        n = count;
        std::memcpy(into, subset.presets.data() + (at - presetsStart), n);
      }
      into += n;
      at += n;
      count -= n;
    }
    return true;
  }
};

// Copies the entry under the lock and opens the file outside it; a name not served here, a plain
// path included, yields nullptr.
void* Open(const char* name) {
  std::shared_ptr<const ServedFont> font;
  {
    const std::lock_guard lock(servedLock);
    const auto served = Served().find(name);
    if (served == Served().end()) return nullptr;
    font = served->second;
  }
  File original(std::fopen(font->original.c_str(), "rb"));
  if (!original) return nullptr;
  return new OpenFont{std::move(font), std::move(original)};
}

int Read(void* into, fluid_long_long_t count, void* handle) {
  if (count < 0) return FLUID_FAILED;
  return static_cast<OpenFont*>(handle)->Read(static_cast<char*>(into), static_cast<std::uint64_t>(count))
             ? FLUID_OK
             : FLUID_FAILED;
}

int Seek(void* handle, fluid_long_long_t offset, int origin) {
  OpenFont& font = *static_cast<OpenFont*>(handle);
  const auto size = static_cast<fluid_long_long_t>(font.font->subset.size());
  const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(font.at)
                                 : origin == SEEK_END ? size
                                                      : -1;
  // Keeps the position within 0 to size: with size 500 and at 200, SEEK_CUR by -250 fails since
  // -250 is below -200.
  if (base < 0 || offset < -base || offset > size - base) return FLUID_FAILED;
  font.at = static_cast<std::uint64_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t Tell(void* handle) { return static_cast<fluid_long_long_t>(static_cast<OpenFont*>(handle)->at); }

int Close(void* handle) {
  delete static_cast<OpenFont*>(handle);
  return FLUID_OK;
}

}  // namespace

std::optional<std::string> ServeFontSubset(const std::string& font, const PresetNotes& wanted, std::string& error) {
  const File file(std::fopen(font.c_str(), "rb"));
  if (!file || fseeko(file.get(), 0, SEEK_END) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  const off_t size = ftello(file.get());
  if (size < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  auto subset = MakeFontSubset(
      [&](std::uint64_t offset, std::size_t count, char* into) { return ReadAt(file.get(), offset, count, into); },
      static_cast<std::uint64_t>(size), wanted, error);
  if (!subset) return std::nullopt;
  const std::lock_guard lock(servedLock);
  // The name says what it is in the synthesizer's own messages.
  std::string name = "subset " + std::to_string(Served().size() + 1) + " of " + font;
  Served()[name] = std::make_shared<const ServedFont>(ServedFont{font, std::move(*subset)});
  return name;
}

bool AddSubsetLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
  const SynthLibrary* fluid = Synth();
  if (!fluid) return false;
  fluid_sfloader_t* loader = fluid->NewDefaultLoader(settings);
  if (!loader) return false;
  if (fluid->SetLoaderCallbacks(loader, Open, Read, Seek, Tell, Close) != FLUID_OK) {
    // The loader is deleted only when its callbacks are refused; otherwise it is handed to synth.
    fluid->DeleteLoader(loader);
    return false;
  }
  fluid->AddLoader(synth, loader);
  return true;
}

}  // namespace blivo
