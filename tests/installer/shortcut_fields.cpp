// shortcut-fields LINK.lnk: what a shell shortcut starts, read through IShellLinkW as Explorer
// reads it, one field a line in UTF-8: target, arguments, working folder, icon file and index.
// The installer test starts the installed program from these fields.

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

#include "win32/wide.h"

namespace {

void printField(const char* name, const wchar_t* value) {
    std::printf("%s=%s\n", name, win32::utf8(value).c_str());
}

int fail(const char* what, HRESULT result) {
    std::fprintf(stderr, "shortcut-fields: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: shortcut-fields LINK.lnk\n", stderr);
        return 2;
    }
    if (HRESULT result = CoInitialize(nullptr); FAILED(result)) {
        return fail("CoInitialize", result);
    }
    IShellLinkW* link = nullptr;
    if (HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                          reinterpret_cast<void**>(&link));
        FAILED(result)) {
        return fail("CoCreateInstance(ShellLink)", result);
    }
    IPersistFile* file = nullptr;
    if (HRESULT result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)); FAILED(result)) {
        return fail("QueryInterface(IPersistFile)", result);
    }
    if (HRESULT result = file->Load(argv[1], STGM_READ); FAILED(result)) {
        return fail("IPersistFile::Load", result);
    }

    wchar_t text[MAX_PATH * 2] = {};
    // The raw path, as stored: no resolving, which could search the disk for a moved target.
    if (HRESULT result = link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH); FAILED(result)) {
        return fail("GetPath", result);
    }
    printField("target", text);
    link->GetArguments(text, MAX_PATH * 2);
    printField("arguments", text);
    link->GetWorkingDirectory(text, MAX_PATH * 2);
    printField("folder", text);
    int icon = 0;
    link->GetIconLocation(text, MAX_PATH * 2, &icon);
    printField("icon", text);
    std::printf("icon_index=%d\n", icon);

    file->Release();
    link->Release();
    CoUninitialize();
    return 0;
}
