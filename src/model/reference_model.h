// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reference growth curve drawn for comparison: single stage from primordial Pb, or the second
// stage of the Stacey and Kramers (1975) two-stage model.
namespace vandrel {

enum class ReferenceModelChoice { SingleStage, StaceyKramers };

struct ReferenceModel {
    double refAge = 0.0;  // Ma, age at which the reference growth starts
    double refR64 = 0.0;
    double refR74 = 0.0;
    double refR84 = 0.0;
    double refMu = 0.0;
    double refKappa = 0.0;
};

struct PbComposition {
    double r64 = 0.0;
    double r74 = 0.0;
    double r84 = 0.0;
};

// The row of the chosen model.
ReferenceModel ReferenceModelFor(ReferenceModelChoice choice);

// Copies the row of the chosen model into the current reference model.
void SetReferenceModel(ReferenceModel& current, ReferenceModelChoice choice);

// The composition of the reference growth at age t (Ma); ages older than refAge extrapolate.
PbComposition ModelCompositionAt(const ReferenceModel& model, double t);

}  // namespace vandrel
