#pragma once

#include <exception>
#include <string>
#include <utility>

namespace qev {

// Every error the program raises; the message is what the operator reads. It holds its own
// text: std::runtime_error would bring the library's second, copy-on-write string into the
// program for nothing else.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  std::string Message() const { return message_; }

 private:
  std::string message_;
};

class EResNotFound : public Exception {
  using Exception::Exception;
};
class ERegistryException : public Exception {
  using Exception::Exception;
};

}  // namespace qev
