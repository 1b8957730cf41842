#pragma once

#include "reports/display_texts.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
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
//
// A field that overlaps nothing else in its panel paints its own background
// (the panel's colour), so a new text repaints the field alone and not the
// panel, the window and every field beneath it.
class FieldLabel : public QLabel {
public:
    FieldLabel(const QString& text, QWidget* parent);

    // Shows `text`. The same text again leaves the field alone, with no paint
    // asked for. Returns whether the text changed.
    bool showText(const QString& text);
    // A field whose text changes faster than anyone reads it (the clock)
    // paints at most once per `ms`; its text() is always the newest.
    void setPaintPace(int ms);

    void holdWidest(std::shared_ptr<WidestStampTexts> texts, WidestStampTexts::Part part);
    // The widest text the field must hold, or empty for other fields.
    QString widestText() const;
    // The font its text is drawn in: its own, or a smaller one that fits.
    QFont shownFont() const { return shown_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitHeight();
    void fitText();
    void paintPaced();

    std::shared_ptr<WidestStampTexts> widest_;
    WidestStampTexts::Part part_ = WidestStampTexts::Stamp;
    QFont shown_;
    int paceMs_ = 0;
    QElapsedTimer lastPaced_;  // when the paced field was last asked to paint
    QTimer* pacer_ = nullptr;  // the paint held back until its pace allows
};

// A bar of a value panel: a value it already shows asks for no paint, a new
// one a paint of the part of the bar that changes. Where nothing else of its
// panel overlaps it, it paints what the panel shows behind its rounded
// corners itself (it keeps its own look whatever the panel's colour), so the
// panel and the window beneath it are not painted again.
class PanelBar : public QProgressBar {
public:
    explicit PanelBar(QWidget* parent);
    // Returns whether the value changed.
    bool showValue(int value);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Where the bar's look may differ between two values: around the end of
    // the fill of each (a full or empty bar: all of it).
    QRect changedBetween(int a, int b) const;
};
