#include "platform/qt_translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString cancelText()
{
    // The buttons of the program's own message boxes.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Wolkenbote"), QStringLiteral("Text"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

TEST(QtTranslations, StandardButtonsSpeakGerman)
{
    ASSERT_EQ(cancelText(), "Cancel") << "some translator is installed already";
    QTranslator* translator = installGermanQtTexts(*qApp);
    ASSERT_NE(translator, nullptr) << "qtbase_de.qm missing: scripts/setup installs qt6-translations-l10n";
    EXPECT_EQ(translator->parent(), qApp);
    EXPECT_EQ(cancelText(), "Abbrechen");

    // Removed again, Qt speaks English: the German came from this catalogue.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(cancelText(), "Cancel");
}

// Both catalogues are inside the program, whatever lies beside it or in Qt's
// folder: the English texts and Qt's German buttons.
TEST(QtTranslations, BothCataloguesAreBuiltIn)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("wolkenbote_en"), builtInCatalogues()));
    EXPECT_EQ(english.translate("StationLink", "Comport belegt"), "COM port busy");
    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral("qtbase_de"), builtInCatalogues()));
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(catalogueFolders().value(0), builtInCatalogues()) << "the built-in catalogue comes first";
}

}  // namespace
