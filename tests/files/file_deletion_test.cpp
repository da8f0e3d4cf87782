#include "files/file_deletion.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>

#include "tests/support/temp_folder.h"

namespace imgorder::files {
namespace {

class FileDeletionTest : public testing::TempFolder {};

TEST_F(FileDeletionTest, RemovesOnlyTheNamedFile) {
  touch("a.img");
  touch("b.img");
  for (const std::string& folder : {root(), root() + "/"}) {
    touch("a.img");
    EXPECT_FALSE(deleteListedFile(folder, "a.img"));
    EXPECT_FALSE(exists("a.img"));
    EXPECT_TRUE(exists("b.img"));
  }
}

TEST_F(FileDeletionTest, RemovesReadOnlyFile) {
  touch("ro.img");
  ASSERT_EQ(chmod(path("ro.img").c_str(), 0444), 0);
  EXPECT_FALSE(deleteListedFile(root(), "ro.img"));
  EXPECT_FALSE(exists("ro.img"));
}

TEST_F(FileDeletionTest, MissingFileFails) {
  EXPECT_EQ(deleteListedFile(root(), "gone.img"), std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_EQ(deleteListedFile(path("no-folder"), "a.img"), std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST_F(FileDeletionTest, NeverRemovesAFolder) {
  makeFolder("empty.img");
  EXPECT_TRUE(deleteListedFile(root(), "empty.img"));
  EXPECT_TRUE(exists("empty.img"));
}

TEST_F(FileDeletionTest, RemovesALinkButNotWhatItLeadsTo) {
  touch("target.img");
  makeFolder("folder");
  link("target.img", "to-file.img");
  link("folder", "to-folder.img");
  EXPECT_FALSE(deleteListedFile(root(), "to-file.img"));
  EXPECT_FALSE(deleteListedFile(root(), "to-folder.img"));
  EXPECT_FALSE(exists("to-file.img"));
  EXPECT_FALSE(exists("to-folder.img"));
  EXPECT_TRUE(exists("target.img"));
  EXPECT_TRUE(exists("folder"));
}

// Points the working folder at the temp folder for the test's length, so a
// call that wrongly falls back to relative paths hits the files set out here.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) {
    if (!getcwd(saved_, sizeof saved_)) saved_[0] = '\0';
    ok_ = chdir(folder.c_str()) == 0;
  }
  ~WorkingFolder() {
    if (saved_[0] && chdir(saved_) != 0) ADD_FAILURE() << "cannot restore working folder";
  }
  bool ok() const { return ok_; }

 private:
  char saved_[PATH_MAX];
  bool ok_ = false;
};

TEST_F(FileDeletionTest, BadArgumentsFailWithoutTouchingTheDisk) {
  makeFolder("sub");
  touch("sub/inner.img");
  makeFolder("work");
  touch("work/x.img");
  makeFolder("work/empty");
  touch("outside.img");
  const std::string work = path("work");
  WorkingFolder cwd(work);
  ASSERT_TRUE(cwd.ok());

  struct Case {
    std::string folder;
    std::string name;
  };
  const Case cases[] = {
      {"", "x.img"},                        // nothing picked yet: not the working folder
      {path("work/empty"), ""},             // no name: not the folder itself
      {work, "../outside.img"},             // reaches outside
      {root(), "sub/inner.img"},            // reaches into a sub-folder
      {work, std::string("x.img\0z", 7)},   // a NUL would cut the path short
      {std::string("work\0z", 6), "x.img"},
      {work, ".."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.folder) + " / " + ::testing::PrintToString(c.name));
    EXPECT_EQ(deleteListedFile(c.folder, c.name), std::make_error_code(std::errc::invalid_argument));
  }
  for (const char* kept : {"work/x.img", "work/empty", "outside.img", "sub/inner.img"}) EXPECT_TRUE(exists(kept)) << kept;
}

}  // namespace
}  // namespace imgorder::files
