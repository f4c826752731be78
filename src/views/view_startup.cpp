// Registration of the result view classes.

#include "views/view_startup.h"

#include <memory>

#include "geometry/geometry_startup.h"
#include "objects/errors.h"
#include "views/beam_view.h"
#include "views/view_edges.h"
#include "views/view_elements.h"
#include "views/view_layers.h"
#include "views/view_positions.h"
#include "views/view_vertices.h"
#include "views/view_vertices_2d.h"

namespace {

// Maps a class id to a default-built object of that class, owned by the caller. The order of the
// cases has no effect, since registration follows the class table. A new view class needs its case
// here, with the id its table row carries.
std::unique_ptr<Thing> prototype_of(std::int32_t id) {
    switch (id) {
    case 550: return std::make_unique<FEViewVertex2D>();
    case 558: return std::make_unique<FEViewVertexNode2D>();
    case 572: return std::make_unique<FEViewAreaVertex2D>();
    case 569: return std::make_unique<FEViewNode2D>();
    case 570: return std::make_unique<FEViewLineVertex2D>();
    case 554: return std::make_unique<FEViewTri2D>();
    case 556: return std::make_unique<FEViewQuad2D>();
    case 555: return std::make_unique<FEViewTri3D>();
    case 557: return std::make_unique<FEViewQuad3D>();
    case 583: return std::make_unique<FEViewAreaTri3D>();
    case 584: return std::make_unique<FEViewAreaQuad3D>();
    case 551: return std::make_unique<FEViewVertex3D>();
    case 559: return std::make_unique<FEViewVertexNode3D>();
    case 582: return std::make_unique<FEViewAreaVertex3D>();
    case 580: return std::make_unique<FEViewNode3D>();
    case 581: return std::make_unique<FEViewLineVertex3D>();
    case 553: return std::make_unique<FEViewEdge>();
    case 573: return std::make_unique<FEViewAreaEdge>();
    case 571: return std::make_unique<FEViewLineEdge>();
    case 574: return std::make_unique<FEViewLine>();
    case 560: return std::make_unique<FEViewPart>();
    case 564: return std::make_unique<FEViewWorld>();
    case 561: return std::make_unique<FEViewLayer>();
    case 562: return std::make_unique<FEViewLayerType>();
    case 563: return std::make_unique<FEViewLayerList>();
    case 565: return std::make_unique<FEViewPosition>();
    case 567: return std::make_unique<FEViewLineCutAreaSegment>();
    case 566: return std::make_unique<FEViewLineCut>();
    case 585: return std::make_unique<FEViewPlaneLineCut>();
    case 605: return std::make_unique<BORT3DNode>();
    case 606: return std::make_unique<BORT3DConstraintNode>();
    case 609: return std::make_unique<BORT3DSpringNode>();
    case 604: return std::make_unique<BORT3DBeamVertex>();
    case 603: return std::make_unique<BORT3DBeamEdge>();
    case 602: return std::make_unique<BORT3DBeam>();
    case 607: return std::make_unique<BORT3DBeamGroup>();
    case 608: return std::make_unique<BORT3DBeamFreeGroup>();
    case 601: return std::make_unique<BORT3DView>();
    // Null tells the registration loop that this id is not one of the view classes; it then skips
    // the row.
    default: return nullptr;
    }
}

}  // namespace

void Register_View_Classes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within the start-up below returns at once,
    // and the two error facilities are acquired a single time however often this function is
    // called.
    done = true;
    Register_Geometry_Classes();
    toolErrAcquire();
    pvwErrAcquire();
    std::size_t n = 0;
    // Class_Table also delivers the number of its rows through n, which bounds the loop.
    const ClassTableEntry* rows = Class_Table(&n);
    // Walks the whole table, so the prototypes are registered in table order. Each one is handed
    // over to the registry, which takes the ownership with the move.
    for (std::size_t i = 0; i < n; ++i)
        if (auto prototype = prototype_of(rows[i].id)) registerClassPrototype(rows[i].id, std::move(prototype));
}
