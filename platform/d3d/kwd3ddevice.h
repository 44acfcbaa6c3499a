#ifndef KWD3DDEVICE_H
#define KWD3DDEVICE_H

// The Direct3D 9 device of the engine. KwD3dDevice owns the device, its
// presentation parameters, a font, a line object and four rotating
// primitive buffers, and sets the view and world transforms; AvD3dDevice adds
// the engine's own resources. All drawing reaches the device through
// kwCurrentD3dDevice, which is null until AvStartDirect3D has started it.
//
// The device is created with D3DCREATE_FPU_PRESERVE so that the simulation's
// double arithmetic keeps its precision. A failed start or reset is reported
// and returned, never fatal: the caller decides. A reset is skipped while the
// window has no client area (minimised), and a reset that fails, or a device
// found lost, is retried by CheckDevice before the next frame.

#include <d3d9.h>
#include <d3dx9.h>

#include "platform/d3d/kwd3dbufferset.h"
#include "platform/d3d/kwd3dvertexbuffer.h"

class KwD3dDevice;

typedef KwD3dPrimitiveBuffer<KwD3dXyzBuffer, KwD3dXyzVertex, KwD3dDevice> KwD3dXyzPrimitiveBuffer;
typedef KwD3dPrimitiveBuffer<KwD3dXyzColBuffer, KwD3dXyzColVertex, KwD3dDevice> KwD3dXyzColPrimitiveBuffer;
typedef KwD3dPrimitiveBuffer<KwD3dXyzNomBuffer, KwD3dXyzNomVertex, KwD3dDevice> KwD3dXyzNomPrimitiveBuffer;
typedef KwD3dPrimitiveBuffer<KwD3dXyzNomColBuffer, KwD3dXyzNomColVertex, KwD3dDevice>
    KwD3dXyzNomColPrimitiveBuffer;

class KwD3dDevice
{
public:
    enum { PRIMITIVE_CAPACITY = 3072 };

    KwD3dDevice() = default;
    KwD3dDevice(const KwD3dDevice &) = delete;
    KwD3dDevice &operator=(const KwD3dDevice &) = delete;
    virtual ~KwD3dDevice();

    int Start(IDirect3D9 *d3d, HWND window);  // KWOK, or KWERR with no device
    int Reset(HWND window);                   // KWOK when the device works after it
    void Terminate();
    int CheckDevice();  // KWOK when the device may draw now (resets a lost one)
    int IsStarted() const
    {
        return d3dDev != nullptr;
    }

    virtual int InitializeResources();
    virtual void ReleaseResources();
    int CreateFontAndLine();
    void ReleaseFontAndLine();

    void SetViewTransform(double x, double y, double z, double h, double p, double b, double d);
    void MultiplyWorldTransform(double x, double y, double z, double h, double p, double b);

    static const char *ResultName(HRESULT code);
    static void PrintResult(HRESULT code);

    // Appends to a primitive buffer; the type is the one the batch is
    // flushed with, which a wrapper that fills up draws with.
    void AddXyzVertex(int type, double x, double y, double z);
    void AddXyzColVertex(int type, double x, double y, double z, int r, int g, int b, int a);
    void AddXyzNomVertex(int type, double x, double y, double z, double nx, double ny, double nz);
    void AddXyzNomColVertex(int type, double x, double y, double z, double nx, double ny, double nz, int r,
                            int g, int b, int a);
    void FlushXyz(int type);
    void FlushXyzCol(int type);
    void FlushXyzNom(int type);
    void FlushXyzNomCol(int type);
    void FlushAll(int type);

    // Lends a new set to the handle (releasing the one it had); null, with
    // the handle marked failed, when there is no memory for it.
    KwD3dBufferSet *CreateBufferSet(KwD3dBufferHandle &handle);
    void ReleaseBufferSet(KwD3dBufferSet *set);
    void ReleaseAllBufferSets();
    int BufferSetCount() const;

    // Makes one draw of a vertex buffer and counts it; 0 primitives draw
    // nothing and count nothing.
    int DrawBuffer(IDirect3DVertexBuffer9 *buffer, unsigned stride, DWORD fvf, int type, int used);

    HWND window = nullptr;
    IDirect3DDevice9 *d3dDev = nullptr;
    ID3DXFont *font = nullptr;
    ID3DXLine *line = nullptr;
    D3DPRESENT_PARAMETERS presentParameters{};
    KwD3dXyzPrimitiveBuffer xyz;
    KwD3dXyzNomPrimitiveBuffer xyzNom;
    KwD3dXyzColPrimitiveBuffer xyzCol;
    KwD3dXyzNomColPrimitiveBuffer xyzNomCol;
    KwD3dDrawCount drawCount;

private:
    void SetPresentParameters(HWND window);
    KwD3dBufferSet *setHead = nullptr, *setTail = nullptr;
    int ResetNow();
    int ClientIsEmpty() const;

    int needsReset = 0;  // a reset failed or was put off; CheckDevice retries
};

// The engine's device: adds the batched 2-D line buffer and the two
// textures of the field's map pass, loaded with the other resources from
// the current folder (the data folder) and null when their file is missing
// or bad: the map pass then draws plain points and untextured fills.
class AvD3dDevice : public KwD3dDevice
{
public:
    enum { LINE2D_CAPACITY = 512 };

    ~AvD3dDevice() override;
    int InitializeResources() override;
    void ReleaseResources() override;

    KwD3dXyzColBuffer line2D;
    IDirect3DTexture9 *runwayLightTexture = nullptr;  // "misc/rwlight.png"
    IDirect3DTexture9 *groundTileTexture = nullptr;   // "misc/groundtile.png"

private:
    void LoadTextures();
    void ReleaseTextures();
};

extern AvD3dDevice avD3dDevice;
extern KwD3dDevice *kwCurrentD3dDevice;

// Starts the engine's device on the window, terminating one still started
// (a second attach), and sets the first render states. KWOK or KWERR.
int AvStartDirect3D(HWND window);
// Terminates the engine's device; drawing then does nothing.
void AvEndDirect3D();
void AvSetSceneDefaults(KwD3dDevice &device);

#endif
