// Reading a file the game is handed: it never waits on a pipe or a device
// that stands under the file's name, and never takes in more than the caller
// says such a file may have.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace blivo {

enum class FileRead { Read, Missing, Failed };

// On Failed, error says why (without the file's name) and bytes is empty.
FileRead ReadWholeFile(const std::string& path, std::int64_t largest, std::string& bytes, std::string& error);

// A file opened for a reader that takes it in parts: its headers first, then
// the parts they point to. Every error says why without the file's name.
class FileParts {
 public:
  FileParts() = default;
  FileParts(const FileParts&) = delete;
  FileParts& operator=(const FileParts&) = delete;
  ~FileParts();

  // Opens a plain file of at most `largest` bytes.
  FileRead Open(const std::string& path, std::int64_t largest, std::string& error);
  // Its length when it was opened.
  std::int64_t size() const { return size_; }

  // Reads up to n bytes from offset into `into`: fewer only where the file ends.
  bool ReadAt(std::int64_t offset, char* into, std::size_t n, std::size_t& got, std::string& error) const;
  // Reads the file from its start to its end, which may have moved since it
  // was opened, up to `largest` bytes.
  bool ReadAll(std::string& bytes, std::string& error) const;
  // Whether the file still has the length and times it had when it was opened:
  // nothing has written to it since, so parts read from it belong together.
  bool Unchanged() const;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  std::int64_t largest_ = 0;
  struct timespec modified_ {}, changed_ {};
};

}  // namespace blivo
