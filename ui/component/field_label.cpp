#include "ui/component/field_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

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

// What shows beneath a widget: the background of the nearest panel (or the
// window) that fills its own.
QBrush backdrop(const QWidget& w)
{
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().brush(p->backgroundRole());
    return w.palette().brush(QPalette::Window);
}

// A field paints its own background only where nothing else of its
// panel overlaps it (a field grown tall in a large font reaches into the row
// below): there the panel must still paint beneath both.
bool standsAlone(const QWidget& w)
{
    const QWidget* parent = w.parentWidget();
    if (!parent)
        return false;
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other && other != &w && !other->isWindow() && other->isVisibleTo(parent) &&
            other->geometry().intersects(w.geometry()))
            return false;
    }
    return true;
}

// After a field of the panel moved or changed size: which of them
// may stand in for the panel beneath them.
void settleOpaque(QWidget* parent)
{
    if (!parent)
        return;
    for (QObject* child : parent->children())
        if (auto* field = dynamic_cast<FieldLabel*>(child))
            field->setAttribute(Qt::WA_OpaquePaintEvent, standsAlone(*field));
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

bool FieldLabel::showText(const QString& shown)
{
    if (shown == text())
        return false;
    if (paceMs_ <= 0) {
        setText(shown);
        return true;
    }
    if (pacer_->isActive() || (lastPaced_.isValid() && lastPaced_.elapsed() < paceMs_)) {
        // The text now, its paint when the pace allows. QLabel::setText asks
        // for a paint by itself; with updates off for the moment it cannot.
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setText(shown);
        setAttribute(Qt::WA_UpdatesDisabled, false);
        if (!pacer_->isActive())
            pacer_->start(int(std::max<qint64>(1, paceMs_ - lastPaced_.elapsed())));
        return true;
    }
    setText(shown);
    lastPaced_.start();
    return true;
}

void FieldLabel::setPaintPace(int ms)
{
    paceMs_ = ms;
    if (!pacer_) {
        pacer_ = new QTimer(this);
        pacer_->setSingleShot(true);
        connect(pacer_, &QTimer::timeout, this, [this] { paintPaced(); });
    }
}

void FieldLabel::paintPaced()
{
    lastPaced_.start();
    update(contentsRect());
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
    settleOpaque(parentWidget());
}

void FieldLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    settleOpaque(parentWidget());
}

void FieldLabel::paintEvent(QPaintEvent* event)
{
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (shown_ == font()) {
        if (opaque) {
            QPainter painter(this);
            painter.fillRect(event->rect(), backdrop(*this));
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (opaque)
        painter.fillRect(event->rect(), backdrop(*this));
    painter.setFont(shown_);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), text(), foregroundRole());
}

PanelBar::PanelBar(QWidget* parent) : QProgressBar(parent) {}

bool PanelBar::showValue(int shown)
{
    const int before = value();
    if (shown == before)
        return false;
    // QProgressBar::setValue repaints at once, the bar and what lies beneath
    // it; here it is painted with the rest of the window, once.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setValue(shown);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (value() == before)
        return false;  // out of its range: nothing changed
    update();
    return true;
}
