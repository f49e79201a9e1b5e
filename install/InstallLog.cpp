/*
 * Formats timestamped log lines and keeps one process-wide log that Log() writes to once
 * SetInstallLog has registered it. The constructor either appends to a given file or claims the
 * first unused numbered name in the temporary folder by creating files that must not already
 * exist. A file that starts empty gets a byte-order mark first. Every write goes through Put,
 * which drops the writer on the first error and records why, so later writes and Close do nothing.
 * The destructor unregisters the log only if it is still the current one.
 */
#include "install/InstallLog.h"

namespace qev {

namespace {

// The log that Log() writes to: set by SetInstallLog, and cleared by the destructor of the log it
// points at.
TInstallLog* current = nullptr;

constexpr int kMostLogsADay = 999;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A number with leading zeros to `width` digits.
std::string Digits(int value, int width) {
  // Negative values print as zeros, e.g. Digits(-3, 2) gives "00"; values wider than width are
  // kept whole, e.g. Digits(1234, 3) gives "1234".
  std::string s = std::to_string(value < 0 ? 0 : value);
  return s.size() < static_cast<size_t>(width) ? std::string(static_cast<size_t>(width) - s.size(), '0') + s : s;
}

std::string Date(const os::TLocalTime& t) {
  return Digits(t.Year, 4) + "-" + Digits(t.Month, 2) + "-" + Digits(t.Day, 2);
}

}  // namespace

std::string LogLine(const os::TLocalTime& t, const std::string& message) {
  std::string line = Date(t) + " " + Digits(t.Hour, 2) + ":" + Digits(t.Minute, 2) + ":" + Digits(t.Second, 2) + "." +
                     Digits(t.Milliseconds, 3) + "   ";
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\r' || c == '\n') {
      // A CRLF pair becomes one separator, and a lone CR or LF becomes one each: "a\r\nb" gives "a
      // | b", but "a\n\nb" gives "a |  | b".
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      line += " | ";
    } else {
      line += c;
    }
  }
  return line + "\r\n";
}

std::string DefaultLogName(const os::TLocalTime& t, int number) {
  return "qevConfigura_Topdata Log " + Date(t) + " #" + Digits(number, 3) + ".txt";
}

TInstallLog::TInstallLog(os::TOsServices& os, const std::string& file) : os_(os) {
  try {
    std::uint64_t size = 0;
    if (!file.empty()) {
      path_ = file;
      writer_ = os_.OpenForAppend(file, size);
    } else {
      const std::string folder = os_.TempFolder();
      const os::TLocalTime now = os_.LocalTime();
      // Every try uses the time read once before the loop, so all candidate names carry the same
      // date.
      for (int n = 1; n <= kMostLogsADay && !writer_; ++n) {
        path_ = folder + DefaultLogName(now, n);
        try {
          writer_ = os_.CreateNewFile(path_);
        } catch (const os::EOSError& e) {
          // Only "file exists" moves on to the next number; any other error ends the search and is
          // caught below as the log's failure.
          if (e.Code != os::kErrorFileExists) throw;
        }
      }
      if (!writer_) failure_ = "no free log number left for today in " + folder;
    }
    // size stays 0 for a new file; for an append, OpenForAppend reports the existing size, so the
    // mark goes only into an empty file.
    if (writer_ && size == 0) Put(kByteOrderMark);
  } catch (const os::EOSError& e) {
    writer_.reset();
    failure_ = e.SystemText;
  }
}

TInstallLog::~TInstallLog() {
  if (current == this) current = nullptr;
}

void TInstallLog::Put(const std::string& bytes) {
  if (!writer_) return;
  try {
    writer_->Write(bytes.data(), bytes.size());
  } catch (const os::EOSError& e) {
    // A log that cannot be written is given up; the installation goes on.
    failure_ = e.SystemText;
    writer_.reset();
  }
}

void TInstallLog::Write(const std::string& message) { Put(LogLine(os_.LocalTime(), message)); }

void TInstallLog::Close() {
  if (!writer_) return;
  // This line goes through Put, which may drop the writer on failure, hence the second check.
  Write("Log closed.");
  try {
    if (writer_) writer_->Close();
  } catch (const os::EOSError& e) {
    failure_ = e.SystemText;
  }
  writer_.reset();
}

TInstallLog* InstallLog() { return current; }
void SetInstallLog(TInstallLog* log) { current = log; }

void Log(const std::string& message) {
  if (current) current->Write(message);
}

}  // namespace qev
