// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The message boxes the window shows. Behind an interface so that the tests can answer them
// without a modal loop of their own.
namespace vandrel {

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    // A warning box with an OK button; returns when the user has closed it.
    virtual void Warning(const QString& text) = 0;
    // An error box with an OK button.
    virtual void Error(const QString& text) = 0;
    // A plain box with an OK button and no icon, for a value the user should correct.
    virtual void Plain(const QString& text) = 0;
    // A question with one button per answer; the index of the answer, or -1 when the box was
    // closed without one. Nothing that cannot ask (a benchmark) answers.
    virtual int Choose(const QString& text, const QStringList& answers) {
        (void)text;
        (void)answers;
        return -1;
    }
};

// The real boxes, modal on the given window.
class MessageBoxMessages : public UserMessages {
  public:
    explicit MessageBoxMessages(QWidget* parent) : m_parent(parent) {}
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    void Plain(const QString& text) override;
    int Choose(const QString& text, const QStringList& answers) override;

  private:
    QWidget* m_parent;
};

}  // namespace vandrel
