#ifndef AVMODELPOSE_H
#define AVMODELPOSE_H

// What posing an airplane's articulated model needs of its visual: the
// states of the model classes (gear, flaps, surfaces, ...) and the angles
// of named parts (turrets). A static visual does nothing and finds no part.

class AvModelPose
{
public:
    // a == b: the class's parts go to state a; else to the blend of the
    // states a and b by t (0 gives a, 1 gives b).
    virtual void SetState(int classId, int a, int b, double t) = 0;
    void SetSingleState(int classId, int state)
    {
        SetState(classId, state, state, 0.0);
    }
    virtual void SetClassFlag(int classId, int value) = 0;
    virtual void SetClassAngle1(int classId, double angle) = 0;
    virtual void SetPartAngles(int partIndex, double angle1, double angle2) = 0;  // -1: nothing
    virtual int FindPart(const char *upperCaseName) const = 0;  // -1 when unknown

protected:
    ~AvModelPose() = default;
};

#endif
