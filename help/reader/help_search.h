// Finding pages of a help file by their words, and its index of keywords.
// The pages are the ones its contents name; a page's words are the text it
// shows, its keywords what it names in <meta name="keywords" content="a, b">.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "help/reader/help_contents.h"

namespace blivo {

struct HelpPage {
  QString path;  // inside the file: "/en/gripple.html"
  QString title;
  QStringList words;  // lower case, the title's first, then the text's in the order they stand
  QStringList keywords;
};

// A page as the search sees it.
HelpPage ReadHelpPage(const QString& path, const QByteArray& html);

// The words of a text, lower case: runs of letters and digits.
QStringList HelpWords(const QString& text);

// The pages under `folder` ("/de/") that hold every word of the query, each
// word of it as a word of theirs or the start of one ("turn" finds "turns"),
// as indexes into pages in their order. A query without words finds nothing.
std::vector<int> FindHelpPages(const std::vector<HelpPage>& pages, const QString& query, const QString& folder);

struct HelpKeyword {
  QString keyword;
  QString path;
  QString topic;  // the page's name, where the index gives one
};

// Every keyword of the pages under `folder`, sorted as a reader looks them up
// (case and accents aside), each once per page.
std::vector<HelpKeyword> HelpIndex(const std::vector<HelpPage>& pages, const QString& folder);

// A page's name in an index: its title without the file's own name before
// " - " ("Blivo Turnix - Hexagon" is "Hexagon").
QString PageName(const QString& title);

// The keyword index file (.hhk) of the pages, both languages in one: a
// keyword once, with each page that names it, named, in the pages' order;
// the keywords in alphabetical order, case and accents aside.
QByteArray KeywordIndexFile(const std::vector<HelpPage>& pages);

// An index file's keywords as a reader of one language sees them: each
// keyword with each of its pages under `folder`, sorted as HelpIndex sorts.
std::vector<HelpKeyword> KeywordsUnder(const std::vector<IndexKeyword>& index, const QString& folder);

}  // namespace blivo
