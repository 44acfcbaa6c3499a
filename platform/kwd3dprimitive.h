#ifndef KWD3DPRIMITIVE_H
#define KWD3DPRIMITIVE_H

// Primitive types, primitive counts and the rotating primitive buffer of the
// Direct3D layer, kept free of the window system so that their counting and
// wrapping are tested natively.

// The primitive types of the add and flush calls; the numbers are those of
// the device's own primitive types.
enum KwD3dPrimitiveType
{
    KWD3D_POINTLIST = 1,
    KWD3D_LINELIST = 2,
    KWD3D_LINESTRIP = 3,
    KWD3D_TRIANGLELIST = 4,
    KWD3D_TRIANGLESTRIP = 5,
    KWD3D_TRIANGLEFAN = 6
};

// Primitives that `vertices` vertices of the type make; 0 (draw nothing) for
// an unknown type or too few vertices.
int KwD3dPrimitiveCount(int type, int vertices);

// What every draw of the layer adds up, so that tests and benchmarks see the
// batching: draw calls made, primitives and vertices they drew.
struct KwD3dDrawCount
{
    long calls = 0;
    long primitives = 0;
    long vertices = 0;

    void Add(int primitiveCount, int vertexCount)
    {
        calls++;
        primitives += primitiveCount;
        vertices += vertexCount;
    }
};

// The vertices a strip, fan or line strip carries from a wrapper that filled
// up into the next one, so that the shape goes on unbroken: a fan keeps its
// centre and its last rim vertex, a triangle strip its last two vertices, a
// line strip its last vertex; lists carry nothing, as a full wrapper of the
// device's sizes ends on a whole primitive.
template <class Vertex>
class KwD3dCarry
{
public:
    // Called for each vertex appended; usedBefore is the wrapper's count
    // before it, so 0 marks a wrapper's first vertex (a fan's centre).
    void Note(const Vertex &v, int usedBefore)
    {
        if (usedBefore == 0) {
            first = v;
        }
        beforeLast = last;
        last = v;
    }
    // The vertices to append again to the next wrapper, in order; returns
    // their number (0 to 2).
    int Carried(int type, Vertex out[2]) const
    {
        switch (type) {
        case KWD3D_TRIANGLEFAN:
            out[0] = first;
            out[1] = last;
            return 2;
        case KWD3D_TRIANGLESTRIP:
            out[0] = beforeLast;
            out[1] = last;
            return 2;
        case KWD3D_LINESTRIP:
            out[0] = last;
            return 1;
        default:
            return 0;
        }
    }

private:
    Vertex first{}, beforeLast{}, last{};
};

// Eight wrappers of one vertex format used in turn. Appending goes to the
// current wrapper; when it fills up it draws itself, the index moves on (from
// the last back to the first) and a strip or fan continues in the next
// wrapper from the vertices it carries. A wrapper needs: Create(device,
// capacity), Release(), AddVertex(type, vertex), Flush(type), Used(),
// Capacity(). A strip's capacity must be even, so that a continued strip
// keeps its winding.
template <class Wrapper, class Vertex, class Device>
class KwD3dPrimitiveBuffer
{
public:
    enum { COUNT = 8 };

    int CreateBuffers(Device *device, int capacity)
    {
        for (int k = 0; k < COUNT; k++) {
            if (!wrapper[k].Create(device, capacity)) {
                for (int j = 0; j < k; j++) {
                    wrapper[j].Release();
                }
                return 0;
            }
        }
        current = 0;
        return 1;
    }
    void ReleaseBuffers()
    {
        for (Wrapper &w : wrapper) {
            w.Release();
        }
        current = 0;
    }
    void AddVertex(int type, const Vertex &v)
    {
        Wrapper &w = wrapper[current];
        if (w.Capacity() < 3) {
            return;  // no buffer, or too small to carry a shape on
        }
        carry.Note(v, w.Used());
        w.AddVertex(type, v);
        if (w.Used() == 0) {
            Advance();
            Vertex again[2];
            int n = carry.Carried(type, again);
            for (int i = 0; i < n; i++) {
                AddVertex(type, again[i]);
            }
        }
    }
    void Flush(int type)
    {
        if (wrapper[current].Used() > 0) {
            wrapper[current].Flush(type);
            Advance();
        }
    }
    int Current() const
    {
        return current;
    }
    Wrapper &At(int k)
    {
        return wrapper[k];
    }

private:
    void Advance()
    {
        current = (current + 1) % COUNT;
    }

    int current = 0;
    Wrapper wrapper[COUNT];
    KwD3dCarry<Vertex> carry;
};

#endif
