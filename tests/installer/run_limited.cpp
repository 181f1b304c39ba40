// run-limited COMMAND LINE: starts COMMAND LINE with the limited token linked to this process's
// elevated one, as Windows starts programs for an administrator while UAC is on, waits for it and
// ends with its status. Under Wine every process is elevated; the installer test runs the
// installer and the program through this to meet them as a user without administrator rights.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "run-limited: %s failed (error %lu)\n", what, GetLastError());
    return 1;
}

// The command line after this program's own name, unparsed, so the child gets it as typed.
std::wstring commandAfterProgram() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {
        }
        if (*line) {
            ++line;
        }
    } else {
        while (*line && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

} // namespace

int wmain() {
    std::wstring command = commandAfterProgram();
    if (command.empty()) {
        std::fputs("usage: run-limited COMMAND [ARGUMENTS...]\n", stderr);
        return 2;
    }
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own)) {
        return fail("OpenProcessToken");
    }
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    if (!GetTokenInformation(own, TokenElevationType, &type, sizeof type, &size) || type != TokenElevationTypeFull) {
        std::fputs("run-limited: this process is not elevated, so it has no limited token to give\n", stderr);
        return 1;
    }
    TOKEN_LINKED_TOKEN linked{};
    if (!GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size)) {
        return fail("GetTokenInformation(TokenLinkedToken)");
    }
    HANDLE primary = nullptr;
    if (!DuplicateTokenEx(linked.LinkedToken, MAXIMUM_ALLOWED, nullptr, SecurityImpersonation, TokenPrimary, &primary)) {
        return fail("DuplicateTokenEx");
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(primary, nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process)) {
        return fail("CreateProcessAsUserW");
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(primary);
    CloseHandle(linked.LinkedToken);
    CloseHandle(own);
    return static_cast<int>(status);
}
