// Fills a folder with N entries named as real avatar files are, for bench/run:
//   imgorder_bench_folder FOLDER N
// or, with --long-prefix, N names that share a long prefix, the hard case of
// the listing order: 80 x "头", 7 digits, ".img".
// Part words from the layer table and unknown ones, digit runs, layer
// letters, mixed case, Chinese names, a second part now and then, and some
// entries that are not listed: other extensions and sub-folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/layer_table.h"
#include "engine/tables.h"

namespace {

const std::vector<std::string> kUnknownWords = {"effect", "misc", "Weapon", "npc", "skill", "pet"};
// UTF-8, as a Linux file system keeps names.
const std::vector<std::string> kChineseWords = {"外套", "帽子", "头发", "披风", "鞋子", "武器"};

std::string digits(std::uint64_t value, int width) {
  std::string text = std::to_string(value);
  return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

std::string mixCase(std::string text, std::mt19937_64& random) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z' && random() % 5 == 0) c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The i-th name; `i` in the digit run keeps every name unique.
std::string nameFor(std::uint64_t i, const std::vector<std::string>& keys, std::mt19937_64& random) {
  std::string name;
  const std::uint64_t kind = random() % 100;
  if (kind < 8) {
    name = kUnknownWords[random() % kUnknownWords.size()] + digits(i, 7);
  } else {
    const std::string& key = keys[random() % keys.size()];
    const auto underscore = key.find('_');
    const std::string word = key.substr(0, underscore);
    const std::string letter = underscore == std::string::npos ? "" : key.substr(underscore + 1);
    name = word + digits(i, 4 + static_cast<int>(random() % 4)) + letter;
    if (random() % 6 == 0) name += "_cap" + digits(random() % 100, 2) + "a";
    if (random() % 10 == 0) name = kChineseWords[random() % kChineseWords.size()] + name;
  }
  name = mixCase(name, random);
  const std::uint64_t tail = random() % 100;
  if (tail < 5) return name + ".png";
  if (tail < 6) return name + ".img.bak";
  return name + (random() % 8 == 0 ? ".IMG" : ".img");
}

bool createFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    return false;
  }
  ::close(fd);
  return true;
}

int makeLongPrefixNames(const std::string& folder, std::uint64_t count) {
  std::string prefix;
  for (int i = 0; i < 80; ++i) prefix += "头";
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!createFile(folder + "/" + prefix + digits(i, 7) + ".img")) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool longPrefix = argc == 4 && std::string(argv[3]) == "--long-prefix";
  if (argc != 3 && !longPrefix) {
    std::fputs("usage: imgorder_bench_folder FOLDER N [--long-prefix]\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
  if (::mkdir(folder.c_str(), 0755) != 0) {
    std::perror(folder.c_str());
    return 1;
  }
  if (longPrefix) return makeLongPrefixNames(folder, count);
  imgorder::TextTable layers = imgorder::makeLayerTable();
  imgorder::loadLayerTable(layers);
  std::vector<std::string> keys;
  for (std::int32_t row = 0; row < layers.rowCount(); ++row) keys.push_back(layers.getCell(row, 0));

  std::mt19937_64 random(20261213);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string path = folder + "/" + nameFor(i, keys, random);
    if (i % 1000 == 999) {
      // A few sub-folders, some of them named like a listed file.
      if (::mkdir((folder + "/sub" + digits(i, 7) + ".img").c_str(), 0755) != 0) return 1;
      continue;
    }
    if (!createFile(path)) return 1;
  }
  return 0;
}
