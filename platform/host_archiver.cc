#include "platform/host_archiver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

std::vector<std::string> ArchiverArguments(std::string_view archive, std::string_view file) {
  const HostPath archive_path = ResolveHostPath(archive);
  const HostPath file_path = ResolveHostPath(file);
  if (archive_path.error != 0 || file_path.error != 0) return {};
  return {"zip",
          "-q",
          "-9",
          "-j",
          "-nw",
          SafeArgument(archive_path.path),
          SafeArgument(file_path.path)};
}

ArchiveOutcome RunQuietly(const std::vector<std::string>& arguments) {
  ArchiveOutcome outcome;
  if (arguments.empty()) return outcome;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
  if (spawned != 0) return outcome;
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

ArchiveOutcome HostArchiver::Add(std::string_view archive, std::string_view file) {
  return RunQuietly(ArchiverArguments(archive, file));
}

}  // namespace platform
