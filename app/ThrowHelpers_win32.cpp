// The standard library's helpers for a failed check (vector::at, string::substr, a length too
// large ...), defined here for the Windows program. The library's own throw std::logic_error and
// its kin, which carry the library's second, copy-on-write string: some 45 KiB that this program
// would carry only to report a fault it never catches by type. These throw the program's own
// exception, a std::exception with the same message, which every handler of ours catches.
#include <cstdarg>
#include <new>
#include <string>
#include <typeinfo>

#include "framework/core/Exception.h"

namespace {

// The library's messages use only %zu, %lu, %u, %d and %s.
std::string Format(const char* format, va_list args) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    if (*p == 'z' || *p == 'l') ++p;
    switch (*p) {
      case 's': out += va_arg(args, const char*); break;
      case 'd': out += std::to_string(va_arg(args, int)); break;
      case 'u': out += std::to_string(va_arg(args, unsigned)); break;
      case '%': out += '%'; break;
      default: out += '?'; break;
    }
  }
  return out;
}

[[noreturn]] void Fail(const char* message) { throw qev::Exception(message ? message : "std::exception"); }

}  // namespace

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* s) { Fail(s); }
void __throw_domain_error(const char* s) { Fail(s); }
void __throw_invalid_argument(const char* s) { Fail(s); }
void __throw_length_error(const char* s) { Fail(s); }
void __throw_out_of_range(const char* s) { Fail(s); }
void __throw_runtime_error(const char* s) { Fail(s); }
void __throw_range_error(const char* s) { Fail(s); }
void __throw_overflow_error(const char* s) { Fail(s); }
void __throw_underflow_error(const char* s) { Fail(s); }
void __throw_out_of_range_fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = Format(format, args);
  va_end(args);
  throw qev::Exception(message);
}

}  // namespace std
