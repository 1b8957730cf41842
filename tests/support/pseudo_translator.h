#pragma once

#include <QCoreApplication>
#include <QTranslator>

// A catalogue that "translates" every text into itself in brackets
// ("Aktiv" -> "[Aktiv]"), so a test sees which texts go through the
// translation and which views follow a language switch at once. Installed
// for the lifetime of the object.
class PseudoTranslator : public QTranslator {
public:
    PseudoTranslator() { QCoreApplication::installTranslator(this); }
    ~PseudoTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!source || !*source)
            return {};
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
};
