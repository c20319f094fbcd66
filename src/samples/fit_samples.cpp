// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit_samples.h"

namespace vandrel {

std::vector<FitSample> FitSamplesOf(std::span<const SampleRecord> rows, const RatioErrors& errors,
                                    std::vector<int>& rowIndices) {
    std::vector<FitSample> samples;
    rowIndices.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SampleRecord& row = rows[i];
        if (!IsShownOnCharts(row) || !row.Pb206Pb204 || !row.Pb207Pb204) {
            continue;
        }
        // Each sample's own errors where it has them, the page's otherwise.
        const SampleSigmas sigmas = SigmasOf(row, errors);
        FitSample s;
        s.x = *row.Pb206Pb204;
        s.y = *row.Pb207Pb204;
        s.sx = sigmas.sigma6;
        s.sy = sigmas.sigma7;
        s.rxy = sigmas.rho76;
        if (row.Pb208Pb204) {
            s.z = *row.Pb208Pb204;
            s.sz = sigmas.sigma8;
            s.rxz = sigmas.rho86;
            // No 207-208 correlation is given: the two errors are taken as correlated only
            // through their common 204Pb, i.e. through 206Pb/204Pb, which keeps the matrix
            // positive semi-definite: det = (1 - rxy^2)(1 - rxz^2).
            s.ryz = sigmas.rho76 * sigmas.rho86;
        }
        samples.push_back(s);
        rowIndices.push_back(static_cast<int>(i));
    }
    return samples;
}

}  // namespace vandrel
