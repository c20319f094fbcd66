#pragma once

#include "reference_model.h"

// The one set of model inputs, as typed on the Definition page.
namespace vandrel {

enum class StartMode { Uniform, Mixed };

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
    char16_t muMode = u'R';  // 'R' random, 'S' equally spaced
    double t2 = 2000.0;      // Ma, age of the change
    double tSigma = 0.0;     // Ma, full width of the spread of the change ages
    // Ranges of the percentage change at T2.
    double delMuLo = -10.0;
    double delMuHi = 10.0;
    double delKLo = -10.0;
    double delKHi = 10.0;
    char16_t changeMode = u'R';  // 'R' random, 'S' stepwise, 'I' reverse stepwise for U/Pb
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
