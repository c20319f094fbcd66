// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_entries.h"

#include "number_text.h"

namespace vandrel {
namespace {

// Turns a run's parameters and model points into the title and entries of the result export.
// ZeroEntry and PointEntry both start from the same regression parameters, then add their own
// composition, name and flag. A point's name stays a number until EntryName formats it with the
// separator stored in the entry.
std::string Letter(char16_t c) {
    // The mode letters are ASCII; anything else came from a hand-made parameter file.
    return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
}

// Fields not set here keep the defaults of ResultExportEntry, so the caller still has to fill in
// the name, the composition and flag1.
ResultExportEntry WithRegressionParameters(const ModelParameters& m) {
    ResultExportEntry e;
    e.xAux = m.auxDefault;
    e.yAux = m.auxDefault;
    e.zAux = m.auxDefault;
    e.xWeightPct = m.weight6;
    e.yWeightPct = m.weight7;
    e.errorCorrelation = m.rCoeff;
    return e;
}

}  // namespace

std::string RunTitle(const ModelParameters& m, char sep) {
    return "T1 " + FormatPicture(m.t1, "####.#", sep) + " T2 " +
           FormatPicture(m.t2, "####.#", sep) + " sigma " + FormatPicture(m.tSigma, "###.#", sep) +
           " mu " + FormatPicture(m.fromMu, "####.#", sep) + " to " +
           FormatPicture(m.toMu, "####.#", sep) + Letter(LetterOf(m.muMode)) + " %delta mu " +
           FormatPicture(m.delMuLo, "####", sep) + " to " + FormatPicture(m.delMuHi, "####", sep) +
           Letter(LetterOf(m.changeMode));
}

ResultExportEntry ZeroEntry(const ModelParameters& m) {
    ResultExportEntry e = WithRegressionParameters(m);
    e.name = "Zero";
    e.x = m.r64_0;
    e.y = m.r74_0;
    e.flag1 = 'N';
    return e;
}

ResultExportEntry PointEntry(const ModelPoint& p, const ModelParameters& m, char sep) {
    ResultExportEntry e = WithRegressionParameters(m);
    // EntryName prefers this number to the text in name, which is therefore not set for a point.
    e.namePctMu = p.pctMu;
    e.nameDecimalSeparator = sep;
    e.mu1 = p.mu1;
    e.mu2 = p.mu2;
    e.x = p.r64Now;
    e.y = p.r74Now;
    e.flag1 = 'Y';
    return e;
}

std::string EntryName(const ResultExportEntry& e) {
    // The test is for presence, not for value: a change of 0 is formatted like any other number.
    return e.namePctMu ? FormatPicture(*e.namePctMu, "########.#", e.nameDecimalSeparator) : e.name;
}

}  // namespace vandrel
