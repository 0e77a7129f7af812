#include "talmark/home_dir.h"

#include <string>

#include "platform/dos_path.h"
#include "talmark/stops.h"

namespace talmark {

void FindHomeDir(TalmarkRun& run) {
  run.screen.EndLine();
  run.screen.WriteColored(138, "Searching!" + std::string(10, '\b'));
  run.HomeDir.clear();

  platform::Environment& environment = run.platform.environment;
  // A TALMARK variable that names a directory wins: an installed program's
  // own directory is one its user cannot write.
  const std::string variable = environment.Variable("TALMARK").value_or("");
  const bool variable_is_directory = !variable.empty() && run.platform.files.Exists(variable) &&
                                     !run.platform.files.IsRegularFile(variable);
  const std::string program_directory =
      variable_is_directory ? "" : environment.ProgramDirectory("talmark");
  std::string home = variable_is_directory ? variable : program_directory;
  if (home.empty()) home = variable;
  if (home.empty()) {
    FatalStop(run, common::MakeStopMessage("TALMARK.EXE not in current DIR, PATH or Environment"));
  }
  // The system hands back a directory ending with "/"; a second separator
  // behind it would only clutter the paths the sysop sees.
  if (!platform::IsDirectorySeparator(home.back())) home += '\\';
  run.HomeDir = home;
  run.HomeDirIsFallback = !program_directory.empty();
}

}  // namespace talmark
