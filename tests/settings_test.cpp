/*
 * Tests a settings store that reads and edits an INI-style file as raw text. Values come back
 * exactly as they stand, and a save replaces only the lines whose values changed. It adds keys
 * that are missing after their section's last entry and keeps every other byte, including
 * comments, foreign sections, mixed line breaks and undecodable data. The SettingsFile fixture
 * gives each test its own temporary folder holding V1.ini, with helpers that write it as text or
 * raw bytes and read its bytes and entries back. The tests run from ReadCommonSettings and
 * WriteCommonSettings through flush and refresh with two stores on one file, locks and failed
 * saves, down to ReadWholeFile, FileParts and SettingsText; nothing reaches the disk before flush,
 * which returns false on failure and keeps the changes pending.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/common_settings.h"
#include "puzzles/board.h"
#include "scores/chiffre.h"
#include "scores/score_list.h"
#include "storage/whole_file.h"

namespace blivo {
namespace {

using namespace std::string_literals;

// Each test owns a QTemporaryDir that is removed with the fixture, so files, locks and leftovers
// of one test do not reach the next.
class SettingsFile : public ::testing::Test {
 protected:
  // QFile::write of a const char* stops at the first NUL, so this suits plain text only. It
  // returns the path so that a store can be built from the result in one expression.
  std::string Write(const char* text) {
    QFile file(dir.filePath("V1.ini"));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return file.fileName().toStdString();
  }
  std::string path() const { return dir.filePath("V1.ini").toStdString(); }
  // The length comes from the string, not from a terminator, so embedded NUL bytes reach the file.
  // The file is closed when the QFile goes out of scope.
  void WriteBytes(const std::string& bytes) {
    QFile file(dir.filePath("V1.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // Returns the file's exact bytes, or the marker "(no file)" when it cannot be opened, so a
  // missing file never compares equal to expected empty content.
  std::string Bytes() const {
    QFile file(dir.filePath("V1.ini"));
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    return file.readAll().toStdString();
  }
  // Hidden entries are listed too, so a leftover lock or temporary save file would show up next to
  // V1.ini.
  QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

  QTemporaryDir dir;
};

// The fresh folder has no V1.ini yet, so every field must come from the defaults.
TEST_F(SettingsFile, AnEmptyStoreGivesTheDefaults) {
  const SettingsStore store(path());
  // tongue -1, Gripple, variants 1 and 1, sound and music on.
  EXPECT_EQ(ReadCommonSettings(store), (CommonSettings{-1, 0, {1, 1, 1, 1}, true, true}));
}

// Hexagon's variant is clamped to 1..3 and Wedding's to 1..4: hmode=0 gives 1, hmode=7 gives 3 and
// wmode=9 gives 4. A mode of 7 or -1 is not clamped but falls back to 0. A single leading plus is
// accepted (+2 reads as 2), but +-2 or ++3 gives the default. Quotes are stripped before parsing,
// so " 3 " reads as 3. sound=0, a quoted "0" and +0 turn sound off; 5 reads as on, while yes or a
// bare + leaves the default, which is on.
TEST_F(SettingsFile, StoredValuesAreClampedOrFallBack) {
  struct Case {
    const char* text;
    int mode, hmode, wmode;
    bool sound;
  } cases[] = {
      {"[common]\nhmode=0\nwmode=9\n", 0, 1, 4, true},
      {"[common]\nhmode=-5\nwmode=0\n", 0, 1, 1, true},
      {"[common]\nhmode=7\nmode=2\nsound=0\n", 2, 3, 1, false},
      {"[common]\nmode=7\nsound=5\n", 0, 1, 1, true},
      {"[common]\nmode=-1\nsound=yes\nhmode=two\n", 0, 1, 1, true},
      {"[common]\nmode=\" 3 \"\nsound=\"0\"\n", 3, 1, 1, false},
      {"[common]\nmode=+2\nhmode=+3\nsound=+0\n", 2, 3, 1, false},
      {"[common]\nmode=+-2\nhmode=++3\nsound=+\n", 0, 1, 1, true},
  };
  // Write opens the file WriteOnly, which truncates it, so no value of an earlier case survives
  // into the next. Each expectation prints the case's text when it fails.
  for (const Case& c : cases) {
    const SettingsStore store(Write(c.text));
    const CommonSettings s = ReadCommonSettings(store);
    EXPECT_EQ(s.mode, c.mode) << c.text;
    EXPECT_EQ(s.variants[Hexagon], c.hmode) << c.text;
    EXPECT_EQ(s.variants[Wedding], c.wmode) << c.text;
    EXPECT_EQ(s.sound, c.sound) << c.text;
  }
}

// The store lives in its own block so that it is gone before the file is read. The second store
// must then parse the bytes on disk, not anything held in memory.
TEST_F(SettingsFile, WrittenSettingsReadBackAsTextTheyWereWrittenAs) {
  {
    SettingsStore store(path());
    // Variants {1,2,1,4} are written; the loop below must find hmode=2 and wmode=4 in the file,
    // taken from the second and fourth variant.
    WriteCommonSettings(store, {1, 3, {1, 2, 1, 4}, false, true});
    ASSERT_TRUE(store.flush());
  }
  QFile file(QString::fromStdString(path()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // Only containment is checked here, so key order and the section line are free; exact bytes are
  // pinned in later tests.
  for (const char* line : {"tongue=1", "mode=3", "hmode=2", "wmode=4", "sound=0", "music=1"})
    EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.toStdString();
  const SettingsStore again(path());
  EXPECT_EQ(ReadCommonSettings(again), (CommonSettings{1, 3, {1, 2, 1, 4}, false, true}));
}

TEST_F(SettingsFile, AnUnquotedTextWithCommasReadsAsItsText) {
  const SettingsStore store(Write("[common]\nMainForm=200,0,1,40,50,540,466\n[highscore]\nplayer=Anna, Ben\n"));
  EXPECT_EQ(store.readText("common", "MainForm", ""), "200,0,1,40,50,540,466");
  // Exactly as it stands: no list is made of it, no blank is lost.
  EXPECT_EQ(store.readText("highscore", "player", ""), "Anna, Ben");
}

TEST_F(SettingsFile, AnUnwritableFileIsReportedNotFatal) {
  // A folder where the file should be cannot be written, not even by root.
  ASSERT_TRUE(QDir(dir.path()).mkdir("V1.ini"));
  SettingsStore store(path());
  store.writeInt("common", "mode", 1);
  // The failure is reported by returning false, not by ending the program.
  EXPECT_FALSE(store.flush());
  // The written value stays in memory, so reads after a failed save still see it.
  EXPECT_EQ(store.readInt("common", "mode", 0), 1) << "the game goes on with what it has";
}

// FormatWindowPlacement and ParseWindowPlacement must round-trip the four edges. The bad strings
// are rejected: six or eight numbers, a first number of 201, a non-number, a trailing comma and an
// eleven-digit number.
TEST(WindowPlacement, OnlySevenNumbersStartingWith200AreTaken) {
  const auto p = ParseWindowPlacement(FormatWindowPlacement({661, 422, 1167, 822}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->left, 661);
  EXPECT_EQ(p->top, 422);
  EXPECT_EQ(p->right, 1167);
  EXPECT_EQ(p->bottom, 822);
  for (const char* bad : {"", "200,0,1,5,5,100", "201,0,1,5,5,100,100", "200,0,1,5,5,100,100,1",
                          "200,0,1,x,5,100,100", "200,0,1,5,5,100,100,", "200,0,1,5,5,100,99999999999"})
    EXPECT_FALSE(ParseWindowPlacement(bad)) << bad;
  // The second number may be other than 0 and the edges may be negative.
  EXPECT_TRUE(ParseWindowPlacement("200,2,1,-30,10,470,410"));
}

// The game at its close: it read section "common", the player chose German and
// Hexagon's second variant, and it writes the whole section back.
void CloseTheGame(SettingsStore& store) {
  // Reading first means only tongue and Hexagon's variant differ from what the file gave; every
  // other field is passed back as it was read.
  CommonSettings s = ReadCommonSettings(store);
  s.tongue = 1;
  s.variants[Hexagon] = 2;
  WriteCommonSettings(store, s);
}

// Builds little-endian UTF-16: the byte-order mark 0xFF 0xFE, then each code unit low byte first.
// This gives the store a file in an encoding it does not decode, which is why that case expects
// tongue -1.
std::string Utf16(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Each case holds the bytes before, the tongue and mode read from them, and the exact bytes after
// CloseTheGame and a flush. A changed value is replaced inside its own line, keeping blanks around
// '='. Missing keys go after the section's last entry, ahead of trailing comments or blank lines.
// Added line breaks follow the file's first one, LF by default. Sections match in any spelling,
// and of duplicate keys the last one is changed. A file with no usable [common] gets one appended,
// after a line break if it did not end in one.
TEST_F(SettingsFile, HostileFilesAreReadWhereTheyCanBeSavedAndKeepEveryByteNotChanged) {
  const std::string longName(100000, 'x');
  const std::string random = "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01"s;
  const std::string utf16 = Utf16(u"[common]\r\ntongue=1\r\n");
  const std::string nul = "[common]\ntongue=0\nmode=2\0x\n\0\0\n"s;
  const std::string nulAfter = "[common]\ntongue=1\nmode=2\0x\nhmode=2\nwmode=1\nsound=1\nmusic=1\n\0\0\n"s;
  struct Case {
    const char* what;
    std::string before;
    int tongue, mode;  // as read
    std::string after;
  } cases[] = {
      {"an entry with a comma and no quotes",
       "[highscore]\ngrip0=WP3,BW. AErAQ\n[common]\ntongue=0\nmode=1\nhmode=1\nwmode=1\nsound=1\nmusic=1\n", 0, 1,
       "[highscore]\ngrip0=WP3,BW. AErAQ\n[common]\ntongue=1\nmode=1\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"},
      {"a byte-order mark and CR LF", "\xEF\xBB\xBF[common]\r\ntongue=0\r\nmode=3\r\n", 0, 3,
       "\xEF\xBB\xBF[common]\r\ntongue=1\r\nmode=3\r\nhmode=2\r\nwmode=1\r\nsound=1\r\nmusic=1\r\n"},
      {"LF and CR LF mixed", "[common]\r\nmode=2\nsound=0\r\n", -1, 2,
       "[common]\r\nmode=2\nsound=0\r\nhmode=2\r\nwmode=1\r\nmusic=1\r\ntongue=1\r\n"},
      {"a section without its closing bracket", "[common\ntongue=0\nmode=2\n", -1, 0,
       "[common\ntongue=0\nmode=2\n[common]\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\ntongue=1\n"},
      {"a bare quote", "[highscore]\nplayer=\"\n[common]\ntongue=0\n", 0, 0,
       "[highscore]\nplayer=\"\n[common]\ntongue=1\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"},
      {"random bytes", random, -1, 0,
       random + "\r\n[common]\r\nmode=0\r\nhmode=2\r\nwmode=1\r\nsound=1\r\nmusic=1\r\ntongue=1\r\n"},
      {"UTF-16", utf16, -1, 0, utf16 + "\n[common]\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\ntongue=1\n"},
      {"duplicate keys, a section twice in two spellings",
       "[common]\ntongue=0\nhmode=1\nhmode=3\n[Common]\nHMODE=3\n; end\n", 0, 0,
       "[common]\ntongue=1\nhmode=1\nhmode=3\n[Common]\nHMODE=2\nmode=0\nwmode=1\nsound=1\nmusic=1\n; end\n"},
      {"a very long value", "[highscore]\nplayer=" + longName + "\n[common]\ntongue=0\n", 0, 0,
       "[highscore]\nplayer=" + longName + "\n[common]\ntongue=1\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"},
      {"NUL bytes", nul, 0, 0, nulAfter},
      {"comments, blank lines, foreign sections, blanks around '='",
       "; made by hand\n\n[window]\nx = 5 ; not ours\n\n[common]\n# tongue was 1\ntongue = 0\n\n[extra]\nk=v\n", 0, 0,
       "; made by hand\n\n[window]\nx = 5 ; not ours\n\n[common]\n# tongue was 1\ntongue = 1\nmode=0\nhmode=2\n"
       "wmode=1\nsound=1\nmusic=1\n\n[extra]\nk=v\n"},
      {"values quoted by the previous version",
       "[common]\nMainForm=\"200,0,1,40,50,540,466\"\ntongue=0\n[highscore]\nokto0=\"12,a \\\"b\\\" \\\\c\"\n", 0, 0,
       "[common]\nMainForm=\"200,0,1,40,50,540,466\"\ntongue=1\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"
       "[highscore]\nokto0=\"12,a \\\"b\\\" \\\\c\"\n"},
      {"no line break at the end", "[common]\ntongue=0", 0, 0,
       "[common]\ntongue=1\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"},
      {"an empty file", "", -1, 0, "[common]\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\ntongue=1\n"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", -1, 0,
       "\xEF\xBB\xBF[common]\nmode=0\nhmode=2\nwmode=1\nsound=1\nmusic=1\ntongue=1\n"},
      {"a key without a name, an empty value, blanks around a value", "[common]\n=5\ntongue=\nmode =  2  \n", -1, 2,
       "[common]\n=5\ntongue=1\nmode =  2  \nhmode=2\nwmode=1\nsound=1\nmusic=1\n"},
  };
  // WriteBytes overwrites the file for every case. The store sits in an inner block so that it is
  // destroyed before the bytes are compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.before);
    {
      SettingsStore store(path());
      const CommonSettings read = ReadCommonSettings(store);
      EXPECT_EQ(read.tongue, c.tongue);
      EXPECT_EQ(read.mode, c.mode);
      CloseTheGame(store);
      EXPECT_TRUE(store.flush()) << "the close saves";
    }
    // A byte-for-byte comparison, so any change outside the edited lines fails the case.
    EXPECT_EQ(Bytes(), c.after);
    // A new store must read the saved values back, so the appended or edited lines are the ones
    // that count. For the unclosed "[common" line, for example, the appended [common] supplies
    // tongue 1.
    const SettingsStore again(path());
    EXPECT_EQ(ReadCommonSettings(again).tongue, 1);
    EXPECT_EQ(ReadCommonSettings(again).variants[Hexagon], 2);
  }
}

TEST_F(SettingsFile, WhatTheGameReadsIsTheRawTextOfTheValue) {
  WriteBytes(
      "[highscore]\ngrip0=WP3,BW. AErAQ\nplayer=\"\nhexa10=\"12,a \\\"b\\\" \\\\c\"\nhexa11=\" padded \"\n"
      "hexa12=C:\\temp\\n\nhexa13=\"unclosed\nhexa14=  x = y ; z  \nokto0=@Variant(1)\n");
  const SettingsStore store(path());
  const struct {
    const char* key;
    std::string value;
  } cases[] = {
      {"grip0", "WP3,BW. AErAQ"},  {"player", "\""},          {"hexa10", "12,a \"b\" \\c"},
      {"hexa11", " padded "},      {"hexa12", "C:\\temp\\n"}, {"hexa13", "\"unclosed"},
      {"hexa14", "x = y ; z"},     {"okto0", "@Variant(1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(store.readText("highscore", c.key, "?"), c.value) << c.key;
  // The lambda yields a cipher set up as in the test with QSettings. LoadScoreList decodes the
  // "grip" entries with it, and the first one must be the entry stored in grip0.
  EXPECT_EQ(LoadScoreList(store, [] {
              TChiffre c;
              c.Setup("", 0);
              return c;
            }(), "grip")[0],
            (ScoreEntry{"Mr. Brain", 420}));
  EXPECT_EQ(store.readText("HighScore", "GRIP0", "?"), "WP3,BW. AErAQ") << "names match in any case";
}

// Each case pairs a value with the exact line writeText produces. Quotes and escapes are added for
// leading or trailing blanks, line breaks, or text that begins and ends with a quote, since those
// would read back differently bare. A lone quote, an inner quote, a backslash, commas and "=;#["
// stay bare.
TEST_F(SettingsFile, EveryTextIsWrittenSoThatItReadsBackTheSame) {
  const struct {
    std::string value;
    const char* line;  // as it stands in the file
  } cases[] = {
      {"plain", "k=plain"},
      {"", "k="},
      {"17,red, green, blue", "k=17,red, green, blue"},
      {" lead", "k=\" lead\""},
      {"trail\t", "k=\"trail\t\""},
      {"\"quoted\"", "k=\"\\\"quoted\\\"\""},
      {"\"", "k=\""},
      {"a\"b", "k=a\"b"},
      {"back\\slash", "k=back\\slash"},
      {"\"\\\"", "k=\"\\\"\\\\\\\"\""},
      {"line\nbreak", "k=\"line\\nbreak\""},
      {"cr\rinside", "k=\"cr\\rinside\""},
      {"=;#[x]", "k==;#[x]"},
      {"Zoë Überlänge", "k=Zoë Überlänge"},
      {"\xff\xfe\0z"s, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case starts from no file, so the output is exactly one section line and one key line.
    QFile::remove(QString::fromStdString(path()));
    {
      SettingsStore store(path());
      store.writeText("s", "k", c.value);
      ASSERT_TRUE(store.flush());
    }
    // A null line skips the byte check; the last value, with bytes invalid in UTF-8 and a NUL,
    // only has to read back unchanged.
    if (c.line) {
      EXPECT_EQ(Bytes(), std::string("[s]\n") + c.line + "\n");
    }
    const SettingsStore again(path());
    EXPECT_EQ(again.readText("s", "k", "?"), c.value);
  }
}

// QSettings in IniFormat writes the reference file. Every value must read back as the text that
// was set, including a name with non-ASCII letters and cipher-encoded score entries whose plain
// text holds commas, quotes, a semicolon, a backslash and outer blanks.
TEST_F(SettingsFile, FilesOfThePreviousVersionReadAsItWroteThem) {
  TChiffre cipher;
  cipher.Setup("", 0);
  const std::vector<std::pair<std::string, std::string>> values = {
      {"common/MainForm", "200,0,1,661,422,1167,822"},
      {"common/tongue", "1"},
      {"highscore/player", "Zoë Überlänge"},
      {"highscore/grip0", cipher.Encode("420,Mr. Brain")},
      {"highscore/grip1", cipher.Encode("500,red, green, blue")},
      {"highscore/grip2", cipher.Encode("600,say \"hi\"; go")},
      {"highscore/grip3", cipher.Encode("700,back\\slash = fine")},
      {"highscore/grip4", cipher.Encode("800, Zoë ")},
  };
  {
    QSettings old(QString::fromStdString(path()), QSettings::IniFormat);
    // QSettings takes "section/key" paths, so "common/tongue" is written as tongue under [common].
    for (const auto& [key, value] : values) old.setValue(QString::fromStdString(key), QString::fromStdString(value));
    // sync writes the file at once, and the status check makes sure the reference file exists
    // before the store reads it.
    old.sync();
    ASSERT_EQ(old.status(), QSettings::NoError);
  }
  const SettingsStore store(path());
  for (const auto& [key, value] : values) {
    // Splits the same path back into section and key for readText.
    const std::size_t slash = key.find('/');
    EXPECT_EQ(store.readText(key.substr(0, slash), key.substr(slash + 1), "?"), value) << key << " in\n" << Bytes();
  }
  // The third entry's name holds quotes and a semicolon, so it must survive both the file syntax
  // and the cipher.
  EXPECT_EQ(LoadScoreList(store, cipher, "grip")[2], (ScoreEntry{"say \"hi\"; go", 600}));
}

// The text holds blanks around '=', a trailing blank after "mode=2" and "sound=5", none of which
// WriteCommonSettings would write. Every value still equals what was read, so the save must leave
// the bytes alone and not even replace the file.
TEST_F(SettingsFile, WritingBackWhatTheFileHoldsChangesNothing) {
  const std::string text = "[common]\nMainForm = \"200,0,1,40,50,540,466\"\ntongue=1\nmode=2 \nhmode=1\nwmode=4\n"
                           "sound=5\nmusic=1\n";
  WriteBytes(text);
  // The inode is taken before the save; a save that replaces the file would give it a new one.
  struct stat before {};
  ASSERT_EQ(::stat(path().c_str(), &before), 0);
  {
    SettingsStore store(path());
    WriteCommonSettings(store, ReadCommonSettings(store));
    store.writeText("common", "MainForm", store.readText("common", "MainForm", ""));
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(Bytes(), text) << "\"sound=5\" reads as on and stays as it is";
  struct stat after {};
  ASSERT_EQ(::stat(path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not even rewritten";
}

// Runs once from no file and once from a full file with a comment and a foreign section, so
// merging is checked both when keys are created and when they are replaced.
TEST_F(SettingsFile, TwoGamesSideBySideKeepWhatTheOtherDidNotChange) {
  for (const std::string& start : {std::string(), std::string("; ours\n[common]\ntongue=0\nmode=0\nhmode=1\nwmode=1\n"
                                                               "sound=1\nmusic=1\n[elsewhere]\nkeep=me\n")}) {
    SCOPED_TRACE(start.empty() ? "from no file" : "from a full file");
    QFile::remove(QString::fromStdString(path()));
    if (!start.empty()) WriteBytes(start);
    // Both stores read the same starting state before either writes.
    SettingsStore first(path()), second(path());
    CommonSettings one = ReadCommonSettings(first), two = ReadCommonSettings(second);
    one.mode = 2;  // the first player turns to Oktopus
    one.tongue = 0;
    two.sound = false;  // the second switches the sound off
    two.tongue = 1;
    WriteCommonSettings(first, one);
    ASSERT_TRUE(first.flush());
    // The second opens its high-score list after the first has closed; that reads the file anew.
    second.refresh();
    // In this default write, a value equal to what this store read earlier is not written. So the
    // second store's unchanged mode 0 leaves the first's mode 2, while its new tongue 1 replaces
    // the first's 0.
    WriteCommonSettings(second, two);
    ASSERT_TRUE(second.flush());

    const SettingsStore after(path());
    // Expected: tongue 1 and sound off from the second store, mode 2 from the first, variants and
    // music as they started.
    EXPECT_EQ(ReadCommonSettings(after), (CommonSettings{1, 2, {1, 1, 1, 1}, false, true}))
        << "mode of the first, sound of the second, tongue of the last to close:\n" << Bytes();
    if (!start.empty()) {
      EXPECT_EQ(after.readText("elsewhere", "keep", ""), "me");
    }
  }
}

// Two games on one account, each saving its changes as it goes: the one
// closed last leaves every setting as it has them, even one it had saved
// before the other changed it; a close that changes nothing leaves the file.
TEST_F(SettingsFile, TheGameClosedLastLeavesItsSettings) {
  // Every common key and MainForm already stand in the file, so the saves below only replace
  // values and never append.
  WriteBytes("; ours\n[common]\ntongue=0\nmode=1\nhmode=2\nwmode=1\nsound=1\nmusic=1\nMainForm=200,0,1,0,0,500,366\n");
  SettingsStore a(path()), b(path());
  CommonSettings inA = ReadCommonSettings(a), inB = ReadCommonSettings(b);
  a.readText("common", "MainForm", "");
  b.readText("common", "MainForm", "");
  inA.mode = 3;  // A switches to Wedding, and it is saved
  WriteCommonSettings(a, inA);
  ASSERT_TRUE(a.flush());
  // b takes in A's saved mode 3 before making its own changes.
  b.refresh();
  inB.mode = 0;  // then B to Gripple, with the sound off
  inB.sound = false;
  WriteCommonSettings(b, inB);
  b.writeText("common", "MainForm", "200,0,1,600,300,1100,666");
  ASSERT_TRUE(b.flush());

  // B closes, then A: each as its close writes.
  WriteCommonSettings(b, inB, SettingsStore::Write::Over);
  b.writeText("common", "MainForm", "200,0,1,600,300,1100,666", SettingsStore::Write::Over);
  ASSERT_TRUE(b.flush());
  WriteCommonSettings(a, inA, SettingsStore::Write::Over);
  a.writeText("common", "MainForm", "200,0,1,0,0,500,366", SettingsStore::Write::Over);
  ASSERT_TRUE(a.flush());
  EXPECT_EQ(Bytes(), "; ours\n[common]\ntongue=0\nmode=3\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"
                     "MainForm=200,0,1,0,0,500,366\n")
      << "A's puzzle, A's sound, A's place";

  // A third game whose values all stand in the file closes: not a byte changes, nor the file itself.
  struct stat before {};
  ASSERT_EQ(::stat(path().c_str(), &before), 0);
  {
    SettingsStore c(path());
    // Over again, but every value already stands in the file: Over forces the values, not a
    // rewrite of unchanged bytes, so the inode must stay.
    WriteCommonSettings(c, ReadCommonSettings(c), SettingsStore::Write::Over);
    c.writeText("common", "MainForm", c.readText("common", "MainForm", ""), SettingsStore::Write::Over);
    ASSERT_TRUE(c.flush());
  }
  struct stat after {};
  ASSERT_EQ(::stat(path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not rewritten";
  EXPECT_EQ(Bytes(), "; ours\n[common]\ntongue=0\nmode=3\nhmode=2\nwmode=1\nsound=1\nmusic=1\n"
                     "MainForm=200,0,1,0,0,500,366\n");
}

// mine reads grip0 and stages a new player while another store saves a different grip0 and player.
// Only refresh rereads the disk; after it, the disk's grip0 shows, while mine's pending player
// wins at the save.
TEST_F(SettingsFile, ARefreshReadsAnotherGamesSaveAndKeepsWhatIsPending) {
  WriteBytes("[highscore]\nplayer=Anna\ngrip0=old\n");
  SettingsStore mine(path());
  EXPECT_EQ(mine.readText("highscore", "grip0", ""), "old");
  mine.writeText("highscore", "player", "Mine");
  {
    SettingsStore other(path());
    other.writeText("highscore", "grip0", "new");
    other.writeText("highscore", "player", "Other");
    ASSERT_TRUE(other.flush());
  }
  EXPECT_EQ(mine.readText("highscore", "grip0", ""), "old") << "no look at the disk without a refresh";
  mine.refresh();
  EXPECT_EQ(mine.readText("highscore", "grip0", ""), "new");
  EXPECT_EQ(mine.readText("highscore", "player", ""), "Mine");
  ASSERT_TRUE(mine.flush());
  // The file ends as the other store left it, plus mine's single pending change.
  EXPECT_EQ(Bytes(), "[highscore]\nplayer=Mine\ngrip0=new\n");
}

// An empty lock file five seconds old counts as left by a killed game. The save goes ahead, writes
// the change and leaves no lock behind.
TEST_F(SettingsFile, AnEmptyLockThatAKilledGameLeftDoesNotStopTheSave) {
  WriteBytes("[common]\ntongue=0\n");
  const QString lock = QString::fromStdString(path() + ".lock");
  {
    QFile empty(lock);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  }
  // Made before the game was killed, a while ago.
  QFile old(lock);
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  // Back-dating makes the lock old; a fresh empty lock is waited for instead, as a later test
  // shows.
  ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
  old.close();
  SettingsStore store(path());
  store.writeInt("common", "tongue", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(Bytes(), "[common]\ntongue=1\n");
  EXPECT_FALSE(QFile::exists(lock));
}

// Lines the store cannot read as entries are reported once on stderr, with their count and the
// number of the first, counted from 1. Entries around them still read.
TEST_F(SettingsFile, UnreadableLinesAreCountedAndTheFirstNamed) {
  WriteBytes("[common]\ntongue=0\nno line of ours\n[highscore]\nplayer=Anna\nnor this\n");
  ::testing::internal::CaptureStderr();
  const SettingsStore store(path());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("2 line(s)"), std::string::npos) << said;
  EXPECT_NE(said.find("the first is line 3"), std::string::npos) << said;
  EXPECT_EQ(store.readText("highscore", "player", ""), "Anna") << "the lines around them still read";
}

// Another game holds the lock and gives it up a moment later: the save waits
// for it. A lock that is empty but fresh is such a game's too: it has made
// the lock and is about to write its name into it.
TEST_F(SettingsFile, ASaveWaitsForTheLockAnotherGameHolds) {
  const QString lock = QString::fromStdString(path() + ".lock");
  struct Case {
    const char* what;
    std::function<std::function<void()>()> hold;  // takes the lock; gives back how to give it up
  } cases[] = {
      {"a lock with its holder's name",
       [&]() -> std::function<void()> {
         // Held through a shared pointer so that the release function, which outlives this
         // builder, unlocks the same QLockFile.
         auto other = std::make_shared<QLockFile>(lock);
         EXPECT_TRUE(other->lock());
         return [other] { other->unlock(); };
       }},
      {"a fresh empty lock",
       [&]() -> std::function<void()> {
         // Creating the file and closing it at once leaves an empty lock with a current time;
         // removing it is the release.
         QFile empty(lock);
         EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
         return [lock] { QFile::remove(lock); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("[common]\ntongue=0\n");
    const std::function<void()> giveUp = c.hold();
    std::chrono::steady_clock::time_point released;
    // After 400 ms the helper thread records the time, then releases. A flush that finished
    // earlier would have gone ahead while the lock was held.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      released = std::chrono::steady_clock::now();
      giveUp();
    });
    SettingsStore store(path());
    store.writeInt("common", "tongue", 1);
    const bool saved = store.flush();
    const auto done = std::chrono::steady_clock::now();
    // Joined before released is read, so the time the thread wrote is seen here.
    release.join();
    EXPECT_TRUE(saved);
    EXPECT_GE(done, released) << "the save went ahead before the lock was given up";
    EXPECT_EQ(Bytes(), "[common]\ntongue=1\n");
  }
}

// Lowers the largest file this process may write, as a full disk would, and
// lets the write fail rather than the signal end the process.
class FullDisk {
 public:
  // Saves the current limit and SIGXFSZ handler, then ignores the signal so that an oversize write
  // fails with an error instead of ending the process. Only the soft limit is lowered.
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // The limit is restored before the handler, so no write can pass the small limit once the signal
  // is no longer ignored.
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

// edit stages a function that runs on the disk text at save time. A failed save keeps it pending,
// and the next save runs it again on the disk as it is then. other and third each add one in
// between, so count ends at 4, and mine's edit lands exactly once.
TEST_F(SettingsFile, AnEditIsWorkedOutOnTheDiskAsItIsWhenSavingAndAgainAfterAFailedSave) {
  WriteBytes("[common]\ntongue=0\n[highscore]\ncount=1\n");
  SettingsStore mine(path());
  // One more than the disk holds at the moment of saving, not at the moment of asking.
  const auto more = [](SettingsText& disk) {
    // A missing count counts as 0, so on a file without it the edit writes count=1.
    disk.set("highscore", "count", std::to_string(std::stoi(disk.value("highscore", "count").value_or("0")) + 1));
  };
  mine.edit(more);
  mine.writeInt("common", "tongue", 1);
  {
    SettingsStore other(path());
    other.edit(more);
    ASSERT_TRUE(other.flush());
  }
  {
    // An 8-byte limit is far below the 38 bytes the file already holds, so the save fails; the
    // capture swallows its report.
    FullDisk full(8);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mine.flush());
    testing::internal::GetCapturedStderr();
  }
  // The failed save left other's count=2 and the old tongue in place.
  EXPECT_EQ(Bytes(), "[common]\ntongue=0\n[highscore]\ncount=2\n");
  EXPECT_TRUE(mine.hasPending());
  {
    SettingsStore third(path());
    third.edit(more);
    ASSERT_TRUE(third.flush());
  }
  // This save runs the edit on third's count=3, giving 4, and writes the pending tongue 1.
  ASSERT_TRUE(mine.flush());
  EXPECT_EQ(Bytes(), "[common]\ntongue=1\n[highscore]\ncount=4\n") << "each of three games added one";
  EXPECT_FALSE(mine.hasPending());
  // With nothing pending, a second flush must not run the edit again.
  ASSERT_TRUE(mine.flush());
  EXPECT_EQ(Bytes(), "[common]\ntongue=1\n[highscore]\ncount=4\n") << "an edit is saved once";
}

// The old file is 4021 bytes, over the 1024-byte limit, so the save fails. The old file must stay
// whole, with no temporary or lock file left and exactly one line reported. The change stays
// readable and pending until a save with room succeeds.
TEST_F(SettingsFile, AFullDiskKeepsTheOldFileAndTheChangesForTheNextSave) {
  const std::string old = "[common]\ntongue=0\n; " + std::string(4000, 'p') + "\n";
  WriteBytes(old);
  SettingsStore store(path());
  store.writeInt("common", "tongue", 1);
  std::string said;
  {
    FullDisk full(1024);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(Entries(), QStringList{"V1.ini"}) << "no half-written file, no lock left behind";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("cannot save the settings to " + path()), std::string::npos) << said;
  EXPECT_EQ(store.readInt("common", "tongue", -1), 1);
  EXPECT_TRUE(store.hasPending());
  ASSERT_TRUE(store.flush()) << "room again";
  EXPECT_EQ(Bytes(), "[common]\ntongue=1\n; " + std::string(4000, 'p') + "\n");
}

TEST_F(SettingsFile, ASaveReplacesTheFileItselfAndTakesBackWhatACutOffSaveLeft) {
  WriteBytes("[common]\ntongue=0\n");
  // A mode set here so that the check below can tell the new file took over the old file's
  // permissions.
  ASSERT_EQ(::chmod(path().c_str(), 0640), 0);
  {
    // What a save killed between naming its new bytes and moving them leaves.
    QFile left(dir.filePath("V1.ini.saving"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("[common]\ntongue=");
  }
  // A leftover V1.ini.saving must not make this save fail, and it must be gone afterwards.
  SettingsStore store(path());
  store.writeInt("common", "tongue", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(Bytes(), "[common]\ntongue=1\n");
  EXPECT_EQ(Entries(), QStringList{"V1.ini"});
  struct stat st {};
  ASSERT_EQ(::stat(path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";

  // A file that is a link to the real one saves the real one and stays a link.
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  const std::string real = dir.filePath("real/V1.ini").toStdString();
  // The real file moves into real/ and V1.ini becomes a relative link to it, so the save must
  // write through the link.
  ASSERT_EQ(::rename(path().c_str(), real.c_str()), 0);
  ASSERT_EQ(::symlink("real/V1.ini", path().c_str()), 0);
  SettingsStore linked(path());
  linked.writeInt("common", "tongue", 0);
  ASSERT_TRUE(linked.flush());
  ASSERT_EQ(::lstat(path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Bytes(), "[common]\ntongue=0\n");
  // Only V1.ini in real/: no temporary or lock file is left next to the link's target.
  EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"V1.ini"});
}

// A FIFO at the path. Opening one for reading can block until a writer appears, so the store must
// not wait on it. Reads give defaults, the save fails with a message, and the FIFO stays in place.
TEST_F(SettingsFile, WhatIsNoPlainFileNeitherStopsTheGameNorIsReplaced) {
  ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
  SettingsStore store(path());  // must not wait for a writer
  EXPECT_EQ(ReadCommonSettings(store), CommonSettings{});
  store.writeInt("common", "tongue", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not a plain file"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SettingsFile, AFileTooLargeForSettingsIsLeftAlone) {
  // The file is more than kLargestFile bytes long.
  const std::string huge = "[common]\ntongue=1\n;" + std::string(SettingsStore::kLargestFile, 'z') + "\n";
  WriteBytes(huge);
  SettingsStore store(path());
  // The store ignores the oversized file's contents, so the default passed in comes back.
  EXPECT_EQ(store.readInt("common", "tongue", -1), -1);
  store.writeInt("common", "tongue", 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  // The save is refused with a message, and the bytes on disk stay as they were.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("more than the"), std::string::npos);
  EXPECT_EQ(Bytes(), huge);
}

// A file may hold more than its length said when it was opened, as one
// that grows while it is read does: it is read to its end, up to the most
// such a file may have. The kernel's own files say a length of 0.
TEST(FileReading, AFileLongerThanItsLengthSaidIsReadToItsEndOrTurnedAway) {
  struct stat st {};
  ASSERT_EQ(::stat("/proc/self/smaps", &st), 0);
  ASSERT_EQ(st.st_size, 0);
  std::string bytes, error;
  // The read must go past the zero size it was told and stop at the real end, within a limit of 64
  // << 20 bytes.
  ASSERT_EQ(ReadWholeFile("/proc/self/smaps", 64 << 20, bytes, error), FileRead::Read) << error;
  EXPECT_GT(bytes.size(), 1000u) << "more than one read's first byte";
  EXPECT_EQ(bytes.back(), '\n') << "read to its end";
  // With a 1000-byte limit, the same file, already over 1000 bytes, fails, and the output string
  // is left empty rather than partly filled.
  EXPECT_EQ(ReadWholeFile("/proc/self/smaps", 1000, bytes, error), FileRead::Failed);
  EXPECT_NE(error.find("more than the 1000 such a file may have"), std::string::npos) << error;
  EXPECT_TRUE(bytes.empty());

  // The most such a file may have is still taken, a byte more is not.
  std::string line;
  // cmdline is read once with a 1 << 20 byte limit to learn its real length.
  ASSERT_EQ(ReadWholeFile("/proc/self/cmdline", 1 << 20, line, error), FileRead::Read) << error;
  const auto size = static_cast<std::int64_t>(line.size());
  // A limit equal to that length succeeds; one byte less fails.
  EXPECT_EQ(ReadWholeFile("/proc/self/cmdline", size, bytes, error), FileRead::Read) << error;
  EXPECT_EQ(bytes, line);
  EXPECT_EQ(ReadWholeFile("/proc/self/cmdline", size - 1, bytes, error), FileRead::Failed);
}

// Parts read from a file belong together only while nothing writes to it.
TEST(FileReading, AFileWrittenToSinceItWasOpenedIsNoLongerTheSame) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("f").toStdString();
  const auto put = [&](const char* text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  put("one");
  FileParts file;
  std::string error;
  ASSERT_EQ(file.Open(path, 100, error), FileRead::Read) << error;
  EXPECT_TRUE(file.Unchanged());
  // The pause puts the rewrite later in time than the open; the length stays three bytes, so the
  // length alone cannot show the change.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  put("two");  // the same length, new bytes
  EXPECT_FALSE(file.Unchanged());
}

TEST(SettingsText, NamesThatCannotStandInTheFileAreRefused) {
  // set refuses any section or key that could not stand in the file as one plain name. Refused are
  // names that are empty, hold '=', a line break or a NUL, start with '[', ';', '#' or a blank, or
  // end with a blank.
  SettingsText text("[a]\nk=v\n");
  for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
           {"", "k"}, {"a", ""}, {"a", "x=y"}, {"a", "[x"}, {"a", ";x"}, {"a", "#x"}, {"a", " x"}, {"a", "x "},
           {"a", "x\ny"}, {"a b\n", "k"}, {" a", "k"}, {"a", "x\0y"s}})
    EXPECT_FALSE(text.set(section, key, "1")) << section << "/" << key;
  // Every refused set left the bytes as they were.
  EXPECT_EQ(text.bytes(), "[a]\nk=v\n");
  EXPECT_TRUE(text.set("a", "x y", "1"));
  // An inner blank is allowed, and the new key goes after the section's last entry.
  EXPECT_EQ(text.bytes(), "[a]\nk=v\nx y=1\n");
}

}  // namespace
}  // namespace blivo
