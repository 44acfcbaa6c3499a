/*
 * Runs the life of a Direct3D device: creation, loss, reset and termination, with the resources
 * that depend on it. Start creates the device and then its font, line and primitive buffers. Reset
 * and CheckDevice share the needsReset mark, and ResetNow releases the resources, resets and makes
 * them again. The functions at the end create, draw and release vertex buffers for the buffer
 * wrappers, taking a null device as nothing to draw on.
 */
#include "platform/d3d/kwd3ddevice.h"

#include "core/kwlog.h"
#include "core/kwresult.h"

KwD3dDevice::~KwD3dDevice()
{
    // Terminate returns at once when there is no device, so the sets and buffers are released here
    // as well.
    Terminate();
    ReleaseAllBufferSets();
    xyz.ReleaseBuffers();
    xyzNom.ReleaseBuffers();
    xyzCol.ReleaseBuffers();
    xyzNomCol.ReleaseBuffers();
}

void KwD3dDevice::SetPresentParameters(HWND window)
{
    // Zeroing matters: a back-buffer width and height of 0 make Direct3D take the window's client
    // size, and it writes the size it chose back into the structure. The parameters are therefore
    // filled afresh before each creation or reset; otherwise a resized window would keep its old
    // size.
    presentParameters = D3DPRESENT_PARAMETERS{};
    presentParameters.BackBufferFormat = D3DFMT_UNKNOWN;
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.hDeviceWindow = window;
    presentParameters.Windowed = TRUE;
    presentParameters.EnableAutoDepthStencil = TRUE;
    presentParameters.AutoDepthStencilFormat = D3DFMT_D16;
    // Present does not wait for the screen's vertical retrace.
    presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
}

int KwD3dDevice::Start(IDirect3D9 *d3d, HWND window)
{
    this->window = window;
    SetPresentParameters(window);
    // D3DCREATE_FPU_PRESERVE keeps the thread's floating-point precision. Without it Direct3D 9
    // may switch the unit to single precision, and calculations in double would lose digits.
    HRESULT hr = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window,
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                                   &presentParameters, &d3dDev);
    if (FAILED(hr)) {
        KwLog(KWLOG_INFO, "Failed to create a device.  Trying software vertex processing.\n");
        SetPresentParameters(window);
        hr = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                               &presentParameters, &d3dDev);
    }
    if (FAILED(hr)) {
        d3dDev = nullptr;
        KwLog(KWLOG_ERROR, "Cannot start a device. %s\n", ResultName(hr));
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Start Wid:%d Hei:%d\n", (int)presentParameters.BackBufferWidth,
          (int)presentParameters.BackBufferHeight);
    needsReset = 0;
    if (!CreateFontAndLine() || !InitializeResources()) {
        // Also cleans up after a partial success, such as a font without a line, because each
        // release skips what is null.
        Terminate();
        return KWERR;
    }
    return KWOK;
}

// A missing or minimised window, or one whose size cannot be read, counts as empty, so no reset is
// tried for it.
int KwD3dDevice::ClientIsEmpty() const
{
    RECT r;
    if (!window || IsIconic(window) || !GetClientRect(window, &r)) {
        return 1;
    }
    return r.right - r.left <= 0 || r.bottom - r.top <= 0;
}

int KwD3dDevice::Reset(HWND window)
{
    if (!d3dDev) {
        return KWOK;
    }
    this->window = window;
    // A minimised window has no back-buffer size to reset to: the reset
    // waits for the restore.
    needsReset = 1;
    if (ClientIsEmpty()) {
        // Postponing is no error: needsReset stays set, and CheckDevice carries out the reset once
        // the client area has a size.
        return KWOK;
    }
    return ResetNow();
}

// Default-pool resources go before the reset and come back after it; a
// failed reset leaves them released and the device marked for another try.
int KwD3dDevice::ResetNow()
{
    SetPresentParameters(window);
    ReleaseResources();
    ReleaseFontAndLine();
    HRESULT hr = d3dDev->Reset(&presentParameters);
    if (FAILED(hr)) {
        KwLog(KWLOG_WARNING, "Reset %s\n", ResultName(hr));
        needsReset = 1;
        return KWERR;
    }
    KwLog(KWLOG_VERBOSE, "Reset Wid:%d Hei:%d\n", (int)presentParameters.BackBufferWidth,
          (int)presentParameters.BackBufferHeight);
    needsReset = 0;
    if (!CreateFontAndLine() || !InitializeResources()) {
        // The device itself is good again at this point, so TestCooperativeLevel would report
        // nothing; only this mark makes CheckDevice try once more.
        needsReset = 1;
        return KWERR;
    }
    return KWOK;
}

// KWOK means that a frame can be drawn now. KWERR covers no device, a device still lost, an empty
// window and a failed reset; apart from the first, a later call may succeed.
int KwD3dDevice::CheckDevice()
{
    if (!d3dDev) {
        return KWERR;
    }
    HRESULT hr = d3dDev->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) {
        return KWERR;  // not yet resettable; try again next frame
    }
    if (hr == D3DERR_DEVICENOTRESET) {
        needsReset = 1;
    }
    // Also reached when Direct3D reports no trouble, for a reset postponed or failed earlier.
    if (needsReset) {
        if (ClientIsEmpty()) {
            return KWERR;
        }
        return ResetNow();
    }
    return KWOK;
}

void KwD3dDevice::Terminate()
{
    if (!d3dDev) {
        return;
    }
    ReleaseResources();
    ReleaseFontAndLine();
    // Release returns the references left. A count above 0 means some resource still holds the
    // device; it is reported, and the pointer is dropped all the same.
    ULONG left = d3dDev->Release();
    if (left != 0) {
        KwLog(KWLOG_WARNING, "Releasing d3dDev: %lu references remain\n", (unsigned long)left);
    }
    d3dDev = nullptr;
    needsReset = 0;
    SetPresentParameters(nullptr);
}

int KwD3dDevice::CreateFontAndLine()
{
    // The negative height asks for characters 12 units high, not a 12-unit cell; 700 is bold.
    HRESULT hr = D3DXCreateFontA(d3dDev, -12, 0, 700, 0, FALSE, 0, 0, 0, 0, "Arial", &font);
    if (FAILED(hr)) {
        font = nullptr;
        KwLog(KWLOG_ERROR, "Cannot create a font. %s\n", ResultName(hr));
        return KWERR;
    }
    hr = D3DXCreateLine(d3dDev, &line);
    if (FAILED(hr)) {
        line = nullptr;
        KwLog(KWLOG_ERROR, "Cannot create a line. %s\n", ResultName(hr));
        // The font stays made here; Terminate or the next ResetNow releases it.
        return KWERR;
    }
    return KWOK;
}

void KwD3dDevice::ReleaseFontAndLine()
{
    if (font) {
        font->Release();
        font = nullptr;
    }
    if (line) {
        line->Release();
        line = nullptr;
    }
}

int KwD3dDevice::InitializeResources()
{
    // The chain stops at the first failure, and ReleaseResources below then frees the buffers
    // already made.
    if (xyz.CreateBuffers(this, PRIMITIVE_CAPACITY) && xyzNom.CreateBuffers(this, PRIMITIVE_CAPACITY) &&
        xyzCol.CreateBuffers(this, PRIMITIVE_CAPACITY) && xyzNomCol.CreateBuffers(this, PRIMITIVE_CAPACITY)) {
        return KWOK;
    }
    KwLog(KWLOG_ERROR, "Cannot allocate buffers for primitives.\n");
    ReleaseResources();
    return KWERR;
}

void KwD3dDevice::ReleaseResources()
{
    xyz.ReleaseBuffers();
    xyzNom.ReleaseBuffers();
    xyzCol.ReleaseBuffers();
    xyzNomCol.ReleaseBuffers();
    ReleaseAllBufferSets();
}

const char *KwD3dDevice::ResultName(HRESULT code)
{
    // HRESULT is signed and failures are negative; the cast lets them match the unsigned
    // constants.
    switch ((unsigned long)code) {
    case 0:
        return "D3D_OK";
    case 0x8007000EUL:
        return "E_OUTOFVIDEOMEMORY";
    case 0x8876017CUL:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case 0x88760868UL:
        return "D3DERR_DEVICELOST";
    case 0x8876086AUL:
        return "D3DERR_NOTAVAILABLE";
    case 0x8876086CUL:
        return "D3DERR_INVALIDCALL";
    default:
        return "Unknown error.";
    }
}

void KwD3dDevice::PrintResult(HRESULT code)
{
    KwLog(KWLOG_INFO, "%s\n", ResultName(code));
}

int KwD3dDevice::DrawBuffer(IDirect3DVertexBuffer9 *buffer, unsigned stride, DWORD fvf, int type, int used)
{
    int n = KwD3dPrimitiveCount(type, used);
    // Too few vertices for one primitive draw nothing and do not enter the count.
    if (n < 1 || !d3dDev) {
        return 0;
    }
    d3dDev->SetStreamSource(0, buffer, 0, stride);
    d3dDev->SetFVF(fvf);
    d3dDev->DrawPrimitive((D3DPRIMITIVETYPE)type, 0, n);
    drawCount.Add(n, used);
    return n;
}

int KwD3dDrawBuffer(KwD3dDevice *device, IDirect3DVertexBuffer9 *buffer, unsigned stride, DWORD fvf, int type,
                    int used)
{
    // Returns the number of primitives drawn, 0 without a device.
    return device ? device->DrawBuffer(buffer, stride, fvf, type, used) : 0;
}

IDirect3DVertexBuffer9 *KwD3dCreateVertexBuffer(KwD3dDevice *device, unsigned bytes, DWORD fvf)
{
    IDirect3DVertexBuffer9 *buffer = nullptr;
    // Starts as a failure, so a missing device takes the same reporting path as a refused buffer.
    HRESULT hr = D3DERR_INVALIDCALL;
    if (device && device->d3dDev) {
        // Dynamic buffers live in the default pool, so they must be released before a device reset
        // can succeed.
        hr = device->d3dDev->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, fvf,
                                                D3DPOOL_DEFAULT, &buffer, nullptr);
    }
    if (FAILED(hr)) {
        KwLog(KWLOG_ERROR, "Cannot create a vertex buffer. %s\n", KwD3dDevice::ResultName(hr));
        return nullptr;
    }
    return buffer;
}

void KwD3dReleaseVertexBuffer(IDirect3DVertexBuffer9 *buffer, void *locked)
{
    // The locked pointer serves only as a flag that the buffer is still locked. A failed unlock is
    // logged and the buffer released anyway; buffer itself must not be null.
    if (locked && FAILED(buffer->Unlock())) {
        KwLog(KWLOG_WARNING, "Unlocking vertex buffer failed\n");
    }
    buffer->Release();
}
