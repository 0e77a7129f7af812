// One bulletin line built from pieces of text, each after the display code
// it is shown in. The line knows its plain width (the text without codes),
// which is what centres it, and gives the bytes the bulletin holds.
#ifndef TALMARK_BULLETIN_LINE_H_
#define TALMARK_BULLETIN_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/log_format.h"
#include "common/stamp.h"
#include "talmark/bulletin_format.h"

namespace talmark {

class BulletinLine {
 public:
  // Appends `code` ("" for none) and then `text`.
  BulletinLine& Add(std::string_view code, std::string_view text) {
    coded_.append(code).append(text);
    plain_width_ += static_cast<int>(text.size());
    return *this;
  }
  // The characters a reader sees.
  int PlainWidth() const { return plain_width_; }
  // The line with its codes, no line end.
  const std::string& Coded() const { return coded_; }

 private:
  std::string coded_;
  int plain_width_ = 0;
};

// "NETWORK Network Mail Export Status: Thursday, 12-21-95", the head of
// the title of a daily bulletin; its first piece has no code.
BulletinLine StatusTitle(const BulletinCodes& codes, std::string_view network,
                         common::Direction direction, const common::Stamp& stamp);
// "Total Messages FROM through THROUGH in N conferences: TOTAL"; its first
// piece has no code.
BulletinLine PeriodLine(const BulletinCodes& codes, std::string_view from, std::string_view through,
                        int conferences, std::string_view total);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_LINE_H_
