#include "ui/dialogs/mail_profile_dialog.h"

#include "ui/component/minute_box.h"

#include "config/comma_text.h"
#include "config/mail_profiles.h"
#include "config/settings.h"
#include "platform/prompter.h"
#include "ui/display_fonts.h"
#include "ui/component/one_line_edit.h"
#include "ui/dialogs/profile_name_dialog.h"
#include "ui/window_placement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace {

// The hour box sits in this gap of the second option's caption.
const QString HourGap = QString(16, QLatin1Char(' '));

QPlainTextEdit* linesBox(QWidget* parent, const QString& firstLine)
{
    auto* box = new QPlainTextEdit(firstLine, parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

void addLabel(QWidget* parent, const QString& text, QWidget* buddy, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 15);
    label->setBuddy(buddy);
}

// The lines of a text box, with what they hold: toPlainText() would turn a
// non-breaking space from the file into a blank. A line break at the very
// end starts no further line, so pressing Enter after the last line adds no
// empty line to the file.
QStringList linesOf(const QPlainTextEdit& box)
{
    QString text = box.document()->toRawText();
    if (text.isEmpty())
        return {};
    // The raw text ends lines with the document's own marks (paragraph and
    // line separators, frame marks); they become line breaks as in toPlainText().
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1))
            c = u'\n';
    }
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

Tmailprop::Tmailprop(Settings& settings, Prompter& prompter, TPasswordDlg& nameDialog, QWidget* parent)
    : QDialog(parent), settings_(settings), prompter_(prompter), nameDialog_(nameDialog)
{
    setWindowTitle(QStringLiteral("Profile"));
    setFont(DisplayFonts::standard());
    setFixedSize(489, 413);

    profileFrame = new QGroupBox(QStringLiteral("Profil wählen"), this);
    profileFrame->setGeometry(8, 6, 473, 58);
    profileChooser = new QComboBox(profileFrame);
    profileChooser->setObjectName(QStringLiteral("profileChooser"));
    profileChooser->setEditable(false);
    profileChooser->setGeometry(12, 24, 253, 22);
    newButton = new QPushButton(QStringLiteral("&Neu..."), profileFrame);
    newButton->setGeometry(275, 23, 90, 25);
    deleteButton = new QPushButton(QStringLiteral("&Löschen"), profileFrame);
    deleteButton->setGeometry(371, 23, 90, 25);

    settingsFrame = new QGroupBox(QStringLiteral("Einstellungen"), this);
    settingsFrame->setGeometry(8, 70, 473, 302);
    senderBox = new OneLineEdit(settingsFrame);
    senderBox->setObjectName(QStringLiteral("senderBox"));
    senderBox->setGeometry(12, 40, 110, 22);
    senderBox->setTypingLimit(9);
    senderBox->setWholeText(QStringLiteral("NOCALL"));
    addLabel(settingsFrame, QStringLiteral("Absender"), senderBox, 12, 24, 110);
    recipientBox = new OneLineEdit(settingsFrame);
    recipientBox->setObjectName(QStringLiteral("recipientBox"));
    recipientBox->setGeometry(134, 40, 170, 22);
    recipientBox->setTypingLimit(19);
    recipientBox->setWholeText(QStringLiteral("METEO @DL"));
    addLabel(settingsFrame, QStringLiteral("Empfänger"), recipientBox, 134, 24, 170);
    subjectBox = new OneLineEdit(settingsFrame);
    subjectBox->setObjectName(QStringLiteral("subjectBox"));
    subjectBox->setGeometry(12, 86, 449, 22);
    subjectBox->setWholeText(QStringLiteral("WX-Musterstadt  AA00AA %time% MESZ"));
    addLabel(settingsFrame, QStringLiteral("Betreff"), subjectBox, 12, 70, 449);

    textBeforeBox = linesBox(settingsFrame, QStringLiteral("Memo1"));
    textBeforeBox->setObjectName(QStringLiteral("textBeforeBox"));
    textBeforeBox->setGeometry(12, 132, 220, 96);
    addLabel(settingsFrame, QStringLiteral("Kurzer Text VOR den Wetterdaten"), textBeforeBox, 12, 116, 220);
    textAfterBox = linesBox(settingsFrame, QStringLiteral("Memo2"));
    textAfterBox->setObjectName(QStringLiteral("textAfterBox"));
    textAfterBox->setGeometry(241, 132, 220, 96);
    addLabel(settingsFrame, QStringLiteral("Kurzer Text NACH den Wetterdaten"), textAfterBox, 241, 116, 220);

    intervalChoice = new QGroupBox(QStringLiteral("Intervall"), settingsFrame);
    intervalChoice->setGeometry(12, 236, 449, 56);
    likeImportOption = new QRadioButton(QStringLiteral("Wie WinGT-Import"), intervalChoice);
    likeImportOption->setGeometry(12, 26, 150, 20);
    onceDailyOption = new QRadioButton(QStringLiteral("1x täglich um") + HourGap + QStringLiteral("Uhr"), intervalChoice);
    onceDailyOption->setGeometry(190, 26, 200, 20);
    intervalOptions_ = new QButtonGroup(this);
    intervalOptions_->addButton(likeImportOption, 0);
    intervalOptions_->addButton(onceDailyOption, 1);
    likeImportOption->setChecked(true);

    // The hour box covers the blanks of the caption, between "um" and "Uhr".
    hourBox = new OneLineEdit(intervalChoice);
    hourBox->setObjectName(QStringLiteral("hourBox"));
    {
        const QFontMetrics fm(onceDailyOption->font());
        const int textStart = onceDailyOption->x() +
                              onceDailyOption->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                              onceDailyOption->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        const int left = textStart + fm.horizontalAdvance(QStringLiteral("1x täglich um "));
        const int right = textStart + fm.horizontalAdvance(QStringLiteral("1x täglich um") + HourGap) - 2;
        hourBox->setGeometry(left, onceDailyOption->y() - 1, right - left, 22);
    }
    hourBox->raise();
    hourBox->setEnabled(false);
    connect(onceDailyOption, &QRadioButton::toggled, hourBox, &QWidget::setEnabled);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(240, 380, 75, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancelButton->setGeometry(323, 380, 75, 25);
    storeButton = new QPushButton(QStringLiteral("&Speichern"), this);
    storeButton->setGeometry(406, 380, 75, 25);

    connect(profileChooser, &QComboBox::activated, this, [this] { showSelectedProfile(); });
    connect(newButton, &QPushButton::clicked, this, [this] { createProfile(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteSelectedProfile(); });
    connect(storeButton, &QPushButton::clicked, this, [this] { storeShownProfile(); });
    connect(okButton, &QPushButton::clicked, this, [this] {
        storeShownProfile();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tmailprop::execute()
{
    profileChooser->clear();
    for (int i = 0; i < settings_.ProfileCount; ++i)
        profileChooser->addItem(settings_.Profiles[size_t(i)].Name);
    profileChooser->setCurrentIndex(settings_.ProfileCount > 0 ? 0 : -1);
    showSelectedProfile();
    centreOnScreen(*this);
    exec();
}

void Tmailprop::showSelectedProfile()
{
    // With no profiles the boxes keep what they show (the first opening's
    // examples, or the values of a profile just deleted).
    if (settings_.ProfileCount == 0)
        return;
    const int slot = std::max(profileChooser->currentIndex(), 0);
    const MailProfile& p = settings_.Profiles[size_t(slot)];
    recipientBox->setWholeText(p.Recipient);
    senderBox->setWholeText(p.Sender);
    subjectBox->setWholeText(p.Subject);
    textBeforeBox->setPlainText(commaTextToLines(p.TextBefore).join(u'\n'));
    textAfterBox->setPlainText(commaTextToLines(p.TextAfter).join(u'\n'));
    // Any mode but 0 is the once-a-day option, the last one there is.
    (p.IntervalMode == 0 ? likeImportOption : onceDailyOption)->setChecked(true);
    hourBox->setWholeText(QString::number(p.DailyHour));
}

void Tmailprop::storeShownProfile()
{
    const int slot = profileChooser->currentIndex();
    if (slot < 0 || slot >= settings_.ProfileCount)
        return;
    MailProfile& p = settings_.Profiles[size_t(slot)];
    p.Name = profileChooser->itemText(slot);
    p.Recipient = recipientBox->text();
    p.Sender = senderBox->text();
    p.Subject = subjectBox->text();
    p.TextBefore = linesToCommaText(linesOf(*textBeforeBox));
    p.TextAfter = linesToCommaText(linesOf(*textAfterBox));
    p.IntervalMode = uint8_t(intervalOptions_->checkedId() == 1 ? 1 : 0);
    // A text that is no number leaves the hour as it was; the rest is stored.
    const QString hourText = QLatin1Char('0') + hourBox->text();
    if (const auto hour = dailyHourFromText(hourBox->text()))
        p.DailyHour = *hour;
    else
        prompter_.message(notAnIntegerMessage(hourText), QStringLiteral("Profile"));
}

void Tmailprop::createProfile()
{
    if (settings_.ProfileCount >= MaxProfiles) {
        prompter_.message(QStringLiteral("Es gibt schon %1 Profile, mehr sind nicht möglich. "
                                         "Bitte zuerst ein Profil löschen.")
                              .arg(MaxProfiles),
                          QStringLiteral("Neues Profil"));
        return;
    }
    if (!nameDialog_.execute())
        return;
    const QString name = nameDialog_.name();
    if (!appendProfile(settings_, name))
        return;
    // The boxes keep their values, so storing now gives them to the new profile.
    profileChooser->addItem(name);
    profileChooser->setCurrentIndex(profileChooser->count() - 1);
}

void Tmailprop::deleteSelectedProfile()
{
    if (profileChooser->count() == 0)
        return;
    if (!prompter_.confirm(QStringLiteral("Ausgewähltes Profil löschen?"), QStringLiteral("Bestätigung")))
        return;
    const int k = std::max(profileChooser->currentIndex(), 0);
    deleteProfile(settings_, k);
    profileChooser->removeItem(k);
    profileChooser->setCurrentIndex(profileChooser->count() > 0 ? 0 : -1);
    showSelectedProfile();
}
