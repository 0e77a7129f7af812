#include "platform/host_archiver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_code.h"
#include "platform/host_path.h"

extern char** environ;

namespace platform {
namespace {

// A relative name starting with "-" would be read as an option.
std::string SafeArgument(std::string path) {
  if (!path.empty() && path[0] == '-') return "./" + path;
  return path;
}

}  // namespace

std::vector<std::string> ArchiverArguments(std::string_view archive, std::string_view file,
                                           std::string_view work_directory) {
  const HostPath archive_path = ResolveHostPath(archive);
  const HostPath file_path = ResolveHostPath(file);
  const HostPath work_path = ResolveHostDirectory(work_directory);
  if (archive_path.error != 0 || file_path.error != 0 || work_path.error != 0) return {};
  return {"zip",
          "-q",
          "-9",
          "-j",
          "-nw",
          "-b",
          SafeArgument(work_path.path),
          SafeArgument(archive_path.path),
          SafeArgument(file_path.path)};
}

std::string LiteralMemberPattern(std::string_view name) {
  std::string pattern;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '*' || c == '?' || c == '[' || (i == 0 && c == '-')) {
      pattern.append("[").append(1, c).append("]");
    } else {
      pattern += c;
    }
  }
  return pattern;
}

namespace {

// Starts `arguments` with stdin and stderr on /dev/null and stdout on
// `stdout_fd` (/dev/null when -1). Returns the child's id, or 0 when it
// could not be started.
pid_t Spawn(const std::vector<std::string>& arguments, int stdout_fd) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdout_fd < 0) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The programs ignore SIGPIPE; the archiver gets the usual default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return spawned == 0 ? child : 0;
}

// Waits for the started `child` and tells how it ended.
ArchiveOutcome WaitFor(pid_t child) {
  ArchiveOutcome outcome;
  outcome.started = true;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return outcome;  // lost track of it: not a normal end
  }
  if (WIFEXITED(status)) {
    outcome.exited_normally = true;
    outcome.exit_code = WEXITSTATUS(status);
  }
  return outcome;
}

// A member's bytes as unzip writes them into a pipe; closing waits for
// unzip and reports an extraction that did not end well.
class MemberPipe : public InputFile {
 public:
  MemberPipe(int fd, pid_t child) : fd_(fd), child_(child) {}
  ~MemberPipe() override { Finish(); }

  BytesRead Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t count = ::read(fd_, buffer, size);
      if (count >= 0) return {static_cast<std::size_t>(count), {}};
      if (errno != EINTR) return {0, FileStatus::WithoutText(kDiskReadError)};
    }
  }

  FileStatus Close() override { return Finish(); }

 private:
  // Closed early, unzip ends on a broken pipe: the caller has seen enough
  // then and reads nothing of the outcome.
  FileStatus Finish() {
    if (fd_ < 0) return {};
    ::close(fd_);
    fd_ = -1;
    return WaitFor(child_).succeeded() ? FileStatus() : FileStatus::WithoutText(kDiskReadError);
  }

  int fd_;
  pid_t child_;
};

std::string BaseName(const std::string& host_path) {
  const std::size_t slash = host_path.find_last_of('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

}  // namespace

ArchiveOutcome RunQuietly(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  const pid_t child = Spawn(arguments, -1);
  if (child == 0) return {};
  return WaitFor(child);
}

ArchiveOutcome HostArchiver::Add(std::string_view archive, std::string_view file,
                                 std::string_view work_directory) {
  return RunQuietly(ArchiverArguments(archive, file, work_directory));
}

ArchiveOutcome HostArchiver::Test(std::string_view archive) {
  const HostPath archive_path = ResolveHostPath(archive);
  if (archive_path.error != 0) return {};
  return RunQuietly({"unzip", "-tqq", SafeArgument(archive_path.path)});
}

Opened<InputFile> HostArchiver::OpenMember(std::string_view archive, std::string_view file) {
  const HostPath archive_path = ResolveHostPath(archive);
  const HostPath file_path = ResolveHostPath(file);
  if (archive_path.error != 0 || file_path.error != 0)
    return {nullptr, FileStatus::WithoutText(kPathNotFound)};
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {nullptr, FileStatus::WithoutText(kTooManyOpenFiles)};
  // zip -j stored the file under its own name, without its directory.
  const pid_t child = Spawn({"unzip", "-p", SafeArgument(archive_path.path),
                             LiteralMemberPattern(BaseName(file_path.path))},
                            ends[1]);
  ::close(ends[1]);
  if (child == 0) {
    ::close(ends[0]);
    return {nullptr, FileStatus::WithoutText(kFileNotFound)};
  }
  return {std::make_unique<MemberPipe>(ends[0], child), {}};
}

}  // namespace platform
