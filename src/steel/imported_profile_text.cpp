// Reader of one imported section block of the cross-section exchange file
// (after its "#Q%06d" keyword line) into Section_Outline and per-wall records.

#include "steel/imported_profile_text.h"

#include "base/textfile.h"
#include "sections/steel_section_shared.h"
#include "steel/steel_section_values.h"

#include <cstring>
#include <optional>
#include <string>

bool (*Cross_Section_Program_Available_Hook)() = nullptr;

// The null test comes first, so with no hook installed the answer is false and the extended
// records are not read.
bool Cross_Section_Program_Available() {
    return Cross_Section_Program_Available_Hook && Cross_Section_Program_Available_Hook();
}

namespace {

std::optional<std::string> Line(std::FILE* f, int size = 100) { return Read_Line_Stripped(size, f); }

}  // namespace

// Returns 0 on success and 1 on failure. The global outline is reset first and its counts are set
// last, so a failed read leaves zero nodes and walls even if arrays were partly filled. The output
// vectors are touched only on success.
int Read_Imported_Profile_Text(std::FILE* f, std::FILE* report, std::vector<int>* wall_types,
                               std::vector<WallValues>* wall_values, int* flags) {
    if (flags) *flags = 0;
    SectionOutlineRecord& O = Section_Outline;
    O.name = " ?????";
    O.n_nodes = O.n_walls = 0;
    O.given_flags = 0;
    O.code = 1;
    O.header_1 = O.header_2 = -1;
    if (!f) return 1;
    std::vector<int> types;
    std::vector<WallValues> values;
    auto l1 = Line(f);
    if (!l1) return 1;
    int code = 0, ext = 0;
    // Unlike %d, %i honours prefixes, so 010 reads as 8 and 0x10 as 16. The second number may be
    // missing.
    const int got = std::sscanf(l1->c_str(), " %i %i", &code, &ext);
    if (got < 1) return 1;
    const bool announced = got == 2 && ext > 0;
    const bool extended = announced && Cross_Section_Program_Available();
    O.code = code;
    O.header_1 = O.header_2 = 0;
    auto name = Line(f);
    if (!name) return 1;
    const std::size_t q1 = name->find('\'');
    if (q1 != std::string::npos) {
        const std::size_t q2 = name->find('\'', q1 + 1);
        // 'HEB 200' has its quotes at 0 and 8, giving 7 characters. Without a closing quote the
        // rest of the line is taken, cut to 27 characters; without any quote the placeholder name
        // stays.
        O.name = name->substr(q1 + 1, (q2 == std::string::npos ? name->size() : q2) - q1 - 1).substr(0, 27);
    }
    int n = 0;
    auto ln = Line(f);
    if (!ln || std::sscanf(ln->c_str(), " %d", &n) != 1 || n < 0) return 1;
    // The outline arrays have fixed capacity, so the count is tested before the first node is
    // stored.
    if (n > kMaxSectionNodes) {
        Write_Section_Text_Line(report, "Es sind zuviele Knoten im 5M-ZENT-Profil vorhanden.");
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        auto l = Line(f);
        int num = 0;
        float y = 0, z = 0;
        if (!l || std::sscanf(l->c_str(), " %d%f%f", &num, &y, &z) != 3) return 1;
        O.node_number[static_cast<std::size_t>(i)] = num;
        O.node_y[static_cast<std::size_t>(i)] = y;
        O.node_z[static_cast<std::size_t>(i)] = z;
    }
    int m = 0;
    auto lm = Line(f);
    if (!lm || std::sscanf(lm->c_str(), " %d", &m) != 1 || m < 0) return 1;
    if (m > kMaxSectionWalls) {
        Write_Section_Text_Line(report, "Es sind zuviele Kanten im 5M-ZENT-Profil vorhanden.");
        return 1;
    }
    // Walls refer to nodes by file number but are stored by position: with nodes 10, 20, 30 a wall
    // from 20 to 30 becomes 1 to 2. Duplicate numbers resolve to the first, unknown ones to -1,
    // which fails the read.
    auto index_of = [&](int number) {
        for (int i = 0; i < n; ++i)
            if (O.node_number[static_cast<std::size_t>(i)] == number) return i;
        return -1;
    };
    for (int i = 0; i < m; ++i) {
        auto l = Line(f);
        int num = 0, a = 0, b = 0;
        float t = 0;
        if (!l || std::sscanf(l->c_str(), " %d%d%d%f", &num, &a, &b, &t) != 4) return 1;
        const int ia = index_of(a), ib = index_of(b);
        if (ia < 0 || ib < 0) return 1;
        const std::size_t k = static_cast<std::size_t>(i);
        O.wall_number[k] = num;
        O.wall_start[k] = ia;
        O.wall_end[k] = ib;
        O.wall_t[k] = t;
        // Default record of type 0 with the thickness in the first two values. It stays in force
        // for walls that get no extended record.
        types.push_back(0);
        WallValues w{};
        w[0] = w[1] = t;
        values.push_back(w);
    }
    if (extended) {
        int k = 0;
        auto lk = Line(f);
        if (!lk || std::sscanf(lk->c_str(), " %d", &k) != 1) return 1;
        // Clamped so that the records stay within the vectors built above: 7 announced for 5 walls
        // reads 5, and a negative count reads none.
        const int count = std::min(std::max(k, 0), m);
        for (int i = 0; i < count; ++i) {
            auto l = Line(f, 200);
            int type = 0, x1, x2, x3;
            // All 13 fields must convert. x1 to x3 are parsed just to reach the nine values behind
            // them.
            WallValues w{};
            if (!l || std::sscanf(l->c_str(), " %d %d %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf", &type, &x1, &x2, &x3,
                                  &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]) != 13)
                return 1;
            types[static_cast<std::size_t>(i)] = type;
            values[static_cast<std::size_t>(i)] = w;
        }
        auto lf = Line(f, 200);
        int flag = 0;
        double v[8] = {};
        const int got_f = lf ? std::sscanf(lf->c_str(), " %d %lf %lf %lf %lf %lf %lf %lf %lf", &flag, &v[0], &v[1],
                                           &v[2], &v[3], &v[4], &v[5], &v[6], &v[7])
                             : 0;
        if (got_f < 1) return 1;
        DwqbSectionValuesRecord& D = Dwqb_Section_Values;
        // A value is taken when its flag bit is set and the line is long enough. got_f includes
        // the flag itself, so v[0] needs 2 conversions and v[1] needs 3. Fields not taken keep
        // their earlier contents in the global record.
        if ((flag & 0x04) && got_f >= 2) {
            D.It = v[0];
            O.given_flags |= GIVEN_IT;
        }
        if ((flag & 0x08) && got_f >= 3) {
            D.Iw = v[1];
            O.given_flags |= GIVEN_IW;
        }
        // This group uses v[2] to v[7] as a unit, so it needs the full nine conversions; a shorter
        // line leaves the whole group unset.
        if ((flag & 0x20) && got_f >= 9) {
            D.warping[0] = v[2];
            D.yM = v[3];
            D.zM = v[4];
            D.warping[1] = v[5];
            D.warping[2] = v[6];
            D.warping[3] = v[7];
            O.given_flags |= GIVEN_SHEAR_CENTRE;
        }
    }
    O.n_walls = m;
    O.n_nodes = n;
    if (wall_types) *wall_types = std::move(types);
    if (wall_values) *wall_values = std::move(values);
    return 0;
}
