// The names of a run's temporary files and directories beside a target:
// the target's real name, the run's process id and a count,
// "blt1.txt.4711-1.$$$". The id tells whose a leftover is, so that a later
// run can remove those whose run is gone.
#ifndef PLATFORM_TEMPORARY_NAMES_H_
#define PLATFORM_TEMPORARY_NAMES_H_

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `target` + "." + `process_id` + "-" + `count` + ".$$$".
std::string TemporaryName(std::string_view target, int process_id, unsigned count);

// The process id that the name (or path) `name` carries when it is such a
// temporary name; nullopt for any other name.
std::optional<int> TemporaryOwner(std::string_view name);

}  // namespace platform

#endif  // PLATFORM_TEMPORARY_NAMES_H_
