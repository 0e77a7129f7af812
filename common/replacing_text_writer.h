// Writes a DOS text file whole or not at all, for the files that callers
// read while the programs rewrite them (the bulletins, the .TOT file). The
// text goes to a temporary file beside the target's real file, made
// exclusively under a name of this run's own (FileSystem::CreateBeside);
// Commit flushes it to disk and puts it in the target's place in one step
// (FileSystem::Replace: the old file's mode and owner kept, a symbolic link
// left a link to the new text). Until then the target keeps its old bytes,
// and a writer given up (Abandon, or destroyed before Commit, as when a
// failure, a stop or a user break unwinds the run) removes its temporary
// file, so none outlives the run.
//
// The target is written in place instead, as a plain create or append
// would, when it exists but is no regular file (a device, a pipe) or when
// its directory refuses a new file (access denied); after a failure it is
// then left as far as it was written. An existing target that cannot be
// opened for writing is never replaced: Open fails as that open does.
#ifndef COMMON_REPLACING_TEXT_WRITER_H_
#define COMMON_REPLACING_TEXT_WRITER_H_

#include <memory>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "platform/file_system.h"

namespace common {

class ReplacingTextWriter {
 public:
  enum class Start {
    kEmpty,       // the text written replaces the old content
    kOldContent,  // the text written follows the old bytes, as an append
  };

  // The writer, or the failure of the create or open that failed. With
  // kOldContent the old bytes are copied first (a failed read throws
  // RunTimeError); an old file that cannot be read is appended to in place.
  static platform::Opened<ReplacingTextWriter> Open(platform::FileSystem& files,
                                                    std::string_view target, Start start);

  ReplacingTextWriter(platform::FileSystem& files, std::unique_ptr<platform::OutputFile> file,
                      std::string temporary, std::string target);
  ~ReplacingTextWriter();  // Abandon, unless committed
  ReplacingTextWriter(const ReplacingTextWriter&) = delete;
  ReplacingTextWriter& operator=(const ReplacingTextWriter&) = delete;

  DosTextWriter& text() { return *text_; }
  // True when the target itself is being written.
  bool InPlace() const { return temporary_.empty(); }

  // Puts the text in the target's place, flushed to disk. A failure throws
  // RunTimeError after the temporary file is removed: the target then
  // keeps its old bytes.
  void Commit();
  // Gives the text up: the temporary file is removed and the target keeps
  // its old bytes; a target written in place is closed as far as it was
  // written. Never throws; safe to call twice.
  void Abandon();

 private:
  platform::FileSystem& files_;
  std::unique_ptr<DosTextWriter> text_;
  std::string temporary_;  // "" when writing in place
  std::string target_;
};

}  // namespace common

#endif  // COMMON_REPLACING_TEXT_WRITER_H_
