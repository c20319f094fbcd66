// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_model.h"

#include "growth.h"

namespace vandrel {

ReferenceModel ReferenceModelFor(ReferenceModelChoice choice) {
    // The single stage starts at 4570 Ma from primordial Pb; the Stacey-Kramers second stage at
    // 3700 Ma with its published mu 9.735 rounded to 9.74.
    if (choice == ReferenceModelChoice::SingleStage) {
        return {4570.0, 9.307, 10.294, 29.487, 7.19, 4.619};
    }
    return {3700.0, 11.152, 12.998, 31.23, 9.74, 3.782};
}

void SetReferenceModel(ReferenceModel& current, ReferenceModelChoice choice) {
    current = ReferenceModelFor(choice);
}

PbComposition ModelCompositionAt(const ReferenceModel& m, double t) {
    return GrowClosedSystem({m.refR64, m.refR74, m.refR84}, m.refMu, m.refKappa, m.refAge, t);
}

}  // namespace vandrel
