// The saver's window procedure, its configure box, the start-up timer, the
// frame timer and the emulation thread, and the Windows calls behind
// SaverCalls (kernel objects, timers, DirectDraw).
#include <windows.h>

#include <ddraw.h>
#include <mmsystem.h>
#include <scrnsave.h>

#include "saver/saver_win.h"

namespace saver {

namespace {

// Set on WM_CREATE and used by every call below that needs the saver's window (timers, cooperative
// levels, closing); SaverWindow hands it out.
HWND Window;

// Runs on the multimedia timer's own thread, so it only sets the frame event; the frame itself
// runs on the emulation thread.
void CALLBACK FrameTimerProc(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    SetEvent(State.frameEvent);
}

// Waits as the game programs' emulation thread does (frame/win32/
// emulation_win.cpp): a wait that takes no message, after which Wine puts
// the last flip on the screen at once.
DWORD WINAPI EmulationThread(LPVOID) {
    HANDLE events[2] = {State.quitEvent, State.frameEvent};
    for (;;) {
        // Returns on the quit event and on any result other than the frame event, a failed wait
        // included; with wake mask 0 no message ends the wait.
        if (MsgWaitForMultipleObjects(2, events, FALSE, INFINITE, 0) != WAIT_OBJECT_0 + 1) return 0;
        // Reset before the frame: a tick that comes during the frame sets the manual event again,
        // so the next wait returns at once, and any number of ticks in one frame count as one.
        ResetEvent(State.frameEvent);
        // The frame mutex is held for the whole board frame, so anything else that takes it never
        // sees the board or its surfaces halfway through a frame.
        WaitForSingleObject(State.frameMutex, INFINITE);
        Board->frame();
        ReleaseMutex(State.frameMutex);
    }
}

// A window timer, so it runs on the window's thread, once a second until KillStartupTimer stops
// it.
void CALLBACK SaverStartupTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    SaverStartupTick();
}

// --- Kernel and window ---

bool VersionSupported() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version; // 148
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version)) return false;
#pragma GCC diagnostic pop
    // The Windows 95 family is accepted in any version; NT only from major version 4 on; any other
    // platform is refused.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return true;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 3;
}

// Manual reset and unsignalled at first: once set, it stays set for every waiter until someone
// resets it.
Handle CreateManualEvent() {
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

Handle CreateFrameMutex() {
    return CreateMutexA(nullptr, FALSE, nullptr);
}

// The period in milliseconds serves as both delay and resolution; 0 comes back when the timer
// cannot be made. FrameTimerProc ignores the window passed as its user data.
uint32_t StartFrameTimer(uint32_t period) {
    return timeSetEvent(period, period, FrameTimerProc, DWORD_PTR(Window),
                        TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
}

// The thread starts at once and waits for the first frame tick; its id is not kept, and a null
// handle means it was not made.
Handle StartEmulationThread() {
    DWORD id;
    return CreateThread(nullptr, 0, EmulationThread, nullptr, 0, &id);
}

// Posted rather than handled here, so SaverShutdown runs on the window's thread through WM_CLOSE.
void PostClose() {
    PostMessageA(Window, WM_CLOSE, 0, 0);
}

void SetEventOf(Handle event) {
    SetEvent(event);
}

// Waits without a limit: the quit event must be set first, or this never returns.
void WaitThread(Handle thread) {
    WaitForSingleObject(thread, INFINITE);
}

void CloseHandleOf(Handle handle) {
    CloseHandle(handle);
}

void KillStartupTimer(uint32_t id) {
    KillTimer(Window, id);
}

void KillFrameTimer(uint32_t id) {
    timeKillEvent(id);
}

void DestroySaverWindow() {
    ::DestroyWindow(Window);
}

// --- DirectDraw ---

IDirectDraw* DirectDraw(Handle object) {
    return static_cast<IDirectDraw*>(object);
}

IDirectDrawSurface* Surface(Handle object) {
    return static_cast<IDirectDrawSurface*>(object);
}

Handle CreateDirectDraw() {
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK) return nullptr;
    return directDraw;
}

void SetExclusiveLevel(Handle directDraw) {
    // DDSCL_ALLOWMODEX lets low-resolution Mode X modes be listed and set; it needs the exclusive
    // full-screen level given with it.
    DirectDraw(directDraw)
        ->SetCooperativeLevel(Window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
}

// Carries the rule and the caller's chosen size through the enumeration's single context pointer.
struct ModeSearch {
    ModeRule rule;
    ModeSize* chosen;
};

// Called once per display mode; it always asks for more, so each mode is offered to
// saver::ChooseDisplayMode, which may update the chosen size.
HRESULT WINAPI ChooseDisplayMode(LPDDSURFACEDESC description, LPVOID context) {
    ModeSearch* search = static_cast<ModeSearch*>(context);
    saver::ChooseDisplayMode(search->rule, *search->chosen, description->dwWidth, description->dwHeight,
                             description->ddpfPixelFormat.dwRGBBitCount);
    return DDENUMRET_OK;
}

void EnumerateModes(Handle directDraw, ModeRule rule, ModeSize& chosen) {
    ModeSearch search = {rule, &chosen};
    // No flags and no description: every mode is listed. The enumeration is synchronous, so the
    // search on the stack outlives it.
    DirectDraw(directDraw)->EnumDisplayModes(0, nullptr, &search, ChooseDisplayMode);
}

void SetDisplayMode(Handle directDraw, uint32_t width, uint32_t height) {
    // Always 8 bits per pixel, the depth the 256-entry palettes below are made for.
    DirectDraw(directDraw)->SetDisplayMode(width, height, 8);
}

Handle CreateSurface(Handle directDraw, DDSURFACEDESC& description) {
    IDirectDrawSurface* surface = nullptr;
    if (DirectDraw(directDraw)->CreateSurface(&description, &surface, nullptr) != DD_OK) return nullptr;
    return surface;
}

Handle CreateFlippingPrimary(Handle directDraw) {
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = 1;
    // A complex flipping primary comes with its one back buffer attached; Flip swaps the two.
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    return CreateSurface(directDraw, description);
}

Handle AttachedBackBuffer(Handle primary) {
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    if (Surface(primary)->GetAttachedSurface(&caps, &back) != DD_OK) return nullptr;
    return back;
}

Handle CreatePalette(Handle directDraw, const PaletteEntry* entries) {
    PALETTEENTRY colours[256];
    // entries must hold 256 colours; each is copied into the Windows field order red, green, blue,
    // flags.
    for (int i = 0; i < 256; i++)
        colours[i] = {entries[i].red, entries[i].green, entries[i].blue, entries[i].flags};
    IDirectDrawPalette* palette = nullptr;
    if (DirectDraw(directDraw)->CreatePalette(DDPCAPS_8BIT, colours, &palette, nullptr) != DD_OK)
        return nullptr;
    return palette;
}

void SetPalette(Handle surface, Handle palette) {
    Surface(surface)->SetPalette(static_cast<IDirectDrawPalette*>(palette));
}

Handle CreatePlainSurface(Handle directDraw, uint32_t width, uint32_t height) {
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    return CreateSurface(directDraw, description);
}

RECT WindowsRect(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void ColourFill(Handle surface, const Rect* rect, uint8_t index) {
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    // On an 8-bit surface the fill colour is a palette index.
    effects.dwFillColor = index;
    // With no rectangle the whole surface is filled; the zeroed RECT is then not passed.
    RECT area = rect ? WindowsRect(*rect) : RECT{};
    Surface(surface)->Blt(rect ? &area : nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

void Blit(Handle destination, Handle source, const Rect& rect) {
    RECT area = WindowsRect(rect);
    // The same rectangle serves both sides, an unscaled copy to the same place, so it must lie
    // inside both surfaces.
    Surface(destination)->Blt(&area, Surface(source), &area, DDBLT_WAIT, nullptr);
}

bool LockSurface(Handle surface, uint8_t** bits, ptrdiff_t* pitch) {
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    // Locks the whole surface write-only, waiting while it is busy; the pitch returned may be
    // wider than the surface in bytes.
    if (Surface(surface)->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr) != DD_OK)
        return false;
    *bits = static_cast<uint8_t*>(description.lpSurface);
    *pitch = description.lPitch;
    return true;
}

void UnlockSurface(Handle surface, uint8_t* bits) {
    Surface(surface)->Unlock(bits);
}

void Flip(Handle primary) {
    Surface(primary)->Flip(nullptr, 0);
}

void SetNormalLevel(Handle directDraw) {
    DirectDraw(directDraw)->SetCooperativeLevel(Window, DDSCL_NORMAL);
}

void RestoreDisplayMode(Handle directDraw) {
    DirectDraw(directDraw)->RestoreDisplayMode();
}

void Release(Handle object) {
    // Every DirectDraw object, surface and palette handed out above is a COM object, so one
    // IUnknown release serves them all.
    static_cast<IUnknown*>(object)->Release();
}

// Positional: the entries must stay in the order of SaverCalls' members.
const SaverCalls WindowsCalls = {
    VersionSupported,
    CreateManualEvent,
    CreateFrameMutex,
    StartFrameTimer,
    StartEmulationThread,
    PostClose,
    SetEventOf,
    WaitThread,
    CloseHandleOf,
    KillStartupTimer,
    KillFrameTimer,
    DestroySaverWindow,
    CreateDirectDraw,
    SetExclusiveLevel,
    EnumerateModes,
    SetDisplayMode,
    CreateFlippingPrimary,
    AttachedBackBuffer,
    CreatePalette,
    SetPalette,
    CreatePlainSurface,
    ColourFill,
    Blit,
    LockSurface,
    UnlockSurface,
    Flip,
    SetNormalLevel,
    RestoreDisplayMode,
    Release,
};

} // namespace

HWND SaverWindow() {
    return Window;
}

} // namespace saver

using namespace saver;

LRESULT WINAPI ScreenSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The globals are set before any other message can use them.
            Window = window;
            Board = ProgramSaver;
            Calls = &WindowsCalls;
            // The preview in the settings' small window gets no start-up timer, so it never runs
            // the board and only shows the icon.
            if (!fChildPreview)
                State.startupTimer = uint32_t(SetTimer(window, 1, 1000, SaverStartupTimerProc));
            return 0;
        // Not passed on to DefScreenSaverProc; SaverShutdown alone handles the close.
        case WM_CLOSE: SaverShutdown(); return 0;
        case WM_ERASEBKGND: {
            if (!fChildPreview) return DefScreenSaverProc(window, WM_ERASEBKGND, wParam, 0);
            RECT client;
            GetClientRect(window, &client);
            HICON icon = LoadIconA(hMainInstance, MAKEINTRESOURCEA(ID_APP));
            // The icon's place comes from the client area's width and height; returning 1 tells
            // Windows the background is erased.
            Point at = PreviewIconPlace(client.right, client.bottom);
            DrawIcon(reinterpret_cast<HDC>(wParam), at.x, at.y, icon);
            return 1;
        }
        case WM_MOUSEMOVE:
            // In full screen a move reaches the default handler, which ends the saver, only when
            // CountMouseMove says so; in the preview every move does.
            if (fChildPreview || CountMouseMove()) DefScreenSaverProc(window, WM_MOUSEMOVE, wParam, lParam);
            return 0;
        default: return DefScreenSaverProc(window, message, wParam, lParam);
    }
}

// The configure box uses no classes of its own, so there is nothing to register; TRUE reports
// success.
WINBOOL WINAPI RegisterDialogClasses(HANDLE) {
    return TRUE;
}

WINBOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            // The box has nothing to set: OK or Cancel closes it with result 1.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 1);
            return TRUE;
        default: return FALSE;
    }
}
