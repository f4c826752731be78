#pragma once
// The beam model's payload types in the load-case library: line loads
// (picture type 2), point loads (picture type 1), and the graphic records of
// actions and load cases; the load operations that walk the load model.

#include <cstdio>
#include <string>

#include "loads/loadmodel.h"
#include "model/loads.h"

inline constexpr int POINT_LOAD_TYPE_ID = 1;
inline constexpr int LINE_LOAD_TYPE_ID = 2;

// The payload of a load picture: one counted model record.
struct LineLoadData : TypePayload {
    LineLoad load;
    LineLoadData();
    ~LineLoadData() override;
    LineLoadData(const LineLoadData&) = delete;
    LineLoadData& operator=(const LineLoadData&) = delete;
};
struct PointLoadData : TypePayload {
    PointLoad load;
    PointLoadData();
    ~PointLoadData() override;
    PointLoadData(const PointLoadData&) = delete;
    PointLoadData& operator=(const PointLoadData&) = delete;
};

// The load of a picture (null for another type or none).
LineLoad* Line_Load_Of(const Lastbild* picture);
PointLoad* Point_Load_Of(const Lastbild* picture);

extern const TypeOps Line_Load_Type;
extern const TypeOps Point_Load_Type;

// ---- type operations
PayloadPtr Create_Line_Load_Data(LibRecord& owner);
void Free_Line_Load_Data(PayloadPtr data, const TypeOps& type);
int Read_Line_Load_Data(std::FILE* f, LibRecord& owner, const LoadModel* model, PayloadPtr& out);
int Write_Line_Load_Data(std::FILE* f, const LibRecord& owner, const TypePayload* data, const TypeOps& type);
PayloadPtr Create_Point_Load_Data(LibRecord& owner);
void Free_Point_Load_Data(PayloadPtr data, const TypeOps& type);
int Read_Point_Load_Data(std::FILE* f, LibRecord& owner, const LoadModel* model, PayloadPtr& out);
int Write_Point_Load_Data(std::FILE* f, const LibRecord& owner, const TypePayload* data, const TypeOps& type);

// ---- operations of the beam model on the loads of Einw_Action_List
void Delete_Line_Load(LineLoad* load);
void Delete_Point_Load(PointLoad* load);
void Fix_Line_Loads_Bar_Inserted(const BeamBar* bar);
void Fix_Line_Loads_Bar_Deleted(const BeamBar* bar);
void Update_Line_Load_Positions();
void Fix_Point_Loads_Bar_Inserted(const BeamBar* bar);
void Fix_Point_Loads_Bar_Deleted(const BeamBar* bar);
void Update_Point_Load_Positions();
// The positions of the loads read with the beam, as the calculation takes
// them: a point load on the beam, a line load's extent within it. False with
// the read error's detail naming the first value outside.
bool Load_Positions_On_The_Beam();
int Copy_Line_Load_To_Lf(const LineLoad& load, Lastfall* load_case);
int Copy_Point_Load_To_Lf(const PointLoad& load, Lastfall* load_case);
int Split_Lf_By_Span(Lastfall& load_case);
void Split_Line_Load_By_Span(const LineLoad& load, Einwirkung* auxiliary);
void Split_Point_Load_By_Span(const PointLoad& load, Einwirkung* auxiliary);
// Normalises the ramp line loads of every picture of the load model, the
// permanent sum and the per-span pieces included; nothing on a beam of length 0.
void Normalize_Line_Loads();
int Drop_Picture_Cb(Lastbild& picture, std::span<const int> position);

