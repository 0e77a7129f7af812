// DOS text files: on reading, a line ends at CR, at CR LF or at an LF
// alone (what the editors and tools of this host write), and byte 26 ends
// the file. Lines are written with CR LF. Bytes pass through unchanged (no
// character sets).
#ifndef COMMON_DOS_TEXT_FILE_H_
#define COMMON_DOS_TEXT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/process.h"

namespace common {

// Lines longer than this are kept whole by the reader, but the programs
// parse only their first kParsedWidth characters.
inline constexpr std::size_t kParsedWidth = 200;

// The part of a line the programs look at.
inline std::string_view Parsed(std::string_view line) { return line.substr(0, kParsedWidth); }

// Reads a DOS text file line by line through a buffer. Lines are returned
// whole. A failed read throws platform::RunTimeError with the read's
// failure; a user break throws UserBreak (common/run_end.h).
class DosTextReader {
 public:
  // `user_break` may be null (no break checks).
  explicit DosTextReader(std::unique_ptr<platform::InputFile> file,
                         const platform::BreakSignal* user_break = nullptr,
                         std::size_t buffer_size = 64 * 1024);
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // Reads the next line (without its end) and points `line` at it, valid
  // until the next ReadLine or Close. Returns false at the end of the
  // file, `line` then empty.
  bool ReadLine(std::string_view& line);
  // The same, copying the line into `line`.
  bool ReadLine(std::string& line) {
    std::string_view view;
    const bool read = ReadLine(view);
    line.clear();
    line.append(view);
    return read;
  }
  // True when no line is left: the end of the data or a byte 26 is next.
  // A line that ends with the block's last CR leaves the LF after it to
  // the next block, so a block not used up always holds a line.
  bool AtEnd() { return position_ == filled_ && NoLineInNextBlock(); }
  // Closes the file; returns how the close went. Safe to call twice; the
  // destructor closes silently.
  platform::FileStatus Close();

  // True when the line just read ran into the end of the data with no line
  // end (and no byte 26): a writer may still be finishing it, so a copy of
  // the log leaves it to whoever carries the old log's tail over (through
  // ReadToEnd::unended_line) instead of ending it with a CR LF of its own.
  bool LastLineUnended() const { return last_line_unended_; }

  // What a reader that has read its file to the end hands over: the file,
  // still open and positioned behind every byte the reader took in (at
  // `offset`), and whether the text ended at a byte 26 before the end of
  // the data.
  // `unended_line` is the caller's to fill: the last line, without a line
  // end, when its copy of the log left it out; the bytes that reach the
  // file next go on with it.
  struct ReadToEnd {
    std::unique_ptr<platform::InputFile> file;
    bool ended_at_byte_26 = false;
    std::string unended_line;
    std::int64_t offset = 0;
  };
  // For a reader whose AtEnd() is true: gives up the file without closing
  // it; the reader is closed afterwards.
  ReadToEnd Release();

 private:
  bool Fill();               // false at the end of the data
  bool NoLineInNextBlock();  // AtEnd once the block is used up
  // Moves past the line end at `end`: an LF, or a CR and the LF right
  // after it.
  void EndLineAt(std::size_t end);
  // ReadLine for a line that ends near the block's end or beyond it, or
  // when the block is used up.
  bool ReadLineAtBlockEnd(std::string_view& line);
  // The rest of a line whose end is not in the block at hand.
  std::string_view ReadSpanningLine();

  std::unique_ptr<platform::InputFile> file_;
  const platform::BreakSignal* user_break_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::int64_t taken_in_ = 0;  // the bytes read from the file so far
  bool end_of_data_ = false;
  bool ended_at_byte_26_ = false;
  // Set once, by the last line of the data; no line can follow it.
  bool last_line_unended_ = false;
  bool skip_line_feed_ = false;  // the last line ended with the block's last byte, a CR
  // A line that spans blocks or ends its block: the next Fill would
  // overwrite it in buffer_.
  std::string held_line_;
};

// Writes a DOS text file through a buffer. Every failure throws
// platform::RunTimeError with the failure.
class DosTextWriter {
 public:
  explicit DosTextWriter(std::unique_ptr<platform::OutputFile> file,
                         std::size_t buffer_size = 64 * 1024);
  ~DosTextWriter();  // closes silently when Close was not called
  DosTextWriter(const DosTextWriter&) = delete;
  DosTextWriter& operator=(const DosTextWriter&) = delete;

  // Asks the file to start writing out what it holds (OutputFile::
  // StartWriteBack) whenever the bytes written to it reach another
  // multiple of `bytes` (> 0; 0 = never, the default), so that the final
  // Sync of a large file waits less. Call it before the first write.
  void StartWriteBackEvery(std::int64_t bytes) { write_back_every_ = bytes; }

  void Write(std::string_view text);
  void EndLine() {  // CR LF
    Write("\r\n");
    ++lines_;
  }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // The lines ended so far: the lines a reader finds in the file, as long
  // as no text written holds a CR, an LF or a byte 26 (text that a reader
  // has returned as a line never does) and the last line is ended.
  std::int64_t LinesWritten() const { return lines_; }
  void Flush();
  // Flushes and makes the content durable (fsync).
  void Sync();
  // Flushes and closes.
  void Close();

 private:
  // Writes `size` bytes to the file, starting the write-back when it is
  // due.
  void WriteToFile(const char* data, std::size_t size);

  std::unique_ptr<platform::OutputFile> file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::int64_t lines_ = 0;
  std::int64_t write_back_every_ = 0;  // 0: never
  std::int64_t bytes_in_file_ = 0;     // bytes written to the file
  std::int64_t write_backs_ = 0;       // multiples of write_back_every_ it has passed
};

// Opens `path` as a DOS text file; throws platform::RunTimeError when it
// does not open (for untested opens).
std::unique_ptr<DosTextReader> OpenTextOrThrow(platform::FileSystem& files, std::string_view path,
                                               const platform::BreakSignal* user_break);

}  // namespace common

#endif  // COMMON_DOS_TEXT_FILE_H_
