// Writes a mail log of realistic shape for the benchmarks: dated lines
// followed by export ("MsgsOut") and import ("Msgs") message tables, a few
// hundred conferences with mixed-case names, summary and separator lines,
// and now and then a line longer than 200 characters. The same size, seed
// and last date always give the same bytes.
//
// Usage: generate_log SIZE_MB SEED [LAST_DATE [OUTPUT]]
//   LAST_DATE  MM-DD-YY of the last transfers (default 12-21-95); the log
//              runs from day 01 of that month, so a run dated LAST_DATE
//              counts the last day as today and meets no month change.
//   OUTPUT     file to write (default standard output).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kConferences = 320;

const char* const kWords[] = {
    "General",  "SYSOPS",  "Hardware", "os2",   "Windows", "Ham",       "Radio", "Programming",
    "c++",      "PASCAL",  "Modems",   "BBS",   "Chat",    "Genealogy", "games", "Music",
    "DOS",      "Unix",    "Linux",    "Fido",  "Net",     "Support",   "Sales", "Wanted",
    "Humor",    "Science", "Space",    "Cars",  "Cooking", "Travel",    "Books", "Movies",
    "Politics", "Health",  "Pets",     "Photo", "Art",     "News",      "ASM",   "basic"};

// A conference name of 3 to 18 characters (the log's name field holds 15;
// longer names are cut by the reader, as with a real mail program).
std::string MakeName(std::mt19937& random, int number) {
  std::uniform_int_distribution<int> word(0, static_cast<int>(std::size(kWords)) - 1);
  std::string name = kWords[word(random)];
  if (random() % 2) {
    name += ' ';
    name += kWords[word(random)];
  }
  if (random() % 5 == 0) name += ' ' + std::to_string(number);
  switch (random() % 4) {
    case 0:
      for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      break;
    case 1:
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      break;
    default:
      break;
  }
  return name.substr(0, 18);
}

class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(1 << 20); }
  ~Output() { Flush(); }
  void Line(const std::string& text) {
    buffer_ += text;
    buffer_ += "\r\n";
    written_ += text.size() + 2;
    if (buffer_.size() >= (1 << 20)) Flush();
  }
  void Flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("generate_log");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::uint64_t written() const { return written_; }

 private:
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

std::string Padded(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

std::string Dated(const std::string& date, int minutes, const char* what, std::mt19937& random) {
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
  std::string line = "  " + date + "  " + time + "  Fen-Post " + what + " Intelec hub";
  if (random() % 40 == 0) {
    line += "  (session notes:";
    while (line.size() < 260) line += " retry ok, link speed 14400, protocol ZModem;";
    line += ")";
  }
  return line;
}

void WriteTable(Output& out, bool export_table, const std::vector<std::string>& names,
                std::mt19937& random) {
  std::uniform_int_distribution<int> rows(3, 30);
  // Popular conferences come up far more often than the rest.
  std::geometric_distribution<int> pick(0.02);
  std::uniform_int_distribution<int> small(0, 60);
  out.Line("");
  if (export_table) {
    out.Line(" Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub");
    out.Line("-----  ----------      ---------  ---------  ------  -------  -------  ------");
  } else {
    out.Line(" Num   Conference      Msgs   Tagged   HubsNum");
    out.Line("-----  -------------  ------  -------  -------");
  }
  const int count = rows(random);
  long total = 0;
  for (int r = 1; r <= count; ++r) {
    const int index = pick(random) % static_cast<int>(names.size());
    const std::string name = Padded(names[index].substr(0, 15), 15, false);
    const int messages = random() % 50 == 0 ? small(random) * 40 : small(random);
    total += messages;
    const std::string number = Padded(std::to_string(r), 7, false);
    if (export_table) {
      out.Line(number + name + "         100        40      60 " +
               Padded(std::to_string(messages), 7, true) + "        0      0");
    } else {
      out.Line(number + name + Padded(std::to_string(messages), 6, true) + "        0       0");
    }
  }
  out.Line("");
  if (export_table) {
    out.Line(" Number of Messages Exported : " + std::to_string(total));
    out.Line("Number of Messages with Tags : 0");
  } else {
    out.Line("Total Msgs Processed: " + Padded(std::to_string(total), 6, true));
  }
  out.Line("");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: generate_log SIZE_MB SEED [LAST_DATE [OUTPUT]]\n");
    return 2;
  }
  const double size_mb = std::atof(argv[1]);
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const std::string last_date = argc > 3 ? argv[3] : "12-21-95";
  if (last_date.size() != 8 || last_date[2] != '-' || last_date[5] != '-') {
    std::fprintf(stderr, "generate_log: LAST_DATE must be MM-DD-YY\n");
    return 2;
  }
  std::FILE* file = stdout;
  if (argc > 4 && !(file = std::fopen(argv[4], "wb"))) {
    std::perror(argv[4]);
    return 1;
  }
  const auto target = static_cast<std::uint64_t>(size_mb * 1024 * 1024);
  const int last_day = std::atoi(last_date.substr(3, 2).c_str());
  const std::string month = last_date.substr(0, 2), year = last_date.substr(6, 2);

  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (int n = 1; n <= kConferences; ++n) names.push_back(MakeName(random, n));

  // Days and times follow the bytes written, so the transfers spread evenly
  // over the month up to the last date whatever the size.
  Output out(file);
  while (out.written() < target) {
    const std::uint64_t position = out.written() * static_cast<std::uint64_t>(last_day);
    const int day = std::min<int>(last_day, static_cast<int>(position / target) + 1);
    const int minutes = static_cast<int>((position % target) * 1439 / target);
    char date[32];
    std::snprintf(date, sizeof date, "%s-%02d-%s", month.c_str(), day, year.c_str());
    out.Line(Dated(date, minutes, "export to", random));
    WriteTable(out, true, names, random);
    out.Line(Dated(date, minutes, "import from", random));
    WriteTable(out, false, names, random);
    if (random() % 25 == 0)
      out.Line("------------------------------------------------------------");
  }
  out.Flush();
  if (file != stdout && std::fclose(file) != 0) {
    std::perror(argv[4]);
    return 1;
  }
  return 0;
}
