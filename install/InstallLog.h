// The installation log of a run started with /LOG: UTF-8 with a byte-order mark, CRLF line ends,
// each line the local time and a message. Writing it never stops an installation.
#pragma once

#include <memory>
#include <string>

#include "framework/os/OsServices.h"

namespace qev {

// "2026-12-13 09:05:07.042   message" and CRLF; a line break inside the message becomes " | ".
std::string LogLine(const os::TLocalTime& t, const std::string& message);
// "qevConfigura_Topdata Log 2026-12-13 #001.txt"
std::string DefaultLogName(const os::TLocalTime& t, int number);

class TInstallLog {
 public:
  // Appends to `file`, or, when it is empty, makes the first free numbered file in the
  // temporary folder, so that no earlier log is overwritten.
  TInstallLog(os::TOsServices& os, const std::string& file);
  ~TInstallLog();
  TInstallLog(const TInstallLog&) = delete;
  TInstallLog& operator=(const TInstallLog&) = delete;

  // Whether lines still reach the file.
  bool Writing() const { return writer_ != nullptr; }
  const std::string& Path() const { return path_; }
  // Why the log could not be opened or written, for whoever wants to know.
  const std::string& Failure() const { return failure_; }

  void Write(const std::string& message);
  // "Log closed." as the last line.
  void Close();

 private:
  void Put(const std::string& bytes);
  os::TOsServices& os_;
  std::unique_ptr<os::TFileWriter> writer_;
  std::string path_;
  std::string failure_;
};

// The log of this run; null without /LOG.
TInstallLog* InstallLog();
void SetInstallLog(TInstallLog* log);
// Writes a line to the log of this run, if there is one.
void Log(const std::string& message);

}  // namespace qev
