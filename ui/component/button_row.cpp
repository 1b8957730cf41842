#include "ui/component/button_row.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

namespace {

// "OK": the default button, accepting the dialog unless the dialog connects it itself.
QPushButton* newOk(QDialog& dialog, bool accepts)
{
    auto* ok = new QPushButton(&dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    if (accepts)
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return ok;
}

QPushButton* newCancel(QDialog& dialog)
{
    auto* cancel = new QPushButton(&dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return cancel;
}

}  // namespace

ButtonRow ButtonRow::add(QDialog& dialog, QSize fixedSize, const Places& places)
{
    dialog.setFixedSize(fixedSize);
    ButtonRow row;
    auto makeOk = [&] {
        row.ok = newOk(dialog, places.okDoes == Ok::Accepts);
        row.ok->setGeometry(QRect(places.ok, ButtonSize));
    };
    auto makeCancel = [&] {
        row.cancel = newCancel(dialog);
        row.cancel->setGeometry(QRect(places.cancel, ButtonSize));
        if (places.enter == Enter::AlwaysOk)
            row.cancel->setAutoDefault(false);
    };
    if (places.tab == Tab::OkFirst) {
        makeOk();
        makeCancel();
    } else {
        makeCancel();
        makeOk();
    }
    row.retranslate();
    return row;
}

ButtonRow ButtonRow::addToLayout(QDialog& dialog, QBoxLayout& layout)
{
    ButtonRow row;
    row.ok = newOk(dialog, true);
    row.cancel = newCancel(dialog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(row.ok);
    buttons->addWidget(row.cancel);
    layout.addLayout(buttons);
    row.retranslate();
    return row;
}

void ButtonRow::retranslate() const
{
    ok->setText(QCoreApplication::translate("ButtonRow", "OK"));
    cancel->setText(QCoreApplication::translate("ButtonRow", "Abbrechen"));
}
