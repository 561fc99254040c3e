// What --analyze prints: the analysis dialog's reading of the plotted
// curves against the level, one row a curve in plot order, then the
// equal-area criterion for the three curves a ClearingCase names (by plot
// number from 1; during 0 for a fault that passes no power). The figures
// are the window's (chart/core/curve_analysis.h), read from the plots the
// model remembers.
//
// As CSV (AnalysisCsv), RFC 4180 (csv_cells.h):
//
//   curve,uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict
//   1,100,90,40,90,225,45.325401045...,134.674598954...,158.192920...,65,40.625,ok
//
//   pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict
//   1,0,1,45.325401045...,134.674598954...,66.055...,ok
//
// uc ... b are the texts the plot read, as typed; the curves' columns are
// curve_cells.h's; an empty line (CR LF) parts the two tables.
//
// As a table for people (AnalysisTable, text_table.h), with the verdicts in
// words (verdict_words.h) and the figures as the dialog shows them: the
// angles with 2 decimals, dP/dδ with 2, the margin with 1 and the powers as
// the result log writes them, with the model's separators; an input text
// longer than 40 characters is cut, with "…".
#pragma once

#include <string>

#include "chart/core/chart_model.h"
#include "chart/core/curve_analysis.h"

namespace cli {

// Precondition for both: every plot `clearing` names exists (ClearingOf
// gives a result).
std::string AnalysisCsv(const chart::ChartModel& model, double level,
                        const chart::ClearingCase& clearing);
std::string AnalysisTable(const chart::ChartModel& model, double level,
                          const chart::ClearingCase& clearing);

}  // namespace cli
