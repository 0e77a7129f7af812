/*
 * Keeps a file system, an environment, directory locks and an archiver in memory for tests. Paths
 * are folded by Key into one absolute upper-case text, and a map leads from that key to a shared
 * content object. Open files hold the same object, so a name can be removed or replaced beneath
 * them. Armed faults are counted down by Trigger at the start of an operation, and Notify
 * announces chosen moments at which a test's hook may change the files. The archiver stores its
 * archives in the same file system, and RunOutcome turns the results of a run into one text.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "platform/temporary_names.h"

namespace platform {

// Reads the file's content object from where it stands, so it sees what is
// appended after the open, and keeps it when the name is removed or
// replaced, as an open POSIX file keeps its inode.
class FakeInputFile : public InputFile {
 public:
  FakeInputFile(FakeFileSystem& files, std::shared_ptr<FakeFileSystem::Content> content,
                std::string key)
      : files_(files), content_(std::move(content)), key_(std::move(key)) {}
  ~FakeInputFile() override { DropLease(); }

  BytesRead Read(char* buffer, std::size_t size) override {
    // A failing read delivers no bytes and leaves the position alone, so a later read goes on from
    // the same place.
    if (FakeFileSystem::Trigger(files_.fail_read)) return {0, files_.Fail(files_.fail_read, key_)};
    const std::string& bytes = content_->bytes;
    // With 10 bytes, position 4 and size 100 the count is 6. Create can empty the content under an
    // open reader, leaving the position beyond the end; the inner min then makes the count 0 where
    // the unsigned subtraction would wrap.
    const std::size_t count = std::min(size, bytes.size() - std::min(position_, bytes.size()));
    std::copy_n(bytes.data() + position_, count, buffer);
    position_ += count;
    // The count is settled before the hook runs, so bytes appended at this moment come with the
    // next read, not this one. A read of size 0 does not count as finding the end.
    if (count == 0 && size > 0) files_.Notify(FakeFileSystem::Moment::kReadAtEnd, key_);
    return {count, {}};
  }

  FileStatus Close() override {
    // The lease goes first, so it is given up even when the close is made to fail.
    DropLease();
    if (FakeFileSystem::Trigger(files_.fail_close)) return files_.Fail(files_.fail_close, key_);
    return {};
  }

  Writers OpenWriters() override {
    if (files_.writers_unknown) return Writers::kUnknown;
    return content_->writers > 0 ? Writers::kSome : Writers::kNone;
  }

  // A lease is granted only when no writer has the content open; otherwise the answer says why not
  // and nothing changes. A writer opened later marks the lease broken, which the reader learns by
  // asking ReadLeaseBroken.
  Writers TakeReadLease() override {
    const Writers writers = OpenWriters();
    if (writers != Writers::kNone) return writers;
    content_->leased = holds_lease_ = true;
    content_->lease_broken = false;
    // Comes after the flags are set, so that a writer opened by the hook at this very moment
    // already breaks the lease.
    files_.Notify(FakeFileSystem::Moment::kLeaseTaken, key_);
    return writers;
  }
  bool ReadLeaseBroken() override { return holds_lease_ && content_->lease_broken; }
  void ReleaseReadLease() override { DropLease(); }

 private:
  // Not virtual: the destructor calls it.
  void DropLease() {
    // The flags belong to the shared content, so only the reader that took the lease may clear
    // them; closing another reader of the same file leaves it in force. A second call does
    // nothing.
    if (holds_lease_) content_->leased = content_->lease_broken = false;
    holds_lease_ = false;
  }

  FakeFileSystem& files_;
  std::shared_ptr<FakeFileSystem::Content> content_;
  std::string key_;
  std::size_t position_ = 0;
  bool holds_lease_ = false;
};

// Writes straight into the file's content object, so a test sees every
// byte written so far; once the name is removed the writes reach no name,
// like writes to an unlinked POSIX file.
class FakeOutputFile : public OutputFile {
 public:
  // Failures name `shown_key`: the file the writing is for, which a
  // temporary file beside it stands in for.
  FakeOutputFile(FakeFileSystem& files, std::shared_ptr<FakeFileSystem::Content> content,
                 std::string shown_key)
      : files_(files), content_(std::move(content)), shown_key_(std::move(shown_key)) {
    // The count lives in the content, not under the name, so a reader notices a writer that came
    // in through another link. Opening alone breaks a lease; no byte need be written.
    ++content_->writers;
    if (content_->leased) content_->lease_broken = true;
  }
  ~FakeOutputFile() override { Release(); }

  FileStatus Write(const char* data, std::size_t size) override {
    // A failing write appends nothing, while the bytes of earlier writes stay in the file.
    if (FakeFileSystem::Trigger(files_.fail_write)) {
      return files_.Fail(files_.fail_write, shown_key_);
    }
    content_->bytes.append(data, size);
    return {};
  }

  FileStatus Sync() override {
    if (FakeFileSystem::Trigger(files_.fail_sync)) return files_.Fail(files_.fail_sync, shown_key_);
    // Goes into the same log as creates, renames and replaces, so a test can check that the sync
    // came before the file took its final name.
    files_.log.push_back("sync " + shown_key_);
    return {};
  }

  FileStatus StartWriteBack() override {
    // Records how many bytes the file held at the call, which lets a test see how far writing had
    // come at each request.
    files_.write_backs.push_back({shown_key_, content_->bytes.size()});
    return {};
  }

  FileStatus Close() override {
    // The writer stops counting even if the close then reports a failure.
    Release();
    if (FakeFileSystem::Trigger(files_.fail_close)) {
      return files_.Fail(files_.fail_close, shown_key_);
    }
    return {};
  }

 private:
  void Release() {
    // `open_` keeps Close followed by the destructor from lowering the shared count twice.
    if (open_) --content_->writers;
    open_ = false;
  }

  FakeFileSystem& files_;
  std::shared_ptr<FakeFileSystem::Content> content_;
  std::string shown_key_;
  bool open_ = true;
};

// A negative countdown means the fault is off. With 3, two calls pass and the third fails; 0 and 1
// both fail the next call. Firing sets the countdown to -1, so a fault strikes once and must be
// armed again.
bool FakeFileSystem::Trigger(Fault& fault) {
  if (fault.countdown < 0) return false;
  if (fault.countdown <= 1) {
    fault.countdown = -1;
    return true;
  }
  --fault.countdown;
  return false;
}

FileStatus FakeFileSystem::Fail(int code, const std::string& key) {
  return FileStatus(FileFailure{key, FakeReason(code), code});
}

FileStatus FakeFileSystem::Fail(const Fault& fault, const std::string& key) {
  return Fail(fault.code, key);
}

std::string FakeFileSystem::FakeReason(int code) {
  switch (code) {
    case kFileNotFound:
    case kPathNotFound:
      return "No such file or directory";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "Permission denied";
    case kDiskReadError:
      return "Input/output error";
    case kDiskWriteError:
      return "No space left on device";
    default:
      return "Unknown error " + std::to_string(code);
  }
}

std::string FakeFileSystem::ShownPath(std::string_view path) { return Key(path); }

// The one spelling under which a file is known: "sub/x.log" becomes "C:\WORK\SUB\X.LOG" and "d:x"
// becomes "D:\X". Every lookup in the maps depends on it, since they compare keys byte for byte.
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
    // A path with neither drive nor leading separator is relative to the fake's current directory,
    // C:\WORK.
    rest = "\\WORK\\" + rest;
  }
  const std::vector<std::string> components = FoldedComponents(rest);
  std::string key = drive;
  for (const std::string& component : components) key += "\\" + component;
  // The components have lost a closing separator, so it is put back: "C:\A\" keeps its last
  // backslash, and a bare "C:" becomes the root "C:\".
  if (components.empty() || rest.back() == '\\') key += "\\";
  return key;
}

// Puts a new content object under the name. Files opened before keep the old object, and another
// name linked to it keeps the old bytes.
void FakeFileSystem::SetFile(std::string_view path, std::string content) {
  files_[Key(path)] = std::make_shared<Content>(Content{std::move(content)});
}

// Both names then share one content object, like a hard link: bytes written through one show under
// the other, and Identity gives the same answer for both. `existing` must be present, or `at`
// throws.
void FakeFileSystem::Link(std::string_view path, std::string_view existing) {
  files_[Key(path)] = files_.at(Key(existing));
}

std::optional<std::string> FakeFileSystem::File(std::string_view path) const {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->bytes;
}

bool FakeFileSystem::Leased(std::string_view path) const {
  auto it = files_.find(Key(path));
  return it != files_.end() && it->second->leased;
}

std::vector<std::string> FakeFileSystem::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [name, content] : files_) names.push_back(name);
  return names;
}

Opened<InputFile> FakeFileSystem::OpenForReading(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_open_read)) return {nullptr, Fail(fail_open_read, key)};
  if (unreadable.count(key)) return {nullptr, Fail(kAccessDenied, key)};
  auto it = files_.find(key);
  if (it == files_.end()) return {nullptr, Fail(kFileNotFound, key)};
  log.push_back("open " + key);
  return {std::make_unique<FakeInputFile>(*this, it->second, key), {}};
}

// Empties an existing file in place, so open readers and linked names see it shrink. CreateFresh
// instead gives the name a new object and leaves the old one to whoever still holds it.
Opened<OutputFile> FakeFileSystem::Create(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, Fail(fail_create, key)};
  if (uncreatable.count(key)) return {nullptr, Fail(kAccessDenied, key)};
  // A closed directory refuses new names only; a file already in it can still be emptied and
  // rewritten.
  if (files_.count(key) == 0 && InClosedDirectory(key)) return {nullptr, Fail(kAccessDenied, key)};
  std::shared_ptr<Content>& content = files_[key];
  // operator[] has just entered a null pointer if the name was new.
  if (content == nullptr) content = std::make_shared<Content>();
  content->bytes.clear();
  log.push_back("create " + key);
  return {std::make_unique<FakeOutputFile>(*this, content, key), {}};
}

Opened<OutputFile> FakeFileSystem::CreateFresh(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_create)) return {nullptr, Fail(fail_create, key)};
  if (uncreatable.count(key)) return {nullptr, Fail(kAccessDenied, key)};
  files_[key] = std::make_shared<Content>();
  log.push_back("create fresh " + key);
  return {std::make_unique<FakeOutputFile>(*this, files_[key], key), {}};
}

Opened<OutputFile> FakeFileSystem::OpenForAppending(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_append)) return {nullptr, Fail(fail_append, key)};
  if (uncreatable.count(key)) return {nullptr, Fail(kAccessDenied, key)};
  auto it = files_.find(key);
  if (it == files_.end()) return {nullptr, Fail(kFileNotFound, key)};
  log.push_back("append " + key);
  return {std::make_unique<FakeOutputFile>(*this, it->second, key), {}};
}

std::string FakeFileSystem::TemporaryBeside(const std::string& key) const {
  std::string made;
  // Tries counts from 1 until the name is taken by neither a file nor a directory; directory keys
  // end in a backslash, so that form is looked up separately. The test for an empty `made` gets
  // the loop started.
  for (unsigned count = 1; made.empty() || files_.count(made) || directories_.count(made + "\\");
       ++count) {
    made = TemporaryName(key, kFakeProcessId, count);
  }
  return made;
}

MadeFile FakeFileSystem::CreateBeside(std::string_view target) {
  const std::string key = Key(target);
  if (Trigger(fail_create)) return {nullptr, "", Fail(fail_create, key)};
  if (InClosedDirectory(key)) return {nullptr, "", Fail(kAccessDenied, key)};
  const std::string made = TemporaryBeside(key);
  files_[made] = std::make_shared<Content>();
  log.push_back("create beside " + made);
  // The writer is given the target's key, not the temporary name, so a failing write or close is
  // reported against the file the caller asked for.
  return {std::make_unique<FakeOutputFile>(*this, files_[made], key), made, {}};
}

MadeDirectory FakeFileSystem::CreateDirectoryBeside(std::string_view target) {
  const std::string key = Key(target);
  if (Trigger(fail_create)) return {"", Fail(fail_create, key)};
  if (InClosedDirectory(key)) return {"", Fail(kAccessDenied, key)};
  const std::string made = TemporaryBeside(key) + "\\";
  directories_.insert(made);
  log.push_back("create directory " + made);
  return {made, {}};
}

FileStatus FakeFileSystem::RemoveDirectory(std::string_view path) {
  std::string key = Key(path);
  if (!key.ends_with('\\')) key += '\\';
  if (Trigger(fail_remove)) return Fail(fail_remove, key);
  bool existed = directories_.erase(key) > 0;
  // The map is sorted, so the files below the directory stand together from lower_bound on, and
  // the loop can stop at the first name without the prefix. The backslash at the end of `key`
  // keeps "C:\AB" out when "C:\A\" is removed.
  for (auto it = files_.lower_bound(key); it != files_.end() && it->first.starts_with(key);) {
    it = files_.erase(it);
    existed = true;
  }
  if (!existed) return Fail(kFileNotFound, key);
  log.push_back("remove directory " + key);
  return {};
}

FileStatus FakeFileSystem::RenameWithoutReplacing(std::string_view path,
                                                  std::string_view new_path) {
  const std::string from = Key(path);
  const std::string to = Key(new_path);
  if (Trigger(fail_replace)) return Fail(fail_replace, to);
  auto it = files_.find(from);
  if (it == files_.end()) return Fail(kFileNotFound, from);
  // An occupied target is refused and both files stay as they were, where Replace would put the
  // new content over it.
  if (files_.count(to)) return Fail(kAccessDenied, to);
  std::shared_ptr<Content> content = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(content);
  log.push_back("rename " + from + " " + to);
  return {};
}

std::vector<std::string> FakeFileSystem::DirectoryEntries(std::string_view directory) {
  // An empty text means the current directory: Key("X") is "C:\WORK\X", which the next line cuts
  // after its last backslash to "C:\WORK\".
  std::string key = directory.empty() ? Key("X") : Key(directory);
  if (directory.empty()) key.resize(key.rfind('\\') + 1);
  if (!key.ends_with('\\')) key += '\\';
  std::set<std::string> names;
  // Takes only the first component below the directory: for "C:\WORK\", the file "C:\WORK\SUB\A"
  // yields "SUB". The set merges the repeats that several files in SUB produce, and the size test
  // leaves out the directory itself.
  const auto add = [&](const std::string& entry) {
    if (!entry.starts_with(key) || entry.size() == key.size()) return;
    const std::string rest = entry.substr(key.size());
    names.insert(rest.substr(0, rest.find('\\')));
  };
  for (const auto& [name, content] : files_) add(name);
  for (const std::string& name : directories_) add(name);
  return {names.begin(), names.end()};
}

bool FakeFileSystem::InClosedDirectory(const std::string& key) const {
  // The last backslash is part of the text looked up, so entries of closed_directories must end in
  // one, as in "C:\WORK\".
  return closed_directories.count(key.substr(0, key.rfind('\\') + 1)) > 0;
}

bool FakeFileSystem::Exists(std::string_view path) {
  std::string key = Key(path);
  if (files_.count(key)) return true;
  // A directory exists when some file lies below it.
  if (key.back() != '\\') key += '\\';
  // Finds a directory made by CreateDirectoryBeside, which exists even while it is empty.
  if (directories_.count(key)) return true;
  auto it = files_.lower_bound(key);
  return it != files_.end() && it->first.compare(0, key.size(), key) == 0;
}

bool FakeFileSystem::IsRegularFile(std::string_view path) { return files_.count(Key(path)) > 0; }

FileStatus FakeFileSystem::Remove(std::string_view path) {
  const std::string key = Key(path);
  if (Trigger(fail_remove)) return Fail(fail_remove, key);
  if (files_.erase(key) == 0) return Fail(kFileNotFound, key);
  log.push_back("remove " + key);
  return {};
}

FileStatus FakeFileSystem::Replace(std::string_view replacement, std::string_view target) {
  const std::string from = Key(replacement);
  const std::string to = Key(target);
  if (Trigger(fail_replace)) return Fail(fail_replace, to);
  auto it = files_.find(from);
  if (it == files_.end()) return Fail(kFileNotFound, from);
  // Bytes appended to the target by this hook go into the old content, which loses the name a
  // moment later; after kAfterReplace an append by name reaches the new content.
  Notify(Moment::kBeforeReplace, to);
  // Looks the file up again because the hook may have changed the map, which could leave `it`
  // dangling.
  std::shared_ptr<Content> content = std::move(files_.at(from));
  files_.erase(from);
  files_[to] = std::move(content);
  log.push_back("replace " + from + " " + to);
  Notify(Moment::kAfterReplace, to);
  return {};
}

std::optional<FileIdentity> FakeFileSystem::Identity(std::string_view path, bool) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  // The content's address serves as the file number: linked names compare equal, a replaced file
  // compares different, and a rename keeps the identity. It identifies a file only as long as that
  // content exists.
  return FileIdentity{1, reinterpret_cast<std::uintptr_t>(it->second.get())};
}

FileStatus FakeFileSystem::CheckWritable(std::string_view path) {
  const std::string key = Key(path);
  if (files_.count(key) == 0) return Fail(kFileNotFound, key);
  return uncreatable.count(key) ? Fail(kAccessDenied, key) : FileStatus();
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

// One attempt at the lock of a directory. Several may exist for the same key, but `holders_` names
// at most one of them as the holder, and destroying that one frees the lock.
class FakeDirectoryLock : public DirectoryLock {
 public:
  // LockFor must have numbered the directory first, as the identity is read from `inodes_` here.
  // It is looked up by the member `key_`, which is declared earlier and so already filled.
  FakeDirectoryLock(FakeLogLocks& locks, std::string key)
      : locks_(locks), key_(std::move(key)), identity_{0, locks.inodes_[key_]} {}
  ~FakeDirectoryLock() override {
    auto it = locks_.holders_.find(key_);
    // A lock that never got hold must not free the one that did, hence the comparison with `this`.
    if (it != locks_.holders_.end() && it->second == this) locks_.holders_.erase(it);
  }
  FakeDirectoryLock(const FakeDirectoryLock&) = delete;
  FakeDirectoryLock& operator=(const FakeDirectoryLock&) = delete;

  DirectoryIdentity identity() const override { return identity_; }

  LockTry TryLock() override {
    if (locks_.unavailable.count(key_)) return LockTry::kUnavailable;
    // try_emplace enters this lock only if the key is free; otherwise `it` shows the present
    // holder. Asking again while holding it answers kTaken once more, without a second entry in
    // `taken`.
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
  // Two logs in one directory get the same key and so compete for one lock; a bare log name stands
  // for C:\WORK.
  std::string key = FakeFileSystem::Key(DosDirectoryPart(log_path));
  // Numbers directories from 1 in the order they are first asked for. A known directory keeps its
  // number, so its locks share one identity.
  inodes_.try_emplace(key, inodes_.size() + 1);
  return {std::make_unique<FakeDirectoryLock>(*this, std::move(key)), {}};
}

// No time passes: the wait is noted and the hook runs, which gives a test the chance to free the
// lock before the next try.
void FakeLogLocks::WaitBeforeRetry(int milliseconds) {
  waits.push_back(milliseconds);
  if (on_wait) on_wait();
}

namespace {

constexpr std::string_view kFakeArchiveMark = "FAKE ARCHIVE\n";

// Each member as its name, a line end, its size, a line end and its bytes.
std::string FakeArchiveBytes(const std::map<std::string, std::string>& members) {
  std::string bytes(kFakeArchiveMark);
  for (const auto& [name, content] : members) {
    bytes.append(name).append("\n").append(std::to_string(content.size())).append("\n");
    bytes.append(content);
  }
  return bytes;
}

// Any departure from the layout gives nullopt rather than the members read so far. The stored
// size, not a line end, closes a member, so its content may hold line ends of its own.
std::optional<std::map<std::string, std::string>> ParseFakeArchive(std::string_view bytes) {
  if (!bytes.starts_with(kFakeArchiveMark)) return std::nullopt;
  bytes.remove_prefix(kFakeArchiveMark.size());
  std::map<std::string, std::string> members;
  while (!bytes.empty()) {
    const std::size_t name_end = bytes.find('\n');
    if (name_end == std::string_view::npos) return std::nullopt;
    const std::size_t size_end = bytes.find('\n', name_end + 1);
    if (size_end == std::string_view::npos) return std::nullopt;
    const std::string size_text(bytes.substr(name_end + 1, size_end - name_end - 1));
    if (size_text.empty() || size_text.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    const std::size_t size = std::stoul(size_text);
    // Compares with what is left after the size line; a content cut short makes the archive count
    // as damaged.
    if (bytes.size() - size_end - 1 < size) return std::nullopt;
    members[std::string(bytes.substr(0, name_end))] = std::string(bytes.substr(size_end + 1, size));
    bytes.remove_prefix(size_end + 1 + size);
  }
  return members;
}

// Drops the directory, so "sub/blt1" is member "BLT1", and files of the same name from different
// directories share one member.
std::string MemberName(std::string_view file) {
  const std::string key = FakeFileSystem::Key(file);
  return key.substr(key.rfind('\\') + 1);
}

// A member's bytes; `close_status` is what Close answers.
class FakeMemberFile : public InputFile {
 public:
  FakeMemberFile(std::string bytes, FileStatus close_status)
      : bytes_(std::move(bytes)), close_status_(std::move(close_status)) {}
  BytesRead Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return {count, {}};
  }
  FileStatus Close() override { return close_status_; }

 private:
  std::string bytes_;
  FileStatus close_status_;
  std::size_t position_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> FakeArchiveMembers(const FakeFileSystem& files,
                                                                     std::string_view archive) {
  const std::optional<std::string> bytes = files.File(archive);
  if (!bytes) return std::nullopt;
  return ParseFakeArchive(*bytes);
}

ArchiveOutcome FakeArchiver::Add(std::string_view archive, std::string_view file,
                                 std::string_view work_directory) {
  std::optional<std::string> content;
  if (files_ != nullptr) {
    // The hook runs before the content is read, so a line appended at this moment is still
    // archived.
    files_->Notify(FakeFileSystem::Moment::kArchiverRun, FakeFileSystem::Key(file));
    content = files_->File(file);
  }
  // The number of this run, counted from 0 and taken before the run is recorded; outcome_of_run
  // and store_nothing_in_run are keyed by it.
  const std::size_t index = runs.size();
  runs.push_back({std::string(archive), std::string(file), std::string(work_directory), content});
  auto it = outcome_of_run.find(index);
  const ArchiveOutcome answer = it != outcome_of_run.end() ? it->second : outcome;
  // With no file system, or with an outcome that is set to fail, the run is only recorded and the
  // archive stays as it was.
  if (files_ == nullptr || !answer.succeeded()) return answer;
  // As zip: nothing to add is status 12, a damaged archive status 3.
  if (!content) return {true, true, 12};
  std::map<std::string, std::string> members;
  // A missing archive starts out empty, while one that cannot be parsed is refused and left
  // unchanged.
  if (files_->File(archive)) {
    std::optional<std::map<std::string, std::string>> old = FakeArchiveMembers(*files_, archive);
    if (!old) return {true, true, 3};
    members = std::move(*old);
  }
  // Reports success though the archive was not touched, so a test can see whether the caller
  // checks what was really stored.
  if (store_nothing_in_run.count(index)) return answer;
  // A member of the same name is overwritten; the others are written back as they were.
  members[MemberName(file)] = std::move(*content);
  files_->SetFile(archive, FakeArchiveBytes(members));
  return answer;
}

ArchiveOutcome FakeArchiver::Test(std::string_view archive) {
  if (files_ == nullptr) return outcome;
  // A missing archive gets status 9 just like a damaged one.
  return {true, true, FakeArchiveMembers(*files_, archive) ? 0 : 9};
}

// A missing archive or member still opens, reads as empty and fails only at Close, so a caller
// that ignores the status of Close would take it for an empty file.
Opened<InputFile> FakeArchiver::OpenMember(std::string_view archive, std::string_view file) {
  std::optional<std::map<std::string, std::string>> members;
  if (files_ != nullptr) members = FakeArchiveMembers(*files_, archive);
  if (!members || !members->count(MemberName(file))) {
    return {std::make_unique<FakeMemberFile>("", FileStatus::WithoutText(kDiskReadError)), {}};
  }
  return {std::make_unique<FakeMemberFile>(members->at(MemberName(file)), FileStatus()), {}};
}

// Two runs that did the same give the same text, which makes them comparable as plain strings. The
// sections have a fixed order, and files come sorted by key.
std::string RunOutcome(const FakePlatform& fake) {
  std::string outcome;
  const auto add = [&outcome](std::string_view label, std::string_view value) {
    outcome.append(label).append(": ").append(value).append("\n");
  };
  for (const std::string& name : fake.files.FileNames()) {
    add("file " + name, fake.files.File(name).value_or(""));
  }
  for (const std::string& row : fake.screen.scrolled_off()) add("scrolled off", row);
  for (int row = 1; row <= fake.screen.Rows(); ++row) {
    std::string attributes;
    for (int column = 1; column <= 80; ++column) {
      attributes += std::to_string(fake.screen.At(column, row).attribute) + " ";
    }
    add("row " + std::to_string(row), fake.screen.RowText(row));
    add("attributes", attributes);
  }
  add("cursor", std::to_string(fake.screen.CursorColumn()) + "," +
                    std::to_string(fake.screen.CursorRow()) +
                    (fake.screen.cursor_visible() ? " shown" : " hidden"));
  for (const int pause : fake.environment.pauses) add("pause", std::to_string(pause));
  for (const auto& run : fake.archiver.runs) {
    add("archive " + run.archive + " " + run.file, run.content.value_or("<none>"));
  }
  for (const std::string& line : fake.diagnostics.lines) add("stderr", line);
  for (const int wait : fake.log_locks.waits) add("lock wait", std::to_string(wait));
  return outcome;
}

}  // namespace platform
