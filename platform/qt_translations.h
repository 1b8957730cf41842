#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (standard buttons, the colour and font choosers) in German,
// like the program's own texts, whatever language the desktop speaks. Loads
// "qtbase_de.qm" from Qt's translations folder (Debian package
// qt6-translations-l10n) and installs it into the application, which owns
// it. Returns the translator, or null when the catalogue is missing; Qt's
// texts then stay English and the program goes on.
QTranslator* installGermanQtTexts(QCoreApplication& app);
