// Ground-object placements and the model records bound to them.

#include "geometry/scenery/kwscenerygndobjmodel.h"

#include <string.h>

#include "geometry/scenery/kwscenery.h"

KwSceneryGndObjModel::KwSceneryGndObjModel() : position(KwVecOrigin()), attitude(0.0, 0.0, 0.0)
{
}

void KwSceneryGndObjModel::Reset()
{
    // The name is left alone, so the record still matches the same placements in a later binding,
    // and placements already bound keep pointing at it.
    model.CleanUp();
    position = KwVecOrigin();
    attitude.Set(0.0, 0.0, 0.0);
}

void KwSceneryGndObj::GetBoundingBox(KwVec3 &min, KwVec3 &max) const
{
    if (model == nullptr) {
        KwSceneryItem::GetBoundingBox(min, max);
        return;
    }
    // The box is in the model's own coordinates; the record's position and attitude play no part
    // in it.
    model->model.GetBoundingBox(min, max);
}

void KwScenery::BindGndObjModels(int n, KwSceneryGndObjModel *const models[])
{
    for (KwSceneryGndObj *g = FindNextGndObj(nullptr); g != nullptr; g = FindNextGndObj(g)) {
        for (int i = 0; i < n; ++i) {
            // The comparison is case-sensitive, null entries are passed over and the first match
            // wins: with records A, B, A, a placement of A gets index 0. A placement that matches
            // nothing keeps the model it had.
            if (models[i] != nullptr && strcmp(models[i]->name.GetArray(), g->GetObjectName()) == 0) {
                g->SetModel(models[i]);
                break;
            }
        }
    }
    for (KwScenery *child = FindNextChildScenery(nullptr); child != nullptr; child = FindNextChildScenery(child)) {
        child->BindGndObjModels(n, models);
    }
}
