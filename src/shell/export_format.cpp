// The environment's component export format: export objects (parameter-block
// head, data part, optional comment, optional typed payload), key records
// (seven integers naming a result set, then a data part) and the section
// keywords of an export file.

#include "shell/export_format.h"

#include <cmath>
#include <cstring>

#include "base/textfile.h"
#include "platform/environment.h"

namespace {

// Entry 0 is the stand-by that Export_Keyword hands out for an index outside 1 to 4, so the real
// keywords must keep positions 1 to 4.
constexpr const char* KEYWORDS[] = {"#QEV_??????", "#QEV_HEADER", "#QEV_EINWNCHW", "#QEV_OBJECTS", "#QEV_PARAM"};

std::unique_ptr<VURExportPayload> create_param(VURExportObject&) { return std::make_unique<VURExportParamPayload>(); }

// Reads the flag number and, when its bit 0 is set, the data part behind it. The payload is handed
// over as the last step, so a failed read leaves out as it was.
int read_param(std::FILE* f, VURExportObject&, std::unique_ptr<VURExportPayload>& out) {
    auto p = std::make_unique<VURExportParamPayload>();
    if (!Scan_Decimal_Int(f, p->flags)) return 0;
    if ((p->flags & 1) && !Read_VURParam_Data(f, 0, 0, 0, p->data, VURPARAM_SIZE_FROM_FILE)) return 0;
    out = std::move(p);
    return 1;
}

// The counterpart of read_param: a null payload, or one of another class, is written as flag
// number 0, which read_param takes as a payload without a data part.
int write_param(std::FILE* f, const VURExportPayload* payload, const VURExportType&) {
    const auto* p = dynamic_cast<const VURExportParamPayload*>(payload);
    if (!p) return std::fprintf(f, "0\n") >= 0;
    if (std::fprintf(f, "%d\n", p->flags) < 0) return 0;
    return (p->flags & 1) ? Write_VURParam_Data(f, p->data) : 1;
}

bool write_text(std::FILE* f, const char* text) { return std::fputs(text, f) >= 0; }

// Skips past the next line that begins with the keyword.
bool skip_past(std::FILE* f, const char* keyword) { return Find_Keyword_Line(f, keyword, false) == 1; }

// The third entry of a column is the data index callers ask for; the column's position in the
// table is the place of its value among a record's doubles. APr, for example, has data index 18
// but stands at position 6. Reordering the rows would therefore change which value is read.
const VURExportColumns SUPPORT_COLUMNS{2, 13, {{{"ur", "mm", 12}, {"us", "mm", 13}, {"ut", "mm", 14},
                                                  {"vr", "\x89", 15}, {"vs", "\x89", 16}, {"vt", "\x89", 17},
                                                  {"APr", "kN", 18}, {"APs", "kN", 19}, {"APt", "kN", 20},
                                                  {"AMr", "kN/m", 21}, {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23},
                                                  {"kmod", "-", 24}}}};
// Data indices 0 to 11 here do not overlap with 12 to 23 of the support table. kmod has index 24
// and position 12 in both, and Get_Export_Key_Kmod relies on that position.
const VURExportColumns FORCE_COLUMNS{2, 13, {{{"ul", "mm", 0}, {"um", "mm", 1}, {"un", "mm", 2},
                                                {"vl", "\x89", 3}, {"vm", "\x89", 4}, {"vn", "\x89", 5},
                                                {"N", "kN", 6}, {"V\xC1", "kN", 7}, {"V\xD3", "kN", 8},
                                                {"T", "kN/m", 9}, {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11},
                                                {"kmod", "-", 24}}}};

}  // namespace

// Type number 1 goes into the file as it stands; Read_Export_Object compares with the literal 1,
// so the two must agree.
const VURExportType Export_Param_Type{1, create_param, read_param, write_param};

const char* Export_Keyword(int index) { return index >= 1 && index <= 4 ? KEYWORDS[index] : KEYWORDS[0]; }

// The newline in front puts the keyword at the start of a line, where the keyword search expects
// it.
int Write_Export_Keyword(std::FILE* f, int index) {
    return f && std::fprintf(f, "\n%s\n", Export_Keyword(index)) >= 0 ? 1 : 0;
}

int Find_Export_Keyword(std::FILE* f, int index, bool from_start) {
    return Find_Keyword_Line(f, Export_Keyword(index), from_start);
}

// Payload kind 1 attaches the parameter type and creates a payload when none is given. With
// another kind the payload is stored without a type descriptor, and Write_Export_Object writes
// payloads through the descriptor alone.
std::unique_ptr<VURExportObject> New_Export_Object(int type_word, int id, int value, const std::string& name,
                                                   int payload_kind, std::unique_ptr<VURExportPayload> payload) {
    auto o = std::make_unique<VURExportObject>();
    Set_VURParam_Head(type_word, id, value, name, o->head);
    if (payload_kind == 1) {
        o->type = &Export_Param_Type;
        o->payload = payload ? std::move(payload) : Export_Param_Type.create(*o);
    } else {
        o->payload = std::move(payload);
    }
    return o;
}

// Writes head, type number, data part, text and payload in the order Read_Export_Object expects; a
// change to one needs the same change in the other. A failure returns 0 at once and leaves what
// was already written in the file.
int Write_Export_Object(std::FILE* f, const VURExportObject& o) {
    if (!f || !write_text(f, "\n") || !Write_VURParam_Head(f, o.head)) return 0;
    // An empty text counts as none: the flag stays clear and no end mark follows, so the reader
    // does not look for one.
    const bool with_text = o.text && !o.text->empty();
    const int type_id = o.type ? o.type->type_id : 0;
    if (std::fprintf(f, "%d\n", type_id | (with_text ? EXPORT_TEXT_FLAG : 0)) < 0) return 0;
    if (!Write_VURParam_Data(f, o.data)) return 0;
    // Write_Text_Block reports success with 0, the reverse of the other writers here.
    if (with_text && (Write_Text_Block(f, *o.text) != 0 || !write_text(f, "#QEV_OBJECT_EOC\n"))) return 0;
    if (o.type) {
        if (o.type->write && !o.type->write(f, o.payload.get(), *o.type)) return 0;
        // The end mark lets a reader that does not know the type step over the payload.
        if (type_id != 0 && !write_text(f, "\n#QEV_OBJECT_EOD\n")) return 0;
    }
    // Also catches a stream error that an earlier write did not report itself.
    return std::ferror(f) ? 0 : 1;
}

// Returns null as soon as a part cannot be read; the stream then stands somewhere inside the
// object.
std::unique_ptr<VURExportObject> Read_Export_Object(std::FILE* f) {
    if (!f) return nullptr;
    auto o = std::make_unique<VURExportObject>();
    if (!Read_VURParam_Head(f, o->head)) return nullptr;
    int type_id = 0;
    if (!Scan_Decimal_Int(f, type_id)) return nullptr;
    const bool with_text = (type_id & EXPORT_TEXT_FLAG) != 0;
    // The text flag shares the number with the type, so it has to be removed before the type is
    // compared.
    type_id &= ~EXPORT_TEXT_FLAG;
    if (!Read_VURParam_Data(f, 0, 0, 0, o->data, VURPARAM_SIZE_FROM_FILE)) return nullptr;
    if (with_text) {
        o->text = Read_Text_Block(f);
        if (!skip_past(f, "#QEV_OBJECT_EOC")) return nullptr;
    }
    if (type_id == 1) {
        o->type = &Export_Param_Type;
        if (!Export_Param_Type.read(f, *o, o->payload)) return nullptr;
    }
    // For a type other than 1 the payload is passed over up to its end mark, and the object comes
    // back with head, data and text alone.
    if (type_id != 0 && !skip_past(f, "#QEV_OBJECT_EOD")) return nullptr;
    return o;
}

// Takes the owner's pointer by reference and leaves it null, so a second call does nothing.
void Free_Export_Object(std::unique_ptr<VURExportObject>& object) {
    if (!object) return;
    // The payload goes first: its descriptor may still look at the object.
    object->payload.reset();
    Free_VURParam_Head(object->head);
    Free_VURParam_Data(object->data);
    Free_Text(object->text);
    object.reset();
}

// A null or empty text removes the present one; the result is 1 in either case.
int Set_Export_Object_Text(VURExportObject& object, const char* text) {
    Free_Text(object.text);
    if (text && *text) object.text = std::string(text);
    return 1;
}

const std::string* Get_Export_Object_Text(const VURExportObject& object) {
    return object.text ? &*object.text : nullptr;
}

// Type word 2 marks a header. Its three integers and six strings are found by position, so a null
// string is stored as an absent entry instead of being left out.
std::unique_ptr<VURExportObject> Make_Export_Header() {
    auto h = New_Export_Object(2, 1, 0, "VURExportObject_Header", 0, nullptr);
    h->data.ints = {1, CurOb_Application_Number(), CurOb_Object_Id()};
    for (const char* s : {CurOb_Filername(), CurOb_Basicname(), CurOb_Suffixname(), CurOb_Programname(),
                          CurOb_Programstring(), CurOb_Versionstring()})
        h->data.strings.push_back(s ? std::optional<std::string>(s) : std::nullopt);
    return h;
}

int Write_Export_Header(std::FILE* f, const VURExportObject* header) {
    if (header) return Write_Export_Object(f, *header);
    const auto made = Make_Export_Header();
    return Write_Export_Object(f, *made);
}

// Brings the header to exactly three integers and six strings: a shorter one is filled with 0 and
// absent entries, a longer one is cut, so those positions can be read without a check. An object
// of another type word gives null, but has by then been consumed from the file.
std::unique_ptr<VURExportObject> Read_Export_Header(std::FILE* f) {
    auto o = Read_Export_Object(f);
    if (!o || o->head.type_word != 2) return nullptr;
    o->data.ints.resize(3, 0);
    o->data.doubles.clear();
    o->data.strings.resize(6);
    return o;
}

// The end object is built on the first call and kept; later calls change just its id before
// writing.
int Write_End_Of_Export_Block(std::FILE* f, int id) {
    static const auto end = New_Export_Object(1, 0, -1, "End_Of_VURExportBlock", 0, nullptr);
    end->head.id = id;
    return Write_Export_Object(f, *end);
}

// The id is compared with the head's value field, not with its id field. Empty slots are passed
// over and the first match wins; the object stays in the block.
VURExportObject* Find_Export_Object(int type_word, int id, const VURExportBlock& block) {
    for (int k = 0; k < block.objects.count(); ++k) {
        VURExportObject* o = block.objects.get(k);
        if (o && o->head.value == id && o->head.type_word == type_word) return o;
    }
    return nullptr;
}

// The key holds the id first and the type word second, the reverse of Find_Export_Object's
// arguments: {7, 3} looks for value 7 with type word 3.
VURExportObject* Find_VURExportParam_Obj(const std::array<int, 2>& key, const VURExportBlock& block) {
    VURExportObject* o = Find_Export_Object(key[1], key[0], block);
    if (!o) std::printf("Find_VURExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key[1], key[0]);
    return o;
}

int Write_Export_Key_Marker(std::FILE* f) { return f && std::fputs("\n<QEV\n", f) >= 0 ? 1 : 0; }

int Write_Export_Key(std::FILE* f, const VURExportKey& k) {
    return f && std::fprintf(f, "%d|%d|%d|%d|%d|%d|%d\n", k[0], k[1], k[2], k[3], k[4], k[5], k[6]) >= 0 ? 1 : 0;
}

// A line may end early, and the numbers it lacks stay -1: "4|2" gives 4, 2 and five times -1, and
// counts as read. Anything but a bar or a line end after a number makes it fail.
int Read_Export_Key(std::FILE* f, VURExportKey& key) {
    key.fill(-1);
    if (!f) return 0;
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (!Scan_Decimal_Int(f, key[k])) return 0;
        const int c = Read_Char(f);
        if (c == '\n') return 1;
        if (c != '|') return 0;
        // A bar after the seventh number means further fields, which are dropped with the rest of
        // the line.
        if (k + 1 == key.size()) {
            Skip_Line(f);
            return 1;
        }
    }
    return 0;
}

int Find_Export_Key_Marker(std::FILE* f, bool from_start) { return Find_Keyword_Line(f, "<QEV", from_start); }

// A -1 in the filter accepts any number at that place, and a null filter accepts any key. A -1 in
// the key is no wildcard: it fits only a -1 in the filter.
int Export_Key_Matches(const VURExportKey* key, const VURExportKey* filter) {
    if (!key) return 0;
    if (!filter) return 1;
    for (std::size_t k = 0; k < key->size(); ++k)
        if ((*filter)[k] != -1 && (*filter)[k] != (*key)[k]) return 0;
    return 1;
}

int Export_Key_Value(const VURExportKey& key, int index) {
    return index >= 0 && index < 7 ? key[static_cast<std::size_t>(index)] : 0;
}

int Write_Export_Key_Record(std::FILE* f, const VURExportKeyRecord& r) {
    return Write_Export_Key_Marker(f) && Write_Export_Key(f, r.key) && Write_VURParam_Data(f, r.data) ? 1 : 0;
}

// Takes the next record that fits the filter. The data part of a rejected record is not parsed;
// the search for the next marker runs over it. An unreadable key ends the search with 0. The key
// is stored before the data is read, so after a failure the record may hold a new key without its
// data.
int Read_Export_Key_Record(std::FILE* f, const VURExportKey* filter, VURExportKeyRecord& record) {
    while (Find_Export_Key_Marker(f, false) == 1) {
        VURExportKey key;
        if (!Read_Export_Key(f, key)) return 0;
        if (!Export_Key_Matches(&key, filter)) continue;
        record.key = key;
        return Read_VURParam_Data(f, 0, 0, 0, record.data, VURPARAM_SIZE_FROM_FILE);
    }
    return 0;
}

// The kind is the key's seventh number. A short key line leaves it at -1, which has no table.
const VURExportColumns* Export_Columns_Of_Kind(int kind) {
    if (kind == 1 || kind == 3) return &SUPPORT_COLUMNS;
    if (kind == 0 || kind == 2) return &FORCE_COLUMNS;
    return nullptr;
}

// Gives the position in the table, not the data index: 18 in the support table gives 6.
int Find_Export_Column_Index(const VURExportColumns& table, int data_index) {
    for (int k = 0; k < table.count; ++k)
        if (table.columns[static_cast<std::size_t>(k)].data_index == data_index) return k;
    return -1;
}

const VURExportColumn* Find_Export_Column(const VURExportColumns& table, int data_index) {
    const int position = Find_Export_Column_Index(table, data_index);
    return position < 0 ? nullptr : &table.columns[static_cast<std::size_t>(position)];
}

// Without indices, copies the first n doubles as they lie. With them, each data index is turned
// into a position: for kind 1, indices 18 and 24 read doubles 6 and 12. An index the table lacks,
// such as 0 there, gives 0.0 while the result stays 1. Without a table, out is zeroed and the
// result is 0.
int Get_Export_Key_Values(const VURExportKeyRecord& record, int n, const int* indices, double* out) {
    if (n <= 0 || !out) return 0;
    if (!indices) {
        for (int k = 0; k < n; ++k) out[k] = Get_VURParam_Double(record.data, k);
        return 1;
    }
    // Columns set in the record itself take precedence over those of its kind.
    const VURExportColumns* table = record.columns ? record.columns : Export_Columns_Of_Kind(record.key[6]);
    if (!table) {
        for (int k = 0; k < n; ++k) out[k] = 0;
        return 0;
    }
    for (int k = 0; k < n; ++k) {
        const int position = Find_Export_Column_Index(*table, indices[k]);
        out[k] = position < 0 ? 0.0 : Get_VURParam_Double(record.data, position);
    }
    return 1;
}

namespace {

// Both column tables list kmod, but it is read for kinds 2 and 3 alone.
bool carries_kmod(const VURExportKeyRecord& record) { return record.key[6] == 2 || record.key[6] == 3; }

// The object's own data part when it has a payload and that type word.
const VURParamData* typed_data(const VURExportObject* object, int type_word) {
    return object && object->payload && object->head.type_word == type_word ? &object->data : nullptr;
}

}  // namespace

double Get_Export_Key_Kmod(const VURExportKeyRecord& record) {
    return carries_kmod(record) ? Get_VURParam_Double(record.data, 12) : 0.0;
}

int Get_Export_Key_First_Int(const VURExportKeyRecord& record) {
    return carries_kmod(record) ? Get_VURParam_Int(record.data, 0) : 0;
}

// A result of 0 can mean a stored 0 as well as a missing object, a missing payload or another type
// word.
int Get_Export_Object_Int(const VURExportObject* object, int type_word, int index) {
    const VURParamData* d = typed_data(object, type_word);
    return d ? Get_VURParam_Int(*d, index) : 0;
}

double Get_Export_Object_Double(const VURExportObject* object, int type_word, int index) {
    const VURParamData* d = typed_data(object, type_word);
    return d ? Get_VURParam_Double(*d, index) : 0.0;
}

const std::string* Get_Export_Object_String(const VURExportObject* object, int type_word, int index) {
    const VURParamData* d = typed_data(object, type_word);
    return d ? Get_VURParam_String(*d, index) : nullptr;
}

// Unlike the getters above, this needs no payload and accepts type words 3 and 4.
int Get_Export_Object_Number(const VURExportObject* object) {
    if (!object || (object->head.type_word != 3 && object->head.type_word != 4)) return 0;
    return Get_VURParam_Int(object->data, 2);
}

// The point is reset first, so no old values remain. The result is 1 for any object with a
// payload, even when its type word or a clear bit 0 leaves the point at its defaults.
int Get_Export_Point_Data(const VURExportObject* object, VURExportPointData& point) {
    point = VURExportPointData{};
    if (!object || !object->payload) return 0;
    const auto* p = dynamic_cast<const VURExportParamPayload*>(object->payload.get());
    if (p && object->head.type_word == 3 && (p->flags & 1)) {
        for (std::size_t i = 0; i < point.ints.size(); ++i)
            point.ints[i] = Get_VURParam_Int(p->data, static_cast<int>(i));
        for (std::size_t i = 0; i < point.doubles.size(); ++i)
            point.doubles[i] = Get_VURParam_Double(p->data, static_cast<int>(i));
        // An absent entry and one beyond the count both read as no text.
        const std::string* text = Get_VURParam_String(p->data, 0);
        if (text && !p->data.strings.empty()) point.text = *text;
    }
    return 1;
}

// A null point stores default values and clears bit 0, so Get_Export_Point_Data then gives
// defaults and write_param writes no data part.
int Set_Export_Point_Data(VURExportObject* object, const VURExportPointData* point) {
    if (!object || object->head.type_word != 3) return 0;
    auto* p = dynamic_cast<VURExportParamPayload*>(object->payload.get());
    if (!p) return 0;
    const VURExportPointData zero;
    const VURExportPointData& v = point ? *point : zero;
    if (point)
        p->flags |= 1;
    else
        p->flags &= ~1;
    const std::string* text = v.text ? &*v.text : nullptr;
    // A null text with no source index leaves the string entry absent.
    const int text_map[] = {text ? 0 : -1};
    return Set_VURParam_Values(p->data, v.ints, {}, 5, {}, v.doubles, {}, 8, {},
                               std::span<const std::string* const>(&text, 1), text_map, 1, {});
}

// Fills out with three leading numbers and a 3 by 3 matrix in rows. Type word 4 supplies all
// twelve directly. Type word 3 supplies the three from doubles 1 to 3, and its matrix depends on
// mode: 1 is the stored matrix turned by the angle, 2 the turn alone, any other value the stored
// matrix as it is.
void Get_Export_Frame(const VURExportObject& o, int mode, int transpose, double out[12]) {
    // Remains the result for other type words, and supplies the matrix in mode 2 when the angle is
    // practically 0.
    const double unit[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(out, unit, sizeof unit);
    const VURParamData& d = o.data;
    if (o.head.type_word == 4) {
        for (int k = 0; k < 12; ++k) out[k] = Get_VURParam_Double(d, k);
    } else if (o.head.type_word == 3) {
        for (int k = 0; k < 3; ++k) out[k] = Get_VURParam_Double(d, k + 1);
        const double a = Get_VURParam_Double(d, 13);
        if (mode == 2) {
            if (std::fabs(a) > 1e-10) {
                // Replaces the second and third rows; the first stays 1, 0, 0. An angle of pi/2
                // (radians) gives about 0, 0, 1 and 0, -1, 0.
                const double rows[6] = {0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
                std::memcpy(out + 6, rows, sizeof rows);
            }
        } else {
            for (int k = 0; k < 9; ++k) out[3 + k] = Get_VURParam_Double(d, k + 4);
            if (mode == 1 && std::fabs(a) > 1e-10)
                for (int row = 0; row < 3; ++row) {
                    // Mixes the second and third columns of each row, which multiplies the stored
                    // matrix from the right by the matrix of mode 2. With a stored unit matrix
                    // both modes agree.
                    double& y = out[3 + row * 3 + 1];
                    double& z = out[3 + row * 3 + 2];
                    // Both old values are needed for z after y has been overwritten through its
                    // reference.
                    const double y0 = y, z0 = z;
                    y = std::cos(a) * y0 - std::sin(a) * z0;
                    z = std::sin(a) * y0 + std::cos(a) * z0;
                }
        }
    }
    // Swaps each pair across the diagonal once, since c starts at r + 1; the three leading numbers
    // are not touched.
    if (transpose)
        for (int r = 0; r < 3; ++r)
            for (int c = r + 1; c < 3; ++c) std::swap(out[3 + r * 3 + c], out[3 + c * 3 + r]);
}
