// An invisible rectangle that still takes touches: a graphic with an empty mesh, for tap areas
// that draw nothing.
#pragma once

#include "platform/engine/Graphic.h"

class cNonDrawingGraphic : public engine::Graphic {
protected:
    void PopulateMesh(engine::UIMesh& mesh) const override { mesh.Clear(); }
};
