// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "isochron_settings.h"
#include "model/isochron_report.h"

// The text box in the corner of the charts "Uranogenic Pb" and "Thorogenic Pb" that states what
// the sample isochron drawn there says, as geochronologists report it, e.g.
// "Isochron age 1805 ± 10 | 19 Ma (1σ | 95 %), MSWD 1.24, p = 0.27, n = 10". UTF-8, with "." as
// decimal point; parts that do not exist are left out (no MSWD for 2 samples, no age where the
// slope belongs to none), and there is no text at all without a fit. An age and its errors are
// given to the place of the second significant digit of the smallest error shown.
namespace vandrel {

// The words of these texts are marked for translation in the context "vandrel::Isochron"; the
// window passes a function that gives each English phrase in the user's language, and the
// figures, symbols and units stay as they are. Without one the texts are English.
using IsochronPhrases = std::function<std::string(const char* english)>;
inline constexpr const char* kIsochronContext = "vandrel::Isochron";

// The 207 isochron. Model 1 leads: its age with 1 sigma and 95 % (or the 95 % alone), MSWD, p
// and n; for overdispersed data (p < 0.05) a second line gives the errors scaled by sqrt(MSWD)
// with Student's t interval, and the model-3 age with the dispersion w of the initial
// 207Pb/204Pb. Model 3 leads: its age and w on the one line, then MSWD, p and n of York's fit.
// With decay-constant errors on, every age error includes them.
std::string UranogenicIsochronText(const std::optional<Isochron207Report>& report,
                                   const IsochronSettings& settings,
                                   const IsochronPhrases& phrases = {});

// The 208 isochron: its own MSWD, p and n, then the Th/U since the age of the 207 isochron with
// its error, naming that age and the 207 fit's n ("208 isochron: MSWD 0.96, p = 0.45, n = 6;
// Th/U since the isochron age 3.85 ± 0.02 | 0.04 (1σ | 95 %), at 1234 Ma of the 207 isochron,
// n = 7").
std::string ThorogenicIsochronText(const std::optional<Isochron208Report>& report208,
                                   const std::optional<Isochron207Report>& report207,
                                   const IsochronSettings& settings,
                                   const IsochronPhrases& phrases = {});

// Every figure of the two reports with more digits, as (name, value) lines for the Samples
// page's list: values to eight significant digits, counts whole, lists comma-separated; a
// figure that does not exist is left out.
using IsochronFigure = std::pair<std::string, std::string>;
std::vector<IsochronFigure> IsochronFigures(const std::optional<Isochron207Report>& report207,
                                            const std::optional<Isochron208Report>& report208,
                                            const IsochronPhrases& phrases = {});

// The figures as tab-separated lines, for the clipboard.
std::string IsochronFiguresText(const std::vector<IsochronFigure>& figures);

}  // namespace vandrel
