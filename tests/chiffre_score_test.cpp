/*
 * Tests a per-character cipher and the five-place best-time lists kept through it in a settings
 * file. TChiffre::Setup picks the alphabet and seed, falling back to defaults for an empty
 * alphabet and a zero seed; Encode shifts only characters found in the alphabet, by amounts that
 * depend on their position, and Decode undoes this under the same setup. A list entry is stored as
 * scrambled "time,name" text under the "highscore" group, one key per place, formed from a list
 * key plus 0 to 4, beside a "player" key. ParseEntry splits the time off at the first comma,
 * PlaceFor ranks a new time below its equals, InsertAt pushes later places down, and
 * SaveScoreChoice merges a choice into the list as the file holds it when saving.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <set>

#include "scores/chiffre.h"
#include "scores/score_list.h"

namespace blivo {
namespace {

// Empty alphabet and zero seed select both defaults, as the next test checks.
TChiffre Default() {
  TChiffre c;
  c.Setup("", 0);
  return c;
}

// Negative seeds lose their sign (-17 gives 17); INT32_MAX and INT32_MIN both end at 2147482863.
TEST(Chiffre, SetupFillsInTheDefaultsAndBoundsTheSeed) {
  TChiffre c;
  c.Setup("", 0);
  EXPECT_EQ(c.alphabet(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  EXPECT_EQ(c.seed(), 61473);
  c.Setup("abc", -17);
  EXPECT_EQ(c.alphabet(), "abc");
  EXPECT_EQ(c.seed(), 17);
  c.Setup("", 2147483647);
  EXPECT_EQ(c.seed(), 2147482863);
  c.Setup("", INT32_MIN);
  EXPECT_EQ(c.seed(), 2147482863);
}

TEST(Chiffre, ScramblesOnlyAlphabetCharactersAndDecodesBack) {
  const TChiffre c = Default();
  // Covers commas, spaces, multibyte UTF-8 and the empty string: the length stays the same,
  // characters outside the alphabet stay where they are, and Decode restores the input.
  for (const std::string plain : {"0,Mr. Brain", "420,Anna", "17,red, green, blue", "99,Jürgen Groß", ""}) {
    const std::string coded = c.Encode(plain);
    ASSERT_EQ(coded.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const bool inAlphabet = c.alphabet().find(plain[i]) != std::string::npos;
      if (!inAlphabet) {
        EXPECT_EQ(coded[i], plain[i]) << plain << " at " << i;
      }
    }
    EXPECT_EQ(c.Decode(coded), plain);
  }
  // At least one alphabet character must change, or an Encode that did nothing would pass the loop
  // above.
  EXPECT_NE(c.Encode("0,Mr. Brain"), "0,Mr. Brain");
  // The shifts depend on the place in the text: equal letters need not stay equal.
  const std::string coded = c.Encode("aaaaaaaa");
  EXPECT_GT(std::set<char>(coded.begin(), coded.end()).size(), 1u);
}

TEST(Chiffre, AnotherSeedScramblesDifferently) {
  TChiffre a = Default(), b;
  b.Setup("", 12345);
  EXPECT_NE(a.Encode("1234,Player"), b.Encode("1234,Player"));
  // Decoding with another seed must not give back the plain text.
  EXPECT_NE(b.Decode(a.Encode("1234,Player")), "1234,Player");
}

class ScoreStore : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary directory, so the file starts out absent.
  std::string file() const { return dir.filePath("V1.ini").toStdString(); }
  void Write(const std::string& key, const std::vector<std::int32_t>& times) {
    SettingsStore store(file());
    ScoreList list;
    // Names each entry "P" plus its time, so tests can tell the old entries from new ones; at most
    // five times fit the list.
    for (std::size_t i = 0; i < times.size(); ++i) list[i] = {"P" + std::to_string(times[i]), times[i]};
    SaveScoreList(store, cipher, key, list, "Anna");
  }
  QTemporaryDir dir;
  TChiffre cipher = Default();
};

TEST_F(ScoreStore, AnEmptyStoreShowsFiveEmptyPlacesAndSavesThemScrambled) {
  SettingsStore store(file());
  // With no stored keys, every place loads as the default name with time 0.
  const ScoreList list = LoadScoreList(store, cipher, "grip");
  for (const ScoreEntry& e : list) EXPECT_EQ(e, (ScoreEntry{"Mr. Brain", 0}));
  EXPECT_EQ(ReadPlayer(store), "Mr. Brain");
  SaveScoreList(store, cipher, "grip", list, "Mr. Brain");
  const SettingsStore again(file());
  for (int i = 0; i < 5; ++i) {
    // Keys are the list key plus the place number, grip0 to grip4, and none may hold the plain
    // text.
    const std::string stored = again.readText("highscore", "grip" + std::to_string(i), "");
    EXPECT_NE(stored, "0,Mr. Brain");
    EXPECT_EQ(cipher.Decode(stored), "0,Mr. Brain");
  }
  EXPECT_EQ(again.readText("highscore", "player", ""), "Mr. Brain");
}

TEST_F(ScoreStore, ANewTimeTakesThePlaceBelowItsEqualAndTheLastDropsOut) {
  Write("hexa2", {100, 200, 300, 400, 500});
  SettingsStore store(file());
  ScoreList list = LoadScoreList(store, cipher, "hexa2");
  // A full list rejects a time equal to or above its last: 500 ties the fifth place and gets -1.
  EXPECT_EQ(PlaceFor(list, 500), -1);
  EXPECT_EQ(PlaceFor(list, 600), -1);
  EXPECT_EQ(PlaceFor(list, 50), 0);
  // 300 ties place 2 and goes below it, to place 3.
  const int place = PlaceFor(list, 300);
  ASSERT_EQ(place, 3);
  InsertAt(list, place, {"New", 300});
  const std::int32_t times[5] = {100, 200, 300, 300, 400};
  // InsertAt moves 300 and 400 down one place and drops 500 off the end.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i].time, times[i]);
  EXPECT_EQ(list[2].name, "P300");
  EXPECT_EQ(list[3].name, "New");
  // hexa1 is a separate key set from hexa2, so it loads as empty places.
  EXPECT_EQ(LoadScoreList(store, cipher, "hexa1")[0].time, 0) << "each variant keeps its own list";
}

TEST(ScorePlaces, EveryPlaceCanBeEarnedAndATieGoesBelow) {
  const ScoreList full{{{"A", 100}, {"B", 200}, {"C", 300}, {"D", 400}, {"E", 500}}};
  struct Case {
    std::int32_t time;
    int place;
  } cases[] = {{99, 0},  {100, 1}, {101, 1}, {200, 2}, {299, 2}, {300, 3},
               {399, 3}, {400, 4}, {499, 4}, {500, -1}, {501, -1}};
  // A time equal to the entry at place i earns place i+1; 500 ties the last place, so it earns
  // none.
  for (const Case& c : cases) EXPECT_EQ(PlaceFor(full, c.time), c.place) << c.time;
  // A list with room: the first empty place takes any time that no entry beats.
  ScoreList four = full;
  four[4] = ScoreEntry{};
  // An empty place (time 0) ends the ranking: 450 and 4000 both go to place 4.
  EXPECT_EQ(PlaceFor(four, 450), 4);
  EXPECT_EQ(PlaceFor(four, 4000), 4);
  EXPECT_EQ(PlaceFor(four, 400), 4) << "the equal time above stays first";
  InsertAt(four, 4, {"F", 4000});
  EXPECT_EQ(four[4], (ScoreEntry{"F", 4000}));
  EXPECT_EQ(four[3], (ScoreEntry{"D", 400}));
}

TEST_F(ScoreStore, NamesWithCommasReadBackWhole) {
  SettingsStore store(file());
  ScoreList list;
  list[0] = {"red, green, blue", 77};
  SaveScoreList(store, cipher, "okto", list, "red, green, blue");
  const SettingsStore again(file());
  // Only the first comma separates the time, so the commas inside the name read back as they were.
  EXPECT_EQ(LoadScoreList(again, cipher, "okto")[0], (ScoreEntry{"red, green, blue", 77}));
  EXPECT_EQ(ReadPlayer(again), "red, green, blue");
}

TEST_F(ScoreStore, UnreadableEntriesAreEmptyPlacesAndTimelessOnesKeepTheirName) {
  SettingsStore store(file());
  store.writeText("highscore", "wedd10", cipher.Encode("no comma"));
  store.writeText("highscore", "wedd11", cipher.Encode("12x,Bob"));
  store.writeText("highscore", "wedd12", cipher.Encode("-5,Eve"));
  store.writeText("highscore", "wedd13", "garbage that was never scrambled");
  store.writeText("highscore", "wedd14", cipher.Encode("99999999999,Max"));
  // The keys are wedd10 to wedd14, one per place, in the order written above.
  const ScoreList list = LoadScoreList(store, cipher, "wedd1");
  EXPECT_EQ(list[0], ScoreEntry{});
  EXPECT_EQ(list[1], ScoreEntry{});
  // A negative time keeps its name and becomes an empty place with time 0; no comma, trailing
  // junk, an unscrambled string and an out-of-range number all give a blank entry.
  EXPECT_EQ(list[2], (ScoreEntry{"Eve", 0}));
  EXPECT_EQ(list[3], ScoreEntry{});
  EXPECT_EQ(list[4], ScoreEntry{});
}

// Two games with the same list open: each keeps what it is given at OK, put
// into the list as the other left it on disk.
TEST_F(ScoreStore, TwoGamesThatEnterTimesIntoOneListKeepBothInTimeOrder) {
  using Places = std::vector<ScoreEntry>;
  struct Case {
    const char* what;
    std::vector<std::int32_t> before;  // entries named "P<time>"
    std::int32_t first, second;        // the first game saves first
    Places after;
  };
  const Case cases[] = {
      {"into an empty list", {}, 300, 200, {{"Second", 200}, {"First", 300}}},
      {"the second slower", {100}, 200, 300, {{"P100", 100}, {"First", 200}, {"Second", 300}}},
      {"a tie keeps the older first", {100, 400}, 250, 250,
       {{"P100", 100}, {"First", 250}, {"Second", 250}, {"P400", 400}}},
      {"the last place taken twice", {10, 20, 30, 40}, 45, 41,
       {{"P10", 10}, {"P20", 20}, {"P30", 30}, {"P40", 40}, {"Second", 41}}},
      {"the second earns no place any more", {10, 20, 30, 40}, 41, 45,
       {{"P10", 10}, {"P20", 20}, {"P30", 30}, {"P40", 40}, {"First", 41}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an absent file.
    QFile::remove(QString::fromStdString(file()));
    Write("grip", c.before);
    // Two stores on one file stand for two running games.
    SettingsStore first(file()), second(file());
    // Both show the list, then both save.
    LoadScoreList(first, cipher, "grip");
    LoadScoreList(second, cipher, "grip");
    ASSERT_TRUE(SaveScoreChoice(first, cipher, "grip", {ScoreEntry{"First", c.first}}, "First"));
    // Trace of "the last place taken twice": the first game puts 45 in place 4; the second reads
    // that from disk, 41 beats 45, so 41 takes place 4 and 45 drops out. With 41 saved first, 45
    // ties nothing but loses to the full list's last place, so it earns nothing.
    ASSERT_TRUE(SaveScoreChoice(second, cipher, "grip", {ScoreEntry{"Second", c.second}}, "Second"));
    const SettingsStore after(file());
    Places used;
    for (const ScoreEntry& e : LoadScoreList(after, cipher, "grip"))
      if (e.time > 0) used.push_back(e);
    EXPECT_EQ(used, c.after);
    // The player key holds whoever saved last.
    EXPECT_EQ(ReadPlayer(after), "Second");
  }
}

TEST_F(ScoreStore, ViewingOrClearingSavesTheListAsTheDiskHoldsItNotAsItWasShown) {
  Write("okto", {100});
  SettingsStore viewer(file()), clearer(file());
  // The viewer loads before the other game saves, so its shown list is stale.
  LoadScoreList(viewer, cipher, "okto");
  {
    SettingsStore other(file());
    ASSERT_TRUE(SaveScoreChoice(other, cipher, "okto", {ScoreEntry{"Other", 50}}, "Other"));
  }
  // A choice with no entry writes the list back as the disk now holds it, so the entry from the
  // other game survives.
  ASSERT_TRUE(SaveScoreChoice(viewer, cipher, "okto", {}, "Viewer"));
  {
    const SettingsStore after(file());
    EXPECT_EQ(LoadScoreList(after, cipher, "okto")[0], (ScoreEntry{"Other", 50})) << "OK after viewing loses nothing";
    EXPECT_EQ(LoadScoreList(after, cipher, "okto")[1].time, 100);
  }
  // A choice with no entry and true empties every place.
  ASSERT_TRUE(SaveScoreChoice(clearer, cipher, "okto", {std::nullopt, true}, "Mr. Brain"));
  const SettingsStore after(file());
  for (const ScoreEntry& e : LoadScoreList(after, cipher, "okto")) EXPECT_EQ(e, ScoreEntry{});
}

TEST(Chiffre, GermanAndFrenchNamesScrambleCharacterByCharacter) {
  // Worked out apart from the program, one shift per character (the default
  // seed's first shifts are 28, 23, 3, 2, 51, 41, 1, 14, 61, 23, 17, 28, 39).
  // Letters with accents are no letters of the alphabet: they stay, and use
  // up one shift each, as any other character does.
  const TChiffre c = Default();
  const struct {
    const char *plain, *coded;
  } cases[] = {
      {"0,Mr. Brain", "S,Pt. C5Z54"},
      {"120,Zoë Überlänge", "TP3,OTë ÜyvJOäaR4"},
      {"777,Jürgen Groß", "ZUA,8üsudA iUbß"},
      {"35,François Lefèvre", "VS,HgFoçn59 yRSèLWT"},
      {"9,Élise Noël", "b,ÉnXXf MBëD"},
  };
  // Trace of the first characters: '0' is alphabet index 52, plus 28 is 80, and 80 minus 62 is 18,
  // which is 'S'; ',' stays put but uses up the shift of 23; 'M' (12) plus 3 gives 'P'.
  for (const auto& k : cases) {
    EXPECT_EQ(c.Encode(k.plain), k.coded) << k.plain;
    EXPECT_EQ(c.Decode(k.coded), k.plain) << k.coded;
  }
  // As the entry is kept: the game shows the name whole, not "Zoë ÜWIWbävcQ".
  EXPECT_EQ(ParseEntry(c.Decode("TP3,OTë ÜyvJOäaR4")), (ScoreEntry{"Zoë Überlänge", 120}));
}

TEST(Chiffre, ABrokenByteIsOneCharacterOutsideTheAlphabet) {
  const TChiffre c = Default();
  // '1' '2' ',' 'A' 0xC3 '(' 'B' 0xFF: eight characters, eight shifts.
  const std::string plain = "12,A\xC3(B\xFF";
  // 'A' gets the fourth shift, 2, and becomes 'C'; 0xC3 and '(' use up 51 and 41 unchanged; 'B'
  // plus 1 is 'C'.
  EXPECT_EQ(c.Encode(plain), "TP,C\xC3(C\xFF");
  EXPECT_EQ(c.Decode(c.Encode(plain)), plain);
  // An overlong form, a surrogate and a sequence cut short are broken bytes too.
  for (const std::string odd : {"\xC0\xAF" "ab", "\xED\xA0\x80" "ab", "\xE2\x82" "ab", "ab\xF0\x9F\x98"}) {
    const std::string coded = c.Encode(odd);
    // Every broken sequence keeps its byte count and decodes back exactly.
    EXPECT_EQ(coded.size(), odd.size());
    EXPECT_EQ(c.Decode(coded), odd);
  }
}

TEST(Chiffre, AnAlphabetOfLettersWithAccentsWorksPerCharacter) {
  TChiffre c;
  // The alphabet's four letters each take two bytes in UTF-8.
  c.Setup("äöüß", 5);
  const std::string plain = "ä ö-ü:ß, x";
  const std::string coded = c.Encode(plain);
  EXPECT_EQ(c.Decode(coded), plain);
  // Letters stay letters of the alphabet, whole characters; the rest stays put.
  const QString q = QString::fromStdString(coded);
  // QString counts characters: ten, the same as the plain text, so each coded letter is one whole
  // letter, not stray bytes.
  ASSERT_EQ(q.size(), 10) << coded;
  for (int i : {0, 2, 4, 6}) EXPECT_TRUE(QString::fromUtf8("äöüß").contains(q[i])) << coded;
  // The comma, the space and x lie outside this alphabet and stay as they are.
  EXPECT_EQ(q.mid(7), ", x");
}

TEST(ScoreEntries, ParseTakesTheTimeBeforeTheFirstComma) {
  const struct {
    std::string plain;
    ScoreEntry entry;
  } cases[] = {
      {"420,Anna", {"Anna", 420}},
      {"17,red, green, blue", {"red, green, blue", 17}},
      {"0,Mr. Brain", {"Mr. Brain", 0}},
      {"0,Eve", {"Eve", 0}},
      {"-5,Eve", {"Eve", 0}},
      {"-2147483648,Low", {"Low", 0}},
      {"2147483647,Max", {"Max", 2147483647}},
      {"+7,Sam", {"Sam", 7}},
      {" 8,Tom", {"Tom", 8}},
      {"9,", {"", 9}},
      {"", {}},
      {"no comma", {}},
      {",Bob", {}},
      {"-,Bob", {}},
      {"12x,Bob", {}},
      {"1 2,Bob", {}},
      {"2147483648,Max", {}},
      {"-2147483649,Max", {}},
      {"99999999999999999999999,Max", {}},
  };
  // A leading '+' or space is accepted, but a space inside the digits is not; negatives become 0
  // and keep the name; the int32 limits parse, while one past either limit, no digits or trailing
  // junk give a blank entry.
  for (const auto& c : cases) EXPECT_EQ(ParseEntry(c.plain), c.entry) << c.plain;
}

TEST_F(ScoreStore, AnEntryWithoutATimeIsAnEmptyPlaceThatKeepsItsName) {
  SettingsStore store(file());
  store.writeText("highscore", "grip0", cipher.Encode("-3,Eve"));
  store.writeText("highscore", "grip1", cipher.Encode("100,Bob"));
  ScoreList list = LoadScoreList(store, cipher, "grip");
  EXPECT_EQ(list[0], (ScoreEntry{"Eve", 0}));
  // The empty place 0 comes before Bob's 100, so any time lands there.
  EXPECT_EQ(PlaceFor(list, 500), 0) << "an empty place takes any time";
  SaveScoreList(store, cipher, "grip", list, "Anna");
  const SettingsStore again(file());
  // Saving writes the negative time back as 0.
  EXPECT_EQ(cipher.Decode(again.readText("highscore", "grip0", "")), "0,Eve");
  EXPECT_EQ(cipher.Decode(again.readText("highscore", "grip1", "")), "100,Bob");
}

}  // namespace
}  // namespace blivo
