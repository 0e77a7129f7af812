// Fakes of every platform service, for in-process tests. They record what
// happened (files written and removed, archiver runs, pauses) and can be
// told to fail.
#ifndef PLATFORM_FAKE_PLATFORM_H_
#define PLATFORM_FAKE_PLATFORM_H_

#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log_lock.h"
#include "platform/platform.h"
#include "platform/screen_model.h"

namespace platform {

// The process id of the run under test, in the names of its temporaries.
inline constexpr int kFakeProcessId = 4711;

// An in-memory file system. Paths are matched after upper-casing and
// turning "/" into "\" (so "c:/x.log" and "C:\X.LOG" are one file); a
// relative path is taken relative to the current directory "C:\WORK\", a
// path with a leading separator or "D:NAME" from the root of its drive;
// "." and ".." are folded. A directory exists when a file lies below it.
// A name stands for a content object, as a POSIX name for an inode: an
// opened file reads and writes that object (an input file sees appends
// made after its open; an output file writes through at once), and after
// a Remove or Replace of the name the object lives on for those holding it
// open. SetFile and CreateFresh put a new object under the name (the old
// one lives on for its holders and its other names); Create empties the
// object in place.
// Every failure carries the key as its path and a fixed reason for its
// code (FakeReason).
class FakeFileSystem : public FileSystem {
 public:
  // The moments at which `on_moment` runs test code, with the key of the
  // file concerned: a read that found the end of a file (after it), each
  // archiver run (before the archiver reads the file), just before a
  // Replace renames (the target's key) and just after it, and just after a
  // read lease was granted on a file (a writer that opens the file then
  // breaks the lease).
  enum class Moment { kReadAtEnd, kArchiverRun, kBeforeReplace, kAfterReplace, kLeaseTaken };
  std::function<void(Moment, const std::string& key)> on_moment;
  void Notify(Moment moment, const std::string& key) {
    if (on_moment) on_moment(moment, key);
  }

  Opened<InputFile> OpenForReading(std::string_view path) override;
  Opened<OutputFile> Create(std::string_view path) override;
  Opened<OutputFile> CreateFresh(std::string_view path) override;
  Opened<OutputFile> OpenForAppending(std::string_view path) override;
  // Names the file after the target's key, kFakeProcessId and the first
  // free count ("C:\PCB\BLT1.TXT.4711-1.$$$"); logged as "create beside"
  // + that name.
  MadeFile CreateBeside(std::string_view target) override;
  // Named as CreateBeside names a file; logged as "create directory" +
  // that name (which ends with "\").
  MadeDirectory CreateDirectoryBeside(std::string_view target) override;
  bool Exists(std::string_view path) override;
  bool IsRegularFile(std::string_view path) override;
  FileStatus Remove(std::string_view path) override;
  // Logged as "remove directory" + the key.
  FileStatus RemoveDirectory(std::string_view path) override;
  // Logged as "rename A B".
  FileStatus RenameWithoutReplacing(std::string_view path, std::string_view new_path) override;
  std::vector<std::string> DirectoryEntries(std::string_view directory) override;
  FileStatus Replace(std::string_view replacement, std::string_view target) override;
  std::optional<FileIdentity> Identity(std::string_view path, bool through_links) override;
  // kAccessDenied for a name in `uncreatable`, kFileNotFound for none.
  FileStatus CheckWritable(std::string_view path) override;
  std::int64_t FileSize(std::string_view path) override;
  std::int64_t FreeSpace(int drive, std::string_view path) override;
  // The key of the path.
  std::string ShownPath(std::string_view path) override;

  // The reason a failure with `code` is given: "No space left on device"
  // for 101, "Permission denied" for 5, ...
  static std::string FakeReason(int code);

  // Gives the file `existing` a second name `path` (a hard link).
  void Link(std::string_view path, std::string_view existing);

  // The normalised key of a path ("C:\WORK\X.LOG").
  static std::string Key(std::string_view path);

  void SetFile(std::string_view path, std::string content);
  // The content of a file; nullopt when it does not exist.
  std::optional<std::string> File(std::string_view path) const;
  // True when an input file holds a read lease on the file `path` names.
  bool Leased(std::string_view path) const;
  std::vector<std::string> FileNames() const;  // keys, sorted

  // Fault injection. Each countdown counts operations of its kind over the
  // whole file system; when it reaches zero that operation fails with
  // `code` (once). 1 (or 0) = the next one fails, 2 = the one after, -1 =
  // never. A failed write writes nothing. Opens of a name in `unreadable`
  // (reading) or `uncreatable` (creating, appending) fail with
  // kAccessDenied.
  struct Fault {
    int countdown = -1;
    int code = 101;
  };
  Fault fail_open_read, fail_create, fail_append, fail_write, fail_sync, fail_close, fail_remove,
      fail_replace, fail_read;
  // Paths (keys) that cannot be opened for reading or created.
  std::set<std::string> unreadable, uncreatable;
  // True: an open file cannot tell whether a writer holds it (a host
  // without read leases), as OpenWriters answers then.
  bool writers_unknown = false;
  // Directories (keys ending in "\") that take no new file: creating one
  // there fails with kAccessDenied; their existing files can be written.
  std::set<std::string> closed_directories;
  std::int64_t free_space = 100'000'000;  // what FreeSpace answers
  // Successful operations, by key: "open X" (reading), "create X",
  // "create fresh X", "append X", "remove X", "replace A B", and "sync X"
  // for a flush of an output file (X the key its failures name).
  std::vector<std::string> log;
  // Every StartWriteBack of an output file: the key its failures name and
  // the size of the file's content at the call.
  struct WriteBack {
    std::string key;
    std::size_t size;
    friend bool operator==(const WriteBack&, const WriteBack&) = default;
  };
  std::vector<WriteBack> write_backs;

  // A file's content, the output files open on it, and its read lease:
  // an output file opened while it is held breaks it (the open goes on at
  // once, as it would once the lease is released).
  struct Content {
    std::string bytes;
    int writers = 0;
    bool leased = false;
    bool lease_broken = false;
  };

 private:
  friend class FakeOutputFile;
  friend class FakeInputFile;
  static bool Trigger(Fault& fault);
  // The failure with `code` on `key`.
  static FileStatus Fail(int code, const std::string& key);
  static FileStatus Fail(const Fault& fault, const std::string& key);
  bool InClosedDirectory(const std::string& key) const;
  // A free temporary name beside `key`.
  std::string TemporaryBeside(const std::string& key) const;
  std::map<std::string, std::shared_ptr<Content>> files_;
  // Directories made by CreateDirectoryBeside (keys ending in "\"), which
  // exist while empty.
  std::set<std::string> directories_;
};

class FakeClock : public Clock {
 public:
  LocalTime Now() override { return now; }
  LocalTime now{1995, 12, 21, 4, 22, 15, 0};  // Thursday 12-21-95, 10:15p
};

class FakeEnvironment : public Environment {
 public:
  std::optional<std::string> Variable(std::string_view name) override;
  std::string ProgramDirectory(std::string_view) override { return program_directory; }
  std::string CurrentDirectory() override { return current_directory; }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  bool ProcessRunning(int process_id) override {
    return process_id == kFakeProcessId || running_processes.count(process_id) > 0;
  }

  std::map<std::string, std::string> variables;
  std::string program_directory = "C:\\TALMARK\\";
  // The fake files' current directory; a test sets "/" or "/usr/bin/" to
  // run a program from a system directory.
  std::string current_directory = "C:\\WORK\\";
  std::vector<int> pauses;
  std::vector<int> sleeps;
  std::set<int> running_processes;  // besides the run's own, kFakeProcessId
};

// An archiver that keeps its archives in the fake file system, in a form
// of its own (FakeArchiveMembers reads it): a member per file, named after
// the last part of the file's key, holding the file's content as Add found
// it. An archive that is not of that form is refused as zip refuses a
// damaged one (exit code 3 on Add, 9 on Test). Without a file system it
// only records its runs.
class FakeArchiver : public Archiver {
 public:
  FakeArchiver() = default;
  // Each run also records the content `files` holds for the file then,
  // after running its kArchiverRun moment.
  explicit FakeArchiver(FakeFileSystem* files) : files_(files) {}

  ArchiveOutcome Add(std::string_view archive, std::string_view file,
                     std::string_view work_directory) override;
  ArchiveOutcome Test(std::string_view archive) override;
  Opened<InputFile> OpenMember(std::string_view archive, std::string_view file) override;

  struct Run {
    std::string archive, file, work_directory;
    std::optional<std::string> content;  // nullopt: no such file, or no file system given
  };
  std::vector<Run> runs;
  ArchiveOutcome outcome{true, true, 0};  // what every run answers
  // The answers of single runs, by run index from 0, in place of `outcome`.
  // A run that does not succeed leaves the archive as it was.
  std::map<std::size_t, ArchiveOutcome> outcome_of_run;
  // Runs by index from 0 that answer success but store nothing, as an
  // archiver that lost a file would.
  std::set<std::size_t> store_nothing_in_run;

 private:
  FakeFileSystem* files_ = nullptr;
};

// The members of the fake archive `archive`, by name; nullopt when there
// is no such file or it is not a fake archive.
std::optional<std::map<std::string, std::string>> FakeArchiveMembers(const FakeFileSystem& files,
                                                                     std::string_view archive);

// Standard error: the lines a run wrote, in order.
class FakeDiagnosticStream : public DiagnosticStream {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Log locks on the directory part of the log's path, keyed as
// FakeFileSystem::Key makes it (so "c:/mail/a.log" and "C:\MAIL\B.LOG" share
// one lock). A lock that a test takes through LockFor and keeps stands for
// another run's. Waits take no time: they are recorded, and `on_wait` runs
// at each, so a test can let go of its lock at the exact moment it wants.
class FakeLogLocks : public LogLocks {
 public:
  Opened<DirectoryLock> LockFor(std::string_view log_path) override;
  void WaitBeforeRetry(int milliseconds) override;

  std::vector<std::string> taken;  // directory keys, in the order their locks were taken
  std::vector<int> waits;          // every wait, in milliseconds
  std::function<void()> on_wait;
  std::set<std::string> unavailable;  // directory keys whose file system has no lock

 private:
  friend class FakeDirectoryLock;
  std::map<std::string, std::uint64_t> inodes_;          // identities, in order of first use
  std::map<std::string, const DirectoryLock*> holders_;  // by directory key
};

class FakeBreakSignal : public BreakSignal {
 public:
  FakeBreakSignal() : BreakSignal(requested) {}
  volatile std::sig_atomic_t requested = 0;  // a test sets it to break
};

// An input file that sets the user break once `reads` reads of it have
// been answered: a break in the middle of a scan.
class BreakAfterReads : public InputFile {
 public:
  BreakAfterReads(std::unique_ptr<InputFile> file, FakeBreakSignal& signal, int reads)
      : file_(std::move(file)), signal_(signal), reads_(reads) {}
  BytesRead Read(char* buffer, std::size_t size) override {
    if (--reads_ == 0) signal_.requested = true;
    return file_->Read(buffer, size);
  }
  FileStatus Close() override { return file_->Close(); }

 private:
  std::unique_ptr<InputFile> file_;
  FakeBreakSignal& signal_;
  int reads_;
};

// Every kind of file operation the fake can fail, with the code a failure
// of that kind carries, for tests that fail each operation in turn.
struct FileFaultKind {
  const char* kind;
  FakeFileSystem::Fault FakeFileSystem::*fault;
  int code;
};
inline constexpr FileFaultKind kFileFaultKinds[] = {
    {"open", &FakeFileSystem::fail_open_read, 5},    {"create", &FakeFileSystem::fail_create, 5},
    {"append", &FakeFileSystem::fail_append, 5},     {"read", &FakeFileSystem::fail_read, 100},
    {"write", &FakeFileSystem::fail_write, 101},     {"fsync", &FakeFileSystem::fail_sync, 101},
    {"close", &FakeFileSystem::fail_close, 101},     {"delete", &FakeFileSystem::fail_remove, 101},
    {"replace", &FakeFileSystem::fail_replace, 101},
};

// All fakes together, with a virtual screen as the console.
struct FakePlatform {
  FakePlatform() = default;
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  ScreenModel screen{25, 1, false};
  FakeFileSystem files;
  FakeClock clock;
  FakeEnvironment environment;
  FakeArchiver archiver{&files};
  FakeBreakSignal user_break;
  FakeDiagnosticStream diagnostics;
  FakeLogLocks log_locks;
  Platform platform{screen,   files,      clock,       environment,
                    archiver, user_break, diagnostics, log_locks};
};

// Everything a run left that a sysop or a caller can see, as one text to
// compare byte for byte: every file's name and bytes, every screen cell
// with its attribute, the rows scrolled off, the cursor, the pauses, the
// archiver runs with what each archived, the lines on standard error and
// the locks' waits. Not the file system's operation log: how often a run
// opened a file is not part of what it leaves.
std::string RunOutcome(const FakePlatform& fake);

// True when a row of the fake's screen holds `text`.
inline bool ScreenHas(const FakePlatform& fake, std::string_view text) {
  for (int row = 1; row <= fake.screen.Rows(); ++row) {
    if (fake.screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform

#endif  // PLATFORM_FAKE_PLATFORM_H_
