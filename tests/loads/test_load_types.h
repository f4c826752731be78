/*
 * Gives tests small payload types with a fixed text form, and the operation tables that let the
 * load model create, read, write, copy and expand them. Install_Test_Load_Types clears the load
 * state and registers the four tables, so a test calls it before building or reading loads. After
 * that the model reaches the functions here through the tables. Point and line loads go through
 * the file as text, while the action and load-case records leave the stream untouched.
 */
#pragma once
// Payload types of the tests, standing in for the beam model's: an action
// type that copies pictures, a load-case type that splits a load case, and
// point and line loads with one text line each.

#include <cstdio>
#include <memory>
#include <string>

#include "loads/loadmodel.h"

struct TestPointLoad : TypePayload {
    int kind = 0;
    double v1 = 0, v2 = 0, x = 0, w = 0;
    int part = 0, lf = 0;
};
struct TestLineLoad : TypePayload {
    int kind = 0, part = 0, shape = 0;
    double a = 0, b = 0, q1 = 0, q2 = 0, x = 0, len = 0;
    int lf = 0;
};
struct TestRecord : TypePayload {};

// Returns 0 for a payload of another type, before anything is written. %lf prints six decimals, so
// a finer value such as 0.12345678 comes back as 0.123457.
inline int Test_Point_Write(std::FILE* f, const LibRecord&, const TypePayload* d, const TypeOps&) {
    auto* p = dynamic_cast<const TestPointLoad*>(d);
    if (!p) return 0;
    return std::fprintf(f, "%d %lf %lf %lf %lf %d %d\n", p->kind, p->v1, p->v2, p->x, p->w, p->part, p->lf) >= 0;
}
inline int Test_Point_Read(std::FILE* f, LibRecord&, const LoadModel*, PayloadPtr& out) {
    auto p = std::make_unique<TestPointLoad>();
    p->type_id = 1;
    // The field order must match Test_Point_Write. The leading blank skips the line end left by
    // the previous record, and a short line returns 0 with out unchanged.
    if (std::fscanf(f, " %d%lf%lf%lf%lf%d%d", &p->kind, &p->v1, &p->v2, &p->x, &p->w, &p->part, &p->lf) != 7)
        return 0;
    out = std::move(p);
    return 1;
}
inline int Test_Line_Write(std::FILE* f, const LibRecord&, const TypePayload* d, const TypeOps&) {
    auto* p = dynamic_cast<const TestLineLoad*>(d);
    if (!p) return 0;
    return std::fprintf(f, "%d %d %d %lf %lf %lf %lf %lf %lf %d\n", p->kind, p->part, p->shape, p->a, p->b, p->q1,
                        p->q2, p->x, p->len, p->lf) >= 0;
}
inline int Test_Line_Read(std::FILE* f, LibRecord&, const LoadModel*, PayloadPtr& out) {
    auto p = std::make_unique<TestLineLoad>();
    p->type_id = 2;
    if (std::fscanf(f, " %d%d%d%lf%lf%lf%lf%lf%lf%d", &p->kind, &p->part, &p->shape, &p->a, &p->b, &p->q1, &p->q2,
                    &p->x, &p->len, &p->lf) != 10)
        return 0;
    out = std::move(p);
    return 1;
}

// Gives null for a null payload and for any type other than the two loads, TestRecord included.
inline PayloadPtr Clone_Test_Payload(const TypePayload* d) {
    if (auto* p = dynamic_cast<const TestPointLoad*>(d)) return std::make_unique<TestPointLoad>(*p);
    if (auto* p = dynamic_cast<const TestLineLoad*>(d)) return std::make_unique<TestLineLoad>(*p);
    return nullptr;
}

inline int Test_Copy_Picture(const Lastbild& p, Lastfall& target) {
    return Add_Lastbild_To_Lf(&target, p.type ? p.type->type_id : 0, Clone_Test_Payload(p.data.get())) ? 1 : 0;
}

// Splits a load case into one sub-load-case "#1" that holds copies of its
// pictures.
inline int Test_Expand(Lastfall& lf) {
    // The helper owns the new sub-load-case, so it has to exist before the pictures are copied. A
    // failed copy returns 0 and leaves the helper partly filled.
    lf.helper = Create_Einw(lf.action ? lf.action->head.type_word : 1, 1, 1, 0, 0, "", 0, nullptr);
    Lastfall* sub = Add_Lf_To_Einw(lf.helper.get(), LF_SUB_LOAD_CASE, lf.head.id, 1, "#1", 0, nullptr, nullptr);
    for (auto& p : lf.pictures)
        if (!Test_Copy_Picture(*p, *sub)) return 0;
    return 1;
}

// Counts every record made, including those made through Test_No_Text_Read. Installing the types
// doesn't set it back here, so compare differences rather than totals.
inline int Test_Record_Creates = 0;
inline PayloadPtr Test_Record_Create(LibRecord&) {
    ++Test_Record_Creates;
    return std::make_unique<TestRecord>();
}
inline int Test_No_Text_Read(std::FILE*, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    out = Test_Record_Create(owner);
    return 1;
}
inline int Test_No_Text_Write(std::FILE*, const LibRecord&, const TypePayload*, const TypeOps&) { return 1; }

// Shares type_id 0 with Test_Lf_Type; this one carries copy_picture, the other expand.
inline const TypeOps Test_Action_Type{.type_id = 0, .create = Test_Record_Create, .read = Test_No_Text_Read,
                                      .write = Test_No_Text_Write, .copy_picture = Test_Copy_Picture};
inline const TypeOps Test_Lf_Type{.type_id = 0, .create = Test_Record_Create, .read = Test_No_Text_Read,
                                  .write = Test_No_Text_Write, .expand = Test_Expand};
inline const TypeOps Test_Point_Type{.type_id = 1, .read = Test_Point_Read, .write = Test_Point_Write};
inline const TypeOps Test_Line_Type{.type_id = 2, .read = Test_Line_Read, .write = Test_Line_Write};

inline void Install_Test_Load_Types() {
    Reset_Loads_State();
    Set_Beam_Load_Types({&Test_Action_Type, &Test_Lf_Type, &Test_Point_Type, &Test_Line_Type});
}

inline PayloadPtr Point(double v, int lf = 0) {
    auto p = std::make_unique<TestPointLoad>();
    p->type_id = 1;
    p->v1 = v;
    p->lf = lf;
    return p;
}
