// Text form of a user-defined CLT product in the data-set store.
#include <algorithm>
#include <cstdio>

#include "base/text_tools.h"
#include "materials/clt.h"

namespace {

constexpr int USER_CLT_VERSION = 3;

// Blanks and line ends of the name are stored as blank codes so that the
// name reads back as one token; an empty name is stored as one coded blank.
std::string Encode_Name(const std::string& name) {
    // The record holds at most 255 bytes of name; a longer one would not
    // read back.
    std::string s = name.empty() ? std::string(" ") : name.substr(0, 255);
    Encode_Blank_Codes(s);
    return s;
}

std::string Decode_Name(std::string s) {
    Decode_Blank_Codes(s);
    return s;
}

}  // namespace

void Write_User_Clt_Material(std::FILE* stream, const CltProduct* product) {
    if (!stream || !product) return;
    const int n = std::clamp(product->layer_count, 0, CLT_MAX_LAYERS);
    std::fprintf(stream, " %d\n", USER_CLT_VERSION);
    std::fprintf(stream, " %s\n", Encode_Name(product->name).c_str());
    std::fprintf(stream, " %d %d  %lf  %lf  %lf %lf %d\n", product->narrow_faces_glued,
                 product->adhesive_temperature_resistant, product->fv_k, product->fr_k, product->ftor_k,
                 product->charring_rate, n);
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = product->layers[static_cast<std::size_t>(i)];
        std::fprintf(stream, " %d  %d %d  %lf\n", l.direction, l.material_type, l.grade, l.thickness);
    }
}

bool Read_User_Clt_Material(std::FILE* stream, CltProduct* product) {
    if (!stream || !product) return false;
    CltProduct p = *product;
    int version = 0;
    char name[256] = {};
    if (std::fscanf(stream, " %d", &version) != 1 || std::fscanf(stream, " %255s", name) != 1) return false;
    p.name = Decode_Name(name);
    int count = 0;
    if (version <= 1) {
        if (std::fscanf(stream, " %d  %lf %lf %d", &p.narrow_faces_glued, &p.fv_k, &p.ftor_k, &count) != 4) return false;
    } else if (version == 2) {
        if (std::fscanf(stream, " %d  %lf %lf %lf %d", &p.narrow_faces_glued, &p.fv_k, &p.fr_k, &p.ftor_k, &count) != 5)
            return false;
    } else if (std::fscanf(stream, " %d%d %lf%lf%lf%lf %d", &p.narrow_faces_glued, &p.adhesive_temperature_resistant,
                           &p.fv_k, &p.fr_k, &p.ftor_k, &p.charring_rate, &count) != 7) {
        return false;
    }
    count = std::clamp(count, 0, CLT_MAX_LAYERS);
    for (int i = 0; i < count; ++i) {
        CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        if (std::fscanf(stream, " %d  %d %d  %lf", &l.direction, &l.material_type, &l.grade, &l.thickness) != 4)
            return false;
    }
    p.layer_count = count;
    *product = std::move(p);
    return true;
}

void Limit_Clt_Strength_Input(double* value) {
    if (value && *value <= 0.01) *value = 0.01;
}
