// What one fuzz input made, written out for a comparison of two builds:
// when FUZZ_OUTCOME_FILE names a file, a target writes its run's outcome
// there (the file is replaced), one entry per line as "label: value", each
// value with every byte outside printable ASCII escaped (\xNN, and "\\"
// for a backslash), so that the first differing line of two builds' dumps
// names what differs. Without the variable nothing is kept or written.
#ifndef FUZZ_OUTCOME_DUMP_H_
#define FUZZ_OUTCOME_DUMP_H_

#include <string>
#include <string_view>

#include "platform/fake_platform.h"

namespace fuzz {

class OutcomeDump {
 public:
  OutcomeDump();
  OutcomeDump(const OutcomeDump&) = delete;
  OutcomeDump& operator=(const OutcomeDump&) = delete;
  // Writes the entries to the file, if the variable names one.
  ~OutcomeDump();

  void Add(std::string_view label, std::string_view value);
  // Everything a run on `fake` left that the fakes can tell, and its exit
  // code: every file's name and bytes, every screen cell's character and
  // attribute, the rows scrolled off, the cursor, the pauses and sleeps,
  // the archiver runs, the lines on standard error, the locks taken and
  // their waits, and the file operations in order.
  void AddRun(const platform::FakePlatform& fake, int exit_code);

 private:
  std::string path_;  // empty: no dump wanted
  std::string text_;
};

// A dump of one run, written at once.
void DumpOutcome(const platform::FakePlatform& fake, int exit_code);

}  // namespace fuzz

#endif  // FUZZ_OUTCOME_DUMP_H_
