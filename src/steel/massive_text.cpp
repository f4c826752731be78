// Text format and listing of massive sections.
#include "steel/massive_text.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/number_format.h"

namespace {

// These bytes enclose a law name in the text. They let a name contain blanks, because read_name
// scans to the closing byte rather than to the next white space.
constexpr unsigned char kOpenQuote = 0xAE, kCloseQuote = 0xAF;

// Declared separately so that the format attribute can be attached: the compiler then checks the
// arguments against the format, which is parameter 2, with the values starting at parameter 3.
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* format, ...) {
    // One call adds at most 511 characters, and longer results are cut. Text of free length, such
    // as a law name, is therefore added to out directly and not through this function.
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = Num_Vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The length is capped at 511 so that a returned length larger than the buffer cannot make the
    // copy run past its end. A result of 0 or less adds nothing.
    if (n > 0) out.append(buffer, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof buffer) - 1)));
}

// Takes the char directly, so bytes above 0x7F, such as the quote bytes, need no cast here and
// count as non-blank whatever the locale is.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void skip(SectionTextReader& in) {
    while (in.pos < in.text.size() && is_space(in.text[in.pos])) ++in.pos;
}

// Returns a view into in.text, not a copy, so it is valid only as long as that text is. At the end
// of the input the view is empty, which callers must check for.
std::string_view token(SectionTextReader& in) {
    skip(in);
    std::size_t start = in.pos;
    while (in.pos < in.text.size() && !is_space(in.text[in.pos])) ++in.pos;
    return in.text.substr(start, in.pos - start);
}

// " %d": decimal with an optional sign.
bool read_int(SectionTextReader& in, int* out) {
    skip(in);
    const char* first = in.text.data() + in.pos;
    const char* last = in.text.data() + in.text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (first < last && *first == '+') ++first;
    // Conversion stops at the first character that does not fit: "3.5" gives 3 and leaves ".5" for
    // the next read. When nothing can be converted or the number does not fit an int, *out keeps
    // its old value.
    auto [p, ec] = std::from_chars(first, last, *out);
    if (ec != std::errc()) return false;
    // The position moves past the number only on success. After a failure just the leading white
    // space has been consumed, so the same token can still be read as something else.
    in.pos = static_cast<std::size_t>(p - in.text.data());
    return true;
}

// " %i": an optional sign, then hexadecimal after "0x" or "0X", octal after a
// leading 0, else decimal.
bool read_int_any_base(SectionTextReader& in, int* out) {
    skip(in);
    const char* first = in.text.data() + in.pos;
    const char* last = in.text.data() + in.text.size();
    bool negative = false;
    // The sign is taken off before the base is chosen, because the prefix follows it: "-0x10"
    // gives base 16 and, in the end, -16.
    if (first < last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    int base = 10;
    // The prefix counts only if a hexadecimal digit follows. A bare "0x" falls to the octal
    // branch, which reads the 0 and leaves the position at the "x".
    if (last - first >= 3 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X') && std::isxdigit(static_cast<unsigned char>(first[2]))) {
        base = 16;
        first += 2;
    } else if (first < last && *first == '0') {
        base = 8;
    }
    // std::from_chars would accept a minus of its own, so a second sign as in "--5" has to be
    // refused here. This also keeps the parsed value non-negative, so negating it below cannot
    // overflow.
    if (first >= last || *first == '+' || *first == '-') return false;
    long long value = 0;
    // Parsing goes into a long long so that words above the int range survive until the range
    // check. "0xFFFFFFFF" arrives as 4294967295, passes the check and is stored as -1.
    auto [p, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc()) return false;
    if (negative) value = -value;
    // A flag word is 32 bits: hexadecimal words with the top bit set stand for
    // the negative numbers the writer puts in decimal.
    if (value < std::numeric_limits<int>::min() || value > static_cast<long long>(std::numeric_limits<unsigned>::max())) return false;
    *out = static_cast<int>(static_cast<unsigned>(value));
    in.pos = static_cast<std::size_t>(p - in.text.data());
    return true;
}

// " %lf"
bool read_double(SectionTextReader& in, double* out) {
    skip(in);
    const char* first = in.text.data() + in.pos;
    const char* last = in.text.data() + in.text.size();
    if (first < last && *first == '+') ++first;
    // The general format takes both fixed and exponent notation, so "0.001" and "1e-3" are both
    // read. As with read_int, a failed conversion leaves *out and the token untouched.
    auto [p, ec] = std::from_chars(first, last, *out, std::chars_format::general);
    if (ec != std::errc()) return false;
    in.pos = static_cast<std::size_t>(p - in.text.data());
    return true;
}

// A law name between the quote bytes; longer names are refused.
bool read_name(SectionTextReader& in, std::string* out) {
    skip(in);
    // The cast is needed because plain char may be signed: the byte 0xAE would then compare as -82
    // and never equal 174.
    if (in.pos >= in.text.size() || static_cast<unsigned char>(in.text[in.pos]) != kOpenQuote) return false;
    // From here on the position has moved past the opening quote, so a failure further down does
    // not leave the reader at the start of the name.
    std::size_t start = ++in.pos;
    while (in.pos < in.text.size() && static_cast<unsigned char>(in.text[in.pos]) != kCloseQuote) ++in.pos;
    // The text ended without a closing quote.
    if (in.pos >= in.text.size()) return false;
    std::size_t length = in.pos - start;
    // Step over the closing quote before the length is checked. Two quotes with nothing between
    // them give an empty name, which is accepted.
    ++in.pos;
    if (length > kMaxLawNameLength) return false;
    out->assign(in.text.substr(start, length));
    return true;
}

const char* class_name(const SectionElementHeader* h) { return h && h->cls ? h->cls->long_name : "???"; }

int number_of(const SectionElementHeader& h) { return h.number; }

}  // namespace

// Writes the line that starts every element: class tag, external number, internal number.
// Read_Element_Header takes the fields in the same order, so the two must change together. Nothing
// is written when it returns 0.
int Write_Element_Header(std::string& out, const SectionElementHeader* h) {
    if (!h || !h->cls) return 0;
    append(out, "%s %d %d\n", h->cls->tag, h->external, h->number);
    return 1;
}

// The caller states which kind must come next, and any other tag is a failure. *h is filled only
// once all three fields have been read, but the input position may already have moved when 0 is
// returned.
int Read_Element_Header(SectionTextReader& in, int kind, SectionElementHeader* h) {
    const SectionElementClass* cls = Get_Section_Element_Class(kind);
    if (!cls || !h) return 0;
    std::string_view tag = token(in);
    if (tag.empty() || tag.size() > 20 || tag != cls->tag) return 0;
    int external = 0, number = 0;
    if (!read_int(in, &external) || !read_int(in, &number)) return 0;
    Init_Element_Header(h, kind, external);
    // Set after Init_Element_Header so that the number from the text is the one that stays. Later
    // elements refer to this one by it.
    h->number = number;
    return 1;
}

int Write_Section_Node(std::string& out, const SectionNode* node) {
    if (!node || !Write_Element_Header(out, &node->header)) return 0;
    // Six significant digits are kept, so a coordinate of 12.3456789 is written as 12.3457 and
    // comes back with that value.
    append(out, "%.6g %.6g\n", node->y, node->z);
    return 1;
}

int Write_Section_Edge(std::string& out, const SectionEdge* edge) {
    if (!edge || !edge->start || !edge->end || !Write_Element_Header(out, &edge->header)) return 0;
    // The end nodes are written by internal number, not external number. Read_Section_Edge looks
    // them up by the same number among the nodes already in the section.
    append(out, "%d %d %d %.6g\n", edge->type, number_of(edge->start->header), number_of(edge->end->header), edge->rise);
    return 1;
}

int Write_Stress_Strain_Law(std::string& out, const StressStrainLaw* law) {
    if (!law) return 0;
    const std::string name = law->name ? *law->name : "???";
    // The quote bytes never go raw into the file; such a name is not written.
    for (char c : name)
        if (static_cast<unsigned char>(c) == kOpenQuote || static_cast<unsigned char>(c) == kCloseQuote) return 0;
    // Both name checks come before the header is written, so a refused name leaves out unchanged.
    // The limit is the one read_name enforces.
    if (name.size() > kMaxLawNameLength) return 0;
    if (!Write_Element_Header(out, &law->header)) return 0;
    // The two text flags are worked out afresh: the count flag is set on every law written, and
    // the reference flag follows the pointer, whatever law->flags holds for it. The reader relies
    // on them to know which fields follow.
    int flags = (law->flags & ~LAW_TEXT_REFERENCE) | LAW_TEXT_COUNT | (law->reference ? LAW_TEXT_REFERENCE : 0);
    append(out, "%d ", flags);
    out += static_cast<char>(kOpenQuote);
    out += name;
    out += static_cast<char>(kCloseQuote);
    out += '\n';
    // A catalogue law is written without values, since read_law takes them from the catalogue
    // entry with the same name.
    if (!(law->flags & LAW_CATALOGUE)) {
        // This count must match the number of values the loop below writes, because read_law uses
        // it to find the end of the list.
        append(out, " %d", 14);
        for (double v : law->values) append(out, " %.6g", v);
        out += '\n';
    }
    // The referenced law is given by internal number, and read_law finds it only among laws read
    // before this one. It must therefore stand earlier in the section's list, and its number must
    // be above 0.
    if (law->reference) append(out, " %f %d\n", law->reference_factor, law->reference->header.number);
    return 1;
}

// The header and the line with kind and law number are common to all groups; what follows depends
// on the kind. A missing item found inside a list returns 0 with the earlier lines already in out,
// so the text is usable only after a return of 1.
int Write_Section_Group(std::string& out, const SectionGroup* g) {
    if (!g || !Write_Element_Header(out, &g->header)) return 0;
    append(out, "%d %d\n", g->kind, g->law ? g->law->header.number : 0);
    switch (g->kind) {
    case GROUP_POINTS:
        append(out, "%d\n", static_cast<int>(g->points.size()));
        for (const auto& p : g->points) {
            if (!p.node) return 0;
            // Points are stored as a node number with an area. Read_Section_Group needs that node
            // to be in the section already.
            append(out, "%d %.6g\n", p.node->header.number, p.area);
        }
        return 1;
    case GROUP_AREA:
        append(out, "%d\n", static_cast<int>(g->edges.size()));
        for (const auto* e : g->edges) {
            if (!e) return 0;
            append(out, "%d\n", e->header.number);
        }
        return 1;
    case GROUP_CIRCLE:
        if (!g->centre) return 0;
        append(out, "%d %.6g\n", g->centre->header.number, g->radius);
        return 1;
    case GROUP_LINES:
        append(out, "%d\n", static_cast<int>(g->lines.size()));
        for (const auto& l : g->lines) {
            if (!l.edge) return 0;
            append(out, "%d %.6g\n", l.edge->header.number, l.thickness);
        }
        return 1;
    default: return 0;
    }
}

// The order nodes, edges, laws, groups is part of the format. The reader resolves each number as
// it meets it: edges need their nodes, and groups need their law and their nodes or edges. On a
// return of 0, out may hold part of a section and should be dropped.
int Write_Massive_Section(std::string& out, const MassiveSection* s) {
    if (!s || !Write_Element_Header(out, &s->header)) return 0;
    append(out, "%d\n", static_cast<int>(s->nodes.size()));
    for (const auto& n : s->nodes)
        if (!Write_Section_Node(out, n.get())) return 0;
    append(out, "%d\n", static_cast<int>(s->edges.size()));
    for (const auto& e : s->edges)
        if (!Write_Section_Edge(out, e.get())) return 0;
    append(out, "%d\n", static_cast<int>(s->laws.size()));
    for (const auto& l : s->laws)
        if (!Write_Stress_Strain_Law(out, l.get())) return 0;
    append(out, "%d\n", static_cast<int>(s->groups.size()));
    for (const auto& g : s->groups)
        if (!Write_Section_Group(out, g.get())) return 0;
    return 1;
}

// ---------------------------------------------------------------- readers

std::unique_ptr<SectionNode> Read_Section_Node(SectionTextReader& in) {
    // The node is built only after the whole element has been read. It is not attached to a
    // section; the caller owns it and passes it to Add_Section_Node.
    SectionElementHeader h;
    double y = 0, z = 0;
    if (!Read_Element_Header(in, ELEMENT_NODE, &h) || !read_double(in, &y) || !read_double(in, &z)) return nullptr;
    auto node = Create_Section_Node(h.external, y, z);
    node->header.number = h.number;
    return node;
}

namespace {

// Shared by the attached and the unattached reader. It looks up references in s but does not add
// the law to it. The flags must be read first, as they decide whether a value count, values and a
// reference follow.
std::unique_ptr<StressStrainLaw> read_law(SectionTextReader& in, MassiveSection* s) {
    SectionElementHeader h;
    int flags = 0;
    std::string name;
    if (!Read_Element_Header(in, ELEMENT_LAW, &h) || !read_int_any_base(in, &flags) || !read_name(in, &name)) return nullptr;
    LawValues values{};
    if (flags & LAW_CATALOGUE) {
        const StressStrainLaw* cat = Find_Catalogue_Law(name.c_str());
        // A name the catalogue does not know fails the law, since the text holds no values to fall
        // back on.
        if (!cat) return nullptr;
        values = cat->values;
    } else {
        // Without the count flag the text has no count field, and ten values are expected. The
        // remaining entries then stay 0.
        int count = 10;
        if ((flags & LAW_TEXT_COUNT) && !read_int(in, &count)) return nullptr;
        // Values the line does not hold stay 0: a value that cannot be read
        // ends the list there (nothing of the next field is taken), and the
        // following element is read as usual.
        for (int i = 0; i < count; ++i) {
            double v = 0;
            if (!read_double(in, &v)) break;
            // Values past the fourteenth are still read, so that the position moves beyond them,
            // but are not stored. With a count of 16, the last two are dropped.
            if (i < 14) values[static_cast<std::size_t>(i)] = v;
        }
        if (count < 1) values.fill(0);
    }
    // The two text flags only describe the layout of the written line, so they are removed before
    // the law is created. Write_Stress_Strain_Law sets them again.
    auto law = Create_Stress_Strain_Law(h.external, flags & ~(LAW_TEXT_COUNT | LAW_TEXT_REFERENCE), name.c_str(), &values);
    law->header.number = h.number;
    if (flags & LAW_TEXT_REFERENCE) {
        double factor = 0;
        int number = 0;
        if (!read_double(in, &factor) || !read_int(in, &number)) return nullptr;
        // The factor is kept even when the number is 0 and no law gets attached.
        law->reference_factor = factor;
        if (number > 0) {
            StressStrainLaw* ref = Find_Section_Law_Number(s, number);
            // The referenced law must already be in the section, so a reference to a later law, or
            // to this one, ends the read.
            if (!ref) return nullptr;
            Set_Stress_Strain_Law_Reference(law.get(), ref, factor);
        }
    }
    return law;
}

}  // namespace

// The caller owns the result. No section is passed, so the law is added to none.
std::unique_ptr<StressStrainLaw> Read_Unattached_Law(SectionTextReader& in) { return read_law(in, nullptr); }

StressStrainLaw* Read_Stress_Strain_Law(SectionTextReader& in, MassiveSection* s) {
    if (!s) return nullptr;
    auto law = read_law(in, s);
    if (!law) return nullptr;
    // The pointer is taken before the move, because law is empty afterwards. The section owns the
    // law from then on, and the caller must not delete the returned pointer.
    StressStrainLaw* p = law.get();
    if (!Add_Section_Law(s, std::move(law))) return nullptr;
    return p;
}

SectionEdge* Read_Section_Edge(SectionTextReader& in, MassiveSection* s) {
    SectionElementHeader h;
    int type = 0, a = 0, b = 0;
    double rise = 0;
    // The type is read to get past its field but is not used further: the edge is built from its
    // two nodes and the rise alone.
    if (!s || !Read_Element_Header(in, ELEMENT_EDGE, &h) || !read_int(in, &type) || !read_int(in, &a) || !read_int(in, &b) ||
        !read_double(in, &rise))
        return nullptr;
    SectionNode* start = Find_Section_Node_Number(s, a);
    SectionNode* end = Find_Section_Node_Number(s, b);
    // Both nodes must already be in the section, which is why the nodes come before the edges in
    // the text.
    if (!start || !end) return nullptr;
    auto edge = Create_Section_Edge(h.external, start, end, rise);
    edge->header.number = h.number;
    SectionEdge* p = edge.get();
    Add_Section_Edge(s, std::move(edge));
    return p;
}

SectionGroup* Read_Section_Group(SectionTextReader& in, MassiveSection* s) {
    SectionElementHeader h;
    int kind = 0, law_number = 0;
    if (!s || !Read_Element_Header(in, ELEMENT_GROUP, &h) || !read_int(in, &kind) || !read_int(in, &law_number)) return nullptr;
    StressStrainLaw* law = Find_Section_Law_Number(s, law_number);
    // Every group needs a law that is already in the section; the lookup is done before the
    // group's items are read.
    if (!law) return nullptr;
    std::unique_ptr<SectionGroup> g;
    int count = 0;
    // Each case leaves g empty if its items cannot be read completely, and the single check after
    // the switch turns that into a failure. An unknown kind ends there too.
    switch (kind) {
    case GROUP_POINTS:
        g = Create_Point_Group(h.external, law);
        if (!read_int(in, &count)) {
            g.reset();
            break;
        }
        for (int i = 0; i < count; ++i) {
            int node = 0;
            double area = 0;
            if (!read_int(in, &node) || !read_double(in, &area) || !Find_Section_Node_Number(s, node)) {
                // A count of -1 marks a failed item, since this break leaves only the loop. The
                // check after the loop then discards the group with the points added so far.
                count = -1;
                break;
            }
            Add_Group_Point(g.get(), Find_Section_Node_Number(s, node), area);
        }
        // Catches the failure mark as well as a negative count in the text itself. A count of 0
        // passes and gives a group without points.
        if (count < 0) g.reset();
        break;
    case GROUP_AREA:
        g = Create_Area_Group(h.external, law);
        if (!read_int(in, &count)) {
            g.reset();
            break;
        }
        for (int i = 0; i < count; ++i) {
            int edge = 0;
            if (!read_int(in, &edge) || !Find_Section_Edge_Number(s, edge)) {
                // Same mark as for the points: an unreadable or unknown edge number discards the
                // whole group.
                count = -1;
                break;
            }
            Add_Group_Edge(g.get(), Find_Section_Edge_Number(s, edge));
        }
        if (count < 0) g.reset();
        break;
    case GROUP_CIRCLE: {
        int centre = 0;
        double radius = 0;
        // The circle has no count. It is created only when centre and radius were read and the
        // centre node exists; otherwise g stays empty.
        if (read_int(in, &centre) && read_double(in, &radius) && Find_Section_Node_Number(s, centre))
            g = Create_Circle_Group(h.external, law, Find_Section_Node_Number(s, centre), radius);
        break;
    }
    case GROUP_LINES:
        g = Create_Line_Group(h.external, law);
        if (!read_int(in, &count)) {
            g.reset();
            break;
        }
        for (int i = 0; i < count; ++i) {
            int edge = 0;
            double t = 0;
            if (!read_int(in, &edge) || !read_double(in, &t) || !Find_Section_Edge_Number(s, edge)) {
                count = -1;
                break;
            }
            Add_Group_Line(g.get(), Find_Section_Edge_Number(s, edge), t);
        }
        if (count < 0) g.reset();
        break;
    default: break;
    }
    if (!g) return nullptr;
    // The number from the text replaces the one the group was created with, before the section
    // takes ownership.
    g->header.number = h.number;
    SectionGroup* p = g.get();
    Add_Section_Group(s, std::move(g));
    return p;
}

// Rebuilds a section by attaching each element as soon as it is read, so that later ones can look
// it up by number. The unfinished section is held by s alone, so any early return frees it
// together with all that was added.
std::unique_ptr<MassiveSection> Read_Massive_Section(SectionTextReader& in) {
    SectionElementHeader h;
    if (!Read_Element_Header(in, ELEMENT_SECTION, &h)) return nullptr;
    auto s = Create_Massive_Section(h.external, 0);
    s->header.number = h.number;
    int count = 0;
    if (!read_int(in, &count)) return nullptr;
    for (int i = 0; i < count; ++i) {
        auto node = Read_Section_Node(in);
        // Unlike the other element readers used here, Read_Section_Node does not attach its
        // result, so the node is added here, and a refusal by the section ends the read.
        if (!node || !Add_Section_Node(s.get(), std::move(node))) return nullptr;
    }
    if (!read_int(in, &count)) return nullptr;
    for (int i = 0; i < count; ++i)
        if (!Read_Section_Edge(in, s.get())) return nullptr;
    if (!read_int(in, &count)) return nullptr;
    for (int i = 0; i < count; ++i)
        if (!Read_Stress_Strain_Law(in, s.get())) return nullptr;
    if (!read_int(in, &count)) return nullptr;
    for (int i = 0; i < count; ++i)
        if (!Read_Section_Group(in, s.get())) return nullptr;
    return s;
}

// ---------------------------------------------------------------- listing

int Print_Element_Header(std::string& out, const SectionElementHeader* h) {
    if (!h) return 0;
    // An element with external number 5, internal number 12 and a reference count of 2 ends in "5
    // (12, R2)". The trailing newline also closes the lines that the group listing begins.
    append(out, " %s %d (%d, R%d)\n", class_name(h), h->external, h->number, h->references);
    return 1;
}

int Print_Section_Node(std::string& out, const SectionNode* node) {
    if (!node) return 0;
    Print_Element_Header(out, &node->header);
    append(out, "     y = %.6g, z = %.6g\n", node->y, node->z);
    return 1;
}

int Print_Section_Edge(std::string& out, const SectionEdge* edge) {
    if (!edge) return 0;
    Print_Element_Header(out, &edge->header);
    // The listing shows the external numbers of the end nodes, whereas the text format stores the
    // internal ones. A missing node is shown as 0.
    append(out, "     type = %d, anf = %d, end = %d, stich = %.6g\n", edge->type, edge->start ? edge->start->header.external : 0,
           edge->end ? edge->end->header.external : 0, edge->rise);
    return 1;
}

int Print_Stress_Strain_Law(std::string& out, const StressStrainLaw* law) {
    if (!law) return 0;
    Print_Element_Header(out, &law->header);
    append(out, "     typ = %d, fkt = %d (%s)\n", Law_Typ(*law), Law_Function(*law), (law->flags & LAW_CATALOGUE) ? "extern" : "intern");
    out += "     name = ";
    // Added directly, so a long name is not cut by the buffer in append.
    out += law->name ? *law->name : "???";
    out += '\n';
    // Eight of the values are listed, for catalogue laws too, while the text format writes out the
    // full list for the other laws.
    const LawValues& v = law->values;
    append(out, "     betaD = %.6g (Druckfestigkeit in kN/m2)\n", v[LAW_BETA_D]);
    append(out, "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n", v[LAW_BETA_Z]);
    append(out, "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n", v[LAW_EPS_D]);
    append(out, "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n", v[LAW_EPS_Z]);
    append(out, "     epsu = %.6g (Grenzdehnung in mm/m)\n", v[LAW_EPS_U]);
    append(out, "     epsV = %.6g (Vordehnung in mm/m)\n", v[LAW_EPS_V]);
    append(out, "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n", v[LAW_EXPONENT]);
    append(out, "     steigung = %.6g (Steigung ftd/fyk)\n", v[LAW_SLOPE]);
    return 1;
}

int Print_Group_Items(std::string& out, const SectionGroup* g) {
    if (!g) return 0;
    switch (g->kind) {
    case GROUP_POINTS:
        append(out, " Querschnittspunktgruppe mit %d Punkten:\n", static_cast<int>(g->points.size()));
        for (const auto& p : g->points) {
            // The line is left open on purpose of layout: Print_Element_Header adds the node and
            // the newline.
            append(out, " Flaeche %.6g bei ", p.area);
            if (p.node) Print_Element_Header(out, &p.node->header);
        }
        return 1;
    case GROUP_AREA:
        append(out, " Querschnittsflaeche mit %d Kanten:\n", static_cast<int>(g->edges.size()));
        for (const auto* e : g->edges)
            if (e) Print_Element_Header(out, &e->header);
        return 1;
    case GROUP_CIRCLE:
        append(out, " Querschnittskreis mit Radius %.6g und ", g->radius);
        if (g->centre) Print_Element_Header(out, &g->centre->header);
        return 1;
    case GROUP_LINES:
        append(out, " Querschnittsliniengruppe mit %d Linien:\n", static_cast<int>(g->lines.size()));
        for (const auto& l : g->lines) {
            append(out, " Dicke %.6g bei ", l.thickness);
            if (l.edge) Print_Element_Header(out, &l.edge->header);
        }
        return 1;
    default: return 0;
    }
}

int Print_Section_Group(std::string& out, const SectionGroup* g) {
    if (!g) return 0;
    Print_Element_Header(out, &g->header);
    if (g->law) Print_Element_Header(out, &g->law->header);
    // The result is that of the item listing, so an unknown kind gives 0 although the headers of
    // the group and its law are already in out.
    return Print_Group_Items(out, g);
}

// The results of the element printers are not checked, so one element that cannot be listed does
// not stop the rest. This differs from Write_Massive_Section, which gives up at the first failure.
int Print_Massive_Section(std::string& out, const MassiveSection* s) {
    if (!s) return 0;
    Print_Element_Header(out, &s->header);
    append(out, " Groesste interne Elementnummer: %d\n", s->largest_number);
    append(out, " *** %d Querschnittsknoten ***\n", static_cast<int>(s->nodes.size()));
    for (const auto& n : s->nodes) Print_Section_Node(out, n.get());
    append(out, " *** %d Querschnittskanten ***\n", static_cast<int>(s->edges.size()));
    for (const auto& e : s->edges) Print_Section_Edge(out, e.get());
    append(out, " *** %d Spannungsdehnungslinien ***\n", static_cast<int>(s->laws.size()));
    for (const auto& l : s->laws) Print_Stress_Strain_Law(out, l.get());
    append(out, " *** %d Querschnittsgruppen ***\n", static_cast<int>(s->groups.size()));
    for (const auto& g : s->groups) Print_Section_Group(out, g.get());
    return 1;
}
