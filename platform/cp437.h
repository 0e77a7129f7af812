// Code page 437, the character set the programs write to the console, as
// UTF-8 for the host's terminal and transcripts: every byte has its own
// Unicode character (196 is "─", 205 is "═", 179 is "│").
#ifndef PLATFORM_CP437_H_
#define PLATFORM_CP437_H_

#include <string>
#include <string_view>

namespace platform {

// The UTF-8 text of one code page 437 byte (never empty, static storage).
std::string_view Cp437ToUtf8(unsigned char character);
// Appends `text`, code page 437 bytes, to `out` as UTF-8.
void AppendCp437AsUtf8(std::string& out, std::string_view text);

}  // namespace platform

#endif  // PLATFORM_CP437_H_
