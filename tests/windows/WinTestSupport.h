// Shared by the Windows tests: the real backend, and a watcher that answers windows from another thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

// A second thread of the system's own, joined when this goes. The toolchain's win32 thread model
// has no std::thread; the program itself starts no thread.
class TThread {
 public:
  explicit TThread(std::function<void()> body);
  ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

 private:
  static DWORD WINAPI Run(void* self);
  std::function<void()> body_;
  HANDLE handle_ = nullptr;
};

// A lock held while it lives.
class TLock {
 public:
  TLock();
  ~TLock();
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

// Installs the Win32 backend once for the test program.
void UseWin32Backend();

// Runs this thread's messages until done() is true or ms pass; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD ms);

// A file's bytes; empty when it cannot be read.
std::vector<char> ReadBytes(const std::wstring& path);

// Removes a test's folder (final backslash) with its files, read-only ones too, and empty subfolders.
void RemoveFolder(const std::wstring& folder);

// A visible top-level window of this process with exactly this title, or null.
HWND FindOwnWindow(const std::wstring& title);

std::wstring TextOf(HWND h);

// Polls from a second thread for a visible window titled `title`, hands it to `answer`, and stops.
class TWindowWatcher {
 public:
  TWindowWatcher(std::wstring title, std::function<void(HWND)> answer, DWORD ms = 10000);
  ~TWindowWatcher();
  bool Done() const { return done_; }
  bool Found() const { return found_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> found_{false};
  TThread thread_;
};

}  // namespace wintest

#include <vector>

namespace wintest {

// Answers every skinned dialog of this process from a second thread: reads its text, presses
// the button captioned `press`, and records the texts in order.
class TDialogAnswerer {
 public:
  explicit TDialogAnswerer(std::wstring press = L"OK");
  ~TDialogAnswerer();
  std::vector<std::wstring> Texts();

 private:
  std::wstring press_;
  TLock lock_;
  std::vector<std::wstring> texts_;
  std::atomic<bool> stop_{false};
  TThread thread_;
};

// A child window with exactly this text, or null.
HWND ChildWithText(HWND parent, const std::wstring& text);

// A 32-bit bitmap of this size whose first row is the top one, as pixel readers want it.
BITMAPINFO TopDownBitmap(int width, int height);

}  // namespace wintest

#include <cstdint>
#include <ostream>

#include "framework/core/Control.h"

namespace wintest {

struct TRgb {
  int r, g, b;
  bool operator==(const TRgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TRgb& c);
// A 32-bit DIB pixel (0x00RRGGBB).
TRgb FromPixel(std::uint32_t v);

// A window's client area as GDI has it, children included (they share the top-level surface).
class TPixels {
 public:
  explicit TPixels(HWND hwnd);
  // One area of a window's client.
  TPixels(HWND hwnd, const qev::TRect& area);
  int Width() const { return width_; }
  int Height() const { return height_; }
  TRgb At(int x, int y) const {
    return FromPixel(pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)));
  }
  template <class Pred>
  int Count(const qev::TRect& area, Pred pred) const {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
  // For looking at a window by eye; the build folder is not committed.
  void SaveBmp(const std::wstring& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// A control's own area as the window that hosts it shows it (its own window, or for a windowless
// control the part of its host's window where it stands).
TPixels PixelsOf(const qev::TControl& control);

}  // namespace wintest
