// Owning handles and scoped guards for GDI and kernel objects.
#pragma once

#include <windows.h>

#include <utility>

namespace qev::win32 {

// Owns one handle and closes it with Traits::Close. Traits::Invalid is both the empty state and
// the one value never closed. The class is move-only, so each handle has a single owner.
template <class H, class Traits>
class THandle {
 public:
  THandle() = default;
  explicit THandle(H h) : h_(h) {}
  ~THandle() { reset(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  // The source is left empty, so its destructor closes nothing.
  THandle(THandle&& o) noexcept : h_(std::exchange(o.h_, Traits::Invalid())) {}
  THandle& operator=(THandle&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, Traits::Invalid());
    }
    return *this;
  }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::Invalid(); }
  // Closes the current handle, if there is one, before taking the new one.
  void reset(H h = Traits::Invalid()) {
    if (h_ != Traits::Invalid()) Traits::Close(h_);
    h_ = h;
  }
  // Gives up ownership without closing; the caller must then close the handle.
  H release() { return std::exchange(h_, Traits::Invalid()); }

 private:
  H h_ = Traits::Invalid();
};

struct TGdiTraits {
  static HGDIOBJ Invalid() { return nullptr; }
  static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct TFileTraits {
  // CreateFileW and CreateToolhelp32Snapshot signal failure with INVALID_HANDLE_VALUE, not null,
  // so they need traits separate from TKernelTraits.
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
// Kernel objects whose failure value is null: processes, mutexes, duplicated handles.
struct TKernelTraits {
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
struct TRegTraits {
  static HKEY Invalid() { return nullptr; }
  static void Close(HKEY h) { RegCloseKey(h); }
};
// Memory DCs are freed with DeleteDC, unlike window DCs, which TWindowDC releases.
struct TMemDCTraits {
  static HDC Invalid() { return nullptr; }
  static void Close(HDC h) { DeleteDC(h); }
};

using TGdiObject = THandle<HGDIOBJ, TGdiTraits>;
using TFileHandle = THandle<HANDLE, TFileTraits>;
using TKernelHandle = THandle<HANDLE, TKernelTraits>;
using TRegKey = THandle<HKEY, TRegTraits>;
using TMemDC = THandle<HDC, TMemDCTraits>;

class TPaintGuard {
 public:
  // BeginPaint and EndPaint must pair within one WM_PAINT, and this ties EndPaint to the end of
  // the scope.
  explicit TPaintGuard(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd_, &ps_); }
  ~TPaintGuard() { EndPaint(hwnd_, &ps_); }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;
  HDC dc() const { return dc_; }
  const PAINTSTRUCT& ps() const { return ps_; }

 private:
  HWND hwnd_;
  HDC dc_;
  PAINTSTRUCT ps_{};
};

class TWindowDC {
 public:
  // GetDC here is matched by ReleaseDC on the same window in the destructor.
  explicit TWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~TWindowDC() { ReleaseDC(hwnd_, dc_); }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

class TSelectGuard {
 public:
  // Remembers what the selection replaced and selects it back on destruction. Declare the guard
  // after the object it selects, so the object is deleted only once it is deselected, as GdiCanvas
  // does with its pens.
  TSelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~TSelectGuard() { SelectObject(dc_, old_); }
  TSelectGuard(const TSelectGuard&) = delete;
  TSelectGuard& operator=(const TSelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace qev::win32
