// Reading a page for the help's search under fuzzing: any page gives words
// of letters and digits alone, and a search through it ends.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "help/reader/help_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const blivo::HelpPage page = blivo::ReadHelpPage("/en/a.html", bytes);
  for (const QString& word : page.words) {
    if (word.isEmpty()) std::abort();
    for (const QChar c : word)
      if (!c.isLetterOrNumber()) std::abort();
  }
  const std::vector<blivo::HelpPage> pages{page};
  if (!page.words.isEmpty() && blivo::FindHelpPages(pages, page.words.front(), "/en/").size() != 1) std::abort();
  blivo::HelpIndex(pages, "/en/");
  return 0;
}
