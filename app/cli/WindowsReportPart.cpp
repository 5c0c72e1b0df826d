// The report part on Windows: the PDF is drawn with Qt, which this build of
// orvcfg-cli does not have, so report says so and does nothing else.

#include <windows.h>

#include <filesystem>

#include "ReportPart.h"
#include "files/WindowsPath.h"

namespace orv::cli {

std::vector<std::string> ReportPartCandidates(const std::string&) { return {}; }

std::string ProgramDir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return orv::Utf8FromWide(std::filesystem::path(path).parent_path().wstring());
}

std::string RunReportPart(const std::vector<std::string>&) {
  return "the PDF report is not available in the Windows build of orvcfg-cli (it needs the Qt build of "
         "the configurator); make it with orvcfg-cli on Linux or print it from the window";
}

}  // namespace orv::cli
