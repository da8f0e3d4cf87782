/*
 * Gives DeletionError its own std::error_category, so its values convert to std::error_code with
 * readable messages.
 */
#include "files/file_deletion.h"

#include <string>

namespace imgorder::files {
namespace {

class DeletionCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "imgorder deletion"; }
  std::string message(int value) const override {
    switch (static_cast<DeletionError>(value)) {
      case DeletionError::notListed:
        return "no such listed entry";
      case DeletionError::entryReplaced:
        return "the name no longer leads to the listed entry";
    }
    return "unknown deletion error";
  }
};

}  // namespace

const std::error_category& deletionCategory() noexcept {
  // One function-local static, so every code made by make_error_code refers to the same category
  // object.
  static const DeletionCategory category;
  return category;
}

std::error_code make_error_code(DeletionError error) noexcept { return {static_cast<int>(error), deletionCategory()}; }

}  // namespace imgorder::files
