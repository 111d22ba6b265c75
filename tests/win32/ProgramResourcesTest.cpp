// The icons at every size the shell asks for and the manifest, read from the built Zelo.exe; the version
// resource, and the version 6 common controls that the manifest selects (checked by the version of the
// common controls this process, which links the same resources, really loaded).
#include "res/resource.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Zelo.exe of the build folder, loaded for its resources only.
HMODULE program() {
  static HMODULE module = [] {
    const char* build = std::getenv("ZELO_BUILD_DIR");
    std::string path = std::string("Z:") + (build ? build : "") + "/app/Zelo.exe";
    for (char& c : path) if (c == '/') c = '\\';
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }();
  return module;
}

std::vector<BYTE> resourceBytes(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!module) return {};
  HRSRC found = FindResourceA(module, name, type);
  if (!found) return {};
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return data ? std::vector<BYTE>(data, data + SizeofResource(module, found)) : std::vector<BYTE>{};
}

class IconResources : public testing::TestWithParam<int> {};

// Each size has an image of its own, so nothing is scaled from another one; the 256-pixel image is a PNG,
// as Windows stores its large icons.
TEST_P(IconResources, GroupHoldsAnImageOfEachSize) {
  std::vector<BYTE> group = resourceBytes(program(), MAKEINTRESOURCEA(GetParam()), RT_GROUP_ICON);
  ASSERT_FALSE(group.empty()) << "no icon group in Zelo.exe";
  for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    SCOPED_TRACE(testing::Message() << size << " pixels");
    int imageId = LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(imageId, 0);
    std::vector<BYTE> image = resourceBytes(program(), MAKEINTRESOURCEA(imageId), RT_ICON);
    if (size == 256) {
      static const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      ASSERT_GE(image.size(), 24u);
      EXPECT_EQ(std::memcmp(image.data(), signature, sizeof signature), 0);
      EXPECT_EQ(image[16] << 24 | image[17] << 16 | image[18] << 8 | image[19], size);  // IHDR width
      continue;
    }
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    EXPECT_EQ(header->biWidth, size);
    EXPECT_EQ(header->biHeight, 2 * size);  // colour and mask
    EXPECT_EQ(header->biBitCount, 32);
    HICON icon = static_cast<HICON>(LoadImageA(program(), MAKEINTRESOURCEA(GetParam()), IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
  }
}

INSTANTIATE_TEST_SUITE_P(Zelo, IconResources, testing::Values(IDI_ZELO, IDI_STOP, IDI_RECORD));

std::string versionString(std::vector<BYTE>& version, const char* key) {
  char* value = nullptr;
  UINT length = 0;
  std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
  if (!VerQueryValueA(version.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) return "<none>";
  return std::string(value, length ? length - 1 : 0);
}

TEST(VersionResource, NamesTheProductAndItsVersion) {
  // Read as the shell reads a program's file, which also finds the resource by its number 1.
  char path[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  DWORD unused = 0;
  std::vector<BYTE> version(GetFileVersionInfoSizeA(path, &unused));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(version.size()), version.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(version.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(ZELO_VERSION_MINOR, ZELO_VERSION_MAJOR)));
  EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(ZELO_VERSION_MINOR, ZELO_VERSION_MAJOR)));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(versionString(version, "FileVersion"), "2.11");
  EXPECT_EQ(versionString(version, "ProductVersion"), "2.11");
  EXPECT_EQ(versionString(version, "ProductName"), "Zelo");
  EXPECT_EQ(versionString(version, "OriginalFilename"), "Zelo.exe");
}

TEST(Manifest, DeclaresSystemDpiAwarenessAndTheSupportedSystems) {
  std::vector<BYTE> bytes = resourceBytes(program(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  std::string manifest(bytes.begin(), bytes.end());
  ASSERT_FALSE(manifest.empty()) << "no manifest in Zelo.exe";
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">system</dpiAwareness>"), std::string::npos);
  for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos) << system;
}

TEST(Manifest, SelectsTheVersion6CommonControlsForX86) {
  std::vector<BYTE> bytes = resourceBytes(program(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  std::string manifest(bytes.begin(), bytes.end());
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("processorArchitecture=\"x86\""), std::string::npos);

  // The process's own activation context comes from that manifest: it redirects the common controls
  // library, and the copy loaded is the side-by-side version 6 assembly.
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof(redirection);
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                       &redirection));
  char path[MAX_PATH] = {};
  GetModuleFileNameA(LoadLibraryA("comctl32.dll"), path, MAX_PATH);
  std::string loaded = path;
  for (char& c : loaded) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(loaded.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << path;
}

}  // namespace
