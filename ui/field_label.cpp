#include "ui/field_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// Smaller than this a stamp is no longer worth reading; it is cut instead.
constexpr int SmallestPixelSize = 7;

QString widestOf(const QStringList& texts, const QFontMetrics& metrics)
{
    QString widest;
    int widestWidth = -1;
    for (const QString& t : texts) {
        const int w = metrics.horizontalAdvance(t);
        if (w > widestWidth) {
            widestWidth = w;
            widest = t;
        }
    }
    return widest;
}

}  // namespace

WidestStampTexts::WidestStampTexts(const RegionalFormats& formats) : samples_(DisplayTexts::stampSamples(formats)) {}

QString WidestStampTexts::widest(Part part, const QFont& font)
{
    auto found = byFont_.find(font.key());
    if (found == byFont_.end()) {
        const QFontMetrics metrics(font);
        found = byFont_.insert(font.key(), Widest{widestOf(samples_.times, metrics), widestOf(samples_.dates, metrics)});
    }
    switch (part) {
    case Time: return found->time;
    case Date: return found->date;
    case Stamp: break;
    }
    return DisplayTexts::joinedStamp(found->time, found->date);
}

FieldLabel::FieldLabel(const QString& text, QWidget* parent) : QLabel(text, parent), shown_(font())
{
    fitHeight();
}

void FieldLabel::holdWidest(std::shared_ptr<WidestStampTexts> texts, WidestStampTexts::Part part)
{
    widest_ = std::move(texts);
    part_ = part;
    fitText();
}

QString FieldLabel::widestText() const
{
    return widest_ ? widest_->widest(part_, shown_) : QString();
}

void FieldLabel::fitHeight() { resize(width(), fontMetrics().height()); }

void FieldLabel::fitText()
{
    shown_ = font();
    if (widest_) {
        int pixels = QFontInfo(shown_).pixelSize();
        while (pixels > SmallestPixelSize &&
               QFontMetrics(shown_).horizontalAdvance(widest_->widest(part_, shown_)) > width())
            shown_.setPixelSize(--pixels);
    }
    update();
}

void FieldLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitHeight();
        fitText();
    }
}

void FieldLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void FieldLabel::paintEvent(QPaintEvent* event)
{
    if (shown_ == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shown_);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), text(), foregroundRole());
}
