#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console_face.h"
#include "platform/host_diagnostic_stream.h"
#include "platform/host_file_system.h"
#include "platform/information_output.h"
#include "platform/platform.h"
#include "talmark/bulletin_views.h"
#include "talmark/help.h"
#include "talmark/talmark.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Help, version and the bulletin views are printed before the console is
  // set up: no cursor query, no banner.
  if (const auto text = talmark::HelpOrVersion(arguments)) {
    return platform::PrintInformation("talmark", *text);
  }
  if (const auto view = talmark::BulletinViewRequested(arguments)) {
    platform::HostFileSystem files;
    platform::HostDiagnosticStream diagnostics(STDERR_FILENO, false);
    const talmark::ViewOutput output =
        talmark::ViewBulletins(*view, files, diagnostics, platform::StandardOutputTakesColour(),
                               platform::GlyphSetOfHostLocale());
    const int printed = platform::PrintInformation("talmark", output.text);
    return printed != 0 ? printed : output.exit_code;
  }
  platform::HostPlatform host;
  return talmark::RunTalmark(host.platform(), arguments);
}
