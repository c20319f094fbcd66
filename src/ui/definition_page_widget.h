// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "model/definition_page.h"

class QProgressBar;

// The Definition page: the model parameters in their groups, the graph scales and the progress
// bar of a model run. The model logic reaches every control by its name.
namespace vandrel {

class ModelController;
class UserMessages;

class DefinitionPageWidget : public QWidget, public DefinitionPage {
    Q_OBJECT
  public:
    DefinitionPageWidget(UserMessages& messages, QWidget* parent = nullptr);

    // Connects the controls to the handlers of the model logic; once, before the page is used.
    void Bind(ModelController& controller);

    QProgressBar* ProgressBar() const { return m_progress; }

    std::string Text(std::string_view field) const override;
    void SetText(std::string_view field, const std::string& text) override;
    bool IsChecked(std::string_view button) const override;
    void SetChecked(std::string_view button, bool checked) override;
    void SetGroupVisible(std::string_view group, bool visible) override;
    void ShowWarning(const std::string& message) override;

  private:
    template <typename T>
    T* Control(std::string_view name) const;

    UserMessages& m_messages;
    QProgressBar* m_progress = nullptr;
};

}  // namespace vandrel
