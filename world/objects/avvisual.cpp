/*
 * Makes a visual from a model file and passes posing and drawing calls on to the model it holds.
 * Create picks the class from the file's first line, then that class's Load hands the same file
 * name to its model's own reader through LoadModel. A visual owns its model: a second Load
 * replaces it and the destructor deletes it. A failed read leaves the pointer null, which the
 * forwarding methods test before each call.
 */
#include "world/objects/avvisual.h"

#include <stdio.h>
#include <string.h>

#include "core/kwstring.h"
#include "geometry/models/kwdnm.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualview.h"
#include "world/seams/avvisualdraw.h"

namespace {

// FirstLineKind returns an index into its word table as one of these values, so both lists must
// keep the same order, with KIND_UNKNOWN after the last word.
enum VisualKind { KIND_SURF, KIND_PICT2, KIND_TERRMESH, KIND_FIELD, KIND_DYNAMODEL, KIND_UNKNOWN };

// The kind named by the first line, upper-cased; the first keyword that
// begins the line wins, so text after it does not matter.
int FirstLineKind(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (fp == nullptr) {
        return KIND_UNKNOWN;
    }
    KwString line;
    const char *got = line.Fgets(fp);
    // Closed before the result is tested, so a file with no line to read does not leave its handle
    // open.
    fclose(fp);
    if (got == nullptr) {
        return KIND_UNKNOWN;
    }
    line.ToUpperCase();
    got = line.GetArray();
    static const char *const words[] = {"SURF", "PICT2", "TERRMESH", "FIELD", "DYNAMODEL"};
    for (int i = 0; i < (int)(sizeof(words) / sizeof(words[0])); i++) {
        // Only the beginning is compared: "Surf 2" has become "SURF 2", matches at i = 0 and gives
        // KIND_SURF, while a blank before the word would prevent the match.
        if (strncmp(got, words[i], strlen(words[i])) == 0) {
            return i;
        }
    }
    return KIND_UNKNOWN;
}

// A new model read from the file in place of the one held; null kept when
// the read fails.
template <class Model>
int LoadModel(Model *&model, const char *fileName, KWRESULT (Model::*read)(const char *))
{
    // The old model is gone before the new file is read, so a failed load does not bring it back,
    // and pointers from GetShell or GetModel are no longer valid.
    delete model;
    model = new Model;
    if ((model->*read)(fileName) != KWOK) {
        delete model;
        model = nullptr;
        return 0;
    }
    return 1;
}

}  // namespace

AvVisual *AvVisual::Create(const char *fileName)
{
    AvVisual *v = nullptr;
    switch (FirstLineKind(fileName)) {
    case KIND_SURF:
        v = new AvVisualStatic;
        break;
    case KIND_DYNAMODEL:
        v = new AvVisualDynamic;
        break;
    default:
        return nullptr;
    }
    // The caller owns the visual only once it is loaded; on failure it is deleted here through the
    // virtual destructor.
    if (v->Load(fileName) != 1) {
        delete v;
        return nullptr;
    }
    return v;
}

AvVisualStatic::~AvVisualStatic()
{
    // Defined here because the header only declares KwShellVisual, and delete needs the full type
    // to run its destructor.
    delete shell;
}

int AvVisualStatic::Load(const char *fileName)
{
    return LoadModel(shell, fileName, &KwShellVisual::ReadSrfFile);
}

void AvVisualStatic::Draw(const KwMatrix4x4 &view, double nearLimit, double farLimit, double slope,
                          const KwVec3 &pos, const KwAttitude &att, int flags)
{
    if (shell != nullptr) {
        // The pose goes before the limits, unlike in this method's own parameters. With flag 1,
        // flags of 0 still reach the shell as 3.
        shell->DrawAtPosition(view, pos, att, nearLimit, farLimit, slope, flag == 1 ? 3 : flags);
    }
}

void AvVisualStatic::DrawSimple(const KwVec3 &pos, const KwAttitude &att)
{
    if (shell != nullptr) {
        shell->DrawPolygonByPolygon(pos, att);
    }
}

void AvVisualStatic::DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                double shadowHeight, double nearLimit, double farLimit, double slope)
{
    if (shell != nullptr) {
        shell->DrawShadow(view, pos, att, shadowHeight, nearLimit, farLimit, slope);
    }
}

AvVisualDynamic::~AvVisualDynamic()
{
    delete model;
}

int AvVisualDynamic::Load(const char *fileName)
{
    return LoadModel(model, fileName, &KwDynamicModel::ReadDnmFile);
}

void AvVisualDynamic::SetState(int classId, int a, int b, double t)
{
    if (model == nullptr) {
        return;
    }
    // SetSingleState passes its state twice and so takes this branch.
    if (a == b) {
        model->SetClassState(classId, a);
    } else {
        model->InterpolateClassState(classId, a, b, t);
    }
}

void AvVisualDynamic::SetClassFlag(int classId, int value)
{
    if (model != nullptr) {
        model->SetClassFlag(classId, value);
    }
}

void AvVisualDynamic::SetClassAngle1(int classId, double angle)
{
    if (model != nullptr) {
        model->SetClassAngle1(classId, angle);
    }
}

void AvVisualDynamic::SetClassAngle2(int classId, double angle)
{
    if (model != nullptr) {
        model->SetClassAngle2(classId, angle);
    }
}

void AvVisualDynamic::SetPartAngles(int part, double angle1, double angle2)
{
    // A negative part is dropped, so the -1 that FindPart gives without a model may be passed on
    // unchecked.
    if (model != nullptr && part >= 0) {
        model->SetPartAngles(part, angle1, angle2);
    }
}

void AvVisualDynamic::SetApproachLights4(double elevation)
{
    if (model != nullptr) {
        model->SetApproachLights4(elevation);
    }
}

void AvVisualDynamic::SetApproachLights2(double elevation)
{
    if (model != nullptr) {
        model->SetApproachLights2(elevation);
    }
}

int AvVisualDynamic::FindPart(const char *name) const
{
    return model != nullptr ? model->FindPart(name) : -1;
}

void AvVisualDynamic::DrawSimple(const KwVec3 &pos, const KwAttitude &att)
{
    if (model != nullptr) {
        // This call has no view to give, so a default matrix fills the place; 3 is the value
        // AvVisualStatic::Draw passes for flag 1.
        model->DrawAtPositionWithFlags(KwMatrix4x4(), pos, att, 3);
    }
}

void AvVisualDynamic::Draw(const KwMatrix4x4 &view, double nearLimit, double farLimit, double slope,
                           const KwVec3 &pos, const KwAttitude &att, int flags)
{
    if (model != nullptr) {
        // The flag set by SetFlag has no effect here, unlike in AvVisualStatic::Draw.
        model->Draw(view, pos, att, nearLimit, farLimit, slope, flags);
    }
}

void AvVisualDynamic::DrawShadow(const KwMatrix4x4 &view, const KwVec3 &pos, const KwAttitude &att,
                                 double shadowHeight, double nearLimit, double farLimit, double slope)
{
    if (model != nullptr) {
        model->DrawShadow(view, pos, att, shadowHeight, nearLimit, farLimit, slope);
    }
}
