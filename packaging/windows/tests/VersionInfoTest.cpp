// SPDX-License-Identifier: MIT
// The version information that Explorer's Properties and the Task Manager
// show, and the icons, read back through Windows' own calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct VersionInfo {
  std::vector<unsigned char> block;

  // A text of the German (Unicode) table the files carry, "" when missing.
  std::wstring Text(const wchar_t* name) const {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    return std::wstring(static_cast<const wchar_t*>(value));
  }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }
};

VersionInfo Read(const std::filesystem::path& file) {
  VersionInfo info;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return info;
  info.block.resize(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, info.block.data())) info.block.clear();
  return info;
}

std::wstring Wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

TEST(VersionInfoTest, EveryFileNamesTheProductItsVersionAndWhatItIs) {
  const struct {
    const char* file;
    DWORD type;
    bool has_icon;
  } files[] = {
      {MORVANE_PROGRAM, VFT_APP, true},
      {MORVANE_TABLE, VFT_APP, true},
      {MATHFUNC_DLL, VFT_DLL, false},
  };
  // 1.10 is 1, 10 in the numbers Windows compares.
  const std::string version = MORVANE_VERSION;
  const std::size_t dot = version.find('.');
  const DWORD major = std::stoul(version.substr(0, dot));
  const DWORD minor = std::stoul(version.substr(dot + 1));
  for (const auto& f : files) {
    const std::filesystem::path file = f.file;
    SCOPED_TRACE(file.filename().string());
    const VersionInfo info = Read(file);
    ASSERT_FALSE(info.block.empty());
    EXPECT_EQ(info.Text(L"ProductName"), L"Morvane");
    EXPECT_EQ(info.Text(L"ProductVersion"), Wide(version));
    EXPECT_EQ(info.Text(L"FileVersion"), Wide(version));
    EXPECT_EQ(info.Text(L"OriginalFilename"), file.filename().wstring());
    EXPECT_FALSE(info.Text(L"FileDescription").empty());
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(minor, major));
    EXPECT_EQ(fixed->dwFileType, f.type);
    // The number of icons in the file, which Explorer shows the first of.
    EXPECT_EQ(ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0) > 0, f.has_icon);
  }
}

}  // namespace
