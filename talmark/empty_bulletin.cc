/*
 * Builds the short bulletin that says a pass found no entries and puts it in place of both daily
 * bulletins. The working files are closed first, then the export bulletin is replaced and after it
 * the import one, each through a writer that starts empty and is committed once its text is
 * written. The widths follow from the title line, measured without its colour codes.
 */
#include "talmark/empty_bulletin.h"

#include <memory>
#include <string>

#include "talmark/bulletin_format.h"
#include "talmark/bulletin_line.h"
#include "talmark/stops.h"
#include "talmark/usage_screen.h"

namespace talmark {

namespace {

std::string Spaces(int count) { return std::string(count > 0 ? count : 0, ' '); }

// Writes the empty form for `direction` to `path`; the usage screen when
// it cannot be created.
void RewriteEmpty(TalmarkRun& run, const std::string& path, common::Direction direction) {
  auto opened = common::ReplacingTextWriter::Open(run.platform.files, path,
                                                  common::ReplacingTextWriter::Start::kEmpty);
  // UsageScreen ends the run with a stop, so the lines below are reached only with an open writer.
  if (!opened.status.ok())
    UsageScreen(run, run.platform.files.ShownPath(path) + ": cannot be created");
  WriteEmptyBulletin(run, opened.file->text(), direction);
  opened.file->Commit();
}

}  // namespace

void WriteEmptyBulletin(TalmarkRun& run, common::DosTextWriter& file,
                        common::Direction pass_direction) {
  const std::string_view direction = common::DirectionName(pass_direction);
  const BulletinCodes codes = CodesOf(run.config);
  const std::string& network = run.config.NetworkName;
  const common::Stamp& stamp = run.stamp;

  const BulletinLine title = StatusTitle(codes, network, pass_direction, stamp);
  const int title_length = title.PlainWidth();
  // One column stays free on either side of the title: 54 characters give a width of 56 and a
  // margin of 11.
  int width = title_length + 2;
  if (width < 48) width = 48;
  const std::string title_pad = Spaces((width - title_length) / 2);
  // The entries line has 44 characters for either direction, since Export and Import are equally
  // long; a change to its text must change this number too.
  const std::string entries_pad = Spaces((width - 44) / 2);
  // Centres the whole block on a 79-column screen.
  const std::string margin = Spaces((79 - width) / 2);

  file.Write(margin);
  WriteNameRule(codes, run.config.SystemName, file, width);

  file.Write(codes.White);
  file.Write(margin);
  file.Write(title_pad);
  file.WriteLine(title.Coded());

  file.Write(codes.Green);
  file.Write(margin);
  file.WriteLine(codes.SingleRule.substr(0, static_cast<std::size_t>(width)));

  file.Write(codes.Blue);
  file.Write(margin);
  file.Write(entries_pad);
  file.Write("......... ");
  file.Write(codes.Magenta);
  file.Write("No ");
  file.Write(direction);
  file.Write(" Entries Found!");
  file.Write(codes.Blue);
  file.WriteLine(" .........");

  file.Write(margin);
  WriteFooterRule(codes, file, width, 1);
}

void WriteEmptyBulletins(TalmarkRun& run) {
  CloseWorkingFiles(run);

  // A stop on the export bulletin leaves the import bulletin as it was.
  RewriteEmpty(run, run.config.ExportBulletinPath, common::Direction::kExport);
  RewriteEmpty(run, run.config.ImportBulletinPath, common::Direction::kImport);
}

}  // namespace talmark
