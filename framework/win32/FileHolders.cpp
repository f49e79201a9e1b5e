#include <windows.h>
#include <restartmanager.h>
#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <vector>

#include "framework/win32/FileHolders.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

namespace {

using TNames = std::map<DWORD, std::wstring>;  // process id -> image file name

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::wstring FullPath(const std::wstring& path) {
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  full.resize(n);
  return full;
}

// "\\?\C:\x" and "\\?\UNC\server\share\x" as "C:\x" and "\\server\share\x".
std::wstring WithoutPrefix(std::wstring p) {
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + p.substr(7);
  if (p.rfind(L"\\\\?\\", 0) == 0) return p.substr(4);
  return p;
}

TNames ProcessNames() {
  TNames names;
  TFileHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snap) return names;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  for (BOOL ok = Process32FirstW(snap.get(), &e); ok; ok = Process32NextW(snap.get(), &e))
    names[e.th32ProcessID] = e.szExeFile;
  return names;
}

std::vector<os::TProcessInfo> Named(const std::vector<DWORD>& ids, const TNames& names) {
  std::vector<os::TProcessInfo> out;
  for (DWORD id : ids) {
    if (id == GetCurrentProcessId()) continue;
    auto it = names.find(id);
    os::TProcessInfo p{it != names.end() ? Narrow(it->second) : std::string("?"), id};
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

// The Restart Manager, loaded from the system folder only; a session per file, so that each file
// gets its own answer.
void RestartManagerHolders(const std::vector<std::wstring>& paths, std::vector<std::vector<DWORD>>& ids) {
  wchar_t system[MAX_PATH];
  UINT n = GetSystemDirectoryW(system, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  HMODULE rm = LoadLibraryW((std::wstring(system, n) + L"\\rstrtmgr.dll").c_str());
  if (!rm) return;
  auto start =
      reinterpret_cast<decltype(&RmStartSession)>(reinterpret_cast<void*>(GetProcAddress(rm, "RmStartSession")));
  auto reg = reinterpret_cast<decltype(&RmRegisterResources)>(
      reinterpret_cast<void*>(GetProcAddress(rm, "RmRegisterResources")));
  auto list = reinterpret_cast<decltype(&RmGetList)>(reinterpret_cast<void*>(GetProcAddress(rm, "RmGetList")));
  auto end = reinterpret_cast<decltype(&RmEndSession)>(reinterpret_cast<void*>(GetProcAddress(rm, "RmEndSession")));
  for (size_t k = 0; k < paths.size() && start && reg && list && end; ++k) {
    DWORD session = 0;
    wchar_t key[CCH_RM_SESSION_KEY + 1] = {};
    if (start(&session, 0, key) != ERROR_SUCCESS) break;
    LPCWSTR files[] = {paths[k].c_str()};
    if (reg(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
      std::vector<RM_PROCESS_INFO> info(8);
      for (int attempt = 0; attempt < 4; ++attempt) {
        UINT needed = 0, count = static_cast<UINT>(info.size());
        DWORD reasons = 0;
        DWORD rc = list(session, &needed, &count, info.data(), &reasons);
        if (rc == ERROR_MORE_DATA) {
          info.resize(needed + 4);
          continue;
        }
        if (rc == ERROR_SUCCESS)
          for (UINT i = 0; i < count; ++i) ids[k].push_back(info[i].Process.dwProcessId);
        break;
      }
    }
    end(session);
  }
  FreeLibrary(rm);
}

// For each path (an empty entry: already answered), the processes that have loaded it.
void ModuleHolders(const std::vector<std::wstring>& paths, const TNames& names, std::vector<std::vector<DWORD>>& ids) {
  for (const auto& [id, name] : names) {
    if (id == 0 || id == GetCurrentProcessId()) continue;
    TFileHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, id));
    if (!snap) continue;
    MODULEENTRY32W m{};
    m.dwSize = sizeof(m);
    for (BOOL ok = Module32FirstW(snap.get(), &m); ok; ok = Module32NextW(snap.get(), &m)) {
      const std::wstring module = FullPath(m.szExePath);
      for (size_t i = 0; i < paths.size(); ++i)
        if (!paths[i].empty() && SamePath(module, paths[i]) &&
            std::find(ids[i].begin(), ids[i].end(), id) == ids[i].end())
          ids[i].push_back(id);
    }
  }
}

// The system's table of open handles: the entries of the file kind, of other processes, whose
// file is this one.
struct THandleEntry {
  void* Object;
  ULONG_PTR ProcessId;
  ULONG_PTR Handle;
  ULONG GrantedAccess;
  USHORT CreatorBackTraceIndex;
  USHORT ObjectTypeIndex;
  ULONG HandleAttributes;
  ULONG Reserved;
};
struct THandleTable {
  ULONG_PTR Count;
  ULONG_PTR Reserved;
  THandleEntry Entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

// For each path (an empty entry: already answered), the processes that have it open.
void OpenHandleHolders(const std::vector<std::wstring>& paths, std::vector<std::vector<DWORD>>& ids) {
  using QueryFn = LONG(NTAPI*)(ULONG, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return;
  // A handle of our own to one of the files tells which kind number files have in the table.
  TFileHandle own;
  for (const std::wstring& path : paths)
    if (!path.empty() && !own)
      own.reset(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr));
  if (!own) return;
  std::vector<std::uint8_t> buffer(1 << 16);
  LONG status = kInfoLengthMismatch;
  for (int attempt = 0; attempt < 8 && status == kInfoLengthMismatch; ++attempt) {
    ULONG needed = 0;
    status = query(kSystemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == kInfoLengthMismatch) buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
  }
  if (status != 0) return;
  const auto* table = reinterpret_cast<const THandleTable*>(buffer.data());
  const DWORD self = GetCurrentProcessId();
  int fileKind = -1;
  for (ULONG_PTR i = 0; i < table->Count; ++i)
    if (table->Entries[i].ProcessId == self && table->Entries[i].Handle == reinterpret_cast<ULONG_PTR>(own.get()))
      fileKind = table->Entries[i].ObjectTypeIndex;
  if (fileKind < 0) return;

  std::map<DWORD, TKernelHandle> processes;
  for (ULONG_PTR i = 0; i < table->Count; ++i) {
    const THandleEntry& e = table->Entries[i];
    DWORD id = static_cast<DWORD>(e.ProcessId);
    if (id == self || e.ObjectTypeIndex != fileKind) continue;
    auto it = processes.find(id);
    if (it == processes.end())
      it = processes.emplace(id, TKernelHandle(OpenProcess(PROCESS_DUP_HANDLE, FALSE, id))).first;
    if (!it->second) continue;
    HANDLE copy = nullptr;
    if (!DuplicateHandle(it->second.get(), reinterpret_cast<HANDLE>(e.Handle), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
      continue;
    TKernelHandle dup(copy);
    // Only files on a disk: asking a pipe for its name can wait for ever.
    if (GetFileType(dup.get()) != FILE_TYPE_DISK) continue;
    wchar_t name[MAX_PATH * 2];
    DWORD n = GetFinalPathNameByHandleW(dup.get(), name, MAX_PATH * 2, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= MAX_PATH * 2) continue;
    const std::wstring file = WithoutPrefix(std::wstring(name, n));
    for (size_t k = 0; k < paths.size(); ++k)
      if (!paths[k].empty() && SamePath(file, paths[k]) && std::find(ids[k].begin(), ids[k].end(), id) == ids[k].end())
        ids[k].push_back(id);
  }
}

}  // namespace

std::vector<std::vector<os::TProcessInfo>> FindFileHolders(const std::vector<std::wstring>& files) {
  const TNames names = ProcessNames();
  std::vector<std::wstring> open;  // the paths still without an answer; answered ones left empty
  std::vector<std::vector<DWORD>> ids(files.size());
  for (const std::wstring& file : files) open.push_back(FullPath(file));
  RestartManagerHolders(open, ids);
  for (size_t i = 0; i < files.size(); ++i)
    if (!ids[i].empty()) open[i].clear();
  // One pass over every process's modules, then one over the system's open handles, for all the
  // files still unanswered: each pass costs the same for one file as for many.
  ModuleHolders(open, names, ids);
  for (size_t i = 0; i < files.size(); ++i)
    if (!ids[i].empty()) open[i].clear();
  OpenHandleHolders(open, ids);
  std::vector<std::vector<os::TProcessInfo>> found;
  for (const std::vector<DWORD>& i : ids) found.push_back(Named(i, names));
  return found;
}

}  // namespace qev::win32
