/*
 * Runs runLister from end to end on real files in a temporary folder and checks the status it
 * returns (kListed, kNoImgFiles or kCannotList) and the exact bytes written to out and err. Each
 * row gives a position and a name, and --details adds the key and the layer. Names and echoed
 * paths are escaped, so control bytes never reach a terminal. --null prints raw bytes and ends
 * every field with a NUL.
 */
#include "cli/lister.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <streambuf>

#include "tests/support/temp_folder.h"

namespace imgorder::cli {
namespace {

// TempFolder supplies root(), path(), touch, makeFolder and link, and the two string streams take
// the place of standard output and error.
class Lister : public testing::TempFolder {
 protected:
  int run(std::vector<std::string> args) {
    // Both streams are emptied first because several tests run the lister more than once and
    // compare only the latest run's text.
    out.str({});
    err.str({});
    return runLister(args, out, err);
  }
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(Lister, PrintsNameKeysAndLayersInMergeOrder) {
  for (const char* name : {"cap0001a.img", "Cap0001A.img", "gemswd0001b.img", "coat0001b_cap01a.img",
                           "face12345678a.img", "spear0001c1.img", "body5.img", "nobody.img", "readme.img",
                           "a1b22c333d4444.img", "0123456789.img", "x10y.img", "notes.txt"}) {
    touch(name);
  }
  // Only the twelve .img files are listed. Rows with a layer come first, largest number first
  // (2600, 2100, 650, 90). The five whose key matched no layer come last with an empty fourth
  // field. nobody.img gets 90 because "body" occurs in its key.
  ASSERT_EQ(run({"--details", root()}), kListed) << err.str();
  EXPECT_EQ(out.str(),
            "1\tspear0001c1.img\tspear_c_.img\t2600\n"
            "2\tCap0001A.img\tCap_A.img\t2100\n"
            "3\tcap0001a.img\tcap_a.img\t2100\n"
            "4\tcoat0001b_cap01a.img\tcoat_b_cap_a.img\t2100\n"
            "5\tgemswd0001b.img\tgemswd_b.img\t650\n"
            "6\tbody5.img\tbody_.img\t90\n"
            "7\tnobody.img\tnobody.img\t90\n"
            "8\t0123456789.img\t__.img\t\n"
            "9\ta1b22c333d4444.img\ta_b_c_d_.img\t\n"
            "10\tface12345678a.img\tface__a.img\t\n"
            "11\treadme.img\treadme.img\t\n"
            "12\tx10y.img\tx_y.img\t\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(Lister, FollowsTheSortOptions) {
  for (const char* name : {"cap01a.img", "body1.img", "zz.img", "coat01b.img"}) touch(name);
  ASSERT_EQ(run({root()}), kListed);
  EXPECT_EQ(out.str(), "1\tcap01a.img\n2\tcoat01b.img\n3\tbody1.img\n4\tzz.img\n");
  // Ascending reverses the order, and zz.img, whose layer is empty, now comes first, so an empty
  // layer sorts as the smallest number.
  ASSERT_EQ(run({"--ascending", root()}), kListed);
  EXPECT_EQ(out.str(), "1\tzz.img\n2\tbody1.img\n3\tcoat01b.img\n4\tcap01a.img\n");
  ASSERT_EQ(run({"--column", "0", root()}), kListed);  // listing order
  EXPECT_EQ(out.str(), "1\tbody1.img\n2\tcap01a.img\n3\tcoat01b.img\n4\tzz.img\n");
}

TEST_F(Lister, PrintsChineseNamesAsTheFileSystemHasThem) {
  touch("时装cap0001a.img");
  ASSERT_EQ(run({"--details", root()}), kListed);
  EXPECT_EQ(out.str(), "1\t时装cap0001a.img\t时装cap_a.img\t2100\n");
}

TEST_F(Lister, ReportsFoldersWithoutImgFilesAndUnreadableFolders) {
  touch("a.txt");
  EXPECT_EQ(run({root()}), kNoImgFiles);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "该目录下未发现img文件。\n");

  const std::string missing = path("gone");
  EXPECT_EQ(run({missing}), kCannotList);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(missing), std::string::npos);
  EXPECT_NE(err.str().find("No such file or directory"), std::string::npos);
}

TEST_F(Lister, EntryThatCannotBeLookedUpIsNamedNotLeftOut) {
  if (geteuid() == 0) GTEST_SKIP() << "root searches any folder; run as an unprivileged user";
  // Readable, not searchable: the names are there, what the link leads to
  // (a folder or not) cannot be found out.
  makeFolder("unsearchable");
  touch("unsearchable/cap0001a.img");
  link("elsewhere", "unsearchable/link.img");
  // Mode 0644 keeps the folder readable but removes search permission, so its names can be read
  // while the link's target cannot be looked up.
  ASSERT_EQ(chmod(path("unsearchable").c_str(), 0644), 0);
  const int status = run({path("unsearchable")});
  // Search permission is given back right after the run, before any expectation is checked.
  chmod(path("unsearchable").c_str(), 0755);
  // One entry that cannot be looked up fails the whole pick, and cap0001a.img is not listed on its
  // own.
  EXPECT_EQ(status, kCannotList);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("cannot look up link.img in " + path("unsearchable")), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Permission denied"), std::string::npos) << err.str();
}

TEST_F(Lister, RejectsBadUsageAndHelpsOnRequest) {
  // These fail with kCannotList and print the usage on err: no arguments, --column with no value,
  // a non-numeric column, an unknown option and two folders. --help prints the usage on out and
  // succeeds.
  const std::vector<std::vector<std::string>> badUsages = {
      {}, {"--column"}, {"--column", "x", root()}, {"--bogus", root()}, {root(), root()}};
  for (const auto& args : badUsages) {
    EXPECT_EQ(run(args), kCannotList);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Usage: imgorder-cli"), std::string::npos);
  }
  EXPECT_EQ(run({"--help"}), kListed);
  EXPECT_NE(out.str().find("Usage: imgorder-cli"), std::string::npos);
}

// Names that would forge rows or steer a terminal if printed raw.
TEST_F(Lister, NamesCannotForgeRowsOrReachTheTerminal) {
  struct Case {
    std::string name;
    std::string printed;
  };
  const Case cases[] = {
      {"fake\n99\tcap0001a.img", "fake\\n99\\tcap0001a.img"},
      {"\x1B]0;owned\x07\x1B[2J.img", "\\x1B]0;owned\\x07\\x1B[2J.img"},  // OSC title, CSI clear
      {"\x9B"
       "2J.img",
       "\\x9B2J.img"},  // one-byte CSI
      {"\xC2\x9B"
       "2K.img",
       "\\u009B2K.img"},  // CSI as a character
      {"over\rwrite.img", "over\\rwrite.img"},
      {"\xE4.img", "\\xE4.img"},
      {"\xFF.img", "\\xFF.img"},
      {"back\\slash.img", "back\\\\slash.img"},
      {"del\x7F.img", "del\\x7F.img"},
      // A Unicode line break, for readers that split lines the Unicode way.
      {"cap0001a\u202899\u3000(coat)coat0001f.img", "cap0001a\\u202899\u3000(coat)coat0001f.img"},
      {"(cap)cap\u200B01234c.img", "(cap)cap\\u200B01234c.img"},  // looks like the next one
      {"(cap)cap01234c.img", "(cap)cap01234c.img"},
  };
  for (const Case& c : cases) touch(c.name);
  ASSERT_EQ(run({root()}), kListed);
  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line.substr(line.find('\t') + 1));
  ASSERT_EQ(lines.size(), std::size(cases)) << out.str();
  for (const Case& c : cases) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.printed), lines.end()) << c.printed;
  }
  // Bytes at or above 0x20 pass, so UTF-8 text gets through; the only lower bytes allowed are the
  // tab and newline separators.
  for (const char byte : out.str()) {
    const auto value = static_cast<unsigned char>(byte);
    EXPECT_TRUE(value >= 0x20 || byte == '\t' || byte == '\n') << static_cast<int>(value);
  }
}

// Names and keys may hold tabs and newlines: with --null every field ends
// with a NUL, so a script splits a record at NULs only.
TEST_F(Lister, NullEndedFieldsCarryTheExactBytes) {
  const std::string name =
      "fake\n99\t\xFF"
      "cap0001a.img";
  touch(name);
  touch("cap0001b.img");
  using namespace std::string_literals;
  // The raw name keeps its newline, tab and invalid byte. In its key "99" collapses to "_" and the
  // invalid byte becomes the UTF-8 replacement character. cap0001b.img gets the key cap_b.img and
  // the layer 700.
  ASSERT_EQ(run({"--null", "--details", root()}), kListed);
  EXPECT_EQ(out.str(), "1\0"s + name +
                           "\0fake\n_\t\xEF\xBF\xBD"
                           "cap_a.img\0"s
                           "2100\0"s
                           "2\0cap0001b.img\0cap_b.img\0"s
                           "700\0"s);
  // Without --details each record is only a position and a name.
  ASSERT_EQ(run({"--null", root()}), kListed);
  EXPECT_EQ(out.str(), "1\0"s + name + "\0"s + "2\0cap0001b.img\0"s);
}

TEST_F(Lister, ErrorMessagesEscapeWhatTheyEcho) {
  // The echoed path shows its escape byte and newline as \x1B and \n, so no raw escape byte
  // reaches err.
  EXPECT_EQ(run({path("gone\x1B[2J\n")}), kCannotList);
  EXPECT_NE(err.str().find("gone\\x1B[2J\\n"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\x1B'), std::string::npos);
}

TEST_F(Lister, DoubleDashEndsOptionsAndVersionIsShown) {
  makeFolder("--dash");
  touch("--dash/cap0001a.img");
  const TempFolder& self = *this;
  const std::string cwd = std::filesystem::current_path();
  // The relative "--dash" resolves against the working directory, so that directory is switched to
  // the temporary root and restored before the expectations.
  std::filesystem::current_path(self.root());
  const int status = run({"--", "--dash"});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(status, kListed) << err.str();
  EXPECT_EQ(out.str(), "1\tcap0001a.img\n");
  EXPECT_EQ(run({"--dash"}), kCannotList);
  EXPECT_EQ(run({"--version"}), kListed);
  EXPECT_EQ(out.str().rfind("imgorder-cli ", 0), 0u);
}

// A stream that refuses every write, as a full disk does.
class FullStreamBuffer : public std::streambuf {
 protected:
  // Both hooks report that nothing was written, so every write through the stream fails and sets
  // its bad state.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(Lister, OutputThatCannotBeWrittenIsAnError) {
  touch("cap0001a.img");
  FullStreamBuffer full;
  std::ostream sink(&full);
  EXPECT_EQ(runLister({root()}, sink, err), kCannotList);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

TEST_F(Lister, EuroIsCodePage936sSingleByteAndSoHidesTheKeyBehindIt) {
  // 0x80 begins a two-byte character with the "c" after it, so "cap" is never seen.
  touch("€cap0001a.img");
  ASSERT_EQ(run({"--details", root()}), kListed);
  // As the test name says, the euro sign is a single byte in code page 936, and the character walk
  // takes it as the start of a two-byte character together with the "c". No key is found and the
  // layer stays empty, while the digit run still collapses.
  EXPECT_EQ(out.str(), "1\t€cap0001a.img\t€cap_a.img\t\n");
}

}  // namespace
}  // namespace imgorder::cli
