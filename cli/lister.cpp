/*
 * Turns command-line arguments into one folder pick and prints its rows as text. parseOptions
 * reads the flags into Options; runLister then checks the name encoding and the collation before
 * picking without entry identities, and printWorkTable walks the sorted work table, mapping each
 * row's tag back to its listing entry to get the name. Every path that writes to out ends in
 * finish, which turns a failed write into kCannotList.
 */
#include "cli/lister.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "files/name_display.h"
#include "files/name_encoding.h"
#include "pick/folder_pick.h"

namespace imgorder::cli {

namespace {

// Written to out for --help and to err for every argument list that parseOptions rejects.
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
    "  --null       print names as their exact bytes and end every field with a\n"
    "               NUL byte instead of a tab or newline, for scripts: NUMBER,\n"
    "               NAME (and KEY, LAYER with --details), each NUL-ended\n"
    "  --           end of options: the next argument is the folder\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Names are printed as valid UTF-8 with \\\\, \\t, \\n, \\r, \\xHH (other control\n"
    "characters and bytes that are not UTF-8) and \\uHHHH (C1 controls, invisible\n"
    "format characters such as U+200B and U+202E, and the line and paragraph\n"
    "separators U+2028 and U+2029) escaped.\n"
    "\n"
    "Exit status: 0 listed, 1 no .img files, 2 bad usage, an unreadable folder\n"
    "or entry, or output that could not be written; a reader that stops reading\n"
    "early (| head) also gives 2, without a message.\n";

// IMGORDER_VERSION has to come from the build; the file does not compile without it.
constexpr const char* kVersion = IMGORDER_VERSION;

struct Options {
  bool details = false;
  bool help = false;
  bool version = false;
  bool nullEnded = false;
  // Starts as SortSelection's defaults; --ascending sets only the direction and --column only the
  // column.
  SortSelection selection;
  std::string folder;
};

std::optional<std::int32_t> parseInteger(const std::string& text) {
  std::int32_t value = 0;
  // from_chars takes a leading minus but no plus or spaces, and rejects values outside int32, so
  // "2x", "+2" and "99999999999" all give nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The column numbers of --column: the work table's, as the window's hidden
// selection numbered them.
SortColumn sortColumnOfNumber(std::int32_t number) {
  // Zero, negative and any other numbers fall to none, so --column 0 or --column -3 keeps the
  // listing order.
  switch (number) {
    case 1:
      return SortColumn::nameKey;
    case 2:
      return SortColumn::layer;
    default:
      return SortColumn::none;
  }
}

// Options may come before or after the folder. An argument without a leading "--", such as "-x",
// is taken as the folder, and after "--" every argument is, so a folder named "--help" is reached
// with "-- --help".
std::optional<Options> parseOptions(const std::vector<std::string>& args) {
  Options options;
  bool haveFolder = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !arg.starts_with("--")) {
      // A second folder is a usage error rather than replacing the first.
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
      options.selection.direction = SortDirection::ascending;
    } else if (arg == "--column") {
      // The increment consumes the value; --column as the last argument leaves no value and fails.
      if (++i == args.size()) return std::nullopt;
      const std::optional<std::int32_t> column = parseInteger(args[i]);
      if (!column) return std::nullopt;
      options.selection.column = sortColumnOfNumber(*column);
    } else {
      return std::nullopt;
    }
  }
  // --help or --version alone needs no folder.
  if (!haveFolder && !options.help && !options.version) return std::nullopt;
  return options;
}

// Default lines are always valid UTF-8 that no name can break up or use to
// steer a terminal; --null records carry the exact bytes, each field
// NUL-ended, since names and keys may hold tabs. Records gather in one
// buffer written out in large pieces: a million lines are a few calls.
void printWorkTable(const TextTable& work, const files::FolderListing& listing, const Options& options,
                    std::ostream& out) {
  const char separator = options.nullEnded ? '\0' : '\t';
  const char recordEnd = options.nullEnded ? '\0' : '\n';
  constexpr std::size_t kFlushAt = std::size_t{1} << 16;
  std::string buffer;
  buffer.reserve(kFlushAt + 4096);
  auto field = [&](std::string_view bytes) {
    // Names that need no escaping skip the displayName copy; with --null every byte goes through
    // unchanged.
    if (options.nullEnded || !files::needsEscaping(bytes)) {
      buffer += bytes;
    } else {
      buffer += files::displayName(bytes);
    }
  };
  // Stops formatting once out has failed, so a closed pipe does not make it walk the remaining
  // rows; finish reports the failure.
  for (std::int32_t row = 0; row < work.rowCount() && out; ++row) {
    // The tag is the index of the row's listing entry and travels with the row through sorting,
    // while the row position is the merge order.
    const auto entry = static_cast<std::size_t>(work.rowTag(row));
    char number[16];
    // Numbers start at 1; an int32 needs at most 11 characters, which fit the 16-byte array.
    const auto end = std::to_chars(number, number + sizeof number, row + 1).ptr;
    buffer.append(number, end);
    buffer += separator;
    field(listing.entries[entry].name);
    if (options.details) {
      buffer += separator;
      // The name key is engine text, converted to UTF-8 before it is escaped like a name; the
      // layer cell is appended as it is.
      field(files::engineTextToUtf8(work.cell(row, work_column::nameKey)));
      buffer += separator;
      buffer += work.cell(row, work_column::layer);
    }
    buffer += recordEnd;
    // Flushes once 64 KiB have gathered; the reserve leaves 4096 bytes beyond that, so the buffer
    // grows only when one record outruns that margin.
    if (buffer.size() >= kFlushAt) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

// A listing nobody received is no listing: a full disk or a closed pipe must
// not end with success. A reader that stopped reading (`| head`) knows it
// did, so that failure goes unsaid, as other tools keep it.
int finish(int status, std::ostream& out, std::ostream& err) {
  // Flushing first makes a failure of the last buffered bytes show in out's state before it is
  // checked.
  out.flush();
  if (out) return status;
  // EPIPE reaches here where SIGPIPE is ignored, as the POSIX main does; that case returns
  // kCannotList without a message.
  if (errno != EPIPE) err << "imgorder-cli: cannot write the output\n";
  return kCannotList;
}

}  // namespace

int runLister(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = parseOptions(args);
  if (!options) {
    err << kUsage;
    return kCannotList;
  }
  // Cleared so that an errno left from earlier cannot pass as the reason a write failed.
  errno = 0;  // finish() reads why a write failed
  if (options->help) {
    out << kUsage;
    return finish(kListed, out, err);
  }
  if (options->version) {
    out << "imgorder-cli " << kVersion << '\n';
    return finish(kListed, out, err);
  }

  // Both checks come before the pick, so a setup problem ends with status 2 and no partial output.
  if (const std::optional<std::string> problem = files::nameEncodingProblem()) {
    err << "imgorder-cli: " << *problem << '\n';
    return kCannotList;
  }
  if (!textCompareAvailable()) {
    err << "imgorder-cli: cannot open the locale's text collation\n";
    return kCannotList;
  }
  // The lister deletes nothing.
  const pick::PickResult picked = pick::pickFolder(options->folder, options->selection, files::Identities::none);
  switch (picked.outcome) {
    case pick::PickOutcome::listed:
      // Cleared again because the pick may have set errno while reading the folder.
      errno = 0;
      printWorkTable(picked.work, *picked.listing, *options, out);
      return finish(kListed, out, err);
    case pick::PickOutcome::noFiles:
      err << pick::kNoFilesMessage << '\n';
      return kNoImgFiles;
    case pick::PickOutcome::unreadable: {
      const files::NativeName& entry = picked.listing->unreadableEntry;
      // An empty entry means the folder itself could not be read ("cannot read F: ..."); otherwise
      // one entry failed ("cannot look up N in F: ...").
      const std::string what = entry.empty() ? "read " : "look up " + files::displayName(entry) + " in ";
      err << "imgorder-cli: cannot " << what << files::displayName(options->folder) << ": " << picked.error.message()
          << '\n';
      return kCannotList;
    }
    case pick::PickOutcome::abandoned:
      break;  // the lister has no event hook, so nothing abandons its pick
  }
  // Reached only for abandoned, which then ends as kCannotList.
  return kCannotList;
}

}  // namespace imgorder::cli
