// The row of each puzzle against what the rest of the game holds it to: its
// picture, its sound, the settings, the score lists and the rules text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

#include "app/common_settings.h"
#include "app/main_texts.h"
#include "pictures/embedded_assets.h"
#include "storage/settings_store.h"
#include "puzzle_fixture.h"
#include "puzzles/board.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/puzzle_rows.h"

namespace blivo {
namespace {

// Each puzzle's picture, loaded at scale 1, must have exactly the width and height that its row's
// sheet records.
TEST(PuzzleRows, EachPictureIsExactlyItsSheet) {
  for (int mode = 0; mode < kPuzzleCount; ++mode) {
    const PuzzleRow& row = PuzzleRowOf(mode);
    const Bitmap picture = testing::LoadGamePicture(row.pictureFile);
    EXPECT_EQ(picture.width(), row.sheet.width) << row.pictureFile;
    EXPECT_EQ(picture.height(), row.sheet.height) << row.pictureFile;
  }
}

// The set of names starts with the solved sound, so a move sound that repeats it fails the same
// way as one that repeats another puzzle's sound.
TEST(PuzzleRows, EachMoveSoundIsABuiltInWaveOfItsOwn) {
  std::set<int> numbers;
  std::set<std::string> names{kSolvedSound};
  for (int mode = 0; mode < kPuzzleCount; ++mode) {
    const PuzzleRow& row = PuzzleRowOf(mode);
    EXPECT_NE(row.moveWave, kSolvedWave) << row.moveSound;
    EXPECT_TRUE(numbers.insert(row.moveWave).second) << row.moveSound << " shares its number";
    EXPECT_TRUE(names.insert(row.moveSound).second) << row.moveSound << " shares its sound";
    // This is an assertion rather than an expectation, so the string comparison below never reads
    // a null name.
    ASSERT_NE(WaveSound(row.moveWave), nullptr);
    EXPECT_STREQ(WaveSound(row.moveWave), row.moveSound) << "what PlayWave plays for its number";
  }
  // Every number the window loads is a sound the game has, the solved one first.
  EXPECT_STREQ(WaveSound(kSolvedWave), "solved");
  // Numbers 1 through kWaveCount must each name a sound that is built into the game, and the next
  // number past them must name none.
  for (int n = 1; n <= kWaveCount; ++n) {
    ASSERT_NE(WaveSound(n), nullptr) << n;
    EXPECT_FALSE(EmbeddedSound(WaveSound(n)).isEmpty()) << WaveSound(n);
  }
  EXPECT_EQ(WaveSound(kWaveCount + 1), nullptr);
  // With every move name unique, this count means the wave numbers hold the solved sound plus one
  // move sound per puzzle and nothing else.
  EXPECT_EQ(static_cast<int>(names.size()), kWaveCount);
}

class PuzzleRowSettings : public ::testing::Test {
 protected:
  // Each call overwrites the same V1.ini in the temporary directory, so every read sees only the
  // text just given.
  CommonSettings Read(const std::string& text) {
    const std::string path = (dir.path() + "/V1.ini").toStdString();
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.c_str());
    file.close();
    return ReadCommonSettings(SettingsStore(path));
  }
  QTemporaryDir dir;
};

// A stored 99 is held down to the row's variantCount, a 0 is raised to 1, and each value in range
// reads back unchanged.
TEST_F(PuzzleRowSettings, VariantBoundsAreWhatTheSettingsAndTheOptionButtonKeepTo) {
  for (const int mode : {Hexagon, Wedding}) {
    const PuzzleRow& row = PuzzleRowOf(mode);
    ASSERT_GT(row.variantCount, 1);
    const std::string key = row.variantKey;
    EXPECT_EQ(Read("[common]\n" + key + "=99\n").variants[mode], row.variantCount) << key;
    EXPECT_EQ(Read("[common]\n" + key + "=0\n").variants[mode], 1) << key;
    for (int v = 1; v <= row.variantCount; ++v)
      EXPECT_EQ(Read("[common]\n" + key + "=" + std::to_string(v) + "\n").variants[mode], v) << key;
  }
  // Only the puzzles with variants have the rest of what a variant needs.
  for (int mode = 0; mode < kPuzzleCount; ++mode) {
    const PuzzleRow& row = PuzzleRowOf(mode);
    // A row counts as having variants when variantCount is above zero, and the row must then have
    // its variant pointer, key and option together.
    const bool variants = row.variantCount > 0;
    EXPECT_EQ(row.variant != nullptr, variants) << mode;
    EXPECT_EQ(row.variantKey != nullptr, variants) << mode;
    EXPECT_EQ(row.option != nullptr, variants) << mode;
  }
}

class PuzzleRowBoard : public testing::PuzzleBoard {};

// From variant 1, ten presses in either direction are more than the three or four variants listed
// below, so the value must stop at each bound.
TEST_F(PuzzleRowBoard, TheOptionButtonStopsAtTheRowsLastVariant) {
  for (int mode : {Hexagon, Wedding}) {
    const PuzzleRow& row = PuzzleRowOf(mode);
    // Use resets the game state and loads the picture before PuzzleInit runs on it.
    Use(mode, row.pictureFile);
    *row.variant = 1;
    PuzzleInit();
    for (int i = 0; i < 10; ++i) PuzzleOption(true);
    EXPECT_EQ(*row.variant, row.variantCount) << mode;
    for (int i = 0; i < 10; ++i) PuzzleOption(false);
    EXPECT_EQ(*row.variant, 1) << mode;
  }
}

TEST(PuzzleRows, ScoreKeysAreTheNamesOfTheStoredLists) {
  struct Case {
    int mode;
    std::vector<std::string> keys;  // by variant
  } cases[] = {{Gripple, {"grip"}},
               {Hexagon, {"hexa1", "hexa2", "hexa3"}},
               {Oktopus, {"okto"}},
               {Wedding, {"wedd1", "wedd2", "wedd3", "wedd4"}}};
  for (const Case& c : cases) {
    const PuzzleRow& row = PuzzleRowOf(c.mode);
    // A puzzle without a variant pointer has a single score list.
    if (!row.variant) {
      ASSERT_EQ(c.keys.size(), 1u);
      EXPECT_EQ(PuzzleScoreKey(c.mode), c.keys[0]);
      continue;
    }
    ASSERT_EQ(static_cast<int>(c.keys.size()), row.variantCount);
    // The variant value is shared by the whole game, so it is put back afterwards for the tests
    // that follow.
    const int kept = *row.variant;
    for (int v = 1; v <= row.variantCount; ++v) {
      *row.variant = v;
      EXPECT_EQ(PuzzleScoreKey(c.mode), c.keys[v - 1]);
    }
    *row.variant = kept;
  }
}

TEST(PuzzleRows, TheRulesTipNamesItsPuzzleInBothLanguages) {
  // These names are in mode order, 0 to 3.
  const char* names[kPuzzleCount] = {"GRIPPLE", "HEXAGON", "OKTOPUS", "WEDDING"};
  for (int mode = 0; mode < kPuzzleCount; ++mode)
    for (bool german : {false, true}) {
      const std::string rules = MainWindowTexts(german, mode, true, true).rules;
      EXPECT_EQ(rules, PuzzleRowOf(mode).rules.in(german));
      EXPECT_NE(rules.find(names[mode]), std::string::npos) << rules;
    }
  // The two texts must differ, so the language choice in MainWindowTexts is really tested.
  EXPECT_NE(std::string(PuzzleRowOf(Gripple).rules.german), PuzzleRowOf(Gripple).rules.english);
}

}  // namespace
}  // namespace blivo
