// Stand-in for one of the vendor's access-control modules (payloads 1..4).
// It only opens a window with the title the installer looks for and logs
// how it was started, so the installer can be tested without vendor files.
#include <windows.h>

#ifndef QEV_PAYLOAD_NUMBER
#error "QEV_PAYLOAD_NUMBER must be defined"
#endif

#define QEV_STR2(x) #x
#define QEV_STR(x) QEV_STR2(x)
#define QEV_WSTR2(x) L## #x
#define QEV_WSTR(x) QEV_WSTR2(x)

#ifdef QEV_STANDIN_BIOMETRIC
static const wchar_t kTitle[] = L"QEV :: Controle de Acesso - Topdata Catraca Inner Biom\u00e9trica";
#else
static const wchar_t kTitle[] = L"QEV :: Controle de Acesso - Topdata Catraca Inner";
#endif

// Narrow copy too, so the number is visible to a byte search of the file.
extern "C" __attribute__((used)) const char qev_standin_tag[] =
    "QEV stand-in module payload " QEV_STR(QEV_PAYLOAD_NUMBER);

static const wchar_t kTag[] = L"QEV stand-in module payload " QEV_WSTR(QEV_PAYLOAD_NUMBER);

// Tests read this file to learn the exact command line the installer used.
static void logCommandLine(const wchar_t* cmdLine) {
  wchar_t path[MAX_PATH * 2];
  DWORD n = GetEnvironmentVariableW(L"QEV_STANDIN_LOG", path, sizeof(path) / sizeof(path[0]));
  if (n == 0 || n >= sizeof(path) / sizeof(path[0])) return;
  HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  int len = WideCharToMultiByte(CP_UTF8, 0, cmdLine, -1, nullptr, 0, nullptr, nullptr);
  if (len > 0) {
    char* buf = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(len) + 1));
    if (buf) {
      WideCharToMultiByte(CP_UTF8, 0, cmdLine, -1, buf, len, nullptr, nullptr);
      buf[len - 1] = '\n';  // replaces the terminating NUL
      DWORD written = 0;
      WriteFile(f, buf, static_cast<DWORD>(len), &written, nullptr);
      HeapFree(GetProcessHeap(), 0, buf);
    }
  }
  CloseHandle(f);
}

static LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      InflateRect(&rc, -8, -8);
      SetBkMode(dc, TRANSPARENT);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      DrawTextW(dc, kTag, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
      rc.top += 24;
      DrawTextW(dc, GetCommandLineW(), -1, &rc, DT_LEFT | DT_TOP | DT_WORDBREAK);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  logCommandLine(GetCommandLineW());

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = wndProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"QevStandinModule";
  if (!RegisterClassExW(&wc)) return 1;

  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 200,
                              nullptr, nullptr, inst, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);

  // Tests of a module that stops answering: its window exists, its thread sleeps.
  wchar_t hang[16];
  DWORD n = GetEnvironmentVariableW(L"QEV_STANDIN_HANG_MS", hang, sizeof(hang) / sizeof(hang[0]));
  if (n > 0 && n < sizeof(hang) / sizeof(hang[0])) Sleep(static_cast<DWORD>(_wtoi(hang)));

  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
