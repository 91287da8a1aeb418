/*
 * Implements SettingsStore as a parsed copy of the file (text_) with its stat stamp, pending
 * writes above it, queued edits, and a record (seen_) of what each read returned. Reads look in
 * the pending writes first and then in the parsed copy. Each write decides at once whether it is a
 * change, by comparing with what was seen or stored. flush takes a QLockFile, rereads the file,
 * applies the pending keys and then the edits, and replaces the file only if its bytes differ;
 * refresh reloads only when the file's stamp has moved.
 */
#include "storage/settings_store.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "storage/file_save.h"
#include "system/report.h"
#include "storage/whole_file.h"

namespace blivo {

namespace {

// Names match without regard to ASCII case, so they are remembered folded.
std::string Folded(const std::string& section, const std::string& key) {
  // The newline joins section and key; valid names hold no control characters, so two different
  // pairs never fold to the same name.
  std::string name = section + '\n' + key;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// A decimal number with blanks around it and an optional sign, and nothing else.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  // from_chars takes no '+', so one is skipped here, but not before a '-', so "+-5" fails instead
  // of reading as -5.
  if (b < e && text[b] == '+' && (b + 1 == e || text[b + 1] != '-')) ++b;
  const auto [end, error] = std::from_chars(text.data() + b, text.data() + e, value);
  // b < e rejects an empty or all-blank text, and the end check rejects trailing text such as
  // "12ab".
  return error == std::errc() && end == text.data() + e && b < e;
}

// How long a save waits for another game that is saving the same file.
constexpr int kLockWaitMs = 10000;

// A game killed between making the lock file and writing who holds it into
// it leaves an empty one behind, which the toolkit takes for a live lock
// until it is half a minute old. Every holder writes its name at once, so an
// empty lock a second old is such a leftover, and goes.
void RemoveLeftEmptyLock(const QString& lock) {
  const QFileInfo info(lock);
  if (!info.exists() || info.size() != 0) return;
  if (info.lastModified().msecsTo(QDateTime::currentDateTime()) < 1000) return;
  QFile::remove(lock);
}

}  // namespace

// Only this first load reports problems; later loads from refresh stay silent.
SettingsStore::SettingsStore(const std::string& file) : file_(file) { Load(true); }

SettingsStore::~SettingsStore() = default;

SettingsStore::Stamp SettingsStore::CurrentStamp() const {
  struct stat st {};
  // A missing file gives a default stamp with exists false, which equals the stamp of the next
  // missing file, so refresh does not reload.
  if (::stat(file_.c_str(), &st) != 0) return {};
  return {true, st.st_size, static_cast<std::int64_t>(st.st_dev), static_cast<std::int64_t>(st.st_ino),
          st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void SettingsStore::Load(bool report) {
  std::string bytes, error;
  // The stamp is taken before reading, so a file that changes during the read shows a different
  // stamp at the next refresh and is read again.
  const Stamp stamp = CurrentStamp();
  switch (ReadWholeFile(file_, kLargestFile, bytes, error)) {
    case FileRead::Missing:
      text_ = SettingsText();
      break;
    case FileRead::Failed:
      // A later look keeps the last good reading; only the first one speaks.
      if (report) {
        ReportProblem("cannot read the settings file " + file_ + ": " + error + "; the game starts from the defaults");
        text_ = SettingsText();
      }
      break;
    case FileRead::Read:
      text_ = SettingsText(std::move(bytes));
      if (report && text_.unreadableLines() > 0)
        ReportProblem(file_ + ": " + std::to_string(text_.unreadableLines()) +
                      " line(s) are neither a section, a key nor a comment (the first is line " +
                      std::to_string(text_.firstUnreadableLine()) + "); they stay in the file as they are");
      break;
  }
  // Stored after a failed read too, so refresh does not retry until the file changes again.
  stamp_ = stamp;
}

void SettingsStore::refresh() {
  if (CurrentStamp() == stamp_) return;
  Load(false);
}

std::optional<std::string> SettingsStore::Lookup(const std::string& section, const std::string& key,
                                                 bool& pending) const {
  const std::string name = Folded(section, key);
  // A pending write shadows the file; pending tells the callers not to record it in seen_, since
  // it is this run's own value.
  for (auto p = pending_.rbegin(); p != pending_.rend(); ++p) {
    if (Folded(p->section, p->key) == name) {
      pending = true;
      return p->value;
    }
  }
  pending = false;
  return text_.value(section, key);
}

void SettingsStore::Saw(const std::string& section, const std::string& key, const std::optional<std::string>& stored,
                        const std::string& meant) const {
  Seen seen;
  seen.missing = !stored;
  if (stored) seen.texts.push_back(*stored);
  // texts holds the stored text and the value made of it: a stored " 07" read as an int gives {"
  // 07", "7"}, so writing 7 back is no change.
  seen.texts.push_back(meant);
  seen_[Folded(section, key)] = std::move(seen);
}

bool SettingsStore::contains(const std::string& section, const std::string& key) const {
  bool pending = false;
  return Lookup(section, key, pending).has_value();
}

std::string SettingsStore::readText(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
  bool pending = false;
  const std::optional<std::string> stored = Lookup(section, key, pending);
  const std::string result = stored ? *stored : fallback;
  // Values from pending writes are not recorded, so seen_ only ever holds what came from the file.
  if (!pending) Saw(section, key, stored, result);
  return result;
}

int SettingsStore::readInt(const std::string& section, const std::string& key, int fallback) const {
  bool pending = false;
  const std::optional<std::string> stored = Lookup(section, key, pending);
  int value = 0;
  const int result = stored && ParseNumber(*stored, value) ? value : fallback;
  if (!pending) Saw(section, key, stored, std::to_string(result));
  return result;
}

bool SettingsStore::readBool(const std::string& section, const std::string& key, bool fallback) const {
  bool pending = false;
  const std::optional<std::string> stored = Lookup(section, key, pending);
  long long value = 0;
  const bool result = stored && ParseNumber(*stored, value) ? value != 0 : fallback;
  // A stored "2" gives texts {"2", "1"}, so writeBool(true) later counts as no change.
  if (!pending) Saw(section, key, stored, result ? "1" : "0");
  return result;
}

void SettingsStore::writeInt(const std::string& section, const std::string& key, int value, Write how) {
  writeText(section, key, std::to_string(value), how);
}

void SettingsStore::writeBool(const std::string& section, const std::string& key, bool value, Write how) {
  writeText(section, key, value ? "1" : "0", how);
}

void SettingsStore::writeText(const std::string& section, const std::string& key, const std::string& value,
                              Write how) {
  // An invalid name is reported and dropped; nothing becomes pending.
  if (!SettingsText::ValidSection(section) || !SettingsText::ValidKey(key)) {
    ReportProblem("the settings cannot hold a key named [" + section + "] " + key);
    return;
  }
  const std::string name = Folded(section, key);
  bool changed;
  // Over always counts as changed; otherwise the value is compared with what was read, or else
  // with the parsed file. Reading a missing key with default 5 records {"5"}, so writing 5 is
  // unchanged and only fills the key in.
  if (how == Write::Over) {
    changed = true;
  } else if (const auto seen = seen_.find(name); seen != seen_.end()) {
    changed = std::find(seen->second.texts.begin(), seen->second.texts.end(), value) == seen->second.texts.end();
  } else {
    const std::optional<std::string> stored = text_.value(section, key);
    changed = !stored || *stored != value;
  }
  // There is at most one pending write per name; a later write replaces its value and whether it
  // is a change.
  for (Pending& p : pending_) {
    if (Folded(p.section, p.key) == name) {
      p.value = value;
      p.changed = changed;
      return;
    }
  }
  pending_.push_back({section, key, value, changed});
}

void SettingsStore::edit(Edit change) { edits_.push_back(std::move(change)); }

bool SettingsStore::Report(const std::string& why) const {
  ReportProblem("cannot save the settings to " + file_ + ": " + why +
                "; the file stays as it was and the changes wait for the next save");
  return false;
}

bool SettingsStore::flush() {
  // Writing back what the file held when last read is nothing to save.
  std::erase_if(pending_, [&](const Pending& p) { return !p.changed && text_.value(p.section, p.key); });
  if (!hasPending()) return true;
  const QString path = QString::fromStdString(file_);
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return Report("cannot make the folder " + folder.toStdString());

  // Must run before the QLockFile is made, so that a leftover empty lock does not block tryLock.
  RemoveLeftEmptyLock(path + ".lock");
  QLockFile lock(path + ".lock");
  if (!lock.tryLock(kLockWaitMs)) {
    switch (lock.error()) {
      case QLockFile::LockFailedError:
        return Report("another program holds " + file_ + ".lock");
      case QLockFile::PermissionError:
        return Report("cannot make the lock file " + file_ + ".lock: permission denied");
      default:
        return Report("cannot make the lock file " + file_ + ".lock");
    }
  }

  // Another game may have saved since this one read the file: start from the disk.
  std::string bytes, error;
  // The stamp comes before the read, as in Load, so the failure path can keep the stamp that
  // matches the bytes it restores.
  const Stamp stamp = CurrentStamp();
  const FileRead read = ReadWholeFile(file_, kLargestFile, bytes, error);
  // A missing file reads as empty bytes and is built up from nothing; a failed read stops the save
  // with nothing changed.
  if (read == FileRead::Failed) return Report(error);
  SettingsText disk(bytes);
  for (const Pending& p : pending_) {
    const std::optional<std::string> stored = disk.value(p.section, p.key);
    // A changed key is set wherever the disk differs; an unchanged one only where the disk lacks
    // it, so another game's value stands.
    if (p.changed ? stored != p.value : !stored) disk.set(p.section, p.key, p.value);
  }
  // Edits run after the pending keys, so they see this run's writes.
  for (const Edit& change : edits_) change(disk);

  // The file is written only if its bytes change, or if it is missing, so that it gets created.
  if (read == FileRead::Missing || disk.bytes() != bytes) {
    std::string why;
    if (!SaveWholeFile(file_, disk.bytes(), why)) {
      // The parsed copy takes the bytes just read from the disk, so reads see other games' saves,
      // while pending writes and edits stay for the next flush.
      text_ = SettingsText(std::move(bytes));
      stamp_ = stamp;
      return Report(why);
    }
  }
  text_ = std::move(disk);
  // Stamped after the save, so this run's own file is not reloaded by refresh.
  stamp_ = CurrentStamp();
  // What this run changed is what it holds now; writing it again is no change.
  for (const Pending& p : pending_)
    if (p.changed) seen_[Folded(p.section, p.key)] = Seen{false, {p.value}};
  pending_.clear();
  edits_.clear();
  // The lock file is released when lock goes out of scope here, as on every earlier return.
  return true;
}

}  // namespace blivo
