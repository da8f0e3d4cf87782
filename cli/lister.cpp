#include "cli/lister.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "files/folder_pick.h"
#include "files/name_display.h"
#include "files/name_encoding.h"
#include "files/text_services.h"

namespace imgorder::cli {

namespace {

constexpr const char* kUsage =
    "Usage: imgorder-cli [--details] [--ascending] [--column N] [--null] [--] FOLDER\n"
    "\n"
    "Lists the .img files directly in FOLDER in merge order, top to bottom,\n"
    "one line per file: NUMBER<TAB>NAME.\n"
    "\n"
    "  --details    also print the name key and the layer number of each file\n"
    "  --ascending  smallest layer first (default: largest first)\n"
    "  --column N   order by work-table column N: 2 layer number (default),\n"
    "               1 name key, any other number keeps the listing order\n"
    "  --null       print names as their exact bytes and end each record with a\n"
    "               NUL byte instead of a newline, for scripts\n"
    "  --           end of options: the next argument is the folder\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Names are printed as valid UTF-8 with \\\\, \\t, \\n, \\r, \\xHH (other control\n"
    "characters and bytes that are not UTF-8) and \\uHHHH (C1 controls) escaped.\n"
    "\n"
    "Exit status: 0 listed, 1 no .img files, 2 bad usage, an unreadable folder\n"
    "or entry, or output that could not be written.\n";

constexpr const char* kVersion = IMGORDER_VERSION;

constexpr const char* kNoImgFilesMessage = "该目录下未发现img文件。";

struct Options {
  bool details = false;
  bool help = false;
  bool version = false;
  bool nullEnded = false;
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
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !arg.starts_with("--")) {
      if (haveFolder) return std::nullopt;
      options.folder = arg;
      haveFolder = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--null") {
      options.nullEnded = true;
    } else if (arg == "--details") {
      options.details = true;
    } else if (arg == "--ascending") {
      options.selection.order = 0;
    } else if (arg == "--column") {
      if (++i == args.size()) return std::nullopt;
      const std::optional<std::int32_t> column = parseInteger(args[i]);
      if (!column) return std::nullopt;
      options.selection.column = *column;
    } else {
      return std::nullopt;
    }
  }
  if (!haveFolder && !options.help && !options.version) return std::nullopt;
  return options;
}

// Default lines are always valid UTF-8 that no name can break up or use to
// steer a terminal; --null records carry the exact bytes. Records gather in
// one buffer written out in large pieces: a million lines are a few calls.
void printWorkTable(const TextTable& work, const files::FolderListing& listing, const Options& options,
                    std::ostream& out) {
  constexpr std::size_t kFlushAt = std::size_t{1} << 16;
  std::string buffer;
  buffer.reserve(kFlushAt + 4096);
  auto field = [&](std::string_view bytes) {
    if (options.nullEnded || !files::needsEscaping(bytes)) {
      buffer += bytes;
    } else {
      buffer += files::displayName(bytes);
    }
  };
  const char recordEnd = options.nullEnded ? '\0' : '\n';
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    const auto entry = static_cast<std::size_t>(work.rowTag(row));
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, row + 1).ptr;
    buffer.append(number, end);
    buffer += '\t';
    field(listing.entries[entry].name);
    if (options.details) {
      buffer += '\t';
      field(files::engineTextToUtf8(work.cell(row, work_column::nameKey)));
      buffer += '\t';
      buffer += work.cell(row, work_column::layer);
    }
    buffer += recordEnd;
    if (buffer.size() >= kFlushAt) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

// A listing nobody received is no listing: a full disk or a closed pipe must
// not end with success.
int finish(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return status;
  err << "imgorder-cli: cannot write the output\n";
  return kCannotList;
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
    return finish(kListed, out, err);
  }
  if (options->version) {
    out << "imgorder-cli " << kVersion << '\n';
    return finish(kListed, out, err);
  }

  if (const std::string problem = files::textServicesProblem(); !problem.empty()) {
    err << "imgorder-cli: " << problem << '\n';
    return kCannotList;
  }
  if (!textCompareAvailable()) {
    err << "imgorder-cli: cannot open the locale's text collation\n";
    return kCannotList;
  }
  files::FolderListing listing;
  TextTable work = makeWorkTable();
  TextTable layers = makeLayerTable();
  // The lister deletes nothing.
  files::runPick(options->folder, options->selection, listing, work, layers, {}, files::Identities::none);
  if (listing.error) {
    const std::string what =
        listing.unreadableEntry.empty() ? "read " : "look up " + files::displayName(listing.unreadableEntry) + " in ";
    err << "imgorder-cli: cannot " << what << files::displayName(options->folder) << ": " << listing.error.message()
        << '\n';
    return kCannotList;
  }
  if (listing.entries.empty()) {
    err << kNoImgFilesMessage << '\n';
    return kNoImgFiles;
  }
  printWorkTable(work, listing, *options, out);
  return finish(kListed, out, err);
}

}  // namespace imgorder::cli
