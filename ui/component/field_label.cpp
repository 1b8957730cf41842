#include "ui/component/field_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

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

// Fills what an opaque field or bar covers. Drawn with its window (on the
// screen, or in a picture of the window or a panel) that is the panel's
// ground. Drawn into a picture of its own (QWidget::grab()), which begins
// at the widget's corner, it is the widget's own background, as Qt fills
// any widget drawn alone; in its window a field or bar never sits at the
// corner of what is drawn.
void fillBeneath(const QWidget& w, QPainter& painter, const QRect& rect)
{
    const bool alone = painter.deviceTransform().map(QPointF(0, 0)).isNull();
    painter.fillRect(rect, alone ? w.palette().brush(QPalette::Window) : backdrop(w));
}

// A field or bar paints its own background only where nothing else of its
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

// After a field or bar of the panel moved or changed size: which of them
// may stand in for the panel beneath them.
void settleOpaque(QWidget* parent)
{
    if (!parent)
        return;
    for (QObject* child : parent->children())
        if (dynamic_cast<FieldLabel*>(child) || dynamic_cast<PanelBar*>(child)) {
            auto* w = static_cast<QWidget*>(child);
            w->setAttribute(Qt::WA_OpaquePaintEvent, standsAlone(*w));
        }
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
    setTextFormat(Qt::PlainText);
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
    // Drawn as QLabel draws plain text with no frame, margin or indent, with
    // one painter for the background and the text.
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        fillBeneath(*this, painter, event->rect());
    if (shown_ != font())
        painter.setFont(shown_);
    const QString& shown = text();
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

PanelBar::PanelBar(QWidget* parent) : QProgressBar(parent)
{
    // Its own palette is pinned (ui/panel_style.cpp): a new panel colour
    // reaches it only through the panel.
    if (parent)
        parent->installEventFilter(this);
}

bool PanelBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::PaletteChange && testAttribute(Qt::WA_OpaquePaintEvent))
        update();  // what shows behind its corners
    return QProgressBar::eventFilter(watched, event);
}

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
    update(changedBetween(before, value()));
    return true;
}

QRect PanelBar::changedBetween(int a, int b) const
{
    const bool fullOrEmpty = a == minimum() || a == maximum() || b == minimum() || b == maximum();
    if (orientation() != Qt::Vertical || invertedAppearance() || fullOrEmpty)
        return rect();
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const qint64 steps = qint64(maximum()) - minimum();
    auto end = [&](int v) { return contents.bottom() + 1 - int(contents.height() * (qint64(v) - minimum()) / steps); };
    // A style may fill in chunks and shade the end of the fill.
    const int margin = style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this) + 2;
    const int top = std::min(end(a), end(b)) - margin;
    const int bottom = std::max(end(a), end(b)) + margin;
    return QRect(0, top, width(), bottom - top + 1) & rect();
}

bool PanelBar::event(QEvent* event)
{
    const bool handled = QProgressBar::event(event);
    // The style clears the attribute when it polishes a bar.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        settleOpaque(parentWidget());
    return handled;
}

void PanelBar::paintEvent(QPaintEvent* event)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        QPainter painter(this);
        fillBeneath(*this, painter, event->rect());
    }
    QProgressBar::paintEvent(event);
}

void PanelBar::resizeEvent(QResizeEvent* event)
{
    QProgressBar::resizeEvent(event);
    settleOpaque(parentWidget());
}

void PanelBar::moveEvent(QMoveEvent* event)
{
    QProgressBar::moveEvent(event);
    settleOpaque(parentWidget());
}
