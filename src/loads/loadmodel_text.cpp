// Text form of the load-case library: the section "Einwirkungen" of the
// component input file.

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/number_format.h"
#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "loads/loadmodel.h"
#include "loads/scan.h"
#include "platform/codepage.h"

namespace {

// ---------------------------------------------------------------- writing

// The type a record is written with: its own, or while write hooks are in
// force the one they map its type id to (none when the slot is null).
const TypeOps* Write_Type(const TypeOps* own, TypeGetter LoadTypeHooks::*slot) {
    const LoadTypeHooks* hooks = Loads_State().Write_Type_Hooks;
    if (!hooks) return own;
    TypeGetter getter = hooks->*slot;
    return getter ? getter(own ? own->type_id : 0) : nullptr;
}

int Type_Id(const TypeOps* type) { return type ? type->type_id : 0; }

bool Write_Payload(std::FILE* f, const LibRecord& owner, const TypeOps* type, const TypePayload* data) {
    if (!type || !type->write) return true;
    return type->write(f, owner, data, *type) != 0;
}

bool Write_Lastbild(std::FILE* f, const Lastbild& p) {
    const TypeOps* type = Write_Type(p.type, &LoadTypeHooks::picture);
    return Num_Fprintf(f, "%d\n", Type_Id(type)) >= 0 && Write_Payload(f, p, type, p.data.get());
}

bool Write_Lf(std::FILE* f, const Lastfall& lf) {
    if (lf.extra_kind < 0 || lf.extra_kind > 2 || (lf.extra_kind == 2 && !lf.params)) return false;
    const TypeOps* type = Write_Type(lf.type, &LoadTypeHooks::load_case);
    if (!Write_VURParam_Head(f, lf.head)) return false;
    if (Num_Fprintf(f, "%d\n", lf.folder ? lf.folder->head.value : -1) < 0) return false;
    if (Num_Fprintf(f, "%d", Type_Id(type)) < 0) return false;
    if (lf.extra_kind != 0 && Num_Fprintf(f, " %d", lf.extra_kind) < 0) return false;
    if (std::fputc('\n', f) == EOF) return false;
    if (!Write_Payload(f, lf, type, lf.data.get())) return false;
    if (lf.extra_kind == 2 && !Write_VURParam_Data(f, *lf.params)) return false;
    if (Num_Fprintf(f, "%d\n", static_cast<int>(lf.pictures.size())) < 0) return false;
    for (auto& p : lf.pictures)
        if (!p || !Write_Lastbild(f, *p)) return false;
    return true;
}

bool Write_Einw(std::FILE* f, const Einwirkung& a) {
    const TypeOps* type = Write_Type(a.type, &LoadTypeHooks::action);
    if (!Write_VURParam_Head(f, a.head)) return false;
    // The folder section is always written, so the flags always announce it.
    if (Num_Fprintf(f, "%d %d %d %d %d\n", Type_Id(type), a.category, a.psi_type, a.flags | EINW_HAS_FOLDERS,
                      a.duration) < 0)
        return false;
    if (!Write_Payload(f, a, type, a.data.get())) return false;
    if (Num_Fprintf(f, "%d\n", static_cast<int>(a.folders.size())) < 0) return false;
    for (auto& o : a.folders)
        if (!o || !Write_LfOrdner(f, *o)) return false;
    if (Num_Fprintf(f, "%d\n", static_cast<int>(a.load_cases.size())) < 0) return false;
    for (auto& lf : a.load_cases)
        if (!lf || !Write_Lf(f, *lf)) return false;
    return true;
}

// ---------------------------------------------------------------- reading

// More records of one kind than this in one file are damage.
constexpr int LOAD_RECORDS_MAX = 100000;

std::string Duplicate_Text(const char* what, int number) {
    return Cp850(std::string(what) + " " + std::to_string(number) + " ist doppelt vorhanden");
}

// The words of an action within their values: its number positive (the
// checks refer to actions by it), category 0 to 7, psi type 0 to 11 (0 in
// older files), only the known flag bits, a load-duration class 0 to 4 with
// no other bit than the automatic-class bit.
bool Action_Words_In_Range(const Einwirkung& a) {
    if (!Check_Read_Int("Nummer einer Einwirkung", a.head.id, 1, INT_MAX) ||
        !Check_Read_Int("Kategorie der Einwirkung", a.category, 0, 7) ||
        !Check_Read_Int("Psi-Typ der Einwirkung", a.psi_type, 0, 11))
        return false;
    constexpr int known_flags = EINW_HAS_FOLDERS | EINW_IMPERFECTIONS | EINW_VIBRATIONS;
    if ((a.flags & ~known_flags) != 0) {
        Note_Read_Refusal(Cp850("Kennwort der Einwirkung " + std::to_string(a.head.id) + " = " +
                                std::to_string(a.flags) + " (erlaubt: Bits 0x1, 0x2, 0x10000)"));
        return false;
    }
    constexpr int automatic_class = 1 << 24;
    if ((a.duration & ~(automatic_class | 0xF)) != 0 || (a.duration & 0xF) > 4) {
        Note_Read_Refusal(Cp850("Klasse der Lasteinwirkungsdauer der Einwirkung " + std::to_string(a.head.id) +
                                " = " + std::to_string(a.duration) + " (erlaubt: 0 bis 4, Bit 0x1000000)"));
        return false;
    }
    return true;
}

// Every record's head line has the same fields (type word, number, name,
// value, comment flag), so the head line of another record moved to a
// record's place fits every line's shape: only its type word and number tell
// whose it is. A head that is not the record's is refused, naming its line,
// before its type, number and name are taken into the wrong record.
bool Head_Refused(std::FILE* f, long at, const VURParamHead& head, const char* wanted) {
    char text[240];
    std::snprintf(text, sizeof text, "Zeile %d: die Kopfzeile (0x%x, Nummer %d) steht an der Stelle der Kopfzeile %s.",
                  Line_Of_Field(f, at), static_cast<unsigned>(head.type_word), head.id, wanted);
    Note_Read_Refusal(Cp850(text));
    return false;
}

// An action's type word is its kind as the program writes it: 0 for a
// permanent action (category 1), 1 for every other; its number is at least 1.
bool Action_Head_Fits(std::FILE* f, long at, const Einwirkung& a) {
    const int kind = a.category == 1 ? 0 : 1;
    if (a.head.type_word == kind && a.head.id >= 1) return true;
    const std::string wanted = "einer Einwirkung der Kategorie " + std::to_string(a.category) + " (0x" +
                               std::to_string(kind) + ", Nummer ab 1)";
    return Head_Refused(f, at, a.head, wanted.c_str());
}

// A load case's type word is its superposition kind, 0 to 56; its number is
// at least 1.
bool Load_Case_Head_Fits(std::FILE* f, long at, const Lastfall& lf) {
    if (lf.head.type_word >= 0 && lf.head.type_word <= 56 && lf.head.id >= 1) return true;
    return Head_Refused(f, at, lf.head, "eines Lastfalls (0x0 bis 0x38, Nummer ab 1)");
}

bool Read_Payload(std::FILE* f, LibRecord& owner, const TypeOps* type, PayloadPtr& slot) {
    if (!type || !type->read) return true;
    PayloadPtr data;
    if (!type->read(f, owner, nullptr, data)) return false;
    slot = std::move(data);
    return true;
}

bool Read_Lastbild(std::FILE* f, Lastfall& lf) {
    int type_id = 0;
    if (!Scan_Decimal_Int(f, type_id)) return false;
    Record_End(f, 1);
    auto p = std::make_unique<Lastbild>();
    p->owner = &lf;
    p->type = Find_Lastbild_Type(type_id);
    if (!Read_Payload(f, *p, p->type, p->data)) return false;
    lf.pictures.push_back(std::move(p));
    return true;
}

bool Read_Lf(std::FILE* f, Einwirkung& a, bool with_folders, std::set<int>& ids) {
    auto lf = std::make_unique<Lastfall>();
    lf->action = &a;
    const long at = std::ftell(f);
    if (!Read_VURParam_Head(f, lf->head) || !Load_Case_Head_Fits(f, at, *lf)) return false;
    // Collectives name load cases by their numbers within the action.
    if (!ids.insert(lf->head.id).second) {
        Note_Read_Refusal(Duplicate_Text("Lastfall", lf->head.id));
        return false;
    }
    if (with_folders) {
        int folder = 0;
        if (!Scan_Decimal_Int(f, folder)) return false;
        Record_End(f, 1);
        if (folder >= 0) {
            lf->folder = Find_LfOrdner_By_Number(&a, folder);
            if (!lf->folder) return false;
        }
    }
    int type_id = 0;
    if (!Scan_Decimal_Int(f, type_id)) return false;
    int extra[1] = {0};
    if (Read_Line_Ints(f, extra) < 0) return false;
    // The type alone, or with the kind of the load case's extra block (1 or
    // 2; the kind 0 is not written).
    Record_End(f, extra[0] == 1 || extra[0] == 2 ? 2 : 1, 0);
    lf->type = Find_Lf_Type(type_id);
    if (!Read_Payload(f, *lf, lf->type, lf->data)) return false;
    lf->extra_kind = extra[0];
    if (lf->extra_kind == 2) {
        auto block = std::make_unique<VURParamData>();
        if (!Read_VURParam_Data(f, 0, 0, 0, *block, VURPARAM_SIZE_FROM_FILE)) return false;
        lf->params = std::move(block);
    } else if (lf->extra_kind != 0 && lf->extra_kind != 1) {
        return false;
    }
    int pictures = 0;
    if (!Scan_Decimal_Int(f, pictures) || !Check_Read_Count("Anzahl der Lastbilder", pictures, LOAD_RECORDS_MAX))
        return false;
    Record_End(f, 1);
    for (int i = 0; i < pictures; ++i)
        if (!Read_Lastbild(f, *lf)) return false;
    a.load_cases.push_back(std::move(lf));
    return true;
}

std::unique_ptr<Einwirkung> Read_Einw(std::FILE* f) {
    auto a = std::make_unique<Einwirkung>();
    const long at = std::ftell(f);
    if (!Read_VURParam_Head(f, a->head)) return nullptr;
    int type_id = 0;
    if (!Scan_Decimal_Int(f, type_id)) return nullptr;
    int words[4] = {0, 0, 0, 0};
    if (Read_Line_Ints(f, words) < 0) {
        // End of the file instead of a line: the defaults of an older file.
        words[0] = a->head.type_word == 0 ? 1 : 2;
        words[1] = 1;
        words[2] = 0;
        words[3] = 0;
    }
    // Type, category, psi type, flags and load-duration class on one line.
    Record_End(f, 5, 0);
    a->category = words[0];
    a->psi_type = words[1];
    a->flags = words[2];
    a->duration = words[3];
    // A value out of range is named with the head line where that line is
    // not an action's.
    const bool in_range = Action_Words_In_Range(*a);
    const std::string out_of_range = in_range ? std::string() : Read_Refusal();
    if (!Action_Head_Fits(f, at, *a)) {
        if (!in_range) Note_Read_Refusal(Read_Refusal() + " " + out_of_range);
        return nullptr;
    }
    if (!in_range) return nullptr;
    a->type = Find_Einw_Type(type_id);
    if (!Read_Payload(f, *a, a->type, a->data)) return nullptr;
    const bool with_folders = (a->flags & EINW_HAS_FOLDERS) != 0;
    if (with_folders) {
        int n = 0;
        if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Lastfallordner", n, LOAD_RECORDS_MAX))
            return nullptr;
        Record_End(f, 1);
        std::vector<int> parents;
        for (int i = 0; i < n; ++i) {
            int parent = -1;
            auto o = Read_LfOrdner(f, *a, parent);
            if (!o) return nullptr;
            a->folders.push_back(std::move(o));
            parents.push_back(parent);
        }
        // Parents are resolved once all folders are there: a folder may name
        // one that follows it.
        for (std::size_t i = 0; i < parents.size(); ++i) {
            if (parents[i] < 0) continue;
            a->folders[i]->parent = Find_LfOrdner_By_Number(a.get(), parents[i]);
            if (!a->folders[i]->parent) return nullptr;
        }
    }
    int n = 0;
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Lastfälle", n, LOAD_RECORDS_MAX)) return nullptr;
    Record_End(f, 1);
    std::set<int> ids;
    for (int i = 0; i < n; ++i)
        if (!Read_Lf(f, *a, with_folders, ids)) return nullptr;
    a->flags |= EINW_HAS_FOLDERS;
    return a;
}

}  // namespace

int Write_LfOrdner(std::FILE* f, const Lastfallordner& o) {
    const TypeOps* type = Write_Type(o.type, &LoadTypeHooks::folder);
    if (!Write_VURParam_Head(f, o.head)) return 0;
    if (Num_Fprintf(f, "%d\n", o.parent ? o.parent->head.value : -1) < 0) return 0;
    if (Num_Fprintf(f, "%d %d\n", Type_Id(type), o.data_word) < 0) return 0;
    return Write_Payload(f, o, type, o.data.get()) ? 1 : 0;
}

std::unique_ptr<Lastfallordner> Read_LfOrdner(std::FILE* f, Einwirkung& action, int& parent_number) {
    auto o = std::make_unique<Lastfallordner>();
    o->action = &action;
    if (!Read_VURParam_Head(f, o->head)) return nullptr;
    int type_id = 0;
    // The parent's number on its own line, then the type and the data word.
    if (!Scan_Decimal_Int(f, parent_number)) return nullptr;
    Record_End(f, 1);
    if (!Scan_Decimal_Int(f, type_id) || !Scan_Decimal_Int(f, o->data_word)) return nullptr;
    Record_End(f, 2);
    o->type = Find_LfOrdner_Type(type_id);
    if (!Read_Payload(f, *o, o->type, o->data)) return nullptr;
    return o;
}

int Write_LoadModel(std::FILE* f, const LoadModel* model) {
    if (!f || !model) return 0;
    if (Num_Fprintf(f, "%d\n", static_cast<int>(model->actions.size())) < 0) return 0;
    for (auto& a : model->actions)
        if (!a || !Write_Einw(f, *a)) return 0;
    return std::ferror(f) ? 0 : 1;
}

std::unique_ptr<LoadModel> Read_LoadModel(std::FILE* f) {
    if (!f) return nullptr;
    int n = 0;
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Einwirkungen", n, LOAD_RECORDS_MAX)) return nullptr;
    Record_End(f, 1);
    auto model = Create_LoadModel();
    std::set<int> ids;
    for (int i = 0; i < n; ++i) {
        auto a = Read_Einw(f);
        if (!a) return nullptr;
        // The checks name actions by their numbers: each names one action.
        if (!ids.insert(a->head.id).second) {
            Note_Read_Refusal(Duplicate_Text("Einwirkung", a->head.id));
            return nullptr;
        }
        model->actions.push_back(std::move(a));
    }
    return model;
}
