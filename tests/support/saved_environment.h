// Environment variables as they were when it was made, put back when it
// goes: each to its old value, or unset when it was unset.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class SavedEnvironment {
 public:
  explicit SavedEnvironment(std::span<const char* const> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name,
                          value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  explicit SavedEnvironment(std::initializer_list<const char*> names)
      : SavedEnvironment(std::span<const char* const>(names.begin(), names.size())) {}
  ~SavedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  SavedEnvironment(const SavedEnvironment&) = delete;
  SavedEnvironment& operator=(const SavedEnvironment&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace test_support
