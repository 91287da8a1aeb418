// The help's pages against the game: every sequence they teach does on the
// puzzles what the page says, every page is in the contents, every link and
// picture is in the file, and the search and index find the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <array>
#include <map>
#include <set>

#include "chm_fixture.h"
#include "help/pictures/help_moves.h"
#include "help/reader/chm_file.h"
#include "help/reader/help_contents.h"
#include "help/reader/help_search.h"
#include "help/viewer/help_viewer.h"
#include "puzzle_fixture.h"
#include "puzzles/board.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/puzzle_rows.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

// Checks the help file against the game and the viewer. Each taught sequence is played on a board
// whose cells hold their own numbers and compared with the travels its page lists. HelpFilePages
// opens the help file once per test, walks its contents into the set and order of reachable pages,
// and checks links, pictures, search, the keyword index and the file's own index against them.
// HelpViewerSearch drives the viewer's search field, index list and image loading as a user would.
const QString kHelpFile = QString::fromStdString(testing::GameFile("tnix.chm"));
// Indexed by puzzle number; the order must match the puzzle constants, since the page of a
// sequence is looked up by its puzzle.
const char* const kPuzzlePages[kPuzzleCount] = {"gripple", "hexagon", "oktopus", "wedding"};

// The board of the sequence's puzzle, each cell holding its own number.
std::map<int, int> Board(int puzzle) {
  // Puzzles not handled below give an empty map, which the sequence test asserts against.
  std::map<int, int> cells;
  switch (puzzle) {
    case Gripple:
      // The map is keyed by the cell number from GrippleCellNumber, not by grid position, so it
      // matches the cell numbers in the sequences' travels.
      for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) cells[GrippleCellNumber(c, r)] = GrippleBoard[c - 1][r - 1];
      break;
    case Hexagon:
      // Only the cells of the current variant are read.
      for (int c = 1; c <= HexagonVariants(HexagonVariant).cells; ++c) cells[c] = HexagonBoard[c];
      break;
    case Wedding:
      // A ball on two rings is visited twice, but the map keeps one entry per cell.
      for (const auto& ring : WeddingRings)
        for (int j = 0; j < WeddingVariants(WeddingVariant).ballsPerRing; ++j) cells[ring[j]] = WeddingBoard[ring[j]];
      break;
  }
  return cells;
}

void Number(int puzzle) {
  switch (puzzle) {
    case Gripple:
      // After this, every cell holds its own number, so after the moves a cell's value tells where
      // its piece came from.
      for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) GrippleBoard[c - 1][r - 1] = static_cast<std::uint8_t>(GrippleCellNumber(c, r));
      break;
    case Hexagon:
      // All 96 cells are numbered whatever the variant, so every variant's cells are covered.
      for (int c = 1; c <= 96; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(c);
      break;
    case Wedding:
      for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(c);
      break;
  }
}

class TaughtSequence : public testing::PuzzleBoard {};

TEST_F(TaughtSequence, EachMovesThePiecesThePageSaysAndNoOther) {
  ASSERT_FALSE(HelpSequences().empty());
  for (const HelpSequence& s : HelpSequences()) {
    SCOPED_TRACE(s.name);
    Use(s.puzzle, PuzzleRowOf(s.puzzle).pictureFile);
    if (s.puzzle == Hexagon) HexagonVariant = s.variant;
    if (s.puzzle == Wedding) WeddingVariant = s.variant;
    // init runs after the variant is set so the layout belongs to that variant, and before Number
    // so its numbers are not overwritten.
    PuzzleRowOf(s.puzzle).init();  // Wedding's rings are laid out by its mix
    Number(s.puzzle);
    PlayHelpSequence(s);
    const std::map<int, int> after = Board(s.puzzle);
    ASSERT_FALSE(after.empty());
    std::map<int, int> expected;  // cell -> the number of the piece it holds
    // Start from every cell keeping its own piece, then let each travel overwrite its destination.
    for (const auto& [cell, piece] : after) expected[cell] = cell;
    // With travels 1→2, 2→3 and 3→1, cell 2 expects piece 1, cell 3 piece 2 and cell 1 piece 3.
    for (const auto& [from, to] : s.travels) expected[to] = from;
    EXPECT_EQ(after, expected);
    // And the travels are a true rearrangement: each piece leaves one place and takes one.
    std::set<int> left, taken;
    // No piece may stay in place, leave two cells or arrive twice; equal sets of sources and
    // destinations make the travels a permutation.
    for (const auto& [from, to] : s.travels) {
      EXPECT_NE(from, to);
      EXPECT_TRUE(left.insert(from).second) << from;
      EXPECT_TRUE(taken.insert(to).second) << to;
    }
    EXPECT_EQ(left, taken);
  }
}

TEST(HelpSequenceNotation, NamesEveryTurnOfTheSequence) {
  const HelpSequence& s = HelpSequences().front();
  // The first sequence must read the same in both languages, only with German position names.
  EXPECT_EQ(Notation(s, false), "middle \u21ba, top left \u21ba, middle \u21bb, top left \u21bb");
  EXPECT_EQ(Notation(s, true), "Mitte \u21ba, oben links \u21ba, Mitte \u21bb, oben links \u21bb");
  const HelpSequence wedding{"w", Wedding, 1, {{2, false, 3}}, {}};
  // A sequence step with a repeat count is written with "×" before the ring and turn.
  EXPECT_EQ(Notation(wedding, false), "3 \u00d7 right ring \u21bb");
}

class HelpFilePages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file.open(kHelpFile)) << file.failure().toStdString();
    const auto hhc = file.read(file.contentsFile());
    ASSERT_TRUE(hhc);
    Collect(ParseContents(*hhc));
  }
  void Collect(const std::vector<ContentsEntry>& entries) {
    for (const ContentsEntry& e : entries) {
      // A fragment after '#' is dropped, so links to places in one page count as that page.
      const QString local = e.local.left(e.local.indexOf('#') < 0 ? e.local.size() : e.local.indexOf('#'));
      // ChmPath normalizes the path before it is compared; a page named twice is kept once, at its
      // first place.
      if (!local.isEmpty() && reached.insert(ChmPath(local)).second) inOrder << ChmPath(local);
      // Depth-first, so inOrder follows the contents as they read top to bottom.
      Collect(e.children);
    }
  }
  // A page's text with its character references read, as the viewer shows it.
  QString Page(const QString& path) const {
    // A page that cannot be read gives empty text, so checks on it fail rather than crash.
    QString html = DecodedHelpText(file.read(path).value_or(QByteArray()));
    static const QRegularExpression reference("&#(\\d+);");
    // Each match is replaced and the search starts again from the top; every replacement makes the
    // text shorter, so the loop ends, for example "&#246;" becoming "ö".
    for (QRegularExpressionMatch m; (m = reference.match(html)).hasMatch();)
      html.replace(m.capturedStart(), m.capturedLength(), QString::fromUcs4(std::array{m.captured(1).toUInt()}.data(), 1));
    return html;
  }
  std::vector<HelpPage> Pages() const {
    std::vector<HelpPage> pages;
    // Pages are read in contents order, so an index in this vector is stable across tests.
    for (const QString& path : inOrder) pages.push_back(ReadHelpPage(path, file.read(path).value_or(QByteArray())));
    return pages;
  }

  ChmFile file;
  std::set<QString> reached;  // every page the contents lead to
  QStringList inOrder;        // the same, in the order the contents name them
};

TEST_F(HelpFilePages, EveryPageOfBothLanguagesIsInTheContentsAndTheStartTopicsStay) {
  // The two context numbers the game sends must keep leading to the German and English start
  // pages.
  EXPECT_EQ(file.topic(1), std::optional<QString>("/de/index.html"));
  EXPECT_EQ(file.topic(2), std::optional<QString>("/en/index.html"));
  const char* const pages[] = {"index",   "puzzles", "gripple", "hexagon",    "oktopus",
                               "wedding", "clock",   "sound",   "files", "commandline"};
  for (const char* language : {"de", "en"})
    for (const char* name : pages) {
      const QString path = QString("/%1/%2.html").arg(language, name);
      EXPECT_TRUE(reached.count(path)) << path.toStdString() << " is not in the contents";
      EXPECT_TRUE(file.exists(path)) << path.toStdString();
    }
  // Every page the contents lead to must exist, not only those listed above.
  for (const QString& path : reached) EXPECT_TRUE(file.exists(path)) << path.toStdString();
}

TEST_F(HelpFilePages, EveryLinkAndPictureOfAPageIsInTheFile) {
  // Captures the attribute name and its quoted value, so links and pictures are told apart.
  static const QRegularExpression reference("(href|src)=\"([^\"]*)\"");
  int pictures = 0, sharper = 0;
  for (const QString& path : reached) {
    const QString html = Page(path);
    const QString folder = path.left(path.lastIndexOf('/') + 1);
    for (auto it = reference.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      QString target = m.captured(2);
      // Web and mail addresses are outside the file and are not checked.
      if (target.startsWith("http:") || target.startsWith("https:") || target.startsWith("mailto:")) continue;
      target = target.left(target.indexOf('#') < 0 ? target.size() : target.indexOf('#'));
      if (target.isEmpty()) continue;  // a place in the same page
      // Relative targets resolve against the folder of the page that names them.
      const QString inside = ChmPath(folder + target);
      EXPECT_TRUE(file.exists(inside)) << path.toStdString() << " names " << m.captured(2).toStdString();
      if (m.captured(1) == "src") {
        ++pictures;
        // The board's pictures come at twice the size as well, for scaled screens.
        if (inside.contains("/boards/")) {
          ++sharper;
          QString twice = inside;
          twice.insert(twice.lastIndexOf('.'), "@2x");
          EXPECT_TRUE(file.exists(twice)) << twice.toStdString();
        }
      }
    }
  }
  // Lower bounds so a regex that stopped matching cannot pass with nothing checked.
  EXPECT_GT(pictures, 100);
  EXPECT_GT(sharper, 40);
}

TEST_F(HelpFilePages, EachPuzzlePageShowsItsSequencesAsTheyAreTurned) {
  for (const HelpSequence& s : HelpSequences())
    for (const bool german : {false, true}) {
      // Every sequence must appear on the page of its puzzle in both languages.
      const QString path = QString("/%1/%2.html").arg(german ? "de" : "en", kPuzzlePages[s.puzzle]);
      const QString html = Page(path);
      // The page must contain the exact notation Notation produces, after character references are
      // read.
      EXPECT_TRUE(html.contains(QString::fromStdString(Notation(s, german)))) << s.name << " in " << path.toStdString();
      EXPECT_TRUE(html.contains(QString("images/boards/%1-before").arg(s.name))) << s.name << " in " << path.toStdString();
      EXPECT_TRUE(html.contains(QString("images/boards/%1-after").arg(s.name))) << s.name << " in " << path.toStdString();
    }
}

TEST_F(HelpFilePages, TheWordsOfEachPageFindItInItsLanguageAndNowhereElse) {
  const std::vector<HelpPage> pages = Pages();
  ASSERT_GE(pages.size(), 20u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const HelpPage& page = pages[i];
    SCOPED_TRACE(page.path.toStdString());
    // The first four characters, "/de/" or "/en/", select the language folder.
    const QString folder = page.path.left(4);
    const QString other = folder == "/de/" ? "/en/" : "/de/";
    // Its title, and the last three words of its text: what a reader remembers of it.
    ASSERT_GE(page.words.size(), 3);
    // A page with a title "Gripple" and text ending "turn it back" gives the query "Gripple turn
    // it back".
    const QString query = page.title + " " + page.words.mid(page.words.size() - 3).join(' ');
    const std::vector<int> found = FindHelpPages(pages, query, folder);
    EXPECT_NE(std::find(found.begin(), found.end(), static_cast<int>(i)), found.end()) << query.toStdString();
    // The same words must find nothing in the other language folder.
    for (const int f : FindHelpPages(pages, query, other)) ADD_FAILURE() << "found in the other language: " << pages[f].path.toStdString();
  }
  // The start of a word is enough; words from nowhere find nothing, nor does no word.
  EXPECT_FALSE(FindHelpPages(pages, "Dreierkr", "/de/").empty());
  // Every word must match, at least as the start of a word; words found nowhere, or input with no
  // words, find nothing.
  EXPECT_TRUE(FindHelpPages(pages, "quaffle zyxt", "/en/").empty());
  EXPECT_TRUE(FindHelpPages(pages, "Gripple quaffle", "/en/").empty()) << "every word must be there";
  EXPECT_TRUE(FindHelpPages(pages, " ,;", "/en/").empty());
}

TEST_F(HelpFilePages, TheIndexListsEveryPagesKeywordsInItsLanguage) {
  const std::vector<HelpPage> pages = Pages();
  for (const char* folder : {"/de/", "/en/"}) {
    const std::vector<HelpKeyword> index = HelpIndex(pages, folder);
    std::set<QString> pagesIndexed;
    for (const HelpKeyword& k : index) {
      EXPECT_TRUE(k.path.startsWith(folder)) << k.path.toStdString();
      pagesIndexed.insert(k.path);
    }
    for (const QString& path : reached)
      if (path.startsWith(folder)) EXPECT_TRUE(pagesIndexed.count(path)) << path.toStdString() << " has no keyword";
    // Keywords must be in non-decreasing order ignoring case; equal keywords of different pages
    // may stand side by side.
    for (std::size_t i = 1; i < index.size(); ++i)
      EXPECT_LE(index[i - 1].keyword.compare(index[i].keyword, Qt::CaseInsensitive), 0) << index[i].keyword.toStdString();
  }
}

TEST_F(HelpFilePages, TheFilesKeywordIndexIsThePagesOwnAndLeadsToPagesOfTheFile) {
  // The index file is found through the name the file's system record gives, not by a fixed path.
  ASSERT_EQ(file.indexFile(), "/tnix.hhk") << "the system record names the index";
  const auto hhk = file.read(file.indexFile());
  ASSERT_TRUE(hhk);
  const std::vector<IndexKeyword> index = ParseKeywordIndex(*hhk);
  std::set<QString> keywords;
  for (const IndexKeyword& k : index) {
    EXPECT_TRUE(keywords.insert(k.keyword).second) << "twice: " << k.keyword.toStdString();
    for (const IndexTopic& t : k.topics) {
      // Each topic must lead to a page in the file and carry a page name.
      EXPECT_TRUE(file.exists(ChmPath(t.local))) << k.keyword.toStdString() << " leads to " << t.local.toStdString();
      EXPECT_FALSE(t.name.isEmpty()) << k.keyword.toStdString() << " names no page";
    }
  }
  // Flattens keyword, path and topic into one line each, so a mismatch prints readably.
  const auto flat = [](const std::vector<HelpKeyword>& ks) {
    QStringList out;
    for (const HelpKeyword& k : ks) out << k.keyword + " | " + k.path + " | " + k.topic;
    return out;
  };
  // The file's index must give the same entries, in the same order, as one built from the pages
  // themselves.
  for (const char* folder : {"/de/", "/en/"})
    EXPECT_EQ(flat(KeywordsUnder(index, folder)), flat(HelpIndex(Pages(), folder))) << folder;
  // Umlauts as readers of help files decode them, in the Western Windows code page.
  EXPECT_TRUE(hhk->contains("value=\"Gr\xf6\xdf" "e\"")) << "Größe";
  // The full-text search index must be present and non-trivial in size.
  const auto search = file.read("/$FIftiMain");
  ASSERT_TRUE(search) << "the file has its full-text search index";
  EXPECT_GT(search->size(), 4096);
}

TEST_F(HelpFilePages, TheViewersIndexIsTheKeywordsOfThePagesEachToldApart) {
  HelpViewer viewer;
  // Reports are dropped; only the viewer's widgets are checked.
  viewer.report = [](const QString&) {};
  for (const int context : {1, 2}) {
    ASSERT_TRUE(viewer.ShowContext(kHelpFile, context));
    const std::vector<HelpKeyword> keywords = HelpIndex(Pages(), context == 1 ? "/de/" : "/en/");
    // A keyword of several pages names the page beside it.
    QStringList expected;
    // Because the keywords are sorted, entries that share a keyword are neighbours, so only the
    // entries before and after need comparing.
    for (std::size_t i = 0; i < keywords.size(); ++i) {
      const auto same = [&](std::size_t j) {
        return j < keywords.size() && keywords[i].keyword.compare(keywords[j].keyword, Qt::CaseInsensitive) == 0;
      };
      // "variant" of two pages becomes "variant (Hexagon)" and "variant (Wedding)"; a keyword of
      // one page stays bare.
      const bool shared = (i > 0 && same(i - 1)) || same(i + 1);
      // Each expected line joins the shown text and the path the entry opens.
      expected << (shared ? keywords[i].keyword + " (" + keywords[i].topic + ")" : keywords[i].keyword) + " -> " +
                      keywords[i].path;
    }
    QStringList shown;
    QListWidget* index = viewer.keywordIndex();
    for (int i = 0; i < index->count(); ++i)
      shown << index->item(i)->text() + " -> " + index->item(i)->data(Qt::UserRole).toUrl().path();
    EXPECT_EQ(shown, expected) << "context " << context;
  }
}

TEST(HelpKeywordIndex, AnIndexFileReadsBackAsItsPagesDefineItAndOthersAreReadWithLimits) {
  const std::vector<HelpPage> pages = {
      ReadHelpPage("/en/a.html", "<title>Help - Ring &amp; ball</title><meta name=\"keywords\" content=\"ring, \"\">"),
      ReadHelpPage("/en/b.html", "<title>Help - Gr\xc3\xb6\xc3\x9f" "e</title><meta name=\"keywords\" content=\"ring, size\">"),
      ReadHelpPage("/de/b.html", "<title>Hilfe - Gr\xc3\xb6\xc3\x9f" "e</title><meta name=\"keywords\" content=\"Gr\xc3\xb6\xc3\x9f" "e\">")};
  // The pages are written to an index file and read back, so the written form is tested by reading
  // it.
  const QByteArray hhk = KeywordIndexFile(pages);
  const std::vector<IndexKeyword> index = ParseKeywordIndex(hhk);
  // Three keywords remain: "Größe", "ring" and "size"; the empty one after the trailing comma is
  // not an entry.
  ASSERT_EQ(index.size(), 3u);
  // Sorted ignoring case, "Größe" comes before "ring".
  EXPECT_EQ(index[0].keyword, QString::fromUtf8("Größe")) << "in alphabetical order, case aside";
  EXPECT_EQ(index[1].keyword, "ring");
  ASSERT_EQ(index[1].topics.size(), 2u) << "one entry, each page once";
  // The page name is the title without its "Help - " prefix, with "&amp;" read as "&".
  EXPECT_EQ(index[1].topics[0].name, "Ring & ball");
  // Paths are written relative, without the leading slash.
  EXPECT_EQ(index[1].topics[0].local, "en/a.html");
  EXPECT_EQ(index[1].topics[1].name, QString::fromUtf8("Größe"));
  EXPECT_EQ(index[2].keyword, "size");
  // The file is written in the Western code page: "Größe" as single bytes, with no UTF-8 lead byte
  // anywhere.
  EXPECT_TRUE(hhk.contains("Gr\xf6\xdf" "e")) << "in the code page";
  EXPECT_FALSE(hhk.contains("\xc3")) << "not in UTF-8";

  // A keyword with a Local of its own and no page name; one without pages is no entry.
  const auto other = ParseKeywordIndex(
      R"(<ul><li><object type="text/sitemap"><param name="Name" value="a"><param name="Local" value="x.html"></object>)"
      R"(<ul><li><OBJECT type="text/sitemap"><param name="Name" value="b"></OBJECT></ul>)");
  // Only keyword "a" has a page, from its own Local with no name; "b" has no Local and is no
  // entry.
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].topics.size(), 1u);
  EXPECT_TRUE(other[0].topics[0].name.isEmpty());
  QByteArray many = R"(<object type="text/sitemap"><param name="Name" value="k">)";
  // Three times the limit of Local entries are given, and only the limit is kept.
  for (int i = 0; i < 3 * kMostTopicsOfAKeyword; ++i) many += R"(<param name="Local" value="p.html">)";
  EXPECT_EQ(ParseKeywordIndex(many + "</object>")[0].topics.size(), static_cast<std::size_t>(kMostTopicsOfAKeyword));
}

TEST(HelpPageReading, TitleKeywordsAndWordsComeFromThePage) {
  // The page's text mixes entities, inline tags and punctuation.
  const HelpPage page = ReadHelpPage(
      "/de/a.html",
      "<html><head><title>Die &amp; Uhr</title><meta name=\"keywords\" content=\"Uhr, Zeit,, Bestenliste \">"
      "</head><body><h1>Gro&szlig;e Zeit</h1><p>Sie z&auml;hlt <b>F&uuml;nftel</b>sekunden: 150.</p></body></html>");
  // Entities in the title are read.
  EXPECT_EQ(page.title, "Die & Uhr");
  // Keywords are trimmed and empty ones between commas are dropped.
  EXPECT_EQ(page.keywords, (QStringList{"Uhr", "Zeit", "Bestenliste"}));
  // Words are lowercased with entities read; the closing bold tag splits "Fünftel" from
  // "sekunden", punctuation splits words, and numbers stay words.
  EXPECT_EQ(page.words, (QStringList{"die", "uhr", "große", "zeit", "sie", "zählt", "fünftel", "sekunden", "150"}));
}

// Empty bytes when the file cannot be opened or the path is not in it.
QByteArray ChmFileBytes(const QString& path) {
  ChmFile file;
  if (!file.open(kHelpFile)) return {};
  return file.read(path).value_or(QByteArray());
}

class HelpViewerSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window is shown so mouse clicks reach the list viewports.
    viewer.report = [](const QString&) {};
    viewer.show();
  }
  HelpViewer viewer;
};

TEST_F(HelpViewerSearch, TypedWordsListThePagesOfTheLanguageShownAndAClickOpensOne) {
  ASSERT_TRUE(viewer.ShowContext(kHelpFile, 2));
  // Tab 2 is the search tab, whose German title is checked at the end.
  viewer.navigation()->setCurrentIndex(2);
  // Typing updates the results as each key arrives; no separate search step is needed.
  QTest::keyClicks(viewer.searchField(), "three-piece cycle");
  QListWidget* results = viewer.searchResults();
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "Blivo Turnix - Gripple");
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
  EXPECT_EQ(viewer.currentPage(), "/en/gripple.html");
  // In German the same field searches the German pages.
  ASSERT_TRUE(viewer.ShowContext(kHelpFile, 1));
  EXPECT_EQ(results->count(), 0) << "no German page has those words";
  viewer.searchField()->setText("Dreierkreis");
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->data(Qt::UserRole).toUrl().path(), "/de/gripple.html");
  EXPECT_EQ(viewer.navigation()->tabText(2), "Suche");
}

TEST_F(HelpViewerSearch, TheIndexLeadsToThePageOfAKeyword) {
  ASSERT_TRUE(viewer.ShowContext(kHelpFile, 2));
  QListWidget* index = viewer.keywordIndex();
  ASSERT_GT(index->count(), 20);
  const QList<QListWidgetItem*> found = index->findItems("sound font", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // Tab 1 holds the index; scrolling first keeps the item's rectangle inside the visible viewport
  // for the click.
  viewer.navigation()->setCurrentIndex(1);
  index->scrollToItem(found[0]);
  QTest::mouseClick(index->viewport(), Qt::LeftButton, {}, index->visualItemRect(found[0]).center());
  EXPECT_EQ(viewer.currentPage(), "/en/sound.html");
}

TEST_F(HelpViewerSearch, EachIndexEntryCanBeToldApartAndAKeywordOfSeveralPagesNamesThem) {
  for (const int context : {1, 2}) {
    ASSERT_TRUE(viewer.ShowContext(kHelpFile, context));
    QListWidget* index = viewer.keywordIndex();
    ASSERT_GT(index->count(), 20);
    std::set<QString> texts;
    for (int i = 0; i < index->count(); ++i)
      EXPECT_TRUE(texts.insert(index->item(i)->text()).second) << "twice: " << index->item(i)->text().toStdString();
  }
  // "variant" is a keyword of the Hexagon and the Wedding page; "sound font" of one page only.
  struct Case {
    const char* text;
    const char* page;
  } cases[] = {{"variant (Hexagon)", "/en/hexagon.html"},
               {"variant (Wedding)", "/en/wedding.html"},
               {"sound font", "/en/sound.html"}};
  // The last context shown in the loop was 2, so the cases below are English entries.
  QListWidget* index = viewer.keywordIndex();
  for (const Case& c : cases) {
    const QList<QListWidgetItem*> found = index->findItems(c.text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << c.text;
    EXPECT_EQ(found[0]->data(Qt::UserRole).toUrl().path(), c.page) << c.text;
  }
  EXPECT_TRUE(index->findItems("variant", Qt::MatchExactly).isEmpty());
}

TEST_F(HelpViewerSearch, TheIndexIsTheFilesOwnAndTheSearchGoesOnWithoutIt) {
  testing::ChmBytes c(testing::ReadBytes(kHelpFile));
  // The stored name of the index file is replaced by one of the same length, so no offset in the
  // file moves.
  const qsizetype name = c.Find("/tnix.hhk").name;
  ASSERT_GE(name, 0);
  // Nine bytes, "/tnix.hhk" replaced by "/tnix.hhx", so the file no longer has its index under the
  // expected name.
  c.b.replace(name, 9, "/tnix.hhx");
  QTemporaryDir dir;
  const QString path = dir.filePath("tnix.chm");
  testing::WriteBytes(path, c.b);
  ASSERT_TRUE(viewer.ShowContext(path, 2));
  EXPECT_EQ(viewer.keywordIndex()->count(), 0) << "a file without its keyword index offers none";
  viewer.searchField()->setText("Gripple");
  EXPECT_GT(viewer.searchResults()->count(), 0);
}

// Run at the screen's own scale and again at 1.5 and 2 (QT_SCALE_FACTOR).
TEST_F(HelpViewerSearch, ABoardPictureIsShownInTheDetailOfItsScale) {
  // The test is run at the screen's own scale and again at 1.5 and 2 through QT_SCALE_FACTOR; the
  // browser's ratio must equal the factor of this run.
  ASSERT_TRUE(viewer.ShowContext(kHelpFile, 2));
  const qreal ratio = viewer.browser()->devicePixelRatioF();
  ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble()) << "the scale this run is for";
  const QImage board = viewer.browser()
                           ->loadResource(QTextDocument::ImageResource, QUrl("chm:/images/boards/gripple-board.jpg"))
                           .value<QImage>();
  ASSERT_FALSE(board.isNull());
  // Its place on the page is 250 x 167 whatever the scale.
  EXPECT_EQ(qRound(board.width() / board.devicePixelRatio()), 250);
  EXPECT_EQ(board.devicePixelRatio(), ratio);
  if (ratio == 1.0) {
    EXPECT_EQ(board.size(), QSize(250, 167));
  } else {
    // Painted from the picture with every board pixel, not the small one grown.
    EXPECT_EQ(board.width(), qRound(250 * ratio));
    const QImage twice = QImage::fromData(ChmFileBytes("/images/boards/gripple-board@2x.jpg"));
    // The double-size picture is 500 wide; at ratio 2 the loaded image must be exactly its pixels.
    ASSERT_EQ(twice.width(), 500);
    if (ratio == 2.0) EXPECT_EQ(board.convertToFormat(QImage::Format_RGB32), twice.convertToFormat(QImage::Format_RGB32));
  }
}

}  // namespace
}  // namespace blivo
