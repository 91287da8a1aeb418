/*
 * Reads help pages into words and keywords, finds the pages that hold every word of a query, and
 * builds keyword indexes. ReadHelpPage decodes a page, takes its title, meta keywords and body,
 * strips tags and entities, and splits the text with HelpWords. FindHelpPages and HelpIndex work
 * over those HelpPage values and keep only pages whose path starts with the folder.
 * KeywordIndexFile writes the pages' keywords as an .hhk file. KeywordsUnder turns a parsed index
 * back into HelpKeyword entries, sorted as HelpIndex sorts them.
 */
#include "help/reader/help_search.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

#include "help/reader/chm_file.h"
#include "help/reader/help_contents.h"

namespace blivo {

namespace {

// The few entities our pages and others' use; a number for the rest.
QString Unescaped(QString text) {
  // "&amp;" is replaced last, so an escaped entity such as "&amp;lt;" ends as the text "&lt;"
  // rather than "<".
  static const std::pair<const char*, const char*> kNamed[] = {
      {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
      {"&auml;", "ä"}, {"&ouml;", "ö"}, {"&uuml;", "ü"}, {"&Auml;", "Ä"}, {"&Ouml;", "Ö"},
      {"&Uuml;", "Ü"}, {"&szlig;", "ß"}, {"&amp;", "&"}};
  for (const auto& [name, value] : kNamed) text.replace(QLatin1String(name), QString::fromUtf8(value));
  static const QRegularExpression number("&#(\\d{1,6});");
  QRegularExpressionMatch m;
  qsizetype from = 0;
  while ((m = number.match(text, from)).hasMatch()) {
    const uint code = m.captured(1).toUInt();
    // Zero, anything from 0xFFFE up, and surrogates become a space: "&#228;" gives "ä",
    // "&#128512;" a space.
    const QString c = code > 0 && code < 0xFFFE && !QChar::isSurrogate(code) ? QString(QChar(static_cast<char16_t>(code))) : " ";
    text.replace(m.capturedStart(), m.capturedLength(), c);
    // The search resumes just past the character put in, so "&#38;#65;" gives "&#65;", not "A".
    from = m.capturedStart() + 1;
  }
  return text;
}

// The first capture of the first match, or an empty string when nothing matches.
QString Between(const QString& html, const QRegularExpression& pattern) {
  const QRegularExpressionMatch m = pattern.match(html);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QStringList HelpWords(const QString& text) {
  QStringList words;
  QString word;
  for (const QChar c : text) {
    // Any other character ends a word, so "don't-stop 2x" gives "don", "t", "stop", "2x".
    if (c.isLetterOrNumber()) {
      word += c.toLower();
    } else if (!word.isEmpty()) {
      words << word;
      word.clear();
    }
  }
  // The last run has no separator after it to close it.
  if (!word.isEmpty()) words << word;
  return words;
}

HelpPage ReadHelpPage(const QString& path, const QByteArray& bytes) {
  const QString html = DecodedHelpText(bytes);
  static const QRegularExpression title("<title[^>]*>(.*?)</title>",
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression keywords("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\"",
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression body("<body[^>]*>(.*)</body>",
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag("<[^>]*>");
  HelpPage page;
  page.path = path;
  page.title = Unescaped(Between(html, title)).simplified();
  for (const QString& k : Unescaped(Between(html, keywords)).split(',', Qt::SkipEmptyParts))
    if (const QString kept = k.simplified(); !kept.isEmpty()) page.keywords << kept;
  QString text = Between(html, body);
  // A page with no body element, or an empty one, is searched in all its text, head included.
  if (text.isEmpty()) text = html;
  // The title counts among the words: it is what a reader remembers first.
  page.words = HelpWords(page.title) + HelpWords(Unescaped(text.replace(tag, " ")));
  return page;
}

std::vector<int> FindHelpPages(const std::vector<HelpPage>& pages, const QString& query, const QString& folder) {
  const QStringList wanted = HelpWords(query);
  std::vector<int> found;
  if (wanted.isEmpty()) return found;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    const HelpPage& page = pages[i];
    // An empty folder lets every page through.
    if (!page.path.startsWith(folder)) continue;
    const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) {
      // Each query word matches on a prefix: "hex" finds "hexagon". Two query words may both be
      // matched by the same word of the page.
      return std::any_of(page.words.begin(), page.words.end(), [&](const QString& have) { return have.startsWith(w); });
    });
    if (all) found.push_back(i);
  }
  return found;
}

namespace {

// Keywords the collator finds equal keep the order they came in, because the sort is stable.
void SortAsAReaderLooksUp(std::vector<HelpKeyword>& index) {
  QCollator order;
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(index.begin(), index.end(),
                   [&](const HelpKeyword& a, const HelpKeyword& b) { return order.compare(a.keyword, b.keyword) < 0; });
}

// The scan is linear, so building an index is quadratic in its size. Keywords that differ only in
// case count as different.
void AddOnce(std::vector<HelpKeyword>& index, HelpKeyword keyword) {
  if (std::none_of(index.begin(), index.end(),
                   [&](const HelpKeyword& h) { return h.keyword == keyword.keyword && h.path == keyword.path; }))
    index.push_back(std::move(keyword));
}

QString Escaped(QString text) {
  return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

}  // namespace

std::vector<HelpKeyword> HelpIndex(const std::vector<HelpPage>& pages, const QString& folder) {
  std::vector<HelpKeyword> index;
  for (const HelpPage& page : pages) {
    if (!page.path.startsWith(folder)) continue;
    for (const QString& k : page.keywords) AddOnce(index, {k, page.path, PageName(page.title)});
  }
  SortAsAReaderLooksUp(index);
  return index;
}

QString PageName(const QString& title) {
  // The last " - " counts, so "A - B - C" gives "C"; a title with none is returned whole.
  const qsizetype dash = title.lastIndexOf(" - ");
  return dash < 0 ? title : title.mid(dash + 3);
}

QByteArray KeywordIndexFile(const std::vector<HelpPage>& pages) {
  std::vector<IndexKeyword> index;
  for (const HelpPage& page : pages)
    for (const QString& k : page.keywords) {
      // Keywords are matched exactly, so "Hexagon" and "hexagon" become two entries.
      auto entry = std::find_if(index.begin(), index.end(), [&](const IndexKeyword& e) { return e.keyword == k; });
      if (entry == index.end()) entry = index.insert(index.end(), {k, {}});
      // "/en/a.html" becomes "en/a.html".
      const QString local = page.path.mid(1);  // the file's own names lead with no slash, as in its contents
      if (std::none_of(entry->topics.begin(), entry->topics.end(), [&](const IndexTopic& t) { return t.local == local; }))
        entry->topics.push_back({PageName(page.title), local});
    }
  // Sorted the same on every build machine, whatever its language.
  QCollator order{QLocale(QLocale::English)};
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(index.begin(), index.end(),
                   [&](const IndexKeyword& a, const IndexKeyword& b) { return order.compare(a.keyword, b.keyword) < 0; });
  QString hhk =
      "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<html>\n"
      "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>\n<body>\n<ul>\n";
  for (const IndexKeyword& entry : index) {
    hhk += "  <li><object type=\"text/sitemap\">\n";
    hhk += "    <param name=\"Name\" value=\"" + Escaped(entry.keyword) + "\">\n";
    for (const IndexTopic& topic : entry.topics) {
      // Each topic adds a Name and then a Local param after the keyword's own Name, in the pages'
      // order.
      hhk += "    <param name=\"Name\" value=\"" + Escaped(topic.name) + "\">\n";
      hhk += "    <param name=\"Local\" value=\"" + Escaped(topic.local) + "\">\n";
    }
    hhk += "  </object>\n";
  }
  hhk += "</ul>\n</body>\n</html>\n";
  // The text is encoded to match the windows-1252 meta line written above.
  return EncodedHelpText(hhk);
}

std::vector<HelpKeyword> KeywordsUnder(const std::vector<IndexKeyword>& index, const QString& folder) {
  std::vector<HelpKeyword> under;
  for (const IndexKeyword& entry : index)
    for (const IndexTopic& topic : entry.topics) {
      // The index's locals have no leading slash; the path from ChmPath is what is compared with
      // the folder and kept.
      const QString path = ChmPath(topic.local);
      if (path.startsWith(folder)) AddOnce(under, {entry.keyword, path, topic.name});
    }
  SortAsAReaderLooksUp(under);
  return under;
}

}  // namespace blivo
