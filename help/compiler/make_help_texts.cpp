// Writes the help's texts in a project folder as readers of help files read
// them. Such readers decode a page's title, the words of its search index,
// the contents and the keyword index in the Western Windows code page of the
// file's language, whatever a page's meta line says; so every page and the
// contents file are rewritten in that page, and the keyword index is written
// from the keywords each page names in <meta name="keywords">, the pages
// taken in the order the contents name them.
//
// Usage: make_help_texts PAGES_FOLDER CONTENTS.hhc INDEX.hhk
// (the file names relative to the folder; pages and contents are rewritten in place)
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

#include "help/reader/chm_file.h"
#include "help/reader/help_contents.h"
#include "help/reader/help_search.h"

namespace {

void CollectPages(const std::vector<blivo::ContentsEntry>& entries, QStringList& paths) {
  for (const blivo::ContentsEntry& e : entries) {
    const QString path = blivo::ChmPath(QString(e.local).section('#', 0, 0));
    if (!path.isEmpty() && !paths.contains(path)) paths << path;
    CollectPages(e.children, paths);
  }
}

bool ReadFile(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The text in the code page, its meta line saying so.
QByteArray InCodePage(const QByteArray& utf8) {
  static const QRegularExpression charset("charset=[-\\w]+");
  return blivo::EncodedHelpText(blivo::DecodedHelpText(utf8).replace(charset, "charset=windows-1252"));
}

int Fail(const QString& why) {
  std::fprintf(stderr, "make_help_texts: %s\n", qPrintable(why));
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_help_texts PAGES_FOLDER CONTENTS.hhc INDEX.hhk\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString contentsPath = folder.filePath(QString::fromLocal8Bit(argv[2]));
  const QString indexPath = folder.filePath(QString::fromLocal8Bit(argv[3]));
  QByteArray hhc;
  if (!ReadFile(contentsPath, hhc)) return Fail("cannot read " + contentsPath);

  // The index first, from the pages as they were written.
  QStringList paths;
  CollectPages(blivo::ParseContents(hhc), paths);
  std::vector<blivo::HelpPage> pages;
  for (const QString& path : paths) {
    QByteArray html;
    if (!ReadFile(folder.filePath(path.mid(1)), html)) return Fail("the contents name " + path + ", which is not there");
    pages.push_back(blivo::ReadHelpPage(path, html));
    if (pages.back().keywords.isEmpty()) return Fail(path + " names no keyword");
  }
  if (!WriteFile(indexPath, blivo::KeywordIndexFile(pages))) return Fail("cannot write " + indexPath);

  if (!WriteFile(contentsPath, InCodePage(hhc))) return Fail("cannot write " + contentsPath);
  for (QDirIterator it(folder.path(), {"*.html", "*.htm"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString page = it.next();
    QByteArray html;
    if (!ReadFile(page, html) || !WriteFile(page, InCodePage(html))) return Fail("cannot rewrite " + page);
  }
  return 0;
}
