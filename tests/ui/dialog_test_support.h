#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Answers a modal dialog of type D as soon as it is the active modal widget:
// `answer` runs inside the dialog's own event loop and must close it.
// Schedule it before the call that opens the dialog.
template <class D, class F>
void whenModal(F answer, int triesLeft = 200)
{
    QTimer::singleShot(0, qApp, [answer, triesLeft] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()))
            answer(*dialog);
        else if (triesLeft > 0)
            whenModal<D>(answer, triesLeft - 1);
        else
            ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " came up";
    });
}

// A check box or option reacts only on its mark and caption, not on the rest
// of its width: those are clicked on the mark.
inline void click(QAbstractButton* button)
{
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a line edit's text as a user would: select all, delete, type.
inline void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The line of a list that shows `text`, or none.
inline QListWidgetItem* lineOf(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.last();
}

inline QPoint centreOf(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

inline void clickLine(QListWidget* list, QListWidgetItem* item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, item));
}

// Double-clicking opens the folder once the view has finished with the click.
inline void doubleClickLine(QListWidget* list, QListWidgetItem* item)
{
    // As the window system delivers it: a click, then the second press as a
    // double click.
    const QPoint at = centreOf(list, item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}
