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
  // The variable comes first: the system always knows the program's own
  // directory, and an installed program's directory is not the sysop's.
  std::string home = environment.Variable("TALMARK").value_or("");
  if (home.empty()) home = environment.ProgramDirectory("talmark");
  if (home.empty()) {
    run.SetStopMessage("TALMARK.EXE not in current DIR, PATH or Environment");
    FatalStop(run);
  }
  home = platform::UpperCase(home);
  // The system hands back a directory ending with "/"; a second separator
  // behind it would only clutter the paths the sysop sees.
  if (!platform::IsDirectorySeparator(home.back())) home += '\\';
  run.HomeDir = home;
}

}  // namespace talmark
