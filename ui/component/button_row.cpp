#include "ui/component/button_row.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

ButtonRow ButtonRow::add(QDialog& dialog, QSize fixedSize, const Places& places)
{
    dialog.setFixedSize(fixedSize);
    ButtonRow row;
    auto makeOk = [&] {
        row.ok = new QPushButton(&dialog);
        row.ok->setObjectName(QStringLiteral("okButton"));
        row.ok->setGeometry(QRect(places.ok, ButtonSize));
        row.ok->setDefault(true);
        if (places.okDoes == Ok::Accepts)
            QObject::connect(row.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    };
    auto makeCancel = [&] {
        row.cancel = new QPushButton(&dialog);
        row.cancel->setObjectName(QStringLiteral("cancelButton"));
        row.cancel->setGeometry(QRect(places.cancel, ButtonSize));
        if (places.enter == Enter::AlwaysOk)
            row.cancel->setAutoDefault(false);
        QObject::connect(row.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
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
    row.ok = new QPushButton(&dialog);
    row.ok->setObjectName(QStringLiteral("okButton"));
    row.ok->setDefault(true);
    row.cancel = new QPushButton(&dialog);
    row.cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(row.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(row.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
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
