#pragma once

#include <QPoint>
#include <QSize>

class QBoxLayout;
class QDialog;
class QPushButton;

// The "OK" and "Abbrechen" buttons of the program's dialogs: in a fixed-size
// dialog each 75 x 25 at the place its dialog has always had them, in a laid
// out one a row at its end. "OK" is the default button; "Abbrechen" rejects
// the dialog, and so does Esc.
struct ButtonRow {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    enum class Tab { OkFirst, CancelFirst };  // the order Tab visits them (their creation order)
    enum class Enter { OnCancelCancels, AlwaysOk };  // what Enter does while "Abbrechen" has the focus
    enum class Ok { Accepts, LeftToTheDialog };      // whether "OK" accepts, or the dialog connects it

    struct Places {
        QPoint ok;
        QPoint cancel;
        Tab tab = Tab::OkFirst;
        Enter enter = Enter::OnCancelCancels;
        Ok okDoes = Ok::Accepts;
    };

    static constexpr QSize ButtonSize{75, 25};

    // Gives `dialog` its fixed size and its two buttons.
    static ButtonRow add(QDialog& dialog, QSize fixedSize, const Places& places);
    // The same two buttons for a dialog laid out by a layout: a row at the
    // end of `layout`, at its right, "OK" first.
    static ButtonRow addToLayout(QDialog& dialog, QBoxLayout& layout);
    // "OK" and "Abbrechen" in the language of the moment.
    void retranslate() const;
};
