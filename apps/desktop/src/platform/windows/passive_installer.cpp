// Not built: CMake compiles exactly one platform folder and there is no Windows build yet.
// This is how the Windows host installs an update behind the same platform::installer.
//
// The artifact there is the signed Windows Installer package (.msi). PendingUpdate has
// downloaded it into memory and verified its minisign signature before install() is
// called; the package is then written to a new file in the user's temporary folder and
// kept open without write sharing, so nothing can change it between that write and
// msiexec reading it. msiexec runs it in passive mode (progress only, no questions) and
// the host quits so its files can be replaced; the package starts the new version when it
// finishes. Nothing from the feed names the file: its name is made here.
#include <windows.h>

#include <bcrypt.h>

#include <string>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

std::wstring last_error_text() {
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring out = n ? std::wstring(text, n) : L"unknown error";
  LocalFree(text);
  return out;
}

std::string narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

error failed(const char* step) { return {"install", std::string(step) + ": " + narrow(last_error_text())}; }

class passive_installer final : public installer {
 public:
  explicit passive_installer(app& app) : app_(app) {}

  result<void> install(std::string_view artifact) override {
    wchar_t temp_dir[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, temp_dir)) return failed("temporary folder");
    unsigned char random[8];
    if (BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
      return error{"install", "random source unavailable"};
    }
    std::wstring path = std::wstring(temp_dir) + L"qalamor-update-";
    static constexpr wchar_t digits[] = L"0123456789abcdef";
    for (unsigned char b : random) {
      path += digits[b >> 4];
      path += digits[b & 15];
    }
    path += L".msi";

    // New file only; readers may share it, writers may not, until msiexec has it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed("create the package file");
    DWORD written = 0;
    bool complete = WriteFile(file, artifact.data(), DWORD(artifact.size()), &written, nullptr) &&
                    written == artifact.size() && FlushFileBuffers(file);
    if (!complete) {
      auto e = failed("write the package file");
      CloseHandle(file);
      DeleteFileW(path.c_str());
      return e;
    }

    wchar_t system_dir[MAX_PATH + 1];
    if (!GetSystemDirectoryW(system_dir, MAX_PATH + 1)) return failed("system folder");
    std::wstring msiexec = std::wstring(system_dir) + L"\\msiexec.exe";
    std::wstring command = L"\"" + msiexec + L"\" /i \"" + path + L"\" /passive /norestart";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(msiexec.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      auto e = failed("start the installer");
      CloseHandle(file);
      DeleteFileW(path.c_str());
      return e;
    }
    // msiexec opens the package before it asks this process to go; give it that moment.
    WaitForInputIdle(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(file);
    // Leave as closing the window would, so the exit hook runs.
    app_.post([&app = app_] { app.quit(); });
    return ok;
  }

 private:
  app& app_;
};

}  // namespace

// The single-instance role goes with the process; the arguments are the package's business.
std::unique_ptr<installer> make_installer(app& app, single_instance&, std::vector<std::string>) {
  return std::make_unique<passive_installer>(app);
}

}  // namespace qalamor::platform
