#include "help/reader/help_search.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

#include "help/reader/help_contents.h"

namespace blivo {

namespace {

// The few entities our pages and others' use; a number for the rest.
QString Unescaped(QString text) {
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
    const QString c = code > 0 && code < 0xFFFE && !QChar::isSurrogate(code) ? QString(QChar(static_cast<char16_t>(code))) : " ";
    text.replace(m.capturedStart(), m.capturedLength(), c);
    from = m.capturedStart() + 1;
  }
  return text;
}

QString Between(const QString& html, const QRegularExpression& pattern) {
  const QRegularExpressionMatch m = pattern.match(html);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QStringList HelpWords(const QString& text) {
  QStringList words;
  QString word;
  for (const QChar c : text) {
    if (c.isLetterOrNumber()) {
      word += c.toLower();
    } else if (!word.isEmpty()) {
      words << word;
      word.clear();
    }
  }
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
    if (!page.path.startsWith(folder)) continue;
    const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) {
      return std::any_of(page.words.begin(), page.words.end(), [&](const QString& have) { return have.startsWith(w); });
    });
    if (all) found.push_back(i);
  }
  return found;
}

std::vector<HelpKeyword> HelpIndex(const std::vector<HelpPage>& pages, const QString& folder) {
  std::vector<HelpKeyword> index;
  for (const HelpPage& page : pages) {
    if (!page.path.startsWith(folder)) continue;
    for (const QString& k : page.keywords)
      if (std::none_of(index.begin(), index.end(), [&](const HelpKeyword& h) { return h.keyword == k && h.path == page.path; }))
        index.push_back({k, page.path});
  }
  QCollator order;
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(index.begin(), index.end(),
                   [&](const HelpKeyword& a, const HelpKeyword& b) { return order.compare(a.keyword, b.keyword) < 0; });
  return index;
}

}  // namespace blivo
