#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace imgorder::files {

struct ListedFile {
  std::string fileSystemName;  // the entry's name, exact bytes
  std::string text;            // its engine (code page 936) text
};

struct FolderListing {
  std::vector<ListedFile> files;  // in listing order
  std::error_code error;          // why the folder could not be read; files is then empty

  // The engine texts of `files`, in the same order.
  std::vector<std::string> texts() const;
  // The file-system name of a listed file given its engine text. Names with
  // bad UTF-8 bytes are looked up (when several read alike, the first in
  // listing order answers); any other text is just converted back, which is
  // cheap but means a text this listing does not hold still gives a name:
  // pass only texts taken from this listing. nullopt when the text is not
  // valid GB18030 and no bad name has it.
  std::optional<std::string> fileSystemName(std::string_view text) const;

 private:
  friend FolderListing listImgFiles(const std::string& folderPath);
  // Only names that do not survive the round trip through engine text.
  std::unordered_map<std::string, std::string> lossyNames_;
};

// The entries directly in `folderPath` (file-system bytes) that are not
// folders and whose names end in ".img" in any letter case. A symbolic link
// counts as what it leads to; one leading nowhere is listed, so it can be
// deleted. The order is the one the original platform's file system gives:
// names compared upper-cased, code point by code point, and names that differ
// only in case by their own code points. Bytes that are not UTF-8 read as
// U+FFFD each, and names that still tie go by their bytes.
FolderListing listImgFiles(const std::string& folderPath);

}  // namespace imgorder::files
