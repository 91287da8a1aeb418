// The compiled help file as readers no one here wrote see it: the help
// library's own enumeration and extraction, Free Pascal's chmls and 7-Zip
// each list every file of it, pages of both languages among them, and the
// pages they extract are the pages the file holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chm_lib.h>
#include <set>

#include "chm_fixture.h"
#include "help/reader/chm_file.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

const QString kHelpFile = QString::fromStdString(testing::GameFile("tnix.chm"));

using Names = std::set<std::string>;

// What a program prints; a failure of the test where it cannot be run.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << program.toStdString() << " did not run (the test list of scripts/setup.sh installs it)";
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

int Collect(chmFile*, chmUnitInfo* unit, void* names) {
  static_cast<Names*>(names)->insert(unit->path);
  return CHM_ENUMERATOR_CONTINUE;
}

// Every object the help library's enumeration walks to, as chmlib's tools list them.
Names ByTheHelpLibrary() {
  Names names;
  chmFile* file = chm_open(QFile::encodeName(kHelpFile).constData());
  if (!file) {
    ADD_FAILURE() << "the help library cannot open " << kHelpFile.toStdString();
    return names;
  }
  chm_enumerate(file, CHM_ENUMERATE_ALL, Collect, &names);
  chm_close(file);
  return names;
}

Names ByChmls() {
  Names names;
  for (const QString& line : Output("chmls", {"--name-only", "--no-page", "list", kHelpFile}).split('\n'))
    if (line.startsWith('/') || line.startsWith("::")) names.insert(line.trimmed().toStdString());
  return names;
}

// 7-Zip's files, named without the leading slash; its folders have no method.
Names By7Zip() {
  Names names;
  const QString listing = Output("7z", {"l", "-slt", kHelpFile});
  for (const QString& record : listing.mid(listing.indexOf("\n----------\n")).split("\n\n")) {
    static const QRegularExpression path("^Path = (.*)$", QRegularExpression::MultilineOption);
    static const QRegularExpression method("^Method = \\S", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = path.match(record);
    if (m.hasMatch() && method.match(record).hasMatch()) names.insert(m.captured(1).trimmed().toStdString());
  }
  return names;
}

// The pages of both languages the file must hold: every page of the help's sources.
Names Pages() {
  Names pages;
  for (QDirIterator it(BLIVO_TEST_SOURCE_DIR "/../help/pages", {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString page = it.next();
    pages.insert(page.mid(page.lastIndexOf("/pages/") + 6).toStdString());
  }
  return pages;
}

TEST(OtherReaders, ListEveryFileOfTheHelpAndEveryPageOfBothLanguages) {
  const Names library = ByTheHelpLibrary();
  const Names pages = Pages();
  ASSERT_GE(pages.size(), 20u);
  for (const std::string& page : pages) EXPECT_TRUE(library.count(page)) << page << " is not listed";
  EXPECT_TRUE(library.count("/tnix.hhc"));
  EXPECT_TRUE(library.count("/tnix.hhk"));
  EXPECT_TRUE(library.count("/$FIftiMain"));

  EXPECT_EQ(ByChmls(), library) << "Free Pascal's chmls walks the directory the same";

  // 7-Zip names files only, and not the storage's own.
  Names files;
  for (const std::string& name : library)
    if (!name.ends_with('/') && !name.starts_with("::DataSpace/")) files.insert(name.substr(1));
  EXPECT_EQ(By7Zip(), files);
}

TEST(OtherReaders, ExtractEveryPageAsTheFileHoldsIt) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  Output("extract_chmLib", {kHelpFile, out.path()});
  ChmFile file;
  ASSERT_TRUE(file.open(kHelpFile)) << file.failure().toStdString();
  for (const std::string& page : Pages()) {
    QFile extracted(out.path() + QString::fromStdString(page));
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << page << " was not extracted";
    EXPECT_EQ(extracted.readAll(), file.read(QString::fromStdString(page)).value_or(QByteArray())) << page;
  }
}

// The directory's header names the ends of the listing chain: the first listing
// page is the one with no page before it, the last the one with none after it.
TEST(OtherReaders, TheDirectoryHeaderNamesTheEndsOfTheListing) {
  const testing::ChmBytes c(testing::ReadBytes(kHelpFile));
  const int chunks = static_cast<int>(c.Get(c.Directory() + 0x2c, 4));
  ASSERT_GT(chunks, 1) << "a help this size needs more than one listing page";
  const int first = c.Head();
  const int last = static_cast<int>(c.Get(c.Directory() + 0x24, 4));
  ASSERT_TRUE(first >= 0 && first < chunks && last >= 0 && last < chunks);
  EXPECT_EQ(c.b.mid(c.Chunk(first), 4), "PMGL");
  EXPECT_EQ(static_cast<std::int32_t>(c.Get(c.Chunk(first) + 0x0c, 4)), -1) << "the first has none before it";
  EXPECT_EQ(static_cast<std::int32_t>(c.Get(c.Chunk(last) + 0x10, 4)), -1) << "the last has none after it";
  EXPECT_EQ(c.Directory() + 0x54 + chunks * c.ChunkLength(),
            static_cast<qsizetype>(c.Get(0x48, 8) + c.Get(0x50, 8))) << "the chunk count fills the directory";
}

}  // namespace
}  // namespace blivo
