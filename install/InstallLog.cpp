#include "install/InstallLog.h"

#include <cstdio>

namespace qev {

namespace {

TInstallLog* current = nullptr;

constexpr int kMostLogsADay = 999;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Date(const os::TLocalTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.Year, t.Month, t.Day);
  return buf;
}

}  // namespace

std::string LogLine(const os::TLocalTime& t, const std::string& message) {
  char time[24];
  std::snprintf(time, sizeof time, " %02d:%02d:%02d.%03d   ", t.Hour, t.Minute, t.Second, t.Milliseconds);
  std::string line = Date(t) + time;
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      line += " | ";
    } else {
      line += c;
    }
  }
  return line + "\r\n";
}

std::string DefaultLogName(const os::TLocalTime& t, int number) {
  char n[8];
  std::snprintf(n, sizeof n, "%03d", number);
  return "qevConfigura_Topdata Log " + Date(t) + " #" + n + ".txt";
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
      for (int n = 1; n <= kMostLogsADay && !writer_; ++n) {
        path_ = folder + DefaultLogName(now, n);
        try {
          writer_ = os_.CreateNewFile(path_);
        } catch (const os::EOSError& e) {
          if (e.Code != os::kErrorFileExists) throw;
        }
      }
      if (!writer_) failure_ = "no free log number left for today in " + folder;
    }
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
