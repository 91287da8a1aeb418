/*
 * Turns the raw bytes of a help contents or keyword file into text, and text back into single-byte
 * bytes. It then walks the tags of that text with a small tag scanner and builds either a tree of
 * contents entries or a flat list of keywords, both from "text/sitemap" objects and their param
 * tags. Text outside tags is ignored, and limits on depth, counts and lengths keep any input
 * bounded.
 */
#include "help/reader/help_contents.h"

#include <QList>
#include <QStringDecoder>

namespace blivo {

namespace {

// The Western Windows code page where it differs from Latin-1; 0 where it has no character.
constexpr char16_t kWindows1252[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

}  // namespace

// Decodes the whole input as UTF-8 when it is valid throughout. On any error it decodes it all as
// Latin-1 instead, then swaps each character from 0x80 to 0x9f for the table's entry, keeping the
// control character where the entry is 0.
QString DecodedHelpText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  text = QString::fromLatin1(bytes);
  for (QChar& c : text)
    if (c.unicode() >= 0x80 && c.unicode() < 0xa0 && kWindows1252[c.unicode() - 0x80]) c = QChar(kWindows1252[c.unicode() - 0x80]);
  return text;
}

// Keeps one byte per character where both single-byte pages read it alike. Everything else,
// including 0x80 to 0x9f and all beyond 0xff, becomes a decimal reference: U+0100 becomes
// "&#256;". The reserve is only a lower bound.
QByteArray EncodedHelpText(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const uint c : text.toUcs4()) {
    // Latin-1 and the Windows page agree on all but 0x80 to 0x9f.
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) bytes += static_cast<char>(c);
    else bytes += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
  }
  return bytes;
}

namespace {

// Replaces the five named entities and numeric references whose ';' comes within 12 characters of
// the '&'. For example, "&#x41;" gives name "#x41", parsed as hex 0x41, 'A', and i jumps to the
// ';'. An unknown or out-of-range reference leaves the '&' as it is, and scanning goes on at the
// next character.
QString Unescaped(const QString& text) {
  if (!text.contains('&')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype semicolon = text[i] == '&' ? QStringView(text).mid(i, 12).indexOf(';') : -1;
    const qsizetype end = semicolon < 0 ? -1 : i + semicolon;
    if (end < 0) {
      out += text[i];
      continue;
    }
    const QString name = text.mid(i + 1, end - i - 1);
    QChar c;
    if (name == "amp") c = '&';
    else if (name == "lt") c = '<';
    else if (name == "gt") c = '>';
    else if (name == "quot") c = '"';
    else if (name == "apos") c = '\'';
    else if (name.startsWith('#')) {
      bool ok = false;
      const uint code = name.startsWith("#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
      // Zero, surrogates and 0xFFFE and above are refused, so the result is always one UTF-16
      // unit.
      if (ok && code > 0 && code < 0xFFFE && !QChar::isSurrogate(code)) c = QChar(static_cast<char16_t>(code));
    }
    if (c.isNull()) {
      out += text[i];
      continue;
    }
    out += c;
    i = end;
  }
  return out;
}

struct Tag {
  QString name;  // lower case, "/ul" for an end tag
  std::vector<std::pair<QString, QString>> attributes;
  // Returns the value of the first attribute with that key, or an empty string if none has it.
  QString attribute(const char* key) const {
    for (const auto& [k, v] : attributes)
      if (k == QLatin1String(key)) return v;
    return {};
  }
};

// Holds only a reference to the text, so the text must outlive the scanner.
class Scanner {
 public:
  explicit Scanner(const QString& text) : t_(text) {}

  // The next tag, skipping text and comments; false at the end.
  bool Next(Tag& tag) {
    while (true) {
      const qsizetype open = t_.indexOf('<', at_);
      if (open < 0) return false;
      at_ = open + 1;
      // A comment with no closing "-->" swallows the rest of the text.
      if (t_.mid(at_, 3) == "!--") {
        const qsizetype close = t_.indexOf("-->", at_ + 3);
        at_ = close < 0 ? t_.size() : close + 3;
        continue;
      }
      tag = {};
      tag.name = Word();
      // A '<' followed by a space, '>' or '=' names no tag. It is treated as text, and the search
      // resumes after it.
      if (tag.name.isEmpty()) continue;
      Attributes(tag);
      return true;
    }
  }

 private:
  bool AtEnd() const { return at_ >= t_.size(); }
  void Spaces() {
    while (!AtEnd() && t_[at_].isSpace()) ++at_;
  }
  // A '/' belongs to the word only as its first character, so "</ul>" reads as "/ul" but "<br/>"
  // reads as "br".
  QString Word() {
    const qsizetype start = at_;
    while (!AtEnd() && !t_[at_].isSpace() && t_[at_] != '>' && t_[at_] != '=' && (t_[at_] != '/' || at_ == start))
      ++at_;
    return t_.mid(start, at_ - start).toLower();
  }
  void Attributes(Tag& tag) {
    while (true) {
      Spaces();
      if (AtEnd()) return;
      if (t_[at_] == '>') {
        ++at_;
        return;
      }
      // A stray '/' or '=' is stepped over so that the loop always advances.
      if (t_[at_] == '/' || t_[at_] == '=') {
        ++at_;
        continue;
      }
      const QString key = Word();
      Spaces();
      QString value;
      if (!AtEnd() && t_[at_] == '=') {
        ++at_;
        Spaces();
        if (!AtEnd() && (t_[at_] == '"' || t_[at_] == '\'')) {
          const QChar quote = t_[at_++];
          // An unclosed quote takes the value to the end of the text.
          const qsizetype close = t_.indexOf(quote, at_);
          const qsizetype end = close < 0 ? t_.size() : close;
          value = t_.mid(at_, end - at_);
          at_ = close < 0 ? end : end + 1;
        } else {
          const qsizetype start = at_;
          while (!AtEnd() && !t_[at_].isSpace() && t_[at_] != '>') ++at_;
          value = t_.mid(start, at_ - start);
        }
      }
      // Values are unescaped, but keys are not, and keys are already lower-cased by Word.
      if (!key.isEmpty()) tag.attributes.emplace_back(key, Unescaped(value));
    }
  }

  const QString& t_;
  qsizetype at_ = 0;
};

}  // namespace

// Only the innermost list on the stack ever grows, so the pointers to the outer lists stay valid
// while a deeper one is open.
std::vector<ContentsEntry> ParseContents(const QByteArray& hhc) {
  const QString text = DecodedHelpText(hhc);
  std::vector<ContentsEntry> root;
  // The lists open at the moment; a list nested deeper than we show is
  // read into the one above it.
  std::vector<std::vector<ContentsEntry>*> lists{&root};
  std::vector<bool> opened;  // for each list tag still open: whether it opened a level of its own
  int entries = 0;
  bool inEntry = false;
  ContentsEntry entry;
  Scanner scanner(text);
  for (Tag tag; scanner.Next(tag);) {
    if (tag.name == "ul") {
      std::vector<ContentsEntry>& current = *lists.back();
      // A list opens a level only under an existing entry and below the depth limit. A leading
      // "<ul>" at the root, for instance, adds no level, and its entries stay in the current list.
      const bool level = static_cast<int>(lists.size()) < kMostContentsDepth && !current.empty();
      if (level) lists.push_back(&current.back().children);
      opened.push_back(level);
    } else if (tag.name == "/ul") {
      // A "/ul" pops only what its own "ul" pushed, and a stray one is ignored.
      if (!opened.empty()) {
        if (opened.back()) lists.pop_back();
        opened.pop_back();
      }
    } else if (tag.name == "object") {
      // Any other object type turns inEntry off, so its params are skipped.
      inEntry = tag.attribute("type").compare("text/sitemap", Qt::CaseInsensitive) == 0;
      entry = {};
    } else if (tag.name == "param" && inEntry) {
      const QString key = tag.attribute("name").toLower();
      if (key == "name") entry.name = tag.attribute("value").left(200);
      if (key == "local") entry.local = tag.attribute("value").left(1000);
    } else if (tag.name == "/object" && inEntry) {
      inEntry = false;
      // The entry cap counts entries across all levels of the tree together.
      if ((!entry.name.isEmpty() || !entry.local.isEmpty()) && entries < kMostContentsEntries) {
        ++entries;
        lists.back()->push_back(std::move(entry));
      }
    }
  }
  return root;
}

// Builds a flat list in which the first Name of an object is its keyword and each later Name
// labels the next Local. For example, Name "print", Name "Printing", Local "a.htm", Local "b.htm"
// gives topics ("Printing", "a.htm") and ("", "b.htm"). Nested lists are ignored, and a keyword is
// kept only with at least one topic.
std::vector<IndexKeyword> ParseKeywordIndex(const QByteArray& hhk) {
  const QString text = DecodedHelpText(hhk);
  std::vector<IndexKeyword> index;
  bool inEntry = false;
  IndexKeyword entry;
  QString topicName;  // a Name after the keyword's own names the topic of the Local that follows
  Scanner scanner(text);
  for (Tag tag; scanner.Next(tag);) {
    if (tag.name == "object") {
      inEntry = tag.attribute("type").compare("text/sitemap", Qt::CaseInsensitive) == 0;
      entry = {};
      topicName.clear();
    } else if (tag.name == "param" && inEntry) {
      const QString key = tag.attribute("name").toLower();
      const QString value = tag.attribute("value");
      if (key == "name") {
        if (entry.keyword.isEmpty()) entry.keyword = value.left(200);
        else topicName = value.left(200);
      } else if (key == "local" && static_cast<int>(entry.topics.size()) < kMostTopicsOfAKeyword) {
        entry.topics.push_back({topicName, value.left(1000)});
        topicName.clear();
      }
    } else if (tag.name == "/object" && inEntry) {
      inEntry = false;
      if (!entry.keyword.isEmpty() && !entry.topics.empty() && static_cast<int>(index.size()) < kMostContentsEntries)
        index.push_back(std::move(entry));
    }
  }
  return index;
}

}  // namespace blivo
