#pragma once
// Superposition kernels: they combine the results of single load cases, or
// whole envelopes, into min/max envelopes with concurrent values, and on
// request note the governing sources of every envelope value.
//
// A kernel walks the rows (result points) of its source. For each of the
// `count` values k of a row it decides which of two factors makes value k
// largest and which smallest, and sets, adds or extremises the scaled row
// into vector k of the destination's max and min areas.
//
// Each kernel checks once that its blocks hold every value it will touch and
// does nothing when they do not; inside, it allocates nothing.

#include <span>

#include "combination/extrinfo.h"
#include "solver/envelopes.h"

// Results of one source: value m of row r at data[r·stride + m]. An
// envelope: per row a min area and a max area, each of count vectors of
// count values; element m of vector k of area A of row r lies at
// data[r·stride + offset(A) + k·count + m]. The solver hands its results and
// envelopes over in the same blocks.
using ResultBlock = SolverResultBlock;
using EnvelopeBlock = SolverEnvelopeBlock;

// Single rows written by the row kernels, laid out as a ResultBlock.
struct RowsBlock {
    std::span<double> data;
    int rows = 0;
    int count = 0;
    int stride = 0;
};
inline ResultBlock As_Result(const RowsBlock& b) { return ResultBlock{b.data, b.rows, b.count, b.stride}; }


// Single rows (one vector per row, no areas).
void Set_Rows_Scaled(const ResultBlock& src, int so, int count, RowsBlock& dst, int drow, int dcol, double g);
void Add_Rows_Scaled(const ResultBlock& src, int so, int count, RowsBlock& dst, int drow, int dcol, double g);
void Set_Rows_Scaled_Src(const ResultBlock& src, int so, int count, RowsBlock& dst, int drow, int dcol, double g,
                         const SourceDesc* desc, ExtrInfoTable* table);
void Add_Rows_Scaled_Src(const ResultBlock& src, int so, int count, RowsBlock& dst, int drow, int dcol, double g,
                         const SourceDesc* desc, ExtrInfoTable* table);

// Result rows into an envelope, with a pair of factors.
void Set_Env_From_Result(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol, double f1,
                         double f2);
void Add_Env_From_Result(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol, double f1,
                         double f2);
void Extremise_Env_From_Result(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                               double f1, double f2);
void Set_Env_From_Result_Src(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                             double f1, double f2, const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* table);
void Add_Env_From_Result_Src(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                             double f1, double f2, const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* table);
void Extremise_Env_From_Result_Src(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                                   double f1, double f2, const SourceDesc* a, const SourceDesc* b,
                                   ExtrInfoTable* table);

// An envelope into an envelope, with a pair of factors.
void Set_Env_From_Envelope(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                           double f1, double f2);
void Add_Env_From_Envelope(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                           double f1, double f2);
void Extremise_Env_From_Envelope(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                                 double f1, double f2);
void Set_Env_From_Envelope_Src(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                               double f1, double f2, ExtrInfoTable* src_table, ExtrInfoTable* dst_table);
void Add_Env_From_Envelope_Src(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                               double f1, double f2, ExtrInfoTable* src_table, ExtrInfoTable* dst_table);
void Extremise_Env_From_Envelope_Src(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                     int dcol, double f1, double f2, ExtrInfoTable* src_table,
                                     ExtrInfoTable* dst_table);

// Result rows that carry their own sources (extra cell 0 of each row of the
// source table).
void Set_Env_From_Result_RowSrc(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                                double f1, double f2, ExtrInfoTable* src_table, ExtrInfoTable* dst_table);
void Extremise_Env_From_Result_RowSrc(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                      int dcol, double f1, double f2, ExtrInfoTable* src_table,
                                      ExtrInfoTable* dst_table);

// Masked kernels (factor 1): a source row whose mask is 0 has no data. With a
// destination mask, an extremise sets a row whose destination mask is 0, and
// the destination mask becomes the or of both.
void Set_Env_From_Result_Masked(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                                std::span<const int> src_mask, std::span<int> dst_mask);
void Extremise_Env_From_Result_Masked(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                      int dcol, std::span<const int> src_mask, std::span<int> dst_mask);
void Set_Env_From_Envelope_Masked(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                                  std::span<const int> src_mask, std::span<int> dst_mask);
void Extremise_Env_From_Envelope_Masked(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                        int dcol, std::span<const int> src_mask, std::span<int> dst_mask);

void Set_Env_From_Envelope_Masked_Src(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                      int dcol, std::span<const int> src_mask, std::span<int> dst_mask,
                                      ExtrInfoTable* src_table, ExtrInfoTable* dst_table);
void Extremise_Env_From_Envelope_Masked_Src(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst,
                                            int drow, int dcol, std::span<const int> src_mask,
                                            std::span<int> dst_mask, ExtrInfoTable* src_table,
                                            ExtrInfoTable* dst_table);
void Set_Env_From_Result_Masked_RowSrc(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow,
                                       int dcol, std::span<const int> src_mask, std::span<int> dst_mask,
                                       ExtrInfoTable* src_table, ExtrInfoTable* dst_table);
void Extremise_Env_From_Result_Masked_RowSrc(const ResultBlock& src, int so, int count, EnvelopeBlock& dst,
                                             int drow, int dcol, std::span<const int> src_mask,
                                             std::span<int> dst_mask, ExtrInfoTable* src_table,
                                             ExtrInfoTable* dst_table);

// The factor choice for an envelope source at value j.
struct EnvFactorChoice {
    double max_factor;
    const double* max_vector;
    bool max_from_max;  // the chosen vector is the source's max vector
    double min_factor;
    const double* min_vector;
    bool min_from_max;
};
EnvFactorChoice Choose_Env_Factors(double f1, double f2, const double* src_max_vector, const double* src_min_vector,
                                   int j);

// Address of a row, of its min area or of its max area; null outside.
const double* Get_Block_Row(const ResultBlock& block, int row);
double* Get_Block_Min_Row(const EnvelopeBlock& block, int row);
double* Get_Block_Max_Row(const EnvelopeBlock& block, int row);
