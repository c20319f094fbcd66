#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "model/random_source.h"
#include "ui/main_window.h"
#include "ui/user_messages.h"

namespace vandrel::test {

// Message boxes answered at once with OK; what they said is kept for the test to look at.
class RecordingMessages : public UserMessages {
  public:
    void Warning(const QString& text) override { warnings << text; }
    void Error(const QString& text) override { errors << text; }
    QStringList warnings;
    QStringList errors;
};

// A window as the program opens it, with recorded message boxes and a seeded generator.
struct WindowFixture {
    RecordingMessages messages;
    MersenneUniformSource random{12345};
    TfmPbLoss3 window{MainWindowOptions{&messages, &random}};

    WindowFixture() {
        window.show();
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks a radio button or check box on its indicator, where a click counts even when the
    // button is wider than its text.
    void Choose(const char* name) const {
        QWidget* button = Find(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Replaces a field's text the way a user does: select all, type.
    void Type(const char* field, const QString& text) const {
        QLineEdit* edit = Find<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

}  // namespace vandrel::test
