// Times each step of a pick, and its hot routines, on 100,000 names.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/layer_table.h"
#include "engine/name_key.h"
#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "engine/work_table.h"
#include "files/entry_identity_posix.h"
#include "files/folder_entry.h"
#include "files/folder_listing.h"
#include "files/listing_order.h"
#include "pick/folder_pick.h"

namespace {

// Every benchmark here works on this many names, and BenchFolder tries to create one file for each
// of them.
constexpr int kFiles = 100'000;

// Names shaped like real ones: a part word, a number, a layer letter, some
// with a second part, a few matching nothing.
std::vector<std::string> makeNames() {
  // The layer table is loaded here only to read its keys, which are the source of every name
  // below.
  imgorder::TextTable layers = imgorder::makeLayerTable();
  imgorder::loadLayerTable(layers);
  std::vector<std::string> names;
  names.reserve(kFiles);
  for (int i = 0; i < kFiles; ++i) {
    // Taking row i modulo the row count cycles through the keys in table order, so each key is
    // used about equally often; with 300 rows, name 301 uses row 1.
    std::string key = layers.getCell(i % layers.rowCount(), 0);
    const auto underscore = key.find('_');
    // A key with an underscore is split there and i is put in its place, so a key shaped like
    // "coat_a" with i = 42 gives "coat42a"; a key without one is used whole, so it repeats for
    // different i.
    std::string name = underscore == std::string::npos
                           ? key
                           : key.substr(0, underscore) + std::to_string(i) + key.substr(underscore + 1);
    if (i % 7 == 0) name += "_cap01a";
    // This replaces the whole name, second part included: i = 77 is a multiple of both 7 and 11
    // and ends up as "misc77.img".
    if (i % 11 == 0) name = "misc" + std::to_string(i);
    names.push_back(name + ".img");
  }
  return names;
}

// Built on the first call and kept until exit, so making the names is never part of a timed loop.
const std::vector<std::string>& names() {
  static const std::vector<std::string> cached = makeNames();
  return cached;
}

// Views into the strings of names(), which live until exit and never change, so the views stay
// valid.
const std::vector<std::string_view>& nameViews() {
  static const std::vector<std::string_view> cached(names().begin(), names().end());
  return cached;
}

void fillWorkTable(benchmark::State& state) {
  imgorder::TextTable layers = imgorder::makeLayerTable();
  imgorder::loadLayerTable(layers);
  // The layer table is loaded before the loop, so each iteration times only making and filling a
  // work table.
  for (auto _ : state) {
    imgorder::TextTable work = imgorder::makeWorkTable();
    imgorder::fillWorkTable(work, layers, nameViews());
    benchmark::DoNotOptimize(work.rowCount());
  }
}
BENCHMARK(fillWorkTable)->Unit(benchmark::kMillisecond);

void sortWorkTable(benchmark::State& state) {
  imgorder::TextTable layers = imgorder::makeLayerTable();
  imgorder::loadLayerTable(layers);
  imgorder::TextTable filled = imgorder::makeWorkTable();
  imgorder::fillWorkTable(filled, layers, nameViews());
  for (auto _ : state) {
    // The copy is made with timing paused; sorting in place would otherwise leave every later
    // iteration sorting an already sorted table.
    state.PauseTiming();
    imgorder::TextTable work = filled;
    state.ResumeTiming();
    imgorder::sortWorkTable(work, {});
    benchmark::DoNotOptimize(work.rowCount());
  }
}
BENCHMARK(sortWorkTable)->Unit(benchmark::kMillisecond);

// A real folder on disk, made once and removed at exit.
class BenchFolder {
 public:
  // mkdtemp replaces the trailing X's in place, so it needs the writable buffer of path_; without
  // the folder no file benchmark could run, hence the abort.
  BenchFolder() : path_((std::filesystem::temp_directory_path() / "imgorder-bench-XXXXXX").string()) {
    if (!mkdtemp(path_.data())) std::abort();
    // Files are empty; a name that fails to open is skipped silently, and names repeated by
    // makeNames land on one file, so the folder may hold fewer than kFiles entries.
    for (const std::string& name : names()) {
      const int fd = ::open((path_ + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) ::close(fd);
    }
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& benchFolder() {
  // A function-local static, so the folder is made only when the first file benchmark asks for it
  // and removed when statics are destroyed.
  static const BenchFolder folder;
  return folder.path();
}

// The plain passes against the one walk of the pick.
void nameKeyByPasses(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : nameViews()) benchmark::DoNotOptimize(imgorder::deriveNameKey(name, 8));
  }
}
BENCHMARK(nameKeyByPasses)->Unit(benchmark::kMillisecond);

void nameKeyInOneWalk(benchmark::State& state) {
  // Kept outside the loops so writeFullNameKey reuses one buffer for every name instead of
  // allocating per key.
  std::string key;
  for (auto _ : state) {
    for (std::string_view name : nameViews()) {
      imgorder::writeFullNameKey(name, key);
      benchmark::DoNotOptimize(key.data());
    }
  }
}
BENCHMARK(nameKeyInOneWalk)->Unit(benchmark::kMillisecond);

void listingKeys(benchmark::State& state) {
  std::string key;
  for (auto _ : state) {
    for (std::string_view name : nameViews()) {
      // appendListingKey appends, so without this clear the key would grow across all names.
      key.clear();
      imgorder::files::appendListingKey(name, key);
      benchmark::DoNotOptimize(key.data());
    }
  }
}
BENCHMARK(listingKeys)->Unit(benchmark::kMillisecond);

void listImgFiles(benchmark::State& state) {
  const std::string& folder = benchFolder();
  for (auto _ : state) {
    const auto listing = imgorder::files::listImgFiles(folder);
    benchmark::DoNotOptimize(listing.entries.size());
  }
}
BENCHMARK(listImgFiles)->Unit(benchmark::kMillisecond);

// What the listing costs beyond reading the folder: the per-entry system
// calls that give each entry its identity, which exact deletion needs.
void readFolderOnly(benchmark::State& state) {
  const std::string& folder = benchFolder();
  for (auto _ : state) {
    DIR* dir = ::opendir(folder.c_str());
    std::size_t listed = 0;
    while (const dirent* entry = ::readdir(dir)) listed += imgorder::files::hasImgSuffix(entry->d_name);
    ::closedir(dir);
    benchmark::DoNotOptimize(listed);
  }
}
BENCHMARK(readFolderOnly)->Unit(benchmark::kMillisecond);

void handlePerEntry(benchmark::State& state) {
  const std::string& folder = benchFolder();
  // The folder is opened once and every name is resolved relative to its descriptor, so each
  // iteration times just the per-entry call.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  for (auto _ : state) {
    for (const std::string& name : names()) {
      benchmark::DoNotOptimize(imgorder::files::lookedUpIdentity(fd, name.c_str(), nullptr));
    }
  }
  ::close(fd);
}
BENCHMARK(handlePerEntry)->Unit(benchmark::kMillisecond);

void statPerEntry(benchmark::State& state) {
  const std::string& folder = benchFolder();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  for (auto _ : state) {
    for (const std::string& name : names()) {
      struct stat status {};
      // AT_SYMLINK_NOFOLLOW reports on the entry itself rather than on a link's target, giving a
      // plain per-entry system call to set against lookedUpIdentity.
      benchmark::DoNotOptimize(::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW));
    }
  }
  ::close(fd);
}
BENCHMARK(statPerEntry)->Unit(benchmark::kMillisecond);

// The whole road of a pick, as the lister and the window take it.
void runPick(benchmark::State& state) {
  const std::string& folder = benchFolder();
  for (auto _ : state) {
    const imgorder::pick::PickResult picked =
        imgorder::pick::pickFolder(folder, {}, imgorder::files::Identities::needed);
    benchmark::DoNotOptimize(picked.work.rowCount());
  }
}
BENCHMARK(runPick)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which reads the benchmark library's flags and runs every registered benchmark.
BENCHMARK_MAIN();
