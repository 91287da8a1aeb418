// The contents and keyword index parsers under fuzzing: any contents file
// gives a tree within its bounds of depth and size, any index file a list
// within its bounds, and no crash or hang.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "help/reader/help_contents.h"

namespace {

int Depth(const std::vector<blivo::ContentsEntry>& entries, int& count) {
  int deepest = 0;
  for (const blivo::ContentsEntry& e : entries) {
    ++count;
    deepest = std::max(deepest, Depth(e.children, count));
  }
  return entries.empty() ? 0 : deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto tree = blivo::ParseContents(bytes);
  int count = 0;
  if (Depth(tree, count) > blivo::kMostContentsDepth || count > blivo::kMostContentsEntries) std::abort();
  const auto index = blivo::ParseKeywordIndex(bytes);
  if (static_cast<int>(index.size()) > blivo::kMostContentsEntries) std::abort();
  for (const blivo::IndexKeyword& k : index)
    if (k.keyword.isEmpty() || k.topics.empty() || static_cast<int>(k.topics.size()) > blivo::kMostTopicsOfAKeyword)
      std::abort();
  return 0;
}
