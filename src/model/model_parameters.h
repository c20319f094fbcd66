// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference_model.h"

// The one set of model inputs, as typed on the Definition page.
namespace vandrel {

enum class StartMode { Uniform, Mixed };
// Each mode's value is the letter the parameter file and the run title carry. A hand-made file
// may hold any other letter: it is kept as it is, written back unchanged and matches no button.
enum class MuMode : char16_t { Random = u'R', Stepped = u'S' };  // Stepped: equally spaced
enum class ChangeMode : char16_t {
    Random = u'R',
    Stepped = u'S',
    InverseStepped = u'I',  // U/Pb steps down from its upper limit, Th/U still up
};
inline char16_t LetterOf(MuMode mode) {
    return static_cast<char16_t>(mode);
}
inline char16_t LetterOf(ChangeMode mode) {
    return static_cast<char16_t>(mode);
}

struct ModelParameters {
    double t1 = 3700.0;  // Ma, start of the first growth stage
    // Uniform starting composition (the Stacey-Kramers composition at 3700 Ma).
    double r64_0 = 11.152;
    double r74_0 = 12.998;
    double r84_0 = 31.23;
    // The two sources of the mixed start.
    double r64_0s1 = 11.152;
    double r74_0s1 = 12.998;
    double r84_0s1 = 31.23;
    double r64_0s2 = 13.152;
    double r74_0s2 = 14.998;
    double r84_0s2 = 33.23;
    int nPoints = 20;
    // First-stage ranges of 238U/204Pb and 232Th/238U.
    double fromMu = 9.5;
    double toMu = 9.8;
    double fromK = 3.6;
    double toK = 4.5;
    MuMode muMode = MuMode::Random;
    double t2 = 2000.0;   // Ma, age of the change
    double tSigma = 0.0;  // Ma, full width of the spread of the change ages
    // Ranges of the percentage change at T2.
    double delMuLo = -10.0;
    double delMuHi = 10.0;
    double delKLo = -10.0;
    double delKHi = 10.0;
    ChangeMode changeMode = ChangeMode::Random;
    // Regression parameters; only weight6, weight7 and rCoeff go into the export.
    double weight6 = 0.1;
    double weight7 = 0.1;
    double rCoeff = 0.9;
    double weight8 = 0.15;
    double rCoeff8 = 0.8;
    double auxDefault = 0.01;  // on no page and in no file
    StartMode startMode = StartMode::Uniform;
    ReferenceModelChoice referenceModel = ReferenceModelChoice::StaceyKramers;
};

}  // namespace vandrel
