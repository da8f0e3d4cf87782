// Random sessions against real folders: picks, presses, deletions, picks
// interrupted from the window's event loop, and other programs changing the
// folders in between. After every step the disk and the list must be what the
// user's own deletions made of them, and nothing else.
//
// IMGORDER_PROPERTY_SEEDS ("7", "1,5,9" or "1-500") and IMGORDER_PROPERTY_STEPS
// run other sessions than the fixed ones.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer_table.h"
#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "engine/work_table.h"
#include "files/folder_entry.h"
#include "files/name_display.h"
#include "files/name_encoding.h"
#include "tests/support/disk_tree.h"
#include "tests/support/fake_window_port.h"
#include "tests/support/temp_folder.h"
#include "ui/commands/main_commands.h"
#include "ui/commands/window_texts.h"

namespace imgorder::ui {
namespace {

using imgorder::testing::DiskNode;
using imgorder::testing::DiskTree;
using testing::Box;
using testing::FakePort;

// Top-level folders a pick may name; what sits there changes during a session.
const std::vector<std::string> kSlots = {"f0", "f1", "f\xFF", "f2"};
// Where the session puts what it takes away, so that no inode number of a
// listed entry is handed out again while its row may still be chosen.
const std::string kMoved = "moved";

// Parts of file names: lookalikes (bad bytes, a real U+FFFD, the escape text
// of a bad byte, GBK bytes), controls, case twins, and names that are not ".img".
const std::vector<std::string> kPrefixes = {
    "",
    "",
    "",
    "",
    "\xE4",
    "\xFF",
    "\xEF\xBF\xBD",
    "\\xFF",
    "\\xE4",
    "\xC9\xCF\xD2\xC2",
    "\xCD\xE2\xCC\xD7",
    "外套",
    "€",
    "fake\n99\t",
    "\x1B[2J",
    "\xC2\x9B",
    "a\\b",
    " ",
    "\r",
};
const std::vector<std::string> kStems = {
    "cap0001a", "CAP0001A", "coat0001c", "Coat0001C", "hair_a",     "HAIR_A", "shoes_f",
    "body",     "unknown",  "face_b",    "belt_f",    "pants0002b", "neck_e", "x",
};
const std::vector<std::string> kSuffixes = {
    ".img", ".img", ".img", ".img", ".IMG", ".Img", ".txt", ".img.bak", ".im", "img", ".img ",
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::size_t below(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(engine_() % count); }
  bool percent(std::size_t chance) { return below(100) < chance; }
  template <typename T>
  const T& among(const std::vector<T>& items) {
    return items[below(items.size())];
  }

 private:
  std::mt19937_64 engine_;
};

struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderId&) const = default;
};

// What a path leads to as a folder, following links.
std::optional<FolderId> folderAt(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string joined(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool endsInImg(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".img";
}

// What a pick of `folder` should list, found the plain way: by path.
struct Forecast {
  std::optional<FolderId> folder;
  std::map<std::string, DiskNode> entries;  // by exact name
};

Forecast forecastListing(const std::string& folder) {
  Forecast forecast;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return forecast;
  forecast.folder = folderAt(folder);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!endsInImg(name)) continue;
    const std::string path = joined(folder, name);
    const std::optional<DiskNode> node = imgorder::testing::nodeAt(path, true);
    if (!node || node->kind == DiskNode::Kind::folder) continue;
    if (node->kind == DiskNode::Kind::link && folderAt(path)) continue;
    forecast.entries.emplace(name, *node);
  }
  ::closedir(dir);
  return forecast;
}

std::string deletionFailed(const std::string& shown) { return "删除文件: [\u2068" + shown + "\u2069] 失败"; }

// Reads IMGORDER_PROPERTY_SEEDS: numbers and ranges, comma-separated.
std::vector<std::uint64_t> seedsToRun() {
  const char* text = std::getenv("IMGORDER_PROPERTY_SEEDS");
  std::vector<std::uint64_t> seeds;
  if (!text || !*text) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) seeds.push_back(seed);
    return seeds;
  }
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const std::size_t dash = item.find('-');
    const std::uint64_t first = std::stoull(item.substr(0, dash));
    const std::uint64_t last = dash == std::string::npos ? first : std::stoull(item.substr(dash + 1));
    for (std::uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
  }
  return seeds;
}

int stepsToRun() {
  const char* text = std::getenv("IMGORDER_PROPERTY_STEPS");
  return text && *text ? std::stoi(text) : 150;
}

// The merge order of single files, each worked out on its own.
class LayerOracle {
 public:
  LayerOracle() { loadLayerTable(layers_); }
  std::int32_t layerOf(const std::string& name) {
    const auto known = cache_.find(name);
    if (known != cache_.end()) return known->second;
    TextTable work = makeWorkTable();
    const std::string text = files::toEngineText(name);
    fillWorkTable(work, layers_, {text});
    return cache_[name] = textToInteger(work.cell(0, work_column::layer));
  }

 private:
  TextTable layers_ = makeLayerTable();
  std::map<std::string, std::int32_t> cache_;
};

// A row the list should show: the entry it was listed from.
struct ModelRow {
  std::string name;
  DiskNode node;
  std::int32_t layer = 0;
};

// One session: a window, its commands and the folders under `root`, with the
// model of what the user should see and what the disk should hold.
class Session {
 public:
  Session(std::string root, std::uint64_t seed, LayerOracle& layers)
      : root_(std::move(root)), random_(seed), layers_(layers) {}

  // Stops at the first step that breaks a rule.
  void run(int steps) {
    setUpFolders();
    expectedDisk_ = imgorder::testing::scanTree(root_);
    for (step_ = 1; step_ <= steps && !::testing::Test::HasFailure(); ++step_) {
      SCOPED_TRACE("step " + std::to_string(step_));
      takeStep();
      checkAll();
      if (::testing::Test::HasFailure()) {
        std::ostringstream recent;
        const std::size_t from = log_.size() > 25 ? log_.size() - 25 : 0;
        for (std::size_t i = from; i < log_.size(); ++i) recent << "\n  " << log_[i];
        ADD_FAILURE() << "the steps up to this one:" << recent.str();
      }
    }
  }

 private:
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  void note(const std::string& what) {
    log_.push_back("step " + std::to_string(step_) + ": " + files::displayName(what));
  }
  std::string shortPath(const std::string& path) const { return path.substr(root_.size() + 1); }

  // --- The session's folders ---

  void setUpFolders() {
    ASSERT_EQ(::mkdir(at(kMoved).c_str(), 0755), 0);
    for (const std::string& slot : kSlots) {
      if (slot == "f2" && random_.percent(50)) continue;
      ASSERT_EQ(::mkdir(at(slot).c_str(), 0755), 0);
      fillFolder(slot, {});
    }
  }

  std::string randomName() { return random_.among(kPrefixes) + random_.among(kStems) + random_.among(kSuffixes); }

  bool present(const std::string& relative) const {
    struct stat status {};
    return ::lstat(at(relative).c_str(), &status) == 0;
  }

  // Every regular file holds its own serial: a file made again under the same
  // name (perhaps on the same inode number) is still told apart.
  //
  // Changes to the folders are attempts: where the session took permissions
  // away, some fail, and the disk is read again afterwards anyway.
  void writeFile(const std::string& relative) {
    const int fd = ::open(at(relative).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) return;
    const std::string content = "#" + std::to_string(++serial_);
    static_cast<void>(::write(fd, content.data(), content.size()));
    ::close(fd);
  }

  std::string linkTarget(const std::string& folder) {
    switch (random_.below(5)) {
      case 0:
        return randomName();  // a sibling, or nothing
      case 1:
        return at(random_.among(kSlots));  // a folder
      case 2:
        return at("nowhere.img");  // nothing
      case 3:
        return at(joined(random_.among(kSlots), randomName()));
      default: {
        const std::vector<std::string> entries = entriesIn(folder);
        return entries.empty() ? at(folder) : at(random_.among(entries));
      }
    }
  }

  // A new file, link or sub-folder under a name not taken yet.
  void createIn(const std::string& folder, std::string name) {
    if (name.empty() || present(joined(folder, name))) name = randomName();
    const std::string relative = joined(folder, name);
    if (present(relative)) return;
    const std::size_t kind = random_.below(100);
    if (kind < 75) {
      writeFile(relative);
    } else if (kind < 90) {
      static_cast<void>(::symlink(linkTarget(folder).c_str(), at(relative).c_str()));
    } else {
      ::mkdir(at(relative).c_str(), 0755);
    }
  }

  void fillFolder(const std::string& folder, const std::vector<std::string>& namesToReuse) {
    for (const std::string& name : namesToReuse) {
      if (random_.percent(80)) createIn(folder, name);
    }
    const std::size_t count = 2 + random_.below(12);
    for (std::size_t i = 0; i < count; ++i) createIn(folder, "");
  }

  // Entries inside folders (not the top-level folders, nor what was moved away).
  std::vector<std::string> entriesIn(const std::string& under = "") const {
    std::vector<std::string> entries;
    for (const auto& [relative, node] : expectedDisk_) {
      const std::size_t slash = relative.rfind('/');
      if (slash == std::string::npos || relative.substr(0, slash) == kMoved) continue;
      if (!under.empty() && relative.substr(0, slash) != under) continue;
      entries.push_back(relative);
    }
    return entries;
  }

  std::vector<std::string> foldersInside() const {
    std::vector<std::string> folders;
    for (const auto& [relative, node] : expectedDisk_) {
      if (node.kind == DiskNode::Kind::folder && relative != kMoved) folders.push_back(relative);
    }
    return folders;
  }

  std::string nameOf(const std::string& relative) const { return relative.substr(relative.rfind('/') + 1); }
  std::string folderOf(const std::string& relative) const { return relative.substr(0, relative.rfind('/')); }

  // Moves it out of sight, keeping its inode.
  void moveAway(const std::string& relative) {
    if (!present(relative)) return;
    const std::string to = kMoved + "/" + std::to_string(++serial_) + "-" + nameOf(relative);
    ::rename(at(relative).c_str(), at(to).c_str());
  }

  // Where the picked folder is now, relative to the root; empty when gone.
  std::string pickedFolderNow() const {
    if (!pickedFolder_) return "";
    for (const auto& [relative, node] : expectedDisk_) {
      if (node.kind == DiskNode::Kind::folder && node.inode == pickedFolder_->inode) return relative;
    }
    return "";
  }

  // Changes aim at the picked folder more often than not: that is where they
  // can trap a deletion.
  std::string outsideChange() {
    const std::string picked = pickedFolderNow();
    // The entry a change takes from under a row: the user's next press likes it.
    auto trap = [&](const std::string& victim) {
      if (!picked.empty() && folderOf(victim) == picked) trapped_ = nameOf(victim);
    };
    std::vector<std::string> entries = picked.empty() || random_.percent(30) ? entriesIn() : entriesIn(picked);
    if (!picked.empty() && random_.percent(70)) {
      std::vector<std::string> shown;
      for (const ModelRow& row : rows_) {
        if (expectedDisk_.count(joined(picked, row.name))) shown.push_back(joined(picked, row.name));
      }
      if (!shown.empty()) entries = shown;
    }
    if (entries.empty()) entries = entriesIn();
    std::string slot = random_.among(kSlots);
    const std::string pickedSlot = pickedPath_.substr(std::min(root_.size() + 1, pickedPath_.size()));
    if (random_.percent(60)) {
      for (const std::string& candidate : kSlots) {
        if (pickedSlot == candidate || pickedSlot == candidate + "/") slot = candidate;
      }
    }
    switch (random_.below(12)) {
      case 0: {
        if (entries.empty()) return "nothing to delete";
        const std::string victim = random_.among(entries);
        trap(victim);
        const bool unlinked = expectedDisk_.at(victim).kind == DiskNode::Kind::file && random_.percent(50);
        if (unlinked) {
          ::unlink(at(victim).c_str());
        } else {
          moveAway(victim);
        }
        return "outside: delete " + victim;
      }
      case 1: {
        if (entries.empty()) return "nothing to rename";
        const std::string from = random_.among(entries);
        const std::string to = joined(folderOf(from), randomName());
        if (present(to)) return "rename target taken";
        trap(from);
        ::rename(at(from).c_str(), at(to).c_str());
        return "outside: rename " + from + " to " + to;
      }
      case 2: {
        if (entries.empty()) return "nothing to re-create";
        const std::string victim = random_.among(entries);
        trap(victim);
        if (expectedDisk_.at(victim).kind == DiskNode::Kind::file) {
          ::unlink(at(victim).c_str());
        } else {
          moveAway(victim);
        }
        writeFile(victim);
        return "outside: re-create " + victim;
      }
      case 3:
      case 4:
      case 5: {
        const std::vector<std::string> folders = foldersInside();
        if (folders.empty()) return "no folder to add to";
        const std::string folder = !picked.empty() && random_.percent(60) ? picked : random_.among(folders);
        for (std::size_t count = 1 + random_.below(4); count > 0; --count) {
          createIn(folder, random_.percent(50) && !entries.empty() ? nameOf(random_.among(entries)) : "");
        }
        return "outside: add to " + folder;
      }
      case 6:
      case 10: {
        std::vector<std::string> oldNames;
        for (const std::string& entry : entriesIn(slot)) oldNames.push_back(nameOf(entry));
        moveAway(slot);
        ::mkdir(at(slot).c_str(), 0755);
        fillFolder(slot, oldNames);
        return "outside: new folder for " + slot;
      }
      case 7: {
        moveAway(slot);
        std::vector<std::string> targets = foldersInside();
        targets.push_back("nowhere");
        const std::string target = random_.among(targets);
        static_cast<void>(::symlink(at(target).c_str(), at(slot).c_str()));
        return "outside: " + slot + " becomes a link to " + target;
      }
      case 8: {
        const std::string other = random_.among(kSlots);
        if (other == slot || !present(slot)) return "nothing to swap";
        const std::string aside = kMoved + "/swap" + std::to_string(++serial_);
        if (::rename(at(slot).c_str(), at(aside).c_str()) != 0) return "swap refused";
        ::rename(at(other).c_str(), at(slot).c_str());
        ::rename(at(aside).c_str(), at(other).c_str());
        return "outside: swap " + slot + " and " + other;
      }
      case 11: {
        // Root ignores all but the execute bits; run unprivileged, this
        // makes folders that cannot be listed, read into or deleted from.
        static const std::vector<mode_t> kModes = {0755, 0755, 0555, 0444, 0333, 0111, 0};
        const std::vector<std::string> folders = foldersInside();
        if (folders.empty()) return "no folder to lock";
        const std::string folder = !picked.empty() && random_.percent(70) ? picked : random_.among(folders);
        const mode_t mode = random_.among(kModes);
        ::chmod(at(folder).c_str(), mode);
        std::ostringstream what;
        what << "outside: chmod " << std::oct << mode << " " << folder;
        return what.str();
      }
      default: {
        std::vector<std::string> movedFolders;
        for (const std::string& folder : foldersInside()) {
          if (folderOf(folder) == kMoved) movedFolders.push_back(folder);
        }
        if (movedFolders.empty()) return "nothing to bring back";
        const std::string back = random_.among(movedFolders);
        moveAway(slot);
        ::rename(at(back).c_str(), at(slot).c_str());
        return "outside: " + back + " back as " + slot;
      }
    }
  }

  // Another program changes the folders. What the step did so far is checked
  // first: the model's disk is read again after the change.
  void changeFromOutside(bool duringPick) {
    if (duringPick) checkDisk();
    note(outsideChange());
    expectedDisk_ = imgorder::testing::scanTree(root_);
  }

  // --- The user's commands ---

  std::string randomPickPath() {
    std::string path = at(random_.percent(95) ? random_.among(kSlots) : kMoved);
    if (random_.percent(25)) path += "/";
    return path;
  }

  void takeStep() {
    const std::size_t roll = random_.below(100);
    if (roll < 11) {
      pick(false);
    } else if (roll < 15) {
      clearMovedAway();
      const std::string path = randomPickPath();
      note("pick " + shortPath(path));
      const Forecast forecast = forecastListing(path);
      commands_.pick(path);
      settlePick(path, forecast, false);
    } else if (roll < 17) {
      note("dialog cancelled");
      commands_.onBrowseClicked();
    } else if (roll < 19) {
      note("dialog gives an inexact path");
      port_.answersExact = false;
      port_.folderAnswers.push_back(randomPickPath());
      commands_.onBrowseClicked();
      port_.answersExact = true;
      expectedBoxes_.push_back({std::string(texts::kFolderNotExact), "提示:"});
    } else if (roll < 32) {
      press(20);
    } else if (roll < 58) {
      if (random_.percent(80)) press(5);
      deleteSelected(false);
    } else if (roll < 60) {
      note("sort");
      commands_.onSortClicked();
    } else if (roll < 82) {
      changeFromOutside(false);
    } else {
      pick(true);
    }
  }

  // A left or right press: on a row, or on blank space, which leaves none
  // selected; now and then a row past the end, which no list reports.
  void press(std::size_t blankChance) {
    const auto rows = static_cast<std::size_t>(commands_.displayList().rowCount());
    const std::size_t roll = random_.below(100);
    const auto trappedRow =
        std::find_if(rows_.begin(), rows_.end(), [&](const ModelRow& row) { return row.name == trapped_; });
    if (rows == 0 || roll < blankChance) {
      port_.selectedRow = -1;
    } else if (trappedRow != rows_.end() && random_.percent(90)) {
      port_.selectedRow = static_cast<std::int32_t>(trappedRow - rows_.begin());
      trapped_.clear();
    } else {
      port_.selectedRow = static_cast<std::int32_t>(roll < blankChance + 3 ? rows : random_.below(rows));
    }
    note("press row " + std::to_string(port_.selectedRow));
  }

  void deleteSelected(bool duringPick) {
    const std::int32_t row = port_.selectedRow;
    note("delete row " + std::to_string(row) + (duringPick ? " during the pick" : ""));
    const bool onFileRow = !duringPick && !introduction_ && row >= 0 && row < std::int32_t(rows_.size());
    std::string shown;
    if (duringPick) {
      // The list is empty while a pick runs.
    } else if (introduction_) {
      if (row >= 0 && row < std::int32_t(texts::kIntroRows.size())) shown = texts::kIntroRows[std::size_t(row)];
    } else if (onFileRow) {
      shown = files::displayName(rows_[std::size_t(row)].name);
    }
    const std::string refusal = onFileRow ? whyNotListed(rows_[std::size_t(row)]) : "no file row";
    const bool goes = refusal.empty();
    note(goes ? "  expected to go" : "  expected to stay: " + refusal);

    commands_.deleteSelectedFile();

    if (!goes) {
      expectedBoxes_.push_back({deletionFailed(shown), "提示:"});
      return;
    }
    const DiskNode chosen = rows_[std::size_t(row)].node;
    std::erase_if(expectedDisk_, [&](const auto& item) { return item.second.inode == chosen.inode; });
    rows_.erase(rows_.begin() + row);
    // The list drops the selection with the deleted row.
    port_.selectedRow = -1;
  }

  // Whether the row's entry is still where the pick found it: the picked path
  // leads to the same folder, which the user may delete from, and the name in
  // it to the same entry.
  // Empty when it is; otherwise why not, for the log.
  std::string whyNotListed(const ModelRow& row) const {
    if (!pickedFolder_) return "no folder";
    if (folderAt(pickedPath_) != pickedFolder_) return "the folder's path leads elsewhere";
    if (::access(pickedPath_.c_str(), W_OK | X_OK) != 0) return "the folder is locked";
    const std::optional<DiskNode> now = imgorder::testing::nodeAt(joined(pickedPath_, row.name), true);
    if (!now) return "the entry is gone";
    // A rename changes the status time, not the entry.
    const bool same = now->kind == row.node.kind && now->device == row.node.device && now->inode == row.node.inode &&
                      now->content == row.node.content;
    return same ? "" : "the entry was replaced";
  }

  // What the window does during a pick, when the pick lets it handle events.
  enum class Interruption { none, browse, pickFolder, deletion, sort, outsideChange, close };
  static constexpr std::array<const char*, 7> kInterruptionNames = {
      "nothing", "the dialog", "another pick", "a deletion", "sorting", "an outside change", "closing"};

  // Before a pick replaces every row, what was moved away can go for good,
  // unless a top-level link leads into it: the graveyard stays small.
  void clearMovedAway() {
    std::vector<std::string> targets;
    for (const std::string& slot : kSlots) {
      const std::optional<DiskNode> node = imgorder::testing::nodeAt(at(slot));
      if (node && node->kind == DiskNode::Kind::link) targets.push_back(node->content);
    }
    bool cleared = false;
    for (const auto& [relative, node] : expectedDisk_) {
      if (folderOf(relative) != kMoved || relative.find('/') != kMoved.size()) continue;
      const bool needed = std::any_of(targets.begin(), targets.end(), [&](const std::string& target) {
        return target == at(relative) || target.starts_with(at(relative) + "/");
      });
      if (needed) continue;
      imgorder::testing::TempFolder::removeAll(at(relative));
      cleared = true;
    }
    if (cleared) expectedDisk_ = imgorder::testing::scanTree(root_);
  }

  // How many entries the listing looks at: ".img" names that are not folders.
  static std::size_t imgCandidates(const std::string& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (files::hasImgSuffix(name) &&
          !std::filesystem::is_directory(std::filesystem::symlink_status(entry.path(), error)))
        ++count;
    }
    return count;
  }

  void pick(bool interrupted) {
    clearMovedAway();
    const std::string path = randomPickPath();
    const Forecast forecast = forecastListing(path);
    const auto interruption = interrupted ? static_cast<Interruption>(1 + random_.below(6)) : Interruption::none;
    // The window is asked once per listed file and once per row. The folder is
    // read while events run, so a change made then may or may not be listed;
    // the model forecasts the listing, so outside changes wait until it is read.
    const std::size_t listingCalls = interruption == Interruption::outsideChange ? imgCandidates(path) : 0;
    const std::size_t interruptAt =
        listingCalls + 1 + random_.below(std::max<std::size_t>(2 * forecast.entries.size(), 1));
    note("pick " + shortPath(path) +
         (interrupted ? " interrupted at " + std::to_string(interruptAt) + " by " +
                            kInterruptionNames[static_cast<std::size_t>(interruption)]
                      : ""));
    const std::size_t dialogsBefore = port_.instructions.size();
    std::size_t calls = 0;
    bool interruptedNow = false;
    port_.onPendingEvents = [&] {
      if (++calls != interruptAt || interruption == Interruption::none) return PickProgress::Continue;
      interruptedNow = true;
      EXPECT_TRUE(commands_.pickRunning());
      EXPECT_EQ(commands_.displayList().rowCount(), 0);
      switch (interruption) {
        case Interruption::browse:
          port_.folderAnswers.push_back(randomPickPath());
          commands_.onBrowseClicked();
          EXPECT_EQ(port_.folderAnswers.size(), 1u) << "a second dialog opened during the pick";
          port_.folderAnswers.clear();
          break;
        case Interruption::pickFolder:
          commands_.pick(randomPickPath());
          break;
        case Interruption::deletion:
          if (random_.percent(70)) port_.selectedRow = static_cast<std::int32_t>(random_.below(12));
          deleteSelected(true);
          break;
        case Interruption::sort:
          commands_.onSortClicked();
          break;
        case Interruption::outsideChange:
          changeFromOutside(true);
          break;
        case Interruption::none:
        case Interruption::close:
          break;
      }
      return interruption == Interruption::close ? PickProgress::Abandon : PickProgress::Continue;
    };
    port_.folderAnswers.push_back(path);
    commands_.onBrowseClicked();
    port_.onPendingEvents = nullptr;

    EXPECT_EQ(port_.instructions.size(), dialogsBefore + 1);
    EXPECT_TRUE(port_.folderAnswers.empty());
    if (interrupted && !forecast.entries.empty()) {
      EXPECT_TRUE(interruptedNow) << "the pick never let the window in";
    }
    settlePick(path, forecast, interruptedNow && interruption == Interruption::close);
  }

  void settlePick(const std::string& path, const Forecast& forecast, bool abandoned) {
    folderText_ = files::displayName(path.back() == '/' ? path : path + "/");
    introduction_ = false;
    rows_.clear();
    pickedFolder_.reset();
    pickedPath_ = path;
    port_.selectedRow = -1;  // the list was reset
    if (abandoned) return;
    if (forecast.entries.empty()) {
      expectedBoxes_.push_back({"该目录下未发现img文件。", ""});
      return;
    }
    pickedFolder_ = forecast.folder;
    // Files of equal layer keep the listing's order, which is the files
    // layer's to decide; which entries there are is checked here.
    std::vector<std::string> listed;
    for (const files::FolderEntryView entry : commands_.listing().entries) {
      const std::string name(entry.name);
      listed.push_back(name);
      const auto expected = forecast.entries.find(name);
      if (expected == forecast.entries.end()) continue;
      rows_.push_back({name, expected->second, layers_.layerOf(name)});
    }
    std::vector<std::string> forecastNames;
    for (const auto& [name, node] : forecast.entries) forecastNames.push_back(name);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, forecastNames);
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const ModelRow& a, const ModelRow& b) { return a.layer > b.layer; });
  }

  // --- What must hold after every step ---

  void checkDisk() {
    const DiskTree disk = imgorder::testing::scanTree(root_);
    EXPECT_TRUE(disk == expectedDisk_) << imgorder::testing::describeDifference(disk, expectedDisk_,
                                                                                files::displayName);
  }

  void checkAll() {
    EXPECT_FALSE(commands_.pickRunning());
    checkDisk();
    EXPECT_EQ(port_.boxes, expectedBoxes_);
    port_.boxes.clear();
    expectedBoxes_.clear();
    EXPECT_EQ(port_.folder, folderText_);

    std::vector<std::string> names;
    std::vector<std::string> numbers;
    const DisplayList& list = commands_.displayList();
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
      names.push_back(list.getCell(row, display_column::name));
      numbers.push_back(list.getCell(row, display_column::number));
    }
    std::vector<std::string> expectedNames;
    std::vector<std::string> expectedNumbers;
    if (introduction_) {
      for (std::string_view row : texts::kIntroRows) {
        expectedNames.emplace_back(row);
        expectedNumbers.emplace_back();
      }
    }
    for (const ModelRow& row : rows_) {
      expectedNames.push_back(files::displayName(row.name));
      expectedNumbers.push_back(std::to_string(expectedNumbers.size() + 1));
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(numbers, expectedNumbers);
  }

  std::string root_;
  Random random_;
  LayerOracle& layers_;
  FakePort port_;
  MainCommands commands_{port_};
  std::uint64_t serial_ = 0;
  int step_ = 0;
  std::vector<std::string> log_;

  // The model.
  DiskTree expectedDisk_;
  std::vector<Box> expectedBoxes_;
  std::string folderText_{texts::kFolderPrompt};
  bool introduction_ = true;
  std::vector<ModelRow> rows_;
  std::string pickedPath_;
  std::string trapped_;                   // the name of a shown entry that changed on disk
  std::optional<FolderId> pickedFolder_;  // none while the list shows no pick's files
};

class CommandsPropertyTest : public imgorder::testing::TempFolder {};

TEST_F(CommandsPropertyTest, EveryDeletionTakesTheChosenRowsEntryOrNothing) {
  LayerOracle layers;
  const int steps = stepsToRun();
  for (const std::uint64_t seed : seedsToRun()) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (IMGORDER_PROPERTY_SEEDS=" + std::to_string(seed) + ")");
    const std::string folder = path("s" + std::to_string(seed));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    Session(folder, seed, layers).run(steps);
    if (HasFailure()) return;
    imgorder::testing::TempFolder::removeAll(folder);
  }
}

}  // namespace
}  // namespace imgorder::ui
