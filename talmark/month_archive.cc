#include "talmark/month_archive.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/error_code.h"

namespace talmark {
namespace {

constexpr std::size_t kBlock = std::size_t{64} * 1024;

// The run's own directory beside the archive, removed with what it holds
// however the build ends.
class WorkDirectory {
 public:
  explicit WorkDirectory(platform::FileSystem& files, const std::string& archive) : files_(files) {
    const platform::MadeDirectory made = files.CreateDirectoryBeside(archive);
    platform::ThrowIfFailed(made.status);
    path_ = made.path;
  }
  ~WorkDirectory() { files_.RemoveDirectory(path_); }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  platform::FileSystem& files_;
  std::string path_;
};

// The name part of a DOS path: what follows its last separator or drive colon.
std::string NamePart(const std::string& path) {
  const std::size_t end = path.find_last_of("\\/:");
  return end == std::string::npos ? path : path.substr(end + 1);
}

void CopyFile(platform::FileSystem& files, const std::string& from, const std::string& to) {
  platform::Opened<platform::InputFile> source = files.OpenForReading(from);
  platform::ThrowIfFailed(source.status);
  platform::Opened<platform::OutputFile> copy = files.Create(to);
  platform::ThrowIfFailed(copy.status);
  std::vector<char> block(kBlock);
  for (;;) {
    const platform::BytesRead got = source.file->Read(block.data(), block.size());
    platform::ThrowIfFailed(got.status);
    if (got.count == 0) break;
    platform::ThrowIfFailed(copy.file->Write(block.data(), got.count));
  }
  platform::ThrowIfFailed(copy.file->Close());
  platform::ThrowIfFailed(source.file->Close());
}

// Reads up to `size` bytes, fewer only at the end or at a failure.
platform::BytesRead ReadFull(platform::InputFile& file, char* buffer, std::size_t size) {
  std::size_t have = 0;
  while (have < size) {
    const platform::BytesRead got = file.Read(buffer + have, size - have);
    if (!got.status.ok()) return {have, got.status};
    if (got.count == 0) break;
    have += got.count;
  }
  return {have, {}};
}

// True when the member made of `added.path` in `archive` extracts whole,
// holds `added.at_least` bytes or more, and equals the file's bytes as far
// as it goes. Both are read side by side, a block at a time.
bool MemberHolds(platform::Platform& platform, const std::string& archive,
                 const ArchivedFile& added) {
  platform::Opened<platform::InputFile> member = platform.archiver.OpenMember(archive, added.path);
  if (!member.status.ok()) return false;
  platform::Opened<platform::InputFile> file = platform.files.OpenForReading(added.path);
  platform::ThrowIfFailed(file.status);
  std::vector<char> member_block(kBlock), file_block(kBlock);
  std::int64_t held = 0;
  bool same = true;
  for (;;) {
    const platform::BytesRead got = ReadFull(*member.file, member_block.data(), kBlock);
    if (!got.status.ok()) {
      same = false;
      break;
    }
    if (got.count == 0) break;
    const platform::BytesRead compared = ReadFull(*file.file, file_block.data(), got.count);
    platform::ThrowIfFailed(compared.status);
    if (compared.count != got.count ||
        std::memcmp(member_block.data(), file_block.data(), got.count) != 0) {
      same = false;
      break;
    }
    held += static_cast<std::int64_t>(got.count);
  }
  platform::ThrowIfFailed(file.file->Close());
  // A member left unread ends its extraction early, which Close then
  // reports; only a member read to its end must have extracted well.
  const platform::FileStatus extracted = member.file->Close();
  return same && extracted.ok() && held >= added.at_least;
}

// Renames an archive that does not read whole to a free name that says
// so; returns that name.
std::string SetAside(platform::FileSystem& files, const std::string& archive) {
  for (int count = 1;; ++count) {
    std::string aside =
        archive + ".UNREADABLE" + (count == 1 ? std::string() : std::to_string(count));
    if (files.Exists(aside)) continue;
    platform::ThrowIfFailed(files.RenameWithoutReplacing(archive, aside));
    return aside;
  }
}

}  // namespace

MonthArchiveResult BuildMonthArchive(platform::Platform& platform, const std::string& archive,
                                     const std::vector<ArchivedFile>& files) {
  MonthArchiveResult result;
  platform::FileSystem& file_system = platform.files;
  const auto fail = [&result](std::size_t index, std::string why) {
    result.failed_file = index;
    result.failure = std::move(why);
    return result;
  };

  if (file_system.Exists(archive)) {
    const platform::ArchiveOutcome test = platform.archiver.Test(archive);
    if (!test.started || !test.exited_normally) {
      return fail(0, platform::ArchiveOutcomeText(test, "unzip"));
    }
    if (test.exit_code != 0) result.set_aside = SetAside(file_system, archive);
  }

  WorkDirectory work(file_system, archive);
  const std::string built = work.path() + NamePart(archive);
  if (result.set_aside.empty() && file_system.Exists(archive))
    CopyFile(file_system, archive, built);

  for (std::size_t i = 0; i < files.size(); ++i) {
    const platform::ArchiveOutcome added = platform.archiver.Add(built, files[i].path, work.path());
    if (!added.succeeded()) return fail(i, platform::ArchiveOutcomeText(added));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!MemberHolds(platform, built, files[i])) {
      return fail(i,
                  "the archive does not hold " + file_system.ShownPath(files[i].path) + " whole");
    }
  }
  platform::ThrowIfFailed(file_system.Replace(built, archive));
  return result;
}

}  // namespace talmark
