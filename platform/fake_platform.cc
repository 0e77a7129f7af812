#include "platform/fake_platform.h"

#include <algorithm>
#include <utility>

#include "platform/dos_path.h"
#include "platform/error_code.h"

namespace platform {

// Reads the file's content object from where it stands, so it sees what is
// appended after the open, and keeps it when the name is removed or
// replaced, as an open POSIX file keeps its inode.
class FakeInputFile : public InputFile {
 public:
  FakeInputFile(FakeFileSystem& files, std::shared_ptr<FakeFileSystem::Content> content,
                std::string key)
      : files_(files), content_(std::move(content)), key_(std::move(key)) {}

  std::int64_t Read(char* buffer, std::size_t size) override {
    if (FakeFileSystem::Trigger(files_.fail_read)) return -files_.fail_read.code;
    const std::string& bytes = content_->bytes;
    const std::size_t count = std::min(size, bytes.size() - std::min(position_, bytes.size()));
    std::copy_n(bytes.data() + position_, count, buffer);
    position_ += count;
    if (count == 0 && size > 0) files_.Notify(FakeFileSystem::Moment::kReadAtEnd, key_);
    return static_cast<std::int64_t>(count);
  }

  int Close() override {
    if (FakeFileSystem::Trigger(files_.fail_close)) return files_.fail_close.code;
    return 0;
  }

  bool MayStillBeWritten() override { return content_->writers > 0; }

 private:
  FakeFileSystem& files_;
  std::shared_ptr<FakeFileSystem::Content> content_;
  std::string key_;
  std::size_t position_ = 0;
};

// Writes straight into the file's content object, so a test sees every
// byte written so far; once the name is removed the writes reach no name,
// like writes to an unlinked POSIX file.
class FakeOutputFile : public OutputFile {
 public:
  FakeOutputFile(FakeFileSystem& files, std::shared_ptr<FakeFileSystem::Content> content)
      : files_(files), content_(std::move(content)) {
    ++content_->writers;
  }
  ~FakeOutputFile() override { Release(); }

  int Write(const char* data, std::size_t size) override {
    if (FakeFileSystem::Trigger(files_.fail_write)) return files_.fail_write.code;
    content_->bytes.append(data, size);
    return 0;
  }

  int Sync() override {
    if (FakeFileSystem::Trigger(files_.fail_sync)) return files_.fail_sync.code;
    return 0;
  }

  int Close() override {
    Release();
    if (FakeFileSystem::Trigger(files_.fail_close)) return files_.fail_close.code;
    return 0;
  }

 private:
  void Release() {
    if (open_) --content_->writers;
    open_ = false;
  }

  FakeFileSystem& files_;
  std::shared_ptr<FakeFileSystem::Content> content_;
  bool open_ = true;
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
  files_[Key(path)] = std::make_shared<Content>(Content{std::move(content)});
}

void FakeFileSystem::Link(std::string_view path, std::string_view existing) {
  files_[Key(path)] = files_.at(Key(existing));
}

std::optional<std::string> FakeFileSystem::File(std::string_view path) const {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->bytes;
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
  return {std::make_unique<FakeInputFile>(*this, it->second, key), 0};
}

Opened<OutputFile> FakeFileSystem::Create(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, fail_create.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  std::shared_ptr<Content>& content = files_[key];
  if (content == nullptr) content = std::make_shared<Content>();
  content->bytes.clear();
  log.push_back("create " + key);
  return {std::make_unique<FakeOutputFile>(*this, content), 0};
}

Opened<OutputFile> FakeFileSystem::CreateFresh(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, fail_create.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  files_[key] = std::make_shared<Content>();
  log.push_back("create fresh " + key);
  return {std::make_unique<FakeOutputFile>(*this, files_[key]), 0};
}

Opened<OutputFile> FakeFileSystem::OpenForAppending(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_append)) return {nullptr, fail_append.code};
  if (uncreatable.count(key)) return {nullptr, kAccessDenied};
  auto it = files_.find(key);
  if (it == files_.end()) return {nullptr, kFileNotFound};
  log.push_back("append " + key);
  return {std::make_unique<FakeOutputFile>(*this, it->second), 0};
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
  Notify(Moment::kBeforeReplace, to);
  std::shared_ptr<Content> content = std::move(files_.at(from));
  files_.erase(from);
  files_[to] = std::move(content);
  log.push_back("replace " + from + " " + to);
  Notify(Moment::kAfterReplace, to);
  return 0;
}

std::optional<FileIdentity> FakeFileSystem::Identity(std::string_view path, bool) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return FileIdentity{1, reinterpret_cast<std::uintptr_t>(it->second.get())};
}

int FakeFileSystem::CheckWritable(std::string_view path) {
  const std::string key = Key(path);
  if (files_.count(key) == 0) return kFileNotFound;
  return uncreatable.count(key) ? kAccessDenied : 0;
}

std::int64_t FakeFileSystem::FileSize(std::string_view path) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return -1;
  return static_cast<std::int64_t>(it->second->bytes.size());
}

std::int64_t FakeFileSystem::FreeSpace(int, std::string_view) { return free_space; }

std::optional<std::string> FakeEnvironment::Variable(std::string_view name) {
  auto it = variables.find(std::string(name));
  if (it == variables.end()) return std::nullopt;
  return it->second;
}

ArchiveOutcome FakeArchiver::Add(std::string_view archive, std::string_view file) {
  std::optional<std::string> content;
  if (files_ != nullptr) {
    files_->Notify(FakeFileSystem::Moment::kArchiverRun, FakeFileSystem::Key(file));
    content = files_->File(file);
  }
  runs.push_back({std::string(archive), std::string(file), std::move(content)});
  auto it = outcome_of_run.find(runs.size() - 1);
  return it != outcome_of_run.end() ? it->second : outcome;
}

}  // namespace platform
