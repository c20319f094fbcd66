// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/control_captions.h"
#include "model/page_fields.h"
#include "model/wired_page.h"
#include "run_fixture.h"

namespace vandrel {
namespace {

using testing_support::ModelSession;

// The button table and the page must name the same buttons: a radio button added to one and not
// the other would be unclickable headless, or clickable with its handler silently skipped.
// The captions the runner lists must name exactly the controls it can type into or click, each
// once, with the kind of option that reaches it.
TEST(WiredPage, TheCaptionListNamesEveryControlOnceWithItsKind) {
    WiredPage s(std::make_unique<MersenneUniformSource>(1));
    std::set<std::string> listed;
    for (const ControlCaption& control : ControlCaptions()) {
        EXPECT_TRUE(listed.insert(std::string(control.name)).second) << control.name;
        EXPECT_FALSE(control.caption.empty()) << control.name;
        if (control.field) {
            EXPECT_TRUE(s.page.HasControl(control.name)) << control.name;
        } else {
            EXPECT_NO_THROW(PageButtonNamed(control.name)) << control.name;
        }
    }
    for (const ParameterField& field : AllParameterFields()) {
        EXPECT_TRUE(listed.contains(std::string(field.name))) << field.name;
    }
    for (std::string_view field : kScaleFields) {
        EXPECT_TRUE(listed.contains(std::string(field))) << field;
    }
    for (const PageButton& button : PageButtons()) {
        EXPECT_TRUE(listed.contains(std::string(button.name))) << button.name;
    }
}

TEST(WiredPage, TheButtonTableCoversEveryButtonOfThePage) {
    WiredPage s(std::make_unique<MersenneUniformSource>(1));
    std::set<std::string> checkable;
    for (const PageButton& button : PageButtons()) {
        EXPECT_EQ(button.checkable, s.page.HasButton(button.name)) << button.name;
        if (button.checkable) {
            checkable.insert(std::string(button.name));
        }
    }
    for (auto group :
         {RadioGroupOf("rbUniformStart"), RadioGroupOf("rbSingleStage"), RadioGroupOf("rbRandomMu"),
          RadioGroupOf("rbRandomMuMix"), RadioGroupOf("rbRandomChange")}) {
        for (std::string_view name : group) {
            EXPECT_TRUE(checkable.contains(std::string(name))) << name;
        }
    }
    EXPECT_TRUE(checkable.contains(std::string(kUseMinMax)));
    EXPECT_TRUE(checkable.contains(std::string(kShowSamples)));
}

TEST(WiredPage, AClickChecksTheButtonAndRunsItsHandler) {
    WiredPage s(std::make_unique<MersenneUniformSource>(1));
    s.Click("rbMixedStart");
    EXPECT_TRUE(s.page.IsChecked("rbMixedStart"));
    EXPECT_FALSE(s.page.IsChecked("rbUniformStart"));
    EXPECT_TRUE(s.page.IsGroupVisible(kGroupStartMix));
    EXPECT_FALSE(s.page.IsGroupVisible(kGroupStartUniform));

    s.Click("rbSingleStage");
    s.Type("eT1", "0");
    s.Click(kCalculateModelValues);
    // Today's single-stage lead is the reference's own present-day composition, not the default.
    EXPECT_NE(s.page.Text("eR64_0"), "  11.152");
}

TEST(WiredPage, UnknownNamesAreRefusedByName) {
    WiredPage s(std::make_unique<MersenneUniformSource>(1));
    EXPECT_THROW(
        {
            try {
                s.Click("rbNothing");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "No radio button or check box named rbNothing");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(s.Type("eT9", "1"), std::runtime_error);
    EXPECT_THROW(PageButtonNamed(""), std::runtime_error);
}

// The page reports each edit to the controller as the window's edit controls do.
TEST(WiredPage, AnEditOfAModelFieldMakesTheResultsStale) {
    ModelSession s(std::make_unique<MersenneUniformSource>(1));
    s.Type("eNPoints", "3");
    s.Run();
    ASSERT_FALSE(s.model.runTitle.empty());
    EXPECT_EQ(s.feedback.status.back(), s.model.runTitle);
    s.Type("e64Min", "1.0");  // a graph scale: the results stay current
    EXPECT_FALSE(s.model.runTitle.empty());
    s.Type("eT1", "3000");
    EXPECT_TRUE(s.model.runTitle.empty());
}

}  // namespace
}  // namespace vandrel
