#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/dos_path.h"
#include "platform/error_code.h"

namespace platform {

// Reads a snapshot of the file taken at open, as an open POSIX file keeps
// its content when the name is replaced meanwhile.
class FakeInputFile : public InputFile {
 public:
  FakeInputFile(FakeFileSystem& files, std::string content)
      : files_(files), content_(std::move(content)) {}

  std::int64_t Read(char* buffer, std::size_t size) override {
    if (FakeFileSystem::Trigger(files_.fail_read)) return -files_.fail_read.code;
    const std::size_t count = std::min(size, content_.size() - position_);
    if (count > 0) std::memcpy(buffer, content_.data() + position_, count);
    position_ += count;
    return static_cast<std::int64_t>(count);
  }

  int Close() override {
    if (FakeFileSystem::Trigger(files_.fail_close)) return files_.fail_close.code;
    return 0;
  }

 private:
  FakeFileSystem& files_;
  std::string content_;
  std::size_t position_ = 0;
};

// Writes straight into the file system's map, so a test sees every byte
// written so far; once the name is removed or replaced the writes go
// nowhere, like writes to an unlinked POSIX file.
class FakeOutputFile : public OutputFile {
 public:
  FakeOutputFile(FakeFileSystem& files, std::string key) : files_(files), key_(std::move(key)) {}

  int Write(const char* data, std::size_t size) override {
    if (FakeFileSystem::Trigger(files_.fail_write)) return files_.fail_write.code;
    auto it = files_.files_.find(key_);
    if (it != files_.files_.end()) it->second.append(data, size);
    return 0;
  }

  int Sync() override {
    if (FakeFileSystem::Trigger(files_.fail_sync)) return files_.fail_sync.code;
    return 0;
  }

  int Close() override {
    if (FakeFileSystem::Trigger(files_.fail_close)) return files_.fail_close.code;
    return 0;
  }

 private:
  FakeFileSystem& files_;
  std::string key_;
};

bool FakeFileSystem::Trigger(Fault& fault) {
  if (fault.countdown < 0) return false;
  if (fault.countdown <= 1) {
    fault.countdown = -1;
    return true;
  }
  --fault.countdown;
  return false;
}

std::string FakeFileSystem::Key(std::string_view path) {
  std::string text = UpperCase(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string drive = "C:";
  std::string rest = text;
  if (text.size() >= 2 && text[1] == ':') {
    drive = text.substr(0, 2);
    rest = text.substr(2);
    // "D:NAME" is taken from the drive's root; the fake keeps one current
    // directory only, on C:.
    if (rest.empty() || rest[0] != '\\') rest = "\\" + rest;
  } else if (rest.empty() || rest[0] != '\\') {
    rest = "\\WORK\\" + rest;
  }
  // Fold "." and ".." and doubled separators.
  std::vector<std::string> components;
  std::size_t start = 1;
  while (start <= rest.size()) {
    std::size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    const std::string component = rest.substr(start, end - start);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    start = end + 1;
  }
  std::string key = drive;
  for (const std::string& component : components) key += "\\" + component;
  if (components.empty() || rest.back() == '\\') key += "\\";
  return key;
}

void FakeFileSystem::SetFile(std::string_view path, std::string content) {
  files_[Key(path)] = std::move(content);
}

std::optional<std::string> FakeFileSystem::File(std::string_view path) const {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> FakeFileSystem::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [name, content] : files_) names.push_back(name);
  return names;
}

Opened<InputFile> FakeFileSystem::OpenForReading(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_open_read)) return {nullptr, fail_open_read.code};
  if (unreadable.count(key)) return {nullptr, kAccessDenied};
  auto it = files_.find(key);
  if (it == files_.end()) return {nullptr, kFileNotFound};
  log.push_back("open " + key);
  return {std::make_unique<FakeInputFile>(*this, it->second), 0};
}

Opened<OutputFile> FakeFileSystem::Create(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, fail_create.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  files_[key].clear();
  log.push_back("create " + key);
  return {std::make_unique<FakeOutputFile>(*this, key), 0};
}

Opened<OutputFile> FakeFileSystem::CreateFresh(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, fail_create.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  files_[key].clear();
  log.push_back("create fresh " + key);
  return {std::make_unique<FakeOutputFile>(*this, key), 0};
}

Opened<OutputFile> FakeFileSystem::OpenForAppending(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_append)) return {nullptr, fail_append.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  if (files_.find(key) == files_.end()) return {nullptr, kFileNotFound};
  log.push_back("append " + key);
  return {std::make_unique<FakeOutputFile>(*this, key), 0};
}

bool FakeFileSystem::Exists(std::string_view path) {
  std::string key = Key(path);
  if (files_.count(key)) return true;
  // A directory exists when some file lies below it.
  if (key.back() != '\\') key += '\\';
  auto it = files_.lower_bound(key);
  return it != files_.end() && it->first.compare(0, key.size(), key) == 0;
}

bool FakeFileSystem::IsRegularFile(std::string_view path) { return files_.count(Key(path)) > 0; }

int FakeFileSystem::Remove(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_remove)) return fail_remove.code;
  if (files_.erase(key) == 0) return kFileNotFound;
  log.push_back("remove " + key);
  return 0;
}

int FakeFileSystem::Replace(std::string_view replacement, std::string_view target) {
  const std::string from = Key(replacement);
  const std::string to = Key(target);
  if (Trigger(fail_replace)) return fail_replace.code;
  auto it = files_.find(from);
  if (it == files_.end()) return kFileNotFound;
  std::string content = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(content);
  log.push_back("replace " + from + " " + to);
  return 0;
}

std::int64_t FakeFileSystem::FileSize(std::string_view path) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return -1;
  return static_cast<std::int64_t>(it->second.size());
}

std::int64_t FakeFileSystem::FreeSpace(int, std::string_view) { return free_space; }

std::optional<std::string> FakeEnvironment::Variable(std::string_view name) {
  auto it = variables.find(std::string(name));
  if (it == variables.end()) return std::nullopt;
  return it->second;
}

class FakeDirectoryLock : public DirectoryLock {
 public:
  FakeDirectoryLock(FakeLogLocks& locks, std::string key)
      : locks_(locks), key_(std::move(key)), identity_{0, locks.inodes_[key_]} {}
  ~FakeDirectoryLock() override {
    auto it = locks_.holders_.find(key_);
    if (it != locks_.holders_.end() && it->second == this) locks_.holders_.erase(it);
  }
  FakeDirectoryLock(const FakeDirectoryLock&) = delete;
  FakeDirectoryLock& operator=(const FakeDirectoryLock&) = delete;

  DirectoryIdentity identity() const override { return identity_; }

  LockTry TryLock() override {
    if (locks_.unavailable.count(key_)) return LockTry::kUnavailable;
    auto [it, free] = locks_.holders_.try_emplace(key_, this);
    if (free) locks_.taken.push_back(key_);
    return it->second == this ? LockTry::kTaken : LockTry::kHeldElsewhere;
  }

 private:
  FakeLogLocks& locks_;
  std::string key_;
  DirectoryIdentity identity_;
};

Opened<DirectoryLock> FakeLogLocks::LockFor(std::string_view log_path) {
  std::string key = FakeFileSystem::Key(DosDirectoryPart(log_path));
  inodes_.try_emplace(key, inodes_.size() + 1);
  return {std::make_unique<FakeDirectoryLock>(*this, std::move(key)), 0};
}

void FakeLogLocks::WaitBeforeRetry(int milliseconds) {
  waits.push_back(milliseconds);
  if (on_wait) on_wait();
}

ArchiveOutcome FakeArchiver::Add(std::string_view archive, std::string_view file) {
  std::optional<std::string> content;
  if (files_ != nullptr) content = files_->File(file);
  runs.push_back({std::string(archive), std::string(file), std::move(content)});
  auto it = outcome_of_run.find(runs.size() - 1);
  return it != outcome_of_run.end() ? it->second : outcome;
}

}  // namespace platform
