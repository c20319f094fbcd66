// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition_page_widget.h"

#include <stdexcept>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "command_boundary.h"
#include "model/model_controller.h"
#include "model/page_fields.h"
#include "model/run_listener.h"
#include "model/translatable.h"
#include "model/wired_page.h"
#include "qt_text.h"
#include "radio_group_keys.h"
#include "user_messages.h"

namespace vandrel {
namespace {

// Builds the page of model parameters as named Qt controls and carries texts, check states and
// visibility between them and the model logic. The free functions each make one group or row and
// give the controls in it object names. The constructor lays the groups out in three columns, ties
// the radio buttons into exclusive groups and sets the starting state. From then on a control is
// reached only by name through Control, so a name used here must match the one the model's tables
// use. Bind comes after construction and connects edits and clicks to the controller, with button
// commands run through RunCommand.
QLineEdit* Field(QWidget* parent, std::string_view name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Q(name));
    // Wide enough for every display pattern and a few more digits.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12);
    return edit;
}

// The button starts unchecked and in no QButtonGroup. The constructor looks radio buttons up by
// name later, groups them and picks the one that is checked.
QRadioButton* Radio(QWidget* parent, std::string_view name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(Q(name));
    return button;
}

QLabel* Label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// "From [ ] To [ ]" under a caption that spans the row.
void AddRange(QGridLayout* grid, int row, QWidget* parent, const QString& caption,
              std::string_view from, std::string_view to) {
    // A range takes two grid rows and four columns, so a caller that adds something below it must
    // move on by two: with row 4 the caption is in row 4 and both fields are in row 5.
    grid->addWidget(Label(parent, caption), row, 0, 1, 4);
    // The free functions borrow the class's tr so that their texts share the page's translation
    // context.
    grid->addWidget(Label(parent, DefinitionPageWidget::tr("From")), row + 1, 0, Qt::AlignRight);
    grid->addWidget(Field(parent, from), row + 1, 1);
    grid->addWidget(Label(parent, DefinitionPageWidget::tr("To")), row + 1, 2, Qt::AlignRight);
    grid->addWidget(Field(parent, to), row + 1, 3);
}

// The two buttons of the first-stage mode, in a row of their own.
QWidget* MuModeButtons(QWidget* parent, std::string_view random, std::string_view stepped) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Radio(box, random, DefinitionPageWidget::tr("Random")));
    row->addWidget(Radio(box, stepped, DefinitionPageWidget::tr("Equally spaced")));
    // The stretch takes the spare width and keeps the two buttons together at the left.
    row->addStretch();
    return box;
}

// The fields here and in MixedStartGroup exist side by side for the life of the page, whichever
// group is visible. Their names must therefore differ, because a lookup by name searches the whole
// page.
QGroupBox* UniformStartGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Starting parameters"), parent);
    // SetGroupVisible finds the group box by this name, and so hides or shows its fields together
    // with it.
    group->setObjectName(Q(kGroupStartUniform));
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("T1 (Ma)")), 0, 0);
    grid->addWidget(Field(group, "eT1"), 0, 1);
    // No click is connected here; Bind does that by name for the buttons that come with an action.
    auto* modelValues = new QToolButton(group);
    modelValues->setObjectName(Q(kCalculateModelValues));
    modelValues->setToolTip(DefinitionPageWidget::tr("Calculate model values for this age"));
    modelValues->setIcon(group->style()->standardIcon(QStyle::SP_ArrowDown));
    modelValues->setText(DefinitionPageWidget::tr("Model values"));
    modelValues->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button spans columns 2 and 3, which the ratio rows below leave empty.
    grid->addWidget(modelValues, 0, 2, 1, 2);
    const std::pair<const char*, std::string_view> ratios[] = {
        {"206Pb/204Pb", "eR64_0"}, {"207Pb/204Pb", "eR74_0"}, {"208Pb/204Pb", "eR84_0"}};
    // Row 0 holds T1, so the ratios take rows 1 to 3. The first range then fills rows 4 and 5, the
    // number of points row 6, the second range rows 7 and 8, and the mode buttons row 9.
    int row = 1;
    for (const auto& [caption, name] : ratios) {
        grid->addWidget(Label(group, Q(caption)), row, 0);
        grid->addWidget(Field(group, name), row, 1);
        ++row;
    }
    AddRange(grid, row, group, DefinitionPageWidget::tr("238U/204Pb  range for T1 to T2"),
             "eFromMu", "eToMu");
    row += 2;
    grid->addWidget(Label(group, DefinitionPageWidget::tr("# points")), row, 0);
    grid->addWidget(Field(group, "eNPoints"), row, 1);
    ++row;
    AddRange(grid, row, group, DefinitionPageWidget::tr("232Th/238U  range for T1 to T2"), "eFromK",
             "eToK");
    row += 2;
    grid->addWidget(MuModeButtons(group, "rbRandomMu", "rbSteppedMu"), row, 0, 1, 4);
    // The empty row below the last one takes the spare height, so the rows above stay packed at
    // the top.
    grid->setRowStretch(row + 1, 1);
    return group;
}

// Follows the layout of UniformStartGroup with two fields per ratio, one for each source. A field
// added to one group usually needs a partner with its own name in the other.
QGroupBox* MixedStartGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Starting parameters"), parent);
    group->setObjectName(Q(kGroupStartMix));
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("T1 (Ma)")), 0, 0);
    grid->addWidget(Field(group, "eT1Mix"), 0, 1);
    // The headings stand in columns 1 and 3 because the loop below puts the two fields of a ratio
    // there, in line with the From and To fields of the ranges.
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Source 1")), 1, 1);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Source 2")), 1, 3);
    const std::tuple<const char*, std::string_view, std::string_view> ratios[] = {
        {"206Pb/204Pb", "eR64_0s1", "eR64_0s2"},
        {"207Pb/204Pb", "eR74_0s1", "eR74_0s2"},
        {"208Pb/204Pb", "eR84_0s1", "eR84_0s2"}};
    // Rows 0 and 1 are taken by T1 and the headings. The ratios fill rows 2 to 4, the ranges rows
    // 5 to 6 and 8 to 9, with the number of points in row 7 and the mode buttons in row 10.
    int row = 2;
    for (const auto& [caption, source1, source2] : ratios) {
        grid->addWidget(Label(group, Q(caption)), row, 0);
        grid->addWidget(Field(group, source1), row, 1);
        grid->addWidget(Field(group, source2), row, 3);
        ++row;
    }
    AddRange(grid, row, group, DefinitionPageWidget::tr("238U/204Pb  range for T1 to T2"),
             "eFromMuMix", "eToMuMix");
    row += 2;
    grid->addWidget(Label(group, DefinitionPageWidget::tr("# points")), row, 0);
    grid->addWidget(Field(group, "eNPointsMix"), row, 1);
    ++row;
    AddRange(grid, row, group, DefinitionPageWidget::tr("232Th/238U  range for T1 to T2"),
             "eFromKMix", "eToKMix");
    row += 2;
    grid->addWidget(MuModeButtons(group, "rbRandomMuMix", "rbSteppedMuMix"), row, 0, 1, 4);
    grid->setRowStretch(row + 1, 1);
    return group;
}

// The buttons only hold the choice. Nothing built here swaps the two groups of starting parameters
// on a click; that is done from outside through SetGroupVisible.
QGroupBox* StartModeGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Starting compositions"), parent);
    auto* row = new QHBoxLayout(group);
    row->addWidget(Radio(group, "rbUniformStart", DefinitionPageWidget::tr("Uniform Start")));
    row->addWidget(Radio(group, "rbMixedStart", DefinitionPageWidget::tr("Mixed Start")));
    row->addStretch();
    return group;
}

QGroupBox* ChangeGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Parameters at change"), parent);
    auto* grid = new QGridLayout(group);
    // The label spans two columns and its field goes to column 3, so that T2 and its sigma line up
    // with the To fields of the ranges below.
    grid->addWidget(Label(group, DefinitionPageWidget::tr("T2 (Ma)")), 0, 0, 1, 2);
    grid->addWidget(Field(group, "eT2"), 0, 3);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Sigma (T2) (Ma)")), 1, 0, 1, 2);
    grid->addWidget(Field(group, "eTSigma"), 1, 3);
    // Rows are fixed numbers in this group: this range fills rows 2 and 3, the next one rows 4 and
    // 5, and the buttons row 6. A row put in between means renumbering what follows.
    AddRange(grid, 2, group, DefinitionPageWidget::tr("% change in 238U/204Pb  at T2"), "eDelMuLo",
             "eDelMuHi");
    AddRange(grid, 4, group, DefinitionPageWidget::tr("% change in 232Th/238U  at T2"), "eDelKLo",
             "eDelKHi");
    // The three buttons share one container so that they can be stacked in a single grid cell
    // across the four columns.
    auto* modes = new QWidget(group);
    auto* column = new QVBoxLayout(modes);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(Radio(modes, "rbRandomChange", DefinitionPageWidget::tr("Random")));
    column->addWidget(Radio(modes, "rbSteppedChange", DefinitionPageWidget::tr("Stepwise")));
    column->addWidget(Radio(modes, "rbInverseSteppedChange",
                            DefinitionPageWidget::tr("Reverse Stepwise for U/Pb")));
    grid->addWidget(modes, 6, 0, 1, 4);
    return group;
}

// The order of the buttons here is only what the user sees. Which one starts checked follows from
// the order of names in kReferenceGroup, which the constructor reads.
QGroupBox* ReferenceGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Show"), parent);
    auto* column = new QVBoxLayout(group);
    column->addWidget(
        Radio(group, "rbSingleStage", DefinitionPageWidget::tr("Single stage model")));
    column->addWidget(Radio(group, "rbTwoStage", DefinitionPageWidget::tr("Stacey-Kramers model")));
    return group;
}

QGroupBox* RegressionGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Regression parameters"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("206Pb/204Pb  % wt")), 0, 0);
    grid->addWidget(Field(group, "eWeight6"), 0, 1);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("207Pb/204Pb  % wt")), 1, 0);
    grid->addWidget(Field(group, "eWeight7"), 1, 1);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Error correlation")), 2, 0);
    grid->addWidget(Field(group, "eR_Coeff"), 2, 1);
    // The 208Pb weight and its correlation are kept apart: nothing exports them.
    auto* line = new QFrame(group);
    line->setObjectName(QStringLiteral("RegressionSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The separator has row 3 to itself, which is why the 208Pb fields continue at row 4.
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("208Pb/204Pb  % wt")), 4, 0);
    grid->addWidget(Field(group, "eWeight8"), 4, 1);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Error correlation")), 5, 0);
    grid->addWidget(Field(group, "eR_Coeff8"), 5, 1);
    return group;
}

// The fields are created empty; the constructor fills in their first text by going through
// kScaleFields.
QGroupBox* ScalesGroup(QWidget* parent) {
    auto* group = new QGroupBox(DefinitionPageWidget::tr("Graph scales"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Min")), 0, 1);
    grid->addWidget(Label(group, DefinitionPageWidget::tr("Max")), 0, 2);
    const std::tuple<const char*, std::string_view, std::string_view> rows[] = {
        {"206/204", "e64Min", "e64Max"},
        {"207/204", "e74Min", "e74Max"},
        {"208/204", "e84Min", "e84Max"}};
    int row = 1;
    for (const auto& [caption, min, max] : rows) {
        grid->addWidget(Label(group, Q(caption)), row, 0);
        grid->addWidget(Field(group, min), row, 1);
        grid->addWidget(Field(group, max), row, 2);
        ++row;
    }
    // This is a check box in no button group, so SetChecked sets it directly in both directions.
    auto* use = new QCheckBox(DefinitionPageWidget::tr("Use"), group);
    use->setObjectName(Q(kUseMinMax));
    grid->addWidget(use, row, 1);
    return group;
}

// Does not use Field, whose fixed width suits numbers. The stretch factor of 1 lets the title take
// the full width left by its label.
QWidget* TitleRow(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Label(box, DefinitionPageWidget::tr("Title")));
    auto* title = new QLineEdit(box);
    title->setObjectName(QStringLiteral("eTitle"));
    row->addWidget(title, 1);
    return box;
}

}  // namespace

// The order matters: the groups are built first, then placed in the scroll area, and only then
// looked up by name. A name missing from the builders makes Control throw here, so the page cannot
// come into being half wired.
DefinitionPageWidget::DefinitionPageWidget(UserMessages& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages) {
    setObjectName(QStringLiteral("tsDefinition"));

    auto* left = new QVBoxLayout;
    // The page is only the first parent of these widgets. Once the columns belong to the layout of
    // the scrolled content, Qt makes them children of that content, and the lookups still work
    // because they search at any depth.
    left->addWidget(StartModeGroup(this));
    left->addWidget(UniformStartGroup(this));
    left->addWidget(MixedStartGroup(this));
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(ChangeGroup(this));
    middle->addWidget(ReferenceGroup(this));
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(RegressionGroup(this));
    right->addWidget(ScalesGroup(this));
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    columns->addStretch();

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setRange(0, kProgressMaximum);
    m_progress->setValue(0);
    // The bar is hidden until a run needs it; code outside reaches it through ProgressBar().
    m_progress->setVisible(false);

    // The parameters scroll on a small screen; the progress bar of a run stays in sight below them.
    auto* content = new QWidget(this);
    auto* body = new QVBoxLayout(content);
    body->addLayout(columns);
    body->addWidget(TitleRow(this));
    body->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the viewport. Without it the content would keep its own size and
    // the stretches in the layouts would have nothing to share out.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    page->addWidget(m_progress);

    // Each radio group is exclusive on its own, whatever container its buttons sit in.
    for (auto group : {std::span<const std::string_view>(kStartModeGroup),
                       std::span<const std::string_view>(kReferenceGroup),
                       std::span<const std::string_view>(kMuModeGroup),
                       std::span<const std::string_view>(kMuModeMixGroup),
                       std::span<const std::string_view>(kChangeModeGroup)}) {
        // A QButtonGroup is exclusive by default and works across containers, and the page owns it
        // as its parent.
        auto* buttons = new QButtonGroup(this);
        for (std::size_t i = 0; i < group.size(); ++i) {
            QRadioButton* button = Control<QRadioButton>(group[i]);
            buttons->addButton(button);
            // Checks the first name of the group, so that a choice exists from the start.
            button->setChecked(i == 0);
        }
        // Called only when the group is complete, since it is handed the group as a whole.
        GiveRadioGroupKeys(*buttons);
    }
    // The loop has just checked the first reference button; checking the second one unchecks it
    // through the exclusive group, so this must come after the loop.
    Control<QRadioButton>(kReferenceGroup[1])->setChecked(true);
    // Bind has not run yet, so these texts do not reach the controller as edits.
    for (std::string_view name : kScaleFields) {
        Control<QLineEdit>(name)->setText(Q(kScaleFieldInitialText));
    }
    Control<QWidget>(kGroupStartMix)->setVisible(false);
}

template <typename T>
T* DefinitionPageWidget::Control(std::string_view name) const {
    // The search covers all descendants and matches both name and type. T may be a base class:
    // QAbstractButton finds radio buttons, check boxes and tool buttons alike. A right name with
    // the wrong type counts as not found.
    T* control = findChild<T*>(Q(name));
    if (control == nullptr) {
        // Throwing here lets the callers use the result without a null check.
        throw std::invalid_argument("No control named " + std::string(name));
    }
    return control;
}

// Calling this twice would connect the handlers twice and run a command two times per click. The
// controller is captured by reference, so it must outlive the connections.
void DefinitionPageWidget::Bind(ModelController& controller) {
    // A handler's error ends that command only; the page stays usable.
    auto guarded = [this](auto handler) {
        // The handler is copied into the returned function, because the click comes long after
        // Bind has returned.
        return [this, handler] { RunCommand(m_messages, handler); };
    };
    // textChanged also fires when the program sets a text, so a change made through SetText
    // reaches FieldEdited just as typing does.
    for (const ParameterField& field : AllParameterFields()) {
        // The lambda keeps its own copy of the name, independent of the table entry.
        const std::string name(field.name);
        connect(Control<QLineEdit>(field.name), &QLineEdit::textChanged, this,
                [&controller, name] { controller.FieldEdited(name); });
    }
    for (const PageButton& button : PageButtons()) {
        // A button without an action is skipped, since calling through a null member pointer is
        // undefined.
        if (button.action != nullptr) {
            connect(Control<QAbstractButton>(button.name), &QAbstractButton::clicked, this,
                    guarded([&controller, action = button.action] { (controller.*action)(); }));
        }
    }
}

// Returns the text just as it stands in the field, which may be empty or no number; reading it as
// a value is up to the caller.
std::string DefinitionPageWidget::Text(std::string_view field) const {
    return Control<QLineEdit>(field)->text().toStdString();
}

void DefinitionPageWidget::SetText(std::string_view field, const std::string& text) {
    QLineEdit* edit = Control<QLineEdit>(field);
    const QString value = QString::fromStdString(text);
    // Setting a QLineEdit, even to the same text, moves the cursor to the end and clears the
    // selection and undo history. The comparison spares a user who is typing in the field from
    // that.
    if (edit->text() != value) {
        edit->setText(value);
    }
}

bool DefinitionPageWidget::IsChecked(std::string_view button) const {
    return Control<QAbstractButton>(button)->isChecked();
}

// setChecked does not emit clicked, so changing a button from the program does not run the command
// that Bind attached to it.
void DefinitionPageWidget::SetChecked(std::string_view button, bool checked) {
    QAbstractButton* control = Control<QAbstractButton>(button);
    QButtonGroup* group = control->group();
    // An exclusive group refuses to uncheck its checked button; unchecking is the program's choice.
    if (!checked && group != nullptr) {
        // Exclusivity is lifted just for this one change and then restored. The group may be left
        // with no checked button until another is checked.
        group->setExclusive(false);
        control->setChecked(false);
        group->setExclusive(true);
        return;
    }
    control->setChecked(checked);
}

// Accepts the name of any widget on the page, since the lookup asks only for a QWidget; an unknown
// name throws.
void DefinitionPageWidget::SetGroupVisible(std::string_view group, bool visible) {
    Control<QWidget>(group)->setVisible(visible);
}

// The English message is itself the lookup key, so its wording must match the marked text exactly;
// without a match Qt returns it untranslated.
void DefinitionPageWidget::ShowWarning(const std::string& message) {
    // The model's warnings are marked for translation in the messages' context.
    m_messages.Warning(QCoreApplication::translate(kMessagesContext, message.c_str()));
}

}  // namespace vandrel
