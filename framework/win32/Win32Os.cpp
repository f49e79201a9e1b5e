/*
 * Implements the platform interface on Win32. It covers reading the registry; creating, appending,
 * reading and renaming files through owned handles; resources read from memory or as slices of the
 * program's own file; other programs' windows and processes; system paths and versions; and a
 * named mutex that locks a folder across sessions. Paths and text cross the interface as UTF-8 and
 * are widened to UTF-16 for each call. Failures mostly throw os::EOSError with the system's
 * message and code, while lookups that may find nothing return null, nullopt or an empty value.
 */
#include "framework/win32/Win32Os.h"

#include <sddl.h>

#include <algorithm>
#include <vector>

#include "framework/os/FileVersion.h"
#include "framework/os/Sha256.h"
#include "framework/win32/FileHolders.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

// Gets the system's text for a code in the default language. Trailing spaces, line breaks and full
// stops are cut, so "Access is denied.\r\n" becomes "Access is denied". A code with no system text
// gives a fallback that names the number.
std::string SysErrorMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  if (text.empty()) return "System Error.  Code: " + std::to_string(code);
  return Narrow(text);
}

namespace {

// Must run straight after the failing call, before anything else can change the last error.
[[noreturn]] void ThrowLastError() {
  DWORD code = GetLastError();
  throw os::EOSError(SysErrorMessage(code), code);
}

class TWin32Key : public os::TRegistryKey {
 public:
  explicit TWin32Key(HKEY key) : key_(key) {}
  // Queries twice: the first query learns the type and the size in bytes, the second reads the
  // data. A missing value gives an empty result, and a value that is not a string comes back typed
  // Other with no text.
  os::TRegValue ReadValue(const std::string& name) override {
    std::wstring wname = Widen(name);
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {os::TRegValueType::Other, {}};
    // One extra wchar_t keeps the data null-terminated even when the stored string has no null of
    // its own.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    rc = RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    if (rc != ERROR_SUCCESS) return {};
    // The text ends at its first null, as a string reader of the registry takes it.
    std::wstring text(data.data());
    return {type == REG_SZ ? os::TRegValueType::String : os::TRegValueType::ExpandString, Narrow(text)};
  }

 private:
  TRegKey key_;
};

// Windows refuses to replace a read-only file; Wine would, so say it ourselves.
void RefuseReadOnly(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw os::EOSError(SysErrorMessage(ERROR_ACCESS_DENIED), ERROR_ACCESS_DENIED);
}

class TWin32Writer : public os::TFileWriter {
 public:
  explicit TWin32Writer(HANDLE h) : file_(h) {}
  // Writes in pieces of at most 1 GiB so that each fits a DWORD, and loops over short writes. A
  // write of zero bytes throws, so the loop cannot spin.
  void Write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(file_.get(), p, chunk, &written, nullptr) || written == 0) ThrowLastError();
      p += written;
      size -= written;
    }
  }
  void Flush() override {
    if (!FlushFileBuffers(file_.get())) ThrowLastError();
  }
  void Close() override { file_.reset(); }
  // FILE_RENAME_INFO ends in a name array, so the buffer is the structure plus the name's bytes,
  // with FileNameLength giving the name's length. Renaming through the handle needs the DELETE
  // access that CreateNewFile asks for, and the file is closed after the rename.
  void RenameOver(const std::string& target) override {
    std::wstring path = Widen(target);
    RefuseReadOnly(path);
    // Through the open handle: no second opening of either file, as MoveFileEx would make.
    const DWORD nameBytes = static_cast<DWORD>(path.size() * sizeof(wchar_t));
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::copy(path.begin(), path.end(), info->FileName);
    if (!SetFileInformationByHandle(file_.get(), FileRenameInfo, info, static_cast<DWORD>(buffer.size())))
      ThrowLastError();
    file_.reset();
  }

 private:
  TFileHandle file_;
};

}  // namespace

std::unique_ptr<os::TRegistryKey> TWin32Os::OpenCurrentUserKey(const std::string& path) {
  std::string p = path;
  // A leading backslash is dropped because the path is taken relative to HKEY_CURRENT_USER.
  if (!p.empty() && p.front() == '\\') p.erase(0, 1);
  std::wstring w = Widen(p);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, w.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return std::make_unique<TWin32Key>(key);
}

bool TWin32Os::DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWin32Os::FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<os::TFileWriter> TWin32Os::CreateNewFile(const std::string& path) {
  // CREATE_NEW fails when the file already exists, and with no sharing nobody else opens it while
  // it is being written.
  HANDLE h =
      CreateFileW(Widen(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<TWin32Writer>(h);
}

std::unique_ptr<os::TFileWriter> TWin32Os::OpenForAppend(const std::string& path, std::uint64_t& size) {
  // Others may read the log while it grows.
  HANDLE h = CreateFileW(Widen(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  auto writer = std::make_unique<TWin32Writer>(h);
  LARGE_INTEGER length{};
  // size gets the current length, where appends start, or 0 if the length cannot be read.
  size = GetFileSizeEx(h, &length) ? static_cast<std::uint64_t>(length.QuadPart) : 0;
  return writer;
}

void TWin32Os::ReplaceFile(const std::string& source, const std::string& target) {
  std::wstring to = Widen(target);
  RefuseReadOnly(to);
  // MOVEFILE_WRITE_THROUGH returns only after the move has reached the disk.
  if (!MoveFileExW(Widen(source).c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ThrowLastError();
}

void TWin32Os::MoveAside(const std::string& path, const std::string& newPath) {
  RefuseReadOnly(Widen(path));
  // Without MOVEFILE_REPLACE_EXISTING, the move fails when newPath already exists.
  if (!MoveFileExW(Widen(path).c_str(), Widen(newPath).c_str(), MOVEFILE_WRITE_THROUGH)) ThrowLastError();
}

void TWin32Os::RemoveFile(const std::string& path) {
  if (DeleteFileW(Widen(path).c_str())) return;
  DWORD code = GetLastError();
  // A file that is not there is as good as removed.
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return;
  throw os::EOSError(SysErrorMessage(code), code);
}

// The data lives in the loaded image, so the returned pointer stays valid for the life of the
// process.
std::optional<os::TResourceData> TWin32Os::FindRawResource(const std::string& name) {
  std::wstring w = Widen(name);
  HRSRC res = FindResourceW(nullptr, w.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) return std::nullopt;
  HGLOBAL mem = LoadResource(nullptr, res);
  if (!mem) return std::nullopt;
  return os::TResourceData{static_cast<const std::uint8_t*>(LockResource(mem)), SizeofResource(nullptr, res)};
}

namespace {

// Where in the program's file the image's byte at `rva` lies, from the section table; 0 when no
// section holds it.
std::uint64_t FileOffsetOf(const std::uint8_t* image, std::uintptr_t rva) {
  // Walks the section headers of the loaded image; an rva inside a section's raw data maps into
  // that section's place in the file. For example, a section at virtual address 0x3000 whose raw
  // data starts at 0x2400 maps rva 0x3010 to file offset 0x2410.
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    std::uintptr_t start = section->VirtualAddress;
    if (rva >= start && rva < start + section->SizeOfRawData) return section->PointerToRawData + (rva - start);
  }
  return 0;
}

// A piece of the program's own file, read at its offsets through a handle that the process opens
// once and shares between pieces.
class TSliceReader : public os::TFileReader {
 public:
  TSliceReader(HANDLE file, std::uint64_t offset, std::uint64_t size) : file_(file), offset_(offset), size_(size) {}
  std::size_t Read(void* data, std::size_t size) override {
    // Reads at an explicit offset given in OVERLAPPED, so readers that share one handle do not
    // depend on its file pointer. Each read is capped by what is left of the slice and by 1 GiB,
    // and a read that returns nothing before the slice ends throws end-of-file.
    DWORD chunk = static_cast<DWORD>(std::min<std::uint64_t>({size, size_ - at_, 1u << 30}));
    if (chunk == 0) return 0;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset_ + at_);
    where.OffsetHigh = static_cast<DWORD>((offset_ + at_) >> 32);
    DWORD read = 0;
    if (!ReadFile(file_, data, chunk, &read, &where)) ThrowLastError();
    if (read == 0) throw os::EOSError(SysErrorMessage(ERROR_HANDLE_EOF), ERROR_HANDLE_EOF);
    at_ += read;
    return read;
  }
  std::uint64_t Size() override { return size_; }

 private:
  HANDLE file_;
  std::uint64_t offset_;
  std::uint64_t size_;
  std::uint64_t at_ = 0;
};

}  // namespace

std::unique_ptr<os::TFileReader> TWin32Os::OpenRawResource(const std::string& name) {
  std::optional<os::TResourceData> mapped = FindRawResource(name);
  if (!mapped) return nullptr;
  const auto* image = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
  // The resource's distance from the image base is its RVA, which the section table turns into a
  // file offset.
  std::uint64_t offset = FileOffsetOf(image, static_cast<std::uintptr_t>(mapped->Data - image));
  if (offset == 0) throw os::EOSError(SysErrorMessage(ERROR_RESOURCE_DATA_NOT_FOUND), ERROR_RESOURCE_DATA_NOT_FOUND);
  // The program file is opened once and shared by every reader this object returns.
  // FILE_SHARE_DELETE lets others rename or delete the program file while it is open.
  if (!programFile_) {
    programFile_.reset(CreateFileW(Widen(ProgramPath()).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!programFile_) ThrowLastError();
  }
  return std::make_unique<TSliceReader>(programFile_.get(), offset, mapped->Size);
}

os::TWindowHandle TWin32Os::FindTopLevelWindow(const std::string& className, const std::string& title) {
  std::wstring c = Widen(className), t = Widen(title);
  // An empty class name or title matches any.
  HWND h = FindWindowW(className.empty() ? nullptr : c.c_str(), title.empty() ? nullptr : t.c_str());
  return reinterpret_cast<os::TWindowHandle>(h);
}

void TWin32Os::ShowTopLevelWindow(os::TWindowHandle window, os::TShowCommand command) {
  int cmd = command == os::TShowCommand::Restore ? SW_RESTORE
            : command == os::TShowCommand::Show  ? SW_SHOW
                                                 : SW_SHOWNORMAL;
  // Posted, not sent: a program that does not answer must not freeze ours.
  ::ShowWindowAsync(reinterpret_cast<HWND>(window), cmd);
}

void TWin32Os::BringToForeground(os::TWindowHandle window) { ::SetForegroundWindow(reinterpret_cast<HWND>(window)); }

// CreateProcessW may write into the command line, so it gets a writable copy with its terminator.
// Both returned handles are closed at once, and the process runs on unwatched.
bool TWin32Os::StartProcess(const std::string& applicationPath, const std::string& commandLine) {
  std::wstring app = Widen(applicationPath);
  std::wstring cmd = Widen(commandLine);
  std::vector<wchar_t> cmdBuffer(cmd.begin(), cmd.end());
  cmdBuffer.push_back(L'\0');
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.c_str(), cmdBuffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

// Doubles the buffer until the path fits, because a result that fills the buffer means the path
// was cut.
std::string TWin32Os::ProgramPath() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n < buf.size()) return Narrow(buf.data(), static_cast<int>(n));
    buf.resize(buf.size() * 2);
  }
}

std::string TWin32Os::SystemFolder() {
  wchar_t buf[MAX_PATH];
  UINT n = GetSystemDirectoryW(buf, MAX_PATH);
  std::string s = Narrow(buf, static_cast<int>(n));
  // A trailing backslash is added so that names can be appended directly.
  if (!s.empty() && s.back() != '\\') s += '\\';
  return s;
}

std::string TWin32Os::TempFolder() {
  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  // A result larger than MAX_PATH is the size needed rather than a path, and it gives an empty
  // string.
  std::string s = n > 0 && n <= MAX_PATH ? Narrow(buf, static_cast<int>(n)) : std::string();
  if (!s.empty() && s.back() != '\\') s += '\\';
  return s;
}

os::TLocalTime TWin32Os::LocalTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

namespace {

class TWin32Reader : public os::TFileReader {
 public:
  explicit TWin32Reader(HANDLE h) : file_(h) {}
  std::size_t Read(void* data, std::size_t size) override {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD read = 0;
    if (!ReadFile(file_.get(), data, chunk, &read, nullptr)) ThrowLastError();
    return read;
  }
  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_.get(), &size)) ThrowLastError();
    return static_cast<std::uint64_t>(size.QuadPart);
  }

 private:
  TFileHandle file_;
};

}  // namespace

std::unique_ptr<os::TFileReader> TWin32Os::OpenForRead(const std::string& path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<TWin32Reader>(h);
}

// Returns bare file names, not paths. folder must end in a separator, since it is joined directly
// to prefix. The prefix is compared ordinally and without regard to case.
std::vector<std::string> TWin32Os::FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  const std::wstring p = Widen(prefix);
  WIN32_FIND_DATAW data;
  HANDLE find =
      FindFirstFileExW(Widen(folder + prefix + "*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // The pattern also matches short names; only the long name counts.
    std::wstring name = data.cFileName;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() < p.size()) continue;
    if (CompareStringOrdinal(name.c_str(), static_cast<int>(p.size()), p.c_str(), static_cast<int>(p.size()), TRUE) ==
        CSTR_EQUAL)
      names.push_back(Narrow(name));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

namespace {

class TWin32FolderLock : public os::TFolderLock {
 public:
  explicit TWin32FolderLock(HANDLE mutex) : mutex_(mutex) {}
  // Releases ownership on destruction, and TKernelHandle then closes the handle.
  ~TWin32FolderLock() override { ReleaseMutex(mutex_.get()); }

 private:
  TKernelHandle mutex_;
};

}  // namespace

// Returns a lock held until the returned object is destroyed, or null when someone else holds it.
// For example, "C:\data\" and "c:\Data" both become "C:\DATA" and so share one mutex.
std::unique_ptr<os::TFolderLock> TWin32Os::LockFolder(const std::string& folder) {
  // One name for every spelling of the folder: its full path in capitals, hashed to fit a name.
  std::wstring w = Widen(folder);
  DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  std::wstring full(n, L'\0');
  // Asked with no buffer, the call returns the size with the terminator; filled, it returns the
  // length without it, and the resize drops the null.
  if (n > 0) full.resize(GetFullPathNameW(w.c_str(), n, full.data(), nullptr));
  if (full.empty()) full = w;
  // With or without its final backslash, a folder is one folder; a drive's root keeps its own.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::string key = Narrow(full);
  // Global: a deployment agent in another session and the operator share it.
  std::wstring name = L"Global\\qevConfigura_Topdata.Folder." + Widen(Sha256Hex(key.data(), key.size()).substr(0, 32));
  // Everyone may wait for it and release what they hold; nobody may change who may.
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, FALSE};
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100001;;;WD)", SDDL_REVISION_1, &sd, nullptr))
    sa.lpSecurityDescriptor = sd;
  // Asks for just enough access to wait on the mutex and release it.
  HANDLE mutex = CreateMutexExW(&sa, name.c_str(), 0, SYNCHRONIZE | MUTEX_MODIFY_STATE);
  if (sd) LocalFree(sd);
  if (!mutex) return nullptr;  // it exists and is not ours to take: another installation's
  // A zero timeout means the lock is only tried, never waited for.
  DWORD wait = WaitForSingleObject(mutex, 0);
  // Abandoned: its holder ended without releasing it, and it is ours now.
  if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) return std::make_unique<TWin32FolderLock>(mutex);
  CloseHandle(mutex);
  return nullptr;
}

std::vector<std::vector<os::TProcessInfo>> TWin32Os::FileHoldersOf(const std::vector<std::string>& paths) {
  std::vector<std::wstring> wide;
  for (const std::string& p : paths) wide.push_back(Widen(p));
  return FindFileHolders(wide);
}

std::string TWin32Os::CommandLine() { return Narrow(GetCommandLineW()); }

std::string TWin32Os::WindowsVersion() {
  // The version the system is, not the one it tells programs without a manifest entry for it.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto get = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof(v);
  if (!get || get(&v) != 0) return "Windows (version unknown)";
  return "Windows " + std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + "." +
         std::to_string(v.dwBuildNumber);
}

std::string TWin32Os::UserName() {
  // Room for 257 characters holds the longest user name plus its null; n comes back counting the
  // null, which is dropped.
  wchar_t buf[257];
  DWORD n = 257;
  if (!GetUserNameW(buf, &n) || n == 0) return "";
  return Narrow(buf, static_cast<int>(n - 1));
}

std::string TWin32Os::ProgramVersion() {
  // Reads the version resource with ID 1 and parses it. The result is empty when there is no such
  // resource or it cannot be parsed.
  HRSRC res = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */);
  HGLOBAL mem = res ? LoadResource(nullptr, res) : nullptr;
  if (!mem) return "";
  std::optional<TFileVersion> v =
      FileVersionOf(static_cast<const std::uint8_t*>(LockResource(mem)), SizeofResource(nullptr, res));
  return v ? v->Text() : "";
}

}  // namespace qev::win32
