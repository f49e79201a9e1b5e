/*
 * Helpers for tests that drive real Win32 windows: installing the backend once, pumping the
 * calling thread's messages until a condition holds, reading and deleting test files, finding
 * windows by exact text, and capturing pixels. TWindowWatcher and TDialogAnswerer each run a
 * TThread that polls for a window of this process and answers it with posted messages. Meanwhile
 * the test thread sits in a message loop such as PumpUntil or a modal show. Both classes declare
 * their TThread member last, so the thread starts after the state it uses exists and is joined
 * before that state is destroyed. TPixels copies a window area into a top-down 32-bit buffer read
 * back as TRgb.
 */
#include "tests/windows/WinTestSupport.h"

#include "framework/win32/Backend.h"
#include "framework/win32/Win32WidgetSet.h"

namespace wintest {

// The static flag turns later calls into no-ops, so every test may call this from its set-up.
void UseWin32Backend() {
  static bool done = false;
  if (!done) qev::win32::InstallBackend();
  done = true;
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD end = GetTickCount() + ms;
  // done is checked before each round, so a condition that already holds returns true without
  // pumping.
  while (!done()) {
    // The signed difference stays correct across GetTickCount's wrap: with end at 0x10 just after
    // a wrap and now at 0xFFFFFFF0, end minus now is 0x20, still positive.
    if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // A short sleep keeps the wait from spinning a core while another thread works.
    Sleep(5);
  }
  return true;
}

std::vector<char> ReadBytes(const std::wstring& path) {
  std::vector<char> out;
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return out;
  DWORD size = GetFileSize(h, nullptr), got = 0;
  out.resize(size);
  ReadFile(h, out.data(), size, &got, nullptr);
  CloseHandle(h);
  // Shrinks to the bytes actually read, so a short or failed ReadFile leaves no trailing zeros.
  out.resize(got);
  return out;
}

void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW fd;
  // folder must end in a backslash, because the search pattern and each entry path are plain
  // concatenations.
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = fd.cFileName, path = folder + name;
      if (name == L"." || name == L"..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Not recursive: RemoveDirectoryW succeeds only on an empty subfolder, so a filled one
        // stays, and with it the folder itself.
        RemoveDirectoryW(path.c_str());
      } else {
        // Clearing the attributes lets DeleteFileW remove read-only files too.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
  }
  // Fails without a report while anything remains inside.
  RemoveDirectoryW(folder.c_str());
}

HWND FindOwnWindow(const std::wstring& title) {
  struct Ctx {
    const std::wstring* title;
    HWND found;
  } ctx{&title, nullptr};
  struct Visit {
    // The context arrives through LPARAM because the callback cannot capture; returning FALSE
    // stops EnumWindows at the first match.
    static BOOL CALLBACK Each(HWND h, LPARAM lp) {
      auto* c = reinterpret_cast<Ctx*>(lp);
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == GetCurrentProcessId() && IsWindowVisible(h) && TextOf(h) == *c->title) {
        c->found = h;
        return FALSE;
      }
      return TRUE;
    }
  };
  EnumWindows(Visit::Each, reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

std::wstring TextOf(HWND h) {
  int n = GetWindowTextLengthW(h);
  // One extra slot holds the terminating null GetWindowTextW writes, and the resize trims it; a
  // window with no text gives an empty string.
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}

TWindowWatcher::TWindowWatcher(std::wstring title, std::function<void(HWND)> answer, DWORD ms)
    : thread_([this, title, answer, ms] {
        DWORD end = GetTickCount() + ms;
        while (static_cast<LONG>(end - GetTickCount()) > 0) {
          if (HWND h = FindOwnWindow(title)) {
            Sleep(50);  // let the window finish its own set-up
            // found_ is set before answer runs, and done_ after the loop whether or not a window
            // appeared within ms, so a test that pumps until Done can then read Found.
            found_ = true;
            answer(h);
            break;
          }
          Sleep(10);
        }
        done_ = true;
      }) {}

TWindowWatcher::~TWindowWatcher() = default;

TThread::TThread(std::function<void()> body) : body_(std::move(body)) {
  // this is passed to Run as the thread parameter; body_ is already set because CreateThread may
  // start the thread at once.
  handle_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

TThread::~TThread() {
  // A failed CreateThread leaves handle_ null, and there is nothing to join.
  if (!handle_) return;
  // Joins: destroying the owner blocks until the body has returned.
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
}

DWORD WINAPI TThread::Run(void* self) {
  // A static trampoline, because CreateThread takes a plain function; the object comes back
  // through the void parameter.
  static_cast<TThread*>(self)->body_();
  return 0;
}

TLock::TLock() { InitializeCriticalSection(&section_); }
TLock::~TLock() { DeleteCriticalSection(&section_); }

}  // namespace wintest

namespace wintest {

BITMAPINFO TopDownBitmap(int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so row 0 in memory is the top row;
  // TopDownBitmap(4, 3) gives biHeight -3.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
  struct Ctx {
    const std::wstring* text;
    HWND found;
  } ctx{&text, nullptr};
  struct Visit {
    static BOOL CALLBACK Each(HWND h, LPARAM lp) {
      auto* c = reinterpret_cast<Ctx*>(lp);
      // EnumChildWindows visits grandchildren too, and the first window whose whole text matches
      // ends the search.
      if (TextOf(h) == *c->text) {
        c->found = h;
        return FALSE;
      }
      return TRUE;
    }
  };
  EnumChildWindows(parent, Visit::Each, reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

namespace {

// The dialog's message: the child text that is neither its caption nor a button's.
std::wstring DialogMessage(HWND dlg) {
  struct Ctx {
    std::wstring caption;
    std::wstring message;
  } ctx{TextOf(dlg), {}};
  struct Visit {
    static BOOL CALLBACK Each(HWND h, LPARAM lp) {
      auto* c = reinterpret_cast<Ctx*>(lp);
      std::wstring t = TextOf(h);
      // Texts equal to one of the listed button captions, or empty, are never taken as the
      // message.
      for (const wchar_t* skip : {L"OK", L"Sim", L"N\u00e3o", L"Cancelar", L""})
        if (t == skip) return TRUE;
      // Of the texts left besides the caption, the longest wins, so a shorter label beside the
      // message cannot replace it.
      if (t != c->caption && t.size() > c->message.size()) c->message = t;
      return TRUE;
    }
  };
  EnumChildWindows(dlg, Visit::Each, reinterpret_cast<LPARAM>(&ctx));
  return ctx.message;
}

}  // namespace

TDialogAnswerer::TDialogAnswerer(std::wstring press)
    : press_(std::move(press)), thread_([this] {
        HWND last = nullptr;
        while (!stop_) {
          HWND dlg = nullptr;
          // Both caption spellings are tried; they differ only in their leading blanks.
          for (const wchar_t* caption : {L"  Aten\u00e7\u00e3o", L" Aten\u00e7\u00e3o"})
            if (!dlg) dlg = FindOwnWindow(caption);
          // last keeps the same dialog from being answered again while its posted click is still
          // pending.
          if (dlg && dlg != last) {
            // A brief pause lets the dialog create its children before they are searched.
            Sleep(30);
            // A dialog with no button of that caption is left alone and tried again on the next
            // round.
            if (HWND button = ChildWithText(dlg, press_)) {
              // The lock guards texts_ against Texts reading it from the test thread.
              lock_.Enter();
              texts_.push_back(DialogMessage(dlg));
              lock_.Leave();
              last = dlg;
              // The click is posted, not sent, so this thread never waits on the dialog's own
              // thread.
              PostMessageW(button, BM_CLICK, 0, 0);
            }
          }
          // The answered dialog is forgotten once destroyed, so a later dialog that gets the same
          // handle is still answered.
          if (last && !IsWindow(last)) last = nullptr;
          Sleep(10);
        }
      }) {}

// Only raises the flag; the thread_ member, destroyed after this body, then joins the loop at its
// next check.
TDialogAnswerer::~TDialogAnswerer() { stop_ = true; }

std::vector<std::wstring> TDialogAnswerer::Texts() {
  lock_.Enter();
  // Copies under the lock, so the caller gets a snapshot while the thread may still append.
  std::vector<std::wstring> copy = texts_;
  lock_.Leave();
  return copy;
}

}  // namespace wintest

#include <cstdio>

namespace wintest {

std::ostream& operator<<(std::ostream& os, const TRgb& c) {
  // Lets gtest print a TRgb in a failed comparison.
  return os << "RGB(" << c.r << "," << c.g << "," << c.b << ")";
}

TRgb FromPixel(std::uint32_t v) {
  // Takes bits 16..23, 8..15 and 0..7, so 0x00112233 gives RGB(17,34,51).
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

TPixels::TPixels(HWND hwnd)
    : TPixels(hwnd, [&] {
        RECT rc;
        GetClientRect(hwnd, &rc);
        return qev::TRect{0, 0, rc.right, rc.bottom};
      }()) {}

TPixels::TPixels(HWND hwnd, const qev::TRect& area) {
  width_ = area.Width();
  height_ = area.Height();
  BITMAPINFO bi = TopDownBitmap(width_, height_);
  HDC dc = GetDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  // Copies from the window DC, starting at the area's top-left in client coordinates, into the DIB
  // section.
  BitBlt(mem, 0, 0, width_, height_, dc, area.Left, area.Top, SRCCOPY);
  // GdiFlush makes queued GDI work reach bits before they are read.
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  // The size_t product keeps large areas from overflowing int.
  pixels_.assign(p, p + static_cast<size_t>(width_) * static_cast<size_t>(height_));
  // The old object goes back into the memory DC first, since a bitmap still selected into a DC
  // cannot be deleted.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
}

TPixels PixelsOf(const qev::TControl& control) {
  // A windowless control's pixels lie in its host's window, so the area is offset by the control's
  // origin there.
  qev::TPoint o = control.OriginInHost();
  return TPixels(qev::win32::WindowOf(control.Host()), qev::Bounds(o.X, o.Y, control.Width(), control.Height()));
}

void TPixels::SaveBmp(const std::wstring& path) const {
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof(ih);
  ih.biWidth = width_;
  // A negative height stores rows top-down, matching the order of pixels_.
  ih.biHeight = -height_;
  ih.biPlanes = 1;
  ih.biBitCount = 32;
  ih.biCompression = BI_RGB;
  DWORD dataSize = static_cast<DWORD>(pixels_.size() * 4);
  fh.bfType = 0x4D42;
  // Pixel data follows the two headers directly, with no colour table at 32 bits: a 2x2 capture
  // gives 16 data bytes, offset 54 and file size 70.
  fh.bfOffBits = sizeof(fh) + sizeof(ih);
  fh.bfSize = fh.bfOffBits + dataSize;
  FILE* f = _wfopen(path.c_str(), L"wb");
  // A path that cannot be opened writes nothing and reports nothing.
  if (!f) return;
  fwrite(&fh, sizeof(fh), 1, f);
  fwrite(&ih, sizeof(ih), 1, f);
  fwrite(pixels_.data(), 4, pixels_.size(), f);
  fclose(f);
}

}  // namespace wintest
