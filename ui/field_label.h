#pragma once

#include "ui/display_texts.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <memory>

// The widest time, date and stamp text the regional formats can give, as a
// font draws them. Each font measures every sample once.
class WidestStampTexts {
public:
    enum Part { Time, Date, Stamp };
    explicit WidestStampTexts(const RegionalFormats& formats);
    QString widest(Part part, const QFont& font);

private:
    struct Widest {
        QString time;
        QString date;
    };
    DisplayTexts::StampSamples samples_;
    QHash<QString, Widest> byFont_;  // by QFont::key()
};

// A one-line field of the main window. The window fixes its width (to the
// next thing in its row); its height follows the font. A clock or stamp
// field holds the widest text the regional formats can give: where that does
// not fit its width in its font, it draws its text a pixel size or a few
// smaller, so the end of the text (the year) is never cut off.
class FieldLabel : public QLabel {
public:
    FieldLabel(const QString& text, QWidget* parent);

    void holdWidest(std::shared_ptr<WidestStampTexts> texts, WidestStampTexts::Part part);
    // The widest text the field must hold, or empty for other fields.
    QString widestText() const;
    // The font its text is drawn in: its own, or a smaller one that fits.
    QFont shownFont() const { return shown_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeight();
    void fitText();

    std::shared_ptr<WidestStampTexts> widest_;
    WidestStampTexts::Part part_ = WidestStampTexts::Stamp;
    QFont shown_;
};
