/*
 * Reads, ranks and writes a five-place high-score list. Each place is kept as an encoded
 * "time,name" text under the "highscore" section, with keys key0 to key4. LoadScoreList decodes
 * each place and hands it to ParseEntry. PlaceFor and InsertAt put a new time into the list so
 * that times rise down the list. SaveScoreList writes a list as it is given, while SaveScoreChoice
 * queues an edit that rereads the places from the disk under the store's lock at flush time; both
 * savers also write "player" and then flush.
 */
#include "scores/score_list.h"

#include <climits>

namespace blivo {

namespace {

constexpr const char* kSection = "highscore";

// Places are numbered 0 to 4, so PlaceKey("fast", 2) gives "fast2".
std::string PlaceKey(const std::string& key, int place) { return key + std::to_string(place); }

std::string EntryText(const TChiffre& cipher, const ScoreEntry& entry) {
  // The time comes first, so time 4213 and name "Ann" become the encoding of "4213,Ann"; an empty
  // place is written as time 0 with its name.
  return cipher.Encode(std::to_string(entry.time) + "," + entry.name);
}

}  // namespace

ScoreEntry ParseEntry(const std::string& plain) {
  const std::size_t comma = plain.find(',');
  if (comma == std::string::npos) return {};
  std::size_t at = 0;
  while (at < comma && (plain[at] == ' ' || plain[at] == '\t')) ++at;
  // A sign is taken once; a sign or blanks with no digits before the comma leave at == comma and
  // give the default empty place.
  const bool negative = at < comma && plain[at] == '-';
  if (at < comma && (plain[at] == '-' || plain[at] == '+')) ++at;
  if (at == comma) return {};
  long long time = 0;
  for (; at < comma; ++at) {
    if (plain[at] < '0' || plain[at] > '9') return {};
    time = time * 10 + (plain[at] - '0');
    // The bound INT32_MAX + 1 lets "-2147483648" through, and stopping as soon as it is passed
    // keeps time * 10 from overflowing on a long run of digits.
    if (time > INT32_MAX + 1LL) return {};
  }
  if (negative) time = -time;
  // After the sign, "2147483648" is rejected here and gives the default place, while "-5,Bob" gets
  // past and becomes time 0 with the name "Bob".
  if (time > INT32_MAX) return {};
  // A place without a time is empty, but keeps the name it was given.
  return {plain.substr(comma + 1), time > 0 ? static_cast<std::int32_t>(time) : 0};
}

ScoreList LoadScoreList(const SettingsStore& store, const TChiffre& cipher, const std::string& key) {
  ScoreList list;
  for (int i = 0; i < 5; ++i) list[i] = ParseEntry(cipher.Decode(store.readText(kSection, PlaceKey(key, i), "")));
  return list;
}

int PlaceFor(const ScoreList& list, std::int32_t time) {
  for (int i = 0; i < 5; ++i)
    if (list[i].time == 0 || list[i].time > time) return i;
  return -1;
}

void InsertAt(ScoreList& list, int place, const ScoreEntry& entry) {
  // Copying from the bottom up moves each entry before it is overwritten; the fifth entry falls
  // off. place must be 0 to 4, never PlaceFor's -1.
  for (int i = 4; i > place; --i) list[i] = list[i - 1];
  list[place] = entry;
}

void SaveScoreList(SettingsStore& store, const TChiffre& cipher, const std::string& key, const ScoreList& list,
                   const std::string& player) {
  store.writeText(kSection, "player", player);
  for (int i = 0; i < 5; ++i) store.writeText(kSection, PlaceKey(key, i), EntryText(cipher, list[i]));
  store.flush();
}

bool SaveScoreChoice(SettingsStore& store, const TChiffre& cipher, const std::string& key, const ScoreChoice& choice,
                     const std::string& player) {
  // Captured by copy because the lambda runs later, inside flush, after this call's arguments may
  // be gone.
  store.edit([cipher, key, choice, player](SettingsText& disk) {
    ScoreList list;
    // With clear set the list keeps five default entries, so writing them empties every place.
    if (!choice.clear) {
      for (int i = 0; i < 5; ++i)
        list[i] = ParseEntry(cipher.Decode(disk.value(kSection, PlaceKey(key, i)).value_or("")));
      if (choice.entry)
        if (const int place = PlaceFor(list, choice.entry->time); place >= 0) InsertAt(list, place, *choice.entry);
    }
    disk.set(kSection, "player", player);
    for (int i = 0; i < 5; ++i) disk.set(kSection, PlaceKey(key, i), EntryText(cipher, list[i]));
  });
  // On false the edit stays queued and is worked out again at the next flush.
  return store.flush();
}

std::string ReadPlayer(const SettingsStore& store) { return store.readText(kSection, "player", kNobody); }

}  // namespace blivo
