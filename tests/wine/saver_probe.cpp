// The screen-saver tests' helper inside Wine (not shipped), a GUI program
// that writes what it finds to OUTPUT (a file):
//   saver_probe OUTPUT run COMMAND    the 8-bit modes DirectDraw lists, "mode W H"
//                                     a line, then "listed"; runs COMMAND, "thread
//                                     ID" (its first, in hex as Wine's traces
//                                     name it), and waits until it ends; then
//                                     "exit CODE", "ended" and the screen's size "W H"
//   saver_probe OUTPUT host SAVER     a window titled "saver preview host" whose
//                                     client area (152 x 112, white) takes a
//                                     preview: SAVER /p HWND; "child W H" once
//                                     a saver window is its child, of that size;
//                                     3 s later the window closes itself, and
//                                     "preview ended" follows once the preview
//                                     has gone (10 s at most). Then the icon 100
//                                     of SAVER drawn here on black, "icon rrggbb"
//                                     a pixel, row by row; SAVER /p of the
//                                     desktop window (shown on the screen, unlike
//                                     a child of another program's window) and
//                                     "screen preview"
// It keeps the Wine virtual desktop open while the saver runs in it.
#include <windows.h>

#include <ddraw.h>

#include <cstdio>
#include <string>

namespace {

FILE* Output;

HRESULT WINAPI NoteMode(LPDDSURFACEDESC description, LPVOID) {
    if (description->ddpfPixelFormat.dwRGBBitCount == 8)
        std::fprintf(Output, "mode %lu %lu\n", description->dwWidth, description->dwHeight);
    return DDENUMRET_OK;
}

// The list ends with "listed", also where DirectDraw is missing.
void ListModes() {
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) == DD_OK) {
        directDraw->EnumDisplayModes(0, nullptr, nullptr, NoteMode);
        directDraw->Release();
    }
    std::fprintf(Output, "listed\n");
    std::fflush(Output);
}

HANDLE Start(std::string command, DWORD* thread = nullptr) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return nullptr;
    CloseHandle(process.hThread);
    if (thread) *thread = process.dwThreadId;
    return process.hProcess;
}

// The modes first, in the same run: each start of Wine costs time.
int Run(const std::string& command) {
    ListModes();
    DWORD thread = 0, code = 0;
    HANDLE process = Start(command, &thread);
    if (!process) return 1;
    std::fprintf(Output, "thread %04lx\n", thread);
    std::fflush(Output);
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    std::fprintf(Output, "exit %lu\nended\n%d %d\n", code, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN));
    return 0;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == 2) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_TIMER) {
        HWND child = FindWindowExA(window, nullptr, "WindowsScreenSaverClass", nullptr);
        RECT area;
        if (child && GetClientRect(child, &area)) {
            KillTimer(window, 1);
            std::fprintf(Output, "child %ld %ld\n", area.right, area.bottom);
            std::fflush(Output);
            SetTimer(window, 2, 3000, nullptr);
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void WriteIcon(const std::string& saver) {
    HMODULE module = LoadLibraryExA(saver.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(100));
    BITMAPINFO format = {{sizeof format.bmiHeader, 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    DWORD* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc,
                 CreateDIBSection(dc, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0));
    if (!module || !icon || !bits || !DrawIcon(dc, 0, 0, icon)) return;
    GdiFlush();
    for (int i = 0; i < 32 * 32; i++)
        std::fprintf(Output, "icon %06lx\n", bits[i] & 0xFFFFFF);
}

int Host(HINSTANCE instance, const std::string& command) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "SaverPreviewHost";
    if (!RegisterClassA(&windowClass)) return 1;
    RECT frame = {0, 0, 152, 112};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN;
    AdjustWindowRect(&frame, style, FALSE);
    HWND window =
        CreateWindowA("SaverPreviewHost", "saver preview host", style, 40, 40, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    UpdateWindow(window);
    HANDLE preview = Start(command + " /p " + std::to_string(reinterpret_cast<uintptr_t>(window)));
    if (!preview) return 1;
    SetTimer(window, 1, 100, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    bool ended = WaitForSingleObject(preview, 10000) == WAIT_OBJECT_0;
    CloseHandle(preview);
    std::fprintf(Output, ended ? "preview ended\n" : "preview still running\n");
    WriteIcon(command);
    preview = Start(command + " /p " + std::to_string(reinterpret_cast<uintptr_t>(GetDesktopWindow())));
    if (!preview) return 1;
    std::fprintf(Output, "screen preview\n");
    std::fflush(Output);
    WaitForSingleObject(preview, INFINITE);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    Output = std::fopen(__argv[1], "w");
    if (!Output) return 2;
    std::string what = __argv[2];
    std::string command;
    for (int i = 3; i < __argc; i++)
        command += (i > 3 ? " " : "") + std::string(__argv[i]);
    int result = 2;
    if (what == "run") result = Run(command);
    if (what == "host") result = Host(instance, command);
    std::fclose(Output);
    return result;
}
