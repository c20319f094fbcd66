// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "definition_page.h"
#include "model_parameters.h"
#include "model_run.h"
#include "random_source.h"
#include "reference_model.h"
#include "run_listener.h"

// The logic behind the Definition page and the Calculate command, shared by the window and the
// headless runner. It owns what the main window owns of the model: the parameters, the current
// reference model, the last run, the export table with its title and header number.
namespace vandrel {

class ModelController {
  public:
    ModelController(DefinitionPage& page, RandomSource& random);

    ModelParameters params;
    ReferenceModel reference = ReferenceModelFor(ReferenceModelChoice::StaceyKramers);
    ModelRun run;
    ResultExportTable exportTable;
    std::string runTitle;  // empty: no results that match the page
    int headerNumber = 999;
    // The user's decimal separator, used by the run title and the export names.
    char decimalSeparator = '.';

    // Page to parameters, with the two checks of the minimum changes.
    void ReadParameters();
    // Parameters to page; also sets the current reference model from the page.
    void ShowParameters();

    // When the main window is first shown.
    void Reset();

    void ChooseUniformStart();
    void ChooseMixedStart();
    void ChooseSingleStage();
    void ChooseTwoStage();
    // The change handler of the model fields: an edit of one of them makes the results stale.
    void FieldEdited(std::string_view field);
    // "Calculate model values for this age".
    void CalculateModelValues();
    // Calculate. Throws the user-facing message on a refused count or a floating-point fault.
    void Calculate(RunListener& listener, RunFeedback& feedback);

  private:
    GraphScales ReadGraphScales() const;

    DefinitionPage& m_page;
    RandomSource& m_random;
};

// The refusal of a count the results cannot hold.
std::string PointCountMessage();

}  // namespace vandrel
