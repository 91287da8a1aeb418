// The contents of a help file: the tree its contents file (.hhc) describes,
// each entry a name and the page it shows; and its keyword index (.hhk), each
// keyword with the pages that name it. Both files come from the help file, so
// they are read with limits: whatever they hold gives a tree of bounded depth
// and size, or an empty one.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace blivo {

struct ContentsEntry {
  QString name;
  QString local;  // as the file writes it: "de/puzzles.html#gripple"
  std::vector<ContentsEntry> children;
};

inline constexpr int kMostContentsDepth = 8;
inline constexpr int kMostContentsEntries = 2000;

std::vector<ContentsEntry> ParseContents(const QByteArray& hhc);

struct IndexTopic {
  QString name;   // the page's name: "Hexagon"; may be empty
  QString local;  // as the file writes it: "en/hexagon.html"
};

struct IndexKeyword {
  QString keyword;
  std::vector<IndexTopic> topics;
};

inline constexpr int kMostTopicsOfAKeyword = 100;

// The keywords of an index file in the order it writes them; a keyword's
// sub-keywords (a list inside it) count as keywords of their own.
std::vector<IndexKeyword> ParseKeywordIndex(const QByteArray& hhk);

// A text of a help file: UTF-8 where it is that, else the Western Windows
// code page.
QString DecodedHelpText(const QByteArray& bytes);

// A text of a help file as readers of help files decode it: in the Western
// Windows code page of the file's language, whatever a page's meta line
// says. Letters beyond that page are written as character references, and so
// are those where it differs from Latin-1.
QByteArray EncodedHelpText(const QString& text);

}  // namespace blivo
