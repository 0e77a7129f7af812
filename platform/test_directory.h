// A scratch directory for the host tests (header only, so it stays out of
// the library): created under TMPDIR (/tmp when unset), the current
// directory while it lives, and removed with everything in it at the end.
// A scratch directory that cannot be made throws std::runtime_error naming
// the parent and the system's reason, which fails the test that asked.
#ifndef PLATFORM_TEST_DIRECTORY_H_
#define PLATFORM_TEST_DIRECTORY_H_

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace platform {

class TestDirectory {
 public:
  TestDirectory() {
    previous_ = std::filesystem::current_path();
    path_ = MakeScratch();
    std::filesystem::current_path(path_);
  }
  ~TestDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  // Absolute, without a trailing "/".
  const std::string& path() const { return path_; }

  void WriteFile(const std::string& relative, const std::string& content) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(path_) / relative);
  }

 private:
  static std::string MakeScratch() {
    const char* tmpdir = ::getenv("TMPDIR");
    const std::filesystem::path parent =
        std::filesystem::absolute(tmpdir && *tmpdir ? tmpdir : "/tmp");
    std::string pattern = (parent / "platform-test.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      throw std::runtime_error("cannot make a scratch directory in " + parent.string() +
                               " (TMPDIR): " + ::strerror(errno));
    }
    return pattern;
  }

  std::string path_;
  std::filesystem::path previous_;
};

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace platform

#endif  // PLATFORM_TEST_DIRECTORY_H_
