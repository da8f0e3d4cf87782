#include "cli/lister.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "engine/layer_table.h"
#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "engine/work_table.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"

namespace imgorder::cli {

namespace {

constexpr const char* kUsage =
    "Usage: imgorder-cli [--details] [--ascending] [--column N] FOLDER\n"
    "\n"
    "Lists the .img files directly in FOLDER in merge order, top to bottom,\n"
    "one line per file: NUMBER<TAB>NAME.\n"
    "\n"
    "  --details    also print the name key and the layer number of each file\n"
    "  --ascending  smallest layer first (default: largest first)\n"
    "  --column N   order by work-table column N: 2 layer number (default),\n"
    "               1 name key, any other number keeps the listing order\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 listed, 1 no .img files, 2 bad usage or unreadable folder.\n";

constexpr const char* kNoImgFilesMessage = "该目录下未发现img文件。";

struct Options {
  bool details = false;
  bool help = false;
  SortSelection selection;
  std::string folder;
};

std::optional<std::int32_t> parseInteger(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args) {
  Options options;
  bool haveFolder = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--details") {
      options.details = true;
    } else if (arg == "--ascending") {
      options.selection.order = 0;
    } else if (arg == "--column") {
      if (++i == args.size()) return std::nullopt;
      const std::optional<std::int32_t> column = parseInteger(args[i]);
      if (!column) return std::nullopt;
      options.selection.column = *column;
    } else if (arg.starts_with("--") || haveFolder) {
      return std::nullopt;
    } else {
      options.folder = arg;
      haveFolder = true;
    }
  }
  if (!haveFolder && !options.help) return std::nullopt;
  return options;
}

void printWorkTable(const TextTable& work, const files::FolderListing& listing, bool details,
                    std::ostream& out) {
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    const std::string_view text = work.cell(row, work_column::name);
    out << row + 1 << '\t' << listing.fileSystemName(text).value_or(files::toDisplayText(text));
    if (details) {
      out << '\t' << files::toDisplayText(work.cell(row, work_column::nameKey)) << '\t'
          << work.cell(row, work_column::layer);
    }
    out << '\n';
  }
}

}  // namespace

int runLister(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = parseOptions(args);
  if (!options) {
    err << kUsage;
    return kCannotList;
  }
  if (options->help) {
    out << kUsage;
    return kListed;
  }

  const files::FolderListing listing = files::listImgFiles(options->folder);
  if (listing.error) {
    err << "imgorder-cli: cannot read " << options->folder << ": " << listing.error.message()
        << '\n';
    return kCannotList;
  }
  if (listing.files.empty()) {
    err << kNoImgFilesMessage << '\n';
    return kNoImgFiles;
  }

  TextTable layers = makeLayerTable();
  loadLayerTable(layers);
  TextTable work = makeWorkTable();
  fillWorkTable(work, layers, listing.texts());
  sortWorkTable(work, options->selection);
  printWorkTable(work, listing, options->details, out);
  return kListed;
}

}  // namespace imgorder::cli
