// Triangles and quadrilaterals of the result view.

#include "views/view_elements.h"

#include <istream>
#include <ostream>

// Gives the triangles and quadrilaterals of the result view their class descriptors and lets the
// area elements store and read the surface parameters of their corners. An area element writes the
// common element fields first and its corner parameters last, and its stream constructors read in
// the same order. Reading into an existing element goes through a fresh one, whose fields are then
// taken over.
ClassDesc& FEViewTri3D::Class_Desc() { return Registered_Class_Desc(555); }
ClassDesc& FEViewTri2D::Class_Desc() { return Registered_Class_Desc(554); }
ClassDesc& FEViewQuad3D::Class_Desc() { return Registered_Class_Desc(557); }
ClassDesc& FEViewQuad2D::Class_Desc() { return Registered_Class_Desc(556); }
ClassDesc& FEViewAreaTri3D::Class_Desc() { return Registered_Class_Desc(583); }
ClassDesc& FEViewAreaQuad3D::Class_Desc() { return Registered_Class_Desc(584); }

template <std::size_t N>
void CornerUV<N>::store(std::ostream& os) const {
    for (const Vec2f& p : uv) os << static_cast<double>(p.x) << ' ' << static_cast<double>(p.y) << '\n';
}

template <std::size_t N>
void CornerUV<N>::read(std::istream& is) {
    // Relies on >> skipping the blanks and line feeds that store puts between the numbers.
    for (Vec2f& p : uv) is >> p.x >> p.y;
}

template <std::size_t N>
void CornerUV<N>::store(std::streambuf& sb) const {
    // No count is written: the type fixes it, 6 floats for a triangle and 8 for a quadrilateral.
    for (const Vec2f& p : uv) {
        binWriteFloat(sb, p.x);
        binWriteFloat(sb, p.y);
    }
}

template <std::size_t N>
void CornerUV<N>::read(std::streambuf& sb) {
    for (Vec2f& p : uv) {
        binReadFloat(sb, p.x);
        binReadFloat(sb, p.y);
    }
}

// The member bodies are visible only here, so every corner count used elsewhere needs its
// instantiation in this place.
template struct CornerUV<3>;
template struct CornerUV<4>;

// ---- area triangles --------------------------------------------------------

FEViewAreaTri3D::FEViewAreaTri3D(std::istream& is) : ViewThing(is) {
    if (is.good()) cornerUV.read(is);
}

FEViewAreaTri3D::FEViewAreaTri3D(std::streambuf& sb) : ViewThing(sb) { cornerUV.read(sb); }

std::ostream& FEViewAreaTri3D::storeOnText(std::ostream& os) const {
    storeElementText(os);
    cornerUV.store(os);
    return os;
}

void FEViewAreaTri3D::storeOnBinary(std::streambuf& sb) const {
    storeElementBinary(sb);
    cornerUV.store(sb);
}

void FEViewAreaTri3D::readFromText(std::istream& is) {
    FEViewAreaTri3D fresh(is);
    assignElement(fresh);
    // assignElement knows nothing of the corner parameters; without this line the new corners
    // would keep the old ones.
    cornerUV = fresh.cornerUV;
}

void FEViewAreaTri3D::readFromBinary(std::streambuf& sb) {
    FEViewAreaTri3D fresh(sb);
    assignElement(fresh);
    cornerUV = fresh.cornerUV;
}

// ---- area quadrilaterals ------------------------------------------------------

FEViewAreaQuad3D::FEViewAreaQuad3D(std::istream& is) : ViewThing(is) {
    if (is.good()) cornerUV.read(is);
}

FEViewAreaQuad3D::FEViewAreaQuad3D(std::streambuf& sb) : ViewThing(sb) { cornerUV.read(sb); }

std::ostream& FEViewAreaQuad3D::storeOnText(std::ostream& os) const {
    storeElementText(os);
    cornerUV.store(os);
    return os;
}

void FEViewAreaQuad3D::storeOnBinary(std::streambuf& sb) const {
    storeElementBinary(sb);
    cornerUV.store(sb);
}

void FEViewAreaQuad3D::readFromText(std::istream& is) {
    FEViewAreaQuad3D fresh(is);
    // Unlike the triangle's assignElement, readQuad also makes a new centre on this element; the
    // centre of fresh refers to fresh, which ends with this call.
    readQuad(fresh);
    cornerUV = fresh.cornerUV;
}

void FEViewAreaQuad3D::readFromBinary(std::streambuf& sb) {
    FEViewAreaQuad3D fresh(sb);
    readQuad(fresh);
    cornerUV = fresh.cornerUV;
}
