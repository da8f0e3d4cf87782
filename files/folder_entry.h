#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace imgorder::files {

// A name or path as the platform gives it: the exact bytes on POSIX; on
// Windows the WTF-8 form of the UTF-16 name, which keeps every name exactly,
// even one holding an unpaired surrogate. Never a lossy decoding.
using NativeName = std::string;

// What a name led to when it was listed. A deletion checks it again, so a
// file re-created under the same name is not taken for the listed one. On
// POSIX the device and inode number, with the listing's moment telling a new
// file on a reused number apart by its birth time, or, on file systems
// whose birth times cannot be trusted so, the mount and the file system's
// own handle for the entry (inode and generation number), or device, inode
// and birth time where a file system gives no handles (entry_identity_posix.h
// says why each is enough); on Windows the volume serial number, the file
// index (which carries a sequence number on NTFS, not under Wine, where it
// is the reused inode number) and the creation time.
struct EntryIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t generation = 0;
  friend bool operator==(const EntryIdentity&, const EntryIdentity&) = default;
};

// One listed directory entry: the unit a row stands for.
struct FolderEntry {
  NativeName name;   // exact, never converted back from `text`
  std::string text;  // its engine (code page 936) text
  EntryIdentity identity;
};

// A listed entry as a listing hands it out: views into the listing.
struct FolderEntryView {
  std::string_view name;  // exact
  std::string_view text;  // its engine text
  EntryIdentity identity;
};

// The entries of a listing, packed for a million of them: all names in one
// buffer, an engine text of its own only for a name that is not plain ASCII
// (an ASCII name is its own engine text).
class FolderEntries {
 public:
  std::size_t size() const { return listed_; }
  bool empty() const { return listed_ == 0; }
  // The entry at `index` in listing order.
  FolderEntryView operator[](std::size_t index) const { return stored(index); }

  // Adds an entry at the end of the listing order.
  void push_back(const FolderEntry& entry);

  // Keeps an entry without listing it yet: the lister keeps every entry in
  // the order it read them, then stores them anew in listing order. Returns
  // false, keeping nothing, past 4 GiB of names or for a name of 64 KiB.
  // Entries stored without an identity read as the empty one (a listing that
  // deletes nothing needs none).
  bool store(std::string_view name, std::string_view text);
  bool store(std::string_view name, std::string_view text, const EntryIdentity& identity);
  std::size_t storedCount() const { return starts_.size(); }
  FolderEntryView stored(std::size_t storedIndex) const;
  // Lists every stored entry, in the order stored: a listing stores its
  // entries anew in listing order once it knows it.
  void listStored() { listed_ = starts_.size(); }
  void reserve(std::size_t entryCount, std::size_t byteCount, bool withIdentities);
  bool hasIdentities() const { return !identities_.empty(); }
  std::size_t storedBytes() const { return bytes_.size(); }
  // Fetch hints for a pass that reads entries out of stored order: first an
  // entry's place in the buffers, later (once that has arrived) its bytes.
  void prefetchPlace(std::size_t storedIndex) const {
    __builtin_prefetch(starts_.data() + storedIndex);
    __builtin_prefetch(nameLengths_.data() + storedIndex);
  }
  void prefetchBytes(std::size_t storedIndex) const { __builtin_prefetch(bytes_.data() + starts_[storedIndex]); }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FolderEntryView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = FolderEntryView;
    Iterator() = default;
    Iterator(const FolderEntries* entries, std::size_t index) : entries_(entries), index_(index) {}
    FolderEntryView operator*() const { return (*entries_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    const FolderEntries* entries_ = nullptr;
    std::size_t index_ = 0;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

 private:
  // Each entry's bytes are its name, then its own engine text if it has
  // one, up to where the next entry's begin: six bytes per entry besides.
  std::string bytes_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint16_t> nameLengths_;
  std::vector<EntryIdentity> identities_;  // by stored index; empty when none was given
  std::size_t listed_ = 0;
};

// Whether a name ends in ".img" in any letter case.
bool hasImgSuffix(std::string_view name);

// What a directory entry is, as far as listing it goes.
enum class EntryKind { file, folder, symbolicLink, missing };

// Whether an entry with an ".img" name is listed: never a folder, nor a link
// to one; a link leading nowhere (`linkTarget` missing) is, so that it can be
// deleted; an entry gone before it could be looked at is not.
bool isListed(EntryKind self, EntryKind linkTarget);

}  // namespace imgorder::files
