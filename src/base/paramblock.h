#pragma once
// Typed parameter blocks of the environment's data exchange: a head that
// identifies a thing (type word, id, value, name, optional comment text) and
// a data part of ints, doubles and strings, with their text forms.
//
// Head:  0x<type> <id> «<name>» <value> <text flag>
//        [TXB<n> and chunk lines, then a line #EOC]      only with a text
// Data:  <ints> <doubles> <strings>
//        [ <int> <int> ...]                              only with ints
//        [ <double %.6e> ...]                            only with doubles
//        «<string>»                                      one line per string
//
// « and » stand for the quote bytes 0xAE and 0xAF; texts are code page 850.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct VURParamHead {
    int type_word = 0;  // meaning belongs to the record embedding the head
    int id = 0;
    int value = 0;
    std::string name;   // an absent name is the empty text
    std::optional<std::string> text;  // multi-line comment; written only when present
};

struct VURParamData {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::optional<std::string>> strings;  // entries may be absent
};

// A name of a head keeps at most this many bytes when read (buffer of 200).
inline constexpr int VURPARAM_NAME_MAX = 199;
// Counts of a data part read from a file above this are refused before
// anything is allocated.
inline constexpr int VURPARAM_MAX_COUNT = 100000;

// The shared empty text handed out for missing strings.
extern const std::string Empty_Param_String;

// ---------------------------------------------------------------- heads

int Init_VURParam_Head(VURParamHead& head);
// Sets the three ints and the name; the text stays. 1.
int Set_VURParam_Head(int type_word, int id, int value, std::string_view name, VURParamHead& head);
// Replaces the text (nullopt removes it). 1.
int Set_VURParam_Text(std::optional<std::string> text, VURParamHead& head);
// Releases name and text.
void Free_VURParam_Head(VURParamHead& head);
// Writes the text form; quote bytes in the name are replaced. 1 on success,
// 0 for a null stream, a failed write or a name longer than
// VURPARAM_NAME_MAX, which is not written cut but refused (noted for the
// write error's message, Write_Refusal).
int Write_VURParam_Head(std::FILE* f, const VURParamHead& head);
// Reads the text form into `head` (reset first). 1 on success, 0 on a format
// error.
int Read_VURParam_Head(std::FILE* f, VURParamHead& head);

// ---------------------------------------------------------------- data parts

int Init_VURParam_Data(VURParamData& data);
// Sets the counts (negative as 0); new ints and doubles are 0, new strings
// absent. 1, or 0 when memory is short (earlier arrays already resized).
int Resize_VURParam_Data(VURParamData& data, int n_ints, int n_doubles, int n_strings);
// Every int and double 0, every string absent; counts stay.
void Clear_VURParam_Data(VURParamData& data);
// Counts 0.
void Free_VURParam_Data(VURParamData& data);
// Makes `dest` equal to `source`. 1 (0 when memory is short).
int Copy_VURParam_Data(VURParamData& dest, const VURParamData& source);
// 1 when any int is non-zero, any double unequal to 0 or any string present.
int VURParam_Data_Has_Values(const VURParamData& data);
// Writes the text form; strings are cut to what the reader keeps and quote
// bytes in them are replaced. 1 on success, 0 on a failed write or a null
// stream; a count above VURPARAM_MAX_COUNT writes nothing and gives 0.
int Write_VURParam_Data(std::FILE* f, const VURParamData& data);

// Bit 0 of the flags of Read_VURParam_Data: size the arrays by the counts of
// the file instead of the count arguments.
inline constexpr int VURPARAM_SIZE_FROM_FILE = 1;
// Reads the text form. A count argument ≥ 0 means the file holds that count,
// a negative one that it does not (count 0). Values beyond the array sizes
// are read and dropped. 1 when everything announced in the file was read,
// else 0 (also for a count outside 0..VURPARAM_MAX_COUNT).
int Read_VURParam_Data(std::FILE* f, int n_ints, int n_doubles, int n_strings, VURParamData& data, int flags);

// The value at the index; 0, 0.0 outside the counts.
int Get_VURParam_Int(const VURParamData& data, int index);
double Get_VURParam_Double(const VURParamData& data, int index);
// The string entry at the index: null for an absent entry, &Empty_Param_String
// outside the count.
const std::string* Get_VURParam_String(const VURParamData& data, int index);

// Fills each caller array: the first min(size, count) values from the block,
// the rest from the defaults at the same index (0, 0.0 or
// &Empty_Param_String where no default is given). String entries are the
// block's own (null for an absent entry). 1.
int Get_VURParam_Values(const VURParamData& data,
                        std::span<int> ints, std::span<const int> int_defaults,
                        std::span<double> doubles, std::span<const double> double_defaults,
                        std::span<const std::string*> strings, std::span<const std::string* const> string_defaults);

// Stores values through index maps, per kind: n entries; destination index
// dest_map[i] (i without a map), source index source_map[i] (i without a
// map); an empty span is "no map" or "no source". A negative destination
// index skips the entry; a negative source index skips ints and doubles and
// makes a string entry absent. Arrays grow to one more than the largest
// destination index (n without a map) and never shrink. Map entries and
// source indexes outside their spans count as negative. 1, or 0 when memory
// is short.
int Set_VURParam_Values(VURParamData& data,
                        std::span<const int> int_source, std::span<const int> int_source_map, int n_ints,
                        std::span<const int> int_dest_map,
                        std::span<const double> double_source, std::span<const int> double_source_map, int n_doubles,
                        std::span<const int> double_dest_map,
                        std::span<const std::string* const> string_source, std::span<const int> string_source_map,
                        int n_strings, std::span<const int> string_dest_map);
