// Listing and deleting in a real folder whose entries come from the input:
// names of any bytes but '/' and NUL, lookalikes (names that read alike in
// the engine, or differ only in case), links, hard links and folders. Every
// row must stand for its own entry, and each deletion must remove exactly
// that entry, or nothing when the name now leads to a new file or the folder
// was swapped for another. A run of numbered files takes the folder to a few
// hundred entries, past the listing sort's first merges.

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "files/file_deletion.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace imgorder::files;

enum class Kind { file, linkToFile, danglingLink, folder, linkToFolder, hardLink };
// By control bits 2-4; the eighth value asks for a run of numbered files.
constexpr Kind kKinds[] = {Kind::file,   Kind::file,         Kind::linkToFile, Kind::danglingLink,
                           Kind::folder, Kind::linkToFolder, Kind::hardLink};
constexpr unsigned kRunOfFiles = 7;
constexpr std::size_t kMaxPieces = 24;
constexpr std::size_t kMaxEntries = 300;
constexpr std::size_t kWholeCheckEntries = 32;
constexpr std::size_t kMaxNameBytes = 200;
// Past the listing order's cached prefix, so that ties go to the whole
// names, yet short: a few hundred long names sharing a prefix cost the sort
// far more than the rest of an input.
constexpr std::size_t kMaxRunNameBytes = 24;
constexpr std::size_t kNameMax = 255;  // a lookalike twin can outgrow it

std::string gRoot;  // made once; holds the listed folder and what links lead to

std::string listedFolder() { return gRoot + "/listed"; }
std::string inFolder(const std::string& name) { return listedFolder() + "/" + name; }
std::string outsideFile() { return gRoot + "/target.img"; }
std::string outsideFolder() { return gRoot + "/folder.img"; }

bool exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool createFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool endsInImg(std::string_view name) {
  if (name.size() < 4) return false;
  std::string tail(name.substr(name.size() - 4));
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".img";
}

// Each ill-formed UTF-8 sequence swapped for a real U+FFFD, which the engine
// reads the same; or, in a name with none, a real U+FFFD swapped for a bad byte.
std::string lookalike(const std::string& name) {
  std::string twin;
  const auto length = static_cast<std::int32_t>(name.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"  // inside ICU's macro
    U8_NEXT(name.data(), i, length, cp);
#pragma GCC diagnostic pop
    twin += cp < 0 ? std::string("\xEF\xBF\xBD")
                   : name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
  }
  if (twin != name) return twin;
  const std::size_t replacement = name.find("\xEF\xBF\xBD");
  if (replacement != std::string::npos) twin.replace(replacement, 3, "\xFF");
  return twin;
}

std::string caseFlipped(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

// What the input asked for and what was made of it.
struct Made {
  Kind kind;
  bool listed;
  bool present = true;
};

class Folder {
 public:
  void add(std::string name, Kind kind) {
    if (name.empty() || name == "." || name == ".." || name.size() > kNameMax || entries_.count(name) != 0 ||
        entries_.size() >= kMaxEntries) {
      return;
    }
    const std::string path = inFolder(name);
    bool created = false;
    switch (kind) {
      case Kind::file:
        created = createFile(path);
        break;
      case Kind::linkToFile:
        created = ::symlink(outsideFile().c_str(), path.c_str()) == 0;
        break;
      case Kind::danglingLink:
        created = ::symlink("nowhere.img", path.c_str()) == 0;
        break;
      case Kind::folder:
        created = ::mkdir(path.c_str(), 0755) == 0;
        break;
      case Kind::linkToFolder:
        created = ::symlink(outsideFolder().c_str(), path.c_str()) == 0;
        break;
      case Kind::hardLink:
        created = lastFile_.empty() ? createFile(path) : ::link(inFolder(lastFile_).c_str(), path.c_str()) == 0;
        break;
    }
    FUZZ_CHECK(created);
    const bool listed = kind != Kind::folder && kind != Kind::linkToFolder && endsInImg(name);
    entries_.emplace(name, Made{kind, listed});
    if (kind == Kind::file) lastFile_ = name;
  }

  const std::map<std::string, Made>& entries() const { return entries_; }
  Made& at(const std::string& name) { return entries_.at(name); }

  std::multiset<std::string> listedNames() const {
    std::multiset<std::string> names;
    for (const auto& [name, made] : entries_)
      if (made.listed && made.present) names.insert(name);
    return names;
  }

  // Every entry is on disk exactly while it should be, and links' targets stay.
  void checkDisk() const {
    for (const auto& [name, made] : entries_) FUZZ_CHECK(exists(inFolder(name)) == made.present);
    checkOutside();
  }

  // After one deletion: the whole folder while it is small; in a large one the
  // touched entry only, as an entry removed by mistake fails its own deletion
  // later or the whole check after the last.
  void checkAfterDeletion(const std::string& name) const {
    if (entries_.size() <= kWholeCheckEntries) return checkDisk();
    FUZZ_CHECK(exists(inFolder(name)) == entries_.at(name).present);
    checkOutside();
  }

 private:
  static void checkOutside() {
    FUZZ_CHECK(exists(outsideFile()));
    FUZZ_CHECK(exists(outsideFolder()));
  }

  std::map<std::string, Made> entries_;
  std::string lastFile_;
};

// The input: pieces between NUL bytes, each a control byte and a name.
// Control bits: 0-1 suffix, 2-4 kind, 5 a case-flipped twin, 6 a lookalike twin.
// The first run of files in an input takes its length (1, 2, 4, ... 256:
// mostly short, so that the target stays quick) from the byte after the
// control byte and numbers its names from 0; a later one is one file.
void fill(Folder& folder, std::string_view input) {
  static const char* const suffixes[] = {".img", ".IMG", ".iMg", ""};
  bool runMade = false;
  for (std::string_view piece : imgorder::fuzz::piecesBetweenNuls(input, kMaxPieces)) {
    if (piece.empty()) continue;
    const auto control = static_cast<unsigned char>(piece[0]);
    const unsigned kindBits = (control >> 2) & 7;
    std::size_t copies = 1;
    piece.remove_prefix(1);
    if (kindBits == kRunOfFiles && !piece.empty() && !std::exchange(runMade, true)) {
      copies = std::size_t{1} << (static_cast<unsigned char>(piece[0]) % 9);
      piece.remove_prefix(1);
    }
    std::string base;
    for (char c : piece.substr(0, kindBits == kRunOfFiles ? kMaxRunNameBytes : kMaxNameBytes))
      if (c != '/') base += c;
    const std::string suffix = suffixes[control & 3];
    const Kind kind = kindBits == kRunOfFiles ? Kind::file : kKinds[kindBits];
    for (std::size_t copy = 0; copy < copies; ++copy) {
      const std::string name = copies == 1 ? base : base + std::to_string(copy);
      folder.add(name + suffix, kind);
      if (control & 0x20) folder.add(caseFlipped(name) + suffix, kind);
      if (control & 0x40) folder.add(lookalike(name) + suffix, kind);
    }
  }
}

std::multiset<std::string> namesOf(const FolderListing& listing) {
  std::multiset<std::string> names;
  for (const FolderEntryView entry : listing.entries) names.emplace(entry.name);
  return names;
}

void checkListing(const FolderListing& listing, const Folder& folder) {
  FUZZ_CHECK(!listing.error);
  FUZZ_CHECK(namesOf(listing) == folder.listedNames());  // each name once, exact bytes
  std::map<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>, std::string> firstNameOf;
  for (const FolderEntryView entry : listing.entries) {
    const std::string name(entry.name);
    struct stat status {};
    FUZZ_CHECK(::lstat(inFolder(name).c_str(), &status) == 0);
    FUZZ_CHECK(entry.text == toEngineText(name));
    // Only hard links share an identity.
    const auto key = std::make_tuple(entry.identity.volume, entry.identity.file, entry.identity.generation);
    const auto [first, added] = firstNameOf.emplace(key, name);
    if (!added)
      FUZZ_CHECK(folder.entries().at(name).kind == Kind::hardLink ||
                 folder.entries().at(first->second).kind == Kind::hardLink);
  }
}

// Every entry of a small folder, and as many spread over a large one: each
// deletion is the same code in either, and the listing is checked in full
// afterwards. Control bits: 0 backwards, 7 re-create the first entry before
// deleting it.
void deleteEntries(const FolderListing& listing, Folder& folder, unsigned char control) {
  const std::size_t n = listing.entries.size();
  FUZZ_CHECK(deleteListedEntry(listing, n));
  folder.checkDisk();
  // The first entry to go is re-created behind the listing's back when asked.
  const bool recreateFirst = (control & 0x80) != 0;
  const std::size_t steps = std::min(n, kWholeCheckEntries);
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t spread = (step * n / steps + control) % n;
    const std::size_t index = (control & 1) ? n - 1 - spread : spread;
    const std::string name(listing.entries[index].name);
    if (recreateFirst && step == 0) {
      FUZZ_CHECK(::unlink(inFolder(name).c_str()) == 0);
      FUZZ_CHECK(createFile(inFolder(name)));
      FUZZ_CHECK(deleteListedEntry(listing, index) == DeletionError::entryReplaced);
    } else {
      FUZZ_CHECK(!deleteListedEntry(listing, index));
      folder.at(name).present = false;
    }
    folder.checkAfterDeletion(name);
    FUZZ_CHECK(deleteListedEntry(listing, index));
    folder.checkAfterDeletion(name);
  }
  folder.checkDisk();
}

// With the listed folder moved away and a new one holding the same names in
// its place, no row leads anywhere; with the folder back, they do again. The
// first rows stand for all: the folder, not the entry, is what changed.
void checkSwappedFolderDeletesNothing(const FolderListing& listing, const Folder& folder) {
  const std::string moved = gRoot + "/moved";
  FUZZ_CHECK(::rename(listedFolder().c_str(), moved.c_str()) == 0);
  FUZZ_CHECK(::mkdir(listedFolder().c_str(), 0755) == 0);
  const std::size_t rows = std::min(listing.entries.size(), kWholeCheckEntries);
  for (std::size_t index = 0; index < rows; ++index)
    FUZZ_CHECK(createFile(inFolder(std::string(listing.entries[index].name))));
  for (std::size_t index = 0; index < rows; ++index) FUZZ_CHECK(deleteListedEntry(listing, index));
  for (std::size_t index = 0; index < rows; ++index)
    FUZZ_CHECK(exists(inFolder(std::string(listing.entries[index].name))));
  std::filesystem::remove_all(listedFolder());
  FUZZ_CHECK(::rename(moved.c_str(), listedFolder().c_str()) == 0);
  folder.checkDisk();
}

// In memory where the system offers it: the target then tries several times
// as many inputs as on a disk's file system.
std::filesystem::path scratchFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (scratchFolder() / "imgorder-fuzz-XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
  gRoot = pattern;
  FUZZ_CHECK(createFile(outsideFile()));
  FUZZ_CHECK(::mkdir(outsideFolder().c_str(), 0755) == 0);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(gRoot, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte steers the deletions (bit 6 swaps the folder first), the rest makes the entries.
  FUZZ_CHECK(::mkdir(listedFolder().c_str(), 0755) == 0);
  Folder folder;
  fill(folder, imgorder::fuzz::bytesOf(data + 1, size - 1));

  const FolderListing listing = listImgFiles(listedFolder());
  checkListing(listing, folder);
  std::vector<std::string> order;
  for (const FolderEntryView entry : listing.entries) order.emplace_back(entry.name);
  const FolderListing again = listImgFiles(listedFolder() + "/");
  FUZZ_CHECK(std::equal(order.begin(), order.end(), again.entries.begin(), again.entries.end(),
                        [](const std::string& name, const FolderEntryView& entry) { return name == entry.name; }));

  if (data[0] & 0x40) checkSwappedFolderDeletesNothing(listing, folder);
  deleteEntries(listing, folder, data[0]);
  checkListing(listImgFiles(listedFolder()), folder);

  std::filesystem::remove_all(listedFolder());
  return 0;
}
