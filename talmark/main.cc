/*
 * Sorts the command line into three ways out: a printed answer such as the help or a refusal, a
 * view of finished bulletins, or a full run. Only the last sets up the host platform; a view needs
 * just the file system and a diagnostic stream.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "common/program_info.h"
#include "platform/console_face.h"
#include "platform/host_diagnostic_stream.h"
#include "platform/host_file_system.h"
#include "platform/information_output.h"
#include "platform/platform.h"
#include "talmark/bulletin_views.h"
#include "talmark/help.h"
#include "talmark/talmark.h"

int main(int argc, char** argv) {
  // Skips the program name; with argc 0 both ends are argv and the list is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const common::CommandLine command = common::ReadCommandLine(arguments, talmark::kOptions);
  // Options, the bulletin views among them, are answered before the console
  // is set up: no cursor query, no banner.
  if (const auto answer = common::AnswerBeforeRun(command, "talmark", talmark::HelpText())) {
    return platform::PrintAnswer("talmark", answer->text, answer->refusal);
  }
  // Help, version and refusals have returned above, so a request that is not kShowBulletins means
  // the web page.
  if (command.request != common::Request::kRun) {
    const talmark::BulletinViewRequest view{command.request == common::Request::kShowBulletins
                                                ? talmark::BulletinView::kTerminal
                                                : talmark::BulletinView::kPage,
                                            command.arguments};
    platform::HostFileSystem files;
    platform::HostDiagnosticStream diagnostics(STDERR_FILENO, false);
    const talmark::ViewOutput output =
        talmark::ViewBulletins(view, files, diagnostics, platform::StandardOutputTakesColour(),
                               platform::GlyphSetOfHostLocale());
    const int printed = platform::PrintAnswer("talmark", output.text, false);
    // A failure to print outranks the view's own exit code.
    return printed != 0 ? printed : output.exit_code;
  }
  platform::HostPlatform host;
  return talmark::RunTalmark(host.platform(), command.arguments);
}
