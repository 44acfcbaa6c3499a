#ifndef AVVISUAL_H
#define AVVISUAL_H

// AvVisual: the look of a template (airplane, ground object, weapon,
// carrier), posed and drawn through one interface whatever the model file
// is. AvVisualStatic holds a mesh (KwShellVisual, a mesh file beginning
// "SURF"); AvVisualDynamic an articulated model (KwDynamicModel, a file
// beginning "DYNAMODEL"). Visuals belong to their template and are shared
// by every object made from it; objects pose them through their property
// right before drawing.
//
// Every operation that forwards to the model does nothing while no model is
// loaded. The three cull values are the view-volume limits of the drawing
// code: near limit, far limit and the slope of the view (tangent of half the
// view angle). The shadow height is the height of the ground under the
// object.

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/kwvec.h"

class KwShellVisual;
class KwDynamicModel;

enum {
    AVVISUAL_NONE = 0,
    AVVISUAL_STATIC = 1,
    AVVISUAL_DYNAMIC = 2
};

class AvVisual
{
public:
    AvVisual() = default;
    virtual ~AvVisual() = default;
    AvVisual(const AvVisual &) = delete;
    AvVisual &operator=(const AvVisual &) = delete;

    // The visual the file's first line calls for, loaded; null when the file
    // cannot be opened, is empty, names no visual kind (also "PICT2",
    // "TERRMESH" and "FIELD" files) or fails to load.
    static AvVisual *Create(const char *fileName);

    int SetFlag(int value)
    {
        flag = value;
        return 1;
    }
    int GetFlag() const
    {
        return flag;
    }
    void SetSingleState(int classId, int state)
    {
        SetState(classId, state, state, 0.0);
    }

    virtual int GetType() const
    {
        return AVVISUAL_NONE;
    }
    virtual int Load(const char *)
    {
        return 0;
    }
    virtual void SetState(int, int, int, double)
    {
    }
    virtual void SetClassFlag(int, int)
    {
    }
    virtual void SetClassAngle1(int, double)
    {
    }
    virtual void SetClassAngle2(int, double)
    {
    }
    virtual void SetPartAngles(int, double, double)
    {
    }
    virtual void SetApproachLights4(double)
    {
    }
    virtual void SetApproachLights2(double)
    {
    }
    virtual void Hook(int)
    {
    }
    virtual int FindPart(const char *) const
    {
        return -1;
    }
    virtual void DrawSimple(const KwVec3 &, const KwAttitude &)
    {
    }
    virtual void Draw(const KwMatrix4x4 &, double, double, double, const KwVec3 &, const KwAttitude &, int)
    {
    }
    virtual void DrawShadow(const KwMatrix4x4 &, const KwVec3 &, const KwAttitude &, double, double, double,
                            double)
    {
    }

protected:
    int flag = 0;
};

class AvVisualStatic : public AvVisual
{
public:
    AvVisualStatic() = default;
    ~AvVisualStatic() override;
    int GetType() const override
    {
        return AVVISUAL_STATIC;
    }
    int Load(const char *fileName) override;
    // Flag 1 draws opaque and transparent polygons in one pass whatever the
    // caller's flags; else the caller's flags choose.
    void Draw(const KwMatrix4x4 &view, double nearLimit, double farLimit, double slope, const KwVec3 &pos,
              const KwAttitude &att, int flags) override;
    void DrawSimple(const KwVec3 &pos, const KwAttitude &att) override;
    void DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double shadowHeight,
                    double nearLimit, double farLimit, double slope) override;
    const KwShellVisual *GetShell() const
    {
        return shell;
    }

private:
    KwShellVisual *shell = nullptr;
};

class AvVisualDynamic : public AvVisual
{
public:
    AvVisualDynamic() = default;
    ~AvVisualDynamic() override;
    int GetType() const override
    {
        return AVVISUAL_DYNAMIC;
    }
    int Load(const char *fileName) override;
    // Equal states put every part of the class in that state, the fraction
    // unused; else the parts take the blend of the two by the fraction.
    void SetState(int classId, int a, int b, double t) override;
    void SetClassFlag(int classId, int value) override;
    void SetClassAngle1(int classId, double angle) override;
    void SetClassAngle2(int classId, double angle) override;
    void SetPartAngles(int part, double angle1, double angle2) override;  // nothing below 0
    void SetApproachLights4(double elevation) override;
    void SetApproachLights2(double elevation) override;
    int FindPart(const char *name) const override;
    void DrawSimple(const KwVec3 &pos, const KwAttitude &att) override;
    void Draw(const KwMatrix4x4 &view, double nearLimit, double farLimit, double slope, const KwVec3 &pos,
              const KwAttitude &att, int flags) override;
    void DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att, double shadowHeight,
                    double nearLimit, double farLimit, double slope) override;
    const KwDynamicModel *GetModel() const
    {
        return model;
    }

private:
    KwDynamicModel *model = nullptr;
};

#endif
