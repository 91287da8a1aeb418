/*
 * Builds all of the main window's texts for one language. Each fixed text is chosen from a
 * German/English pair. The puzzle buttons' hints and the rules come from each puzzle's row. The
 * sound and music hints depend on whether each is on now.
 */
#include "app/main_texts.h"

#include "puzzles/puzzle_rows.h"
#include "shared/identity.h"

namespace blivo {

namespace {

// One text in both languages; Pick returns the German one when german is true, otherwise the
// English one.
struct Pair {
  const char* german;
  const char* english;
};

const char* Pick(bool german, Pair p) { return german ? p.german : p.english; }

}  // namespace

MainTexts MainWindowTexts(bool german, int puzzleMode, bool soundOn, bool musicOn) {
  MainTexts t;
  t.mix = Pick(german, {"Ich fang neu an.", "I start again."});
  t.option = Pick(german, {"Gibts da kein anderes Muster?", "Are there any more patterns?"});
  t.pause = Pick(german, {"Ich brauch eine kurze Pause.", "I need a break."});
  // The sound and music hints say what a click will do.
  t.sound = soundOn ? Pick(german, {"Ich schalte die Geräusche lieber aus.",
                                    "I like it without sound-effects."})
                    : Pick(german, {"Ohne Geräusche ist es doch etwas fad.",
                                    "Without sound ist is boring."});
  t.midi = musicOn ? Pick(german, {"Ohne Musik ist es mir lieber.", "I don't like the music now."})
                   : Pick(german, {"Ich mag die Musik.", "Ich like the music."});
  t.highscore = Pick(german, {"Wer sind die Besten?", "Who is the best?"});
  t.exit = Pick(german, {"Ich hab genug!", "That's enough for now!"});
  // One hint for each mode from 0 to kPuzzleCount-1, stored by mode so that
  // ToolButtonEntry::HintIn can index it by the button's puzzle.
  for (int mode = 0; mode < kPuzzleCount; ++mode) t.puzzles[mode] = PuzzleRowOf(mode).hint.in(german);
  t.timeLabel = Pick(german, {"Zeit:", "Time:"});
  // The language button offers the other language, in that language.
  t.tongue = Pick(german, {"I don't speak german.", "Ich spreche nicht englisch."});
  t.help = Pick(german, {"Ich laß mir unter die Arme greifen.", "I need help."});
  t.info = Pick(german, {"Wer hat diese Spiele nur verbrochen?", "Who's the BLIVO GAMES inventor?"});
  t.blivo = Pick(german, {"Hurra, es gibt noch mehr Blivo Games.", "Hurrah, there are more BLIVO GAMES."});
  // The rules follow the puzzle given, so the texts change with the selected puzzle as well as
  // with the language.
  t.rules = PuzzleRowOf(puzzleMode).rules.in(german);
  t.caption = kCaption;
  return t;
}

}  // namespace blivo
