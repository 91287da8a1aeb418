/*
 * Opens a plain file without blocking, checks its kind and length once through fstat, and then
 * reads it either in parts at chosen offsets or whole. FileParts owns the descriptor from a
 * successful Open until the next Open or its destruction, and ReadAt, ReadAll and Unchanged all
 * read through it. The length and times Open saves let Unchanged tell whether anything wrote to
 * the file since. ReadWholeFile chains Open and ReadAll for a caller that wants every byte.
 */
#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace blivo {

namespace {

std::string TooLong(long long size, std::int64_t largest) {
  return "it is " + std::to_string(size) + " bytes long, more than the " + std::to_string(largest) +
         " such a file may have";
}

}  // namespace

FileParts::~FileParts() {
  if (fd_ >= 0) ::close(fd_);
}

FileRead FileParts::Open(const std::string& path, std::int64_t largest, std::string& error) {
  if (fd_ >= 0) ::close(fd_);
  // O_NONBLOCK keeps open from waiting on a FIFO with no writer; the S_ISREG check below then
  // turns such a file away.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    error = std::string("cannot open it: ") + std::strerror(errno);
    return FileRead::Failed;
  }
  largest_ = largest;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    error = std::string("cannot look at it: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "it is not a plain file";
  } else if (st.st_size > largest) {
    error = TooLong(st.st_size, largest);
  } else {
    size_ = st.st_size;
    // Saved so that Unchanged can compare them with a later fstat.
    modified_ = st.st_mtim;
    changed_ = st.st_ctim;
    return FileRead::Read;
  }
  ::close(fd_);
  fd_ = -1;
  return FileRead::Failed;
}

bool FileParts::ReadAt(std::int64_t offset, char* into, std::size_t n, std::size_t& got, std::string& error) const {
  got = 0;
  while (got < n) {
    const ssize_t part = ::pread(fd_, into + got, n - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    // A read cut off by a signal is tried again; a return of 0 means the file has ended, so fewer
    // than n bytes come back.
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) {
      error = std::string("cannot read it: ") + std::strerror(errno);
      return false;
    }
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  return true;
}

bool FileParts::ReadAll(std::string& bytes, std::string& error) const {
  // Room for one byte more than it had shows whether it grew.
  bytes.resize(static_cast<std::size_t>(size_) + 1);
  std::size_t have = 0;
  for (;;) {
    // Reached only when the file grew. Example: a 10-byte file that grew to 11 fills the 11-byte
    // buffer, so 64 KiB more room is added and reading goes on.
    if (have == bytes.size()) bytes.resize(bytes.size() + 65536);
    std::size_t got = 0;
    if (!ReadAt(static_cast<std::int64_t>(have), bytes.data() + have, bytes.size() - have, got, error)) break;
    have += got;
    if (static_cast<std::int64_t>(have) > largest_) {
      // It grew while it was read.
      error = TooLong(static_cast<long long>(have), largest_);
      break;
    }
    if (have < bytes.size()) {
      bytes.resize(have);
      return true;
    }
  }
  bytes.clear();
  return false;
}

bool FileParts::Unchanged() const {
  struct stat st {};
  const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  return ::fstat(fd_, &st) == 0 && st.st_size == size_ && same(st.st_mtim, modified_) && same(st.st_ctim, changed_);
}

FileRead ReadWholeFile(const std::string& path, std::int64_t largest, std::string& bytes, std::string& error) {
  // Cleared first, so bytes is empty on Missing and on a failed Open as well.
  bytes.clear();
  FileParts file;
  const FileRead opened = file.Open(path, largest, error);
  if (opened != FileRead::Read) return opened;
  return file.ReadAll(bytes, error) ? FileRead::Read : FileRead::Failed;
}

}  // namespace blivo
