#pragma once
// The environment's component export format: export objects (parameter-block
// head, data part, optional comment, optional typed payload), key records
// (seven integers naming a result set, then a data part) and the section
// keywords of an export file.

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/paramblock.h"
#include "base/ptrarr.h"

struct VURExportObject;

// The payload descriptor of export objects (the layout of the load-case
// library's type operations).
struct VURExportPayload {
    virtual ~VURExportPayload() = default;
};
struct VURExportType {
    int type_id = 0;
    std::unique_ptr<VURExportPayload> (*create)(VURExportObject& owner) = nullptr;
    int (*read)(std::FILE* f, VURExportObject& owner, std::unique_ptr<VURExportPayload>& out) = nullptr;
    int (*write)(std::FILE* f, const VURExportPayload* payload, const VURExportType& type) = nullptr;
};

// Payload type 1: flags (bit 0: a data part follows) and a data part.
struct VURExportParamPayload : VURExportPayload {
    int flags = 0;
    VURParamData data;
};
extern const VURExportType Export_Param_Type;

struct VURExportObject {
    VURParamHead head;  // the value field carries the object's id for lookups
    VURParamData data;
    const VURExportType* type = nullptr;
    std::unique_ptr<VURExportPayload> payload;
    std::optional<std::string> text;
};

inline constexpr int EXPORT_TEXT_FLAG = 0x10000000;

// "#QEV_??????", "#QEV_HEADER", "#QEV_EINWNCHW", "#QEV_OBJECTS", "#QEV_PARAM".
const char* Export_Keyword(int index);
int Write_Export_Keyword(std::FILE* f, int index);
int Find_Export_Keyword(std::FILE* f, int index, bool from_start);

// Payload kind 1 gives the parameter payload (a new empty one when none is given).
std::unique_ptr<VURExportObject> New_Export_Object(int type_word, int id, int value, const std::string& name,
                                                   int payload_kind, std::unique_ptr<VURExportPayload> payload);
// Releases the payload, the head, the data part, the text and the object;
// the pointer is null afterwards (a null pointer is left as it is).
void Free_Export_Object(std::unique_ptr<VURExportObject>& object);
int Write_Export_Object(std::FILE* f, const VURExportObject& object);
// Null on any error; payloads of unknown types are stepped over.
std::unique_ptr<VURExportObject> Read_Export_Object(std::FILE* f);
int Set_Export_Object_Text(VURExportObject& object, const char* text);
const std::string* Get_Export_Object_Text(const VURExportObject& object);

std::unique_ptr<VURExportObject> Make_Export_Header();
int Write_Export_Header(std::FILE* f, const VURExportObject* header);
// Only an object with type word 2, its data part sized to 3 ints and 6 strings.
std::unique_ptr<VURExportObject> Read_Export_Header(std::FILE* f);
int Write_End_Of_Export_Block(std::FILE* f, int id);

// Lookups in a block's object list by head value (id) and type word.
struct VURExportBlock {
    PtrArr<VURExportObject> objects;
};
VURExportObject* Find_Export_Object(int type_word, int id, const VURExportBlock& block);
// The same; prints a line on standard output when nothing is found.
VURExportObject* Find_VURExportParam_Obj(const std::array<int, 2>& key, const VURExportBlock& block);

// ---- keys and key records
using VURExportKey = std::array<int, 7>;
int Write_Export_Key_Marker(std::FILE* f);
int Write_Export_Key(std::FILE* f, const VURExportKey& key);
// Presets -1; values separated by '|', ending with a newline. 1 or 0.
int Read_Export_Key(std::FILE* f, VURExportKey& key);
int Find_Export_Key_Marker(std::FILE* f, bool from_start);
int Export_Key_Matches(const VURExportKey* key, const VURExportKey* filter);
int Export_Key_Value(const VURExportKey& key, int index);

struct VURExportColumn {
    const char* name;
    const char* unit;
    int data_index;
};
struct VURExportColumns {
    int lead = 2;
    int count = 13;
    std::array<VURExportColumn, 13> columns;
};
struct VURExportKeyRecord {
    VURExportKey key{-1, -1, -1, -1, -1, -1, -1};
    VURParamData data;
    std::array<int, 3> words{};
    const VURExportColumns* columns = nullptr;  // null: by kind
};
int Write_Export_Key_Record(std::FILE* f, const VURExportKeyRecord& record);
// The next record whose key passes the filter; 1 with it, 0 when none is left
// or a key line is damaged.
int Read_Export_Key_Record(std::FILE* f, const VURExportKey* filter, VURExportKeyRecord& record);

// The column table of kinds 1 and 3 (support values) or 0 and 2 (internal
// forces); null for others.
const VURExportColumns* Export_Columns_Of_Kind(int kind);
int Find_Export_Column_Index(const VURExportColumns& table, int data_index);
// The column with that data index; null when none.
const VURExportColumn* Find_Export_Column(const VURExportColumns& table, int data_index);
// n values by data index (through the record's or its kind's table), or the
// first n doubles without indices.
int Get_Export_Key_Values(const VURExportKeyRecord& record, int n, const int* data_indices, double* out);

// Of key records of kinds 2 and 3 (the records that carry kmod): the double
// at position 12 (kmod) and the int at position 0; 0 for other kinds.
double Get_Export_Key_Kmod(const VURExportKeyRecord& record);
int Get_Export_Key_First_Int(const VURExportKeyRecord& record);

// Values of an object's own data part, only when the object has a payload
// and its type word is the given one; 0, 0.0 or null otherwise.
int Get_Export_Object_Int(const VURExportObject* object, int type_word, int index);
double Get_Export_Object_Double(const VURExportObject* object, int type_word, int index);
const std::string* Get_Export_Object_String(const VURExportObject* object, int type_word, int index);
// The int at position 2 of the data part of an object of type word 3 or 4
// (a point or a frame); 0 for other objects.
int Get_Export_Object_Number(const VURExportObject* object);

// The point record carried by the parameter payload of objects of type word 3.
struct VURExportPointData {
    std::array<int, 5> ints{};
    std::array<double, 8> doubles{};
    std::optional<std::string> text;
};
// Zeroes the record, then, when the object has type word 3 and its payload
// flag bit 0, fills it from the payload's ints 0-4, doubles 0-7 and string 0.
// 1 when the object and its payload exist, else 0.
int Get_Export_Point_Data(const VURExportObject* object, VURExportPointData& point);
// Stores the record in the payload of an object of type word 3 and sets flag
// bit 0; with null clears the bit and stores zeros and an absent text. 1, or
// 0 for another object or one without a parameter payload.
int Set_Export_Point_Data(VURExportObject* object, const VURExportPointData* point);

// Origin and three axis rows of an object of type word 3 or 4.
void Get_Export_Frame(const VURExportObject& object, int mode, int transpose, double out[12]);
