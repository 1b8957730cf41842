/*
 * Fills a modal dialog from the current port and line settings and reads its widgets back into a
 * new PortSetupChoice when it is accepted. Captions are not set where the widgets are made:
 * addChoice records each row, and retranslate writes the texts from those records, once before the
 * dialog is shown and again on each language change. The values to store travel as item data
 * behind the shown texts, so changing the language leaves the selection and its value alone.
 */
#include "ui/dialogs/port_setup_dialog.h"

#include "platform/serial_port_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no entry and
// hands back the source text. The local class has no Q_OBJECT, so its inherited tr() would look
// under QDialog instead.
QString translated(const char* text) { return QCoreApplication::translate("PortSetupDialog", text); }

// A choice of the line settings: what a line shows (a number as it is, a
// word through the translation) and the value it stands for.
struct Choice {
    // Only the pointer is kept, and retranslate reads it again later, so it has to point to a
    // string literal or something else that outlives the dialog.
    const char* text;
    int value;
    bool word = false;
};

// The dialog sets its texts again on a language switch, like the program's
// other dialogs.
class PortSetupDialog : public QDialog {
public:
    using QDialog::QDialog;

    // Must be set before the first addChoice, which adds its row here without a check.
    QFormLayout* form = nullptr;
    QLabel* portLabel = nullptr;
    QLabel* hint = nullptr;
    // Stays null when the caller gives no reconnect setting; retranslate tests for that.
    QCheckBox* reconnectBox = nullptr;

    // A labelled box of `choices` with `current` selected.
    QComboBox* addChoice(const char* caption, const QList<Choice>& choices, int current)
    {
        auto* box = new QComboBox(this);
        for (const Choice& c : choices) {
            // The text stays empty until retranslate. Items go in in the order of `choices`, so
            // item i always belongs to choice i, which retranslate relies on.
            box->addItem(QString(), c.value);
            // Without a match the box stays on its first entry, which Qt selects when an item
            // enters an empty box.
            if (c.value == current)
                box->setCurrentIndex(box->count() - 1);
        }
        auto* label = new QLabel(this);
        label->setBuddy(box);
        form->addRow(label, box);
        // Keeps the untranslated caption and a copy of the choices, so the lookup can be repeated
        // in another language. The widgets belong to the dialog, not to the row.
        rows_.push_back({label, caption, box, choices});
        return box;
    }

    // Needs portLabel and hint to exist, since both are used without a check.
    void retranslate()
    {
        setWindowTitle(translated(QT_TRANSLATE_NOOP("PortSetupDialog", "Communication Settings")));
        portLabel->setText(translated(QT_TRANSLATE_NOOP("PortSetupDialog", "Port")));
        hint->setText(translated(QT_TRANSLATE_NOOP("PortSetupDialog",
                                                   "Die Namen unter /dev/serial/by-id/ bleiben gleich, wenn der "
                                                   "USB-Adapter neu eingesteckt wird; /dev/ttyUSB0 usw. können "
                                                   "dann wechseln.")));
        if (reconnectBox)
            reconnectBox->setText(
                translated(QT_TRANSLATE_NOOP("PortSetupDialog", "Verbindung nach Ausfall selbst wiederherstellen")));
        for (const Row& row : rows_) {
            row.label->setText(translated(row.caption));
            for (int i = 0; i < row.choices.size(); ++i) {
                const Choice& c = row.choices[i];
                // Only words are looked up: "None" goes through the translation, while "9600" is
                // shown as it stands.
                row.box->setItemText(i, c.word ? translated(c.text) : QString::fromLatin1(c.text));
            }
        }
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // A language change can arrive while exec() runs its event loop, so the open dialog
        // follows it at once.
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QDialog::changeEvent(event);
    }

private:
    struct Row {
        QLabel* label;
        const char* caption;
        QComboBox* box;
        QList<Choice> choices;
    };
    QList<Row> rows_;
};

}  // namespace

std::optional<PortSetupChoice> editPortSetup(QWidget* parent, const SerialPort::Setup& current,
                                             std::optional<bool> autoReconnect, const QString& byIdFolder)
{
    // Lives on the stack and owns every widget made below, so the boxes have to be read before the
    // function returns.
    PortSetupDialog dialog(parent);
    auto* form = dialog.form = new QFormLayout(&dialog);

    // Each line shows a label and keeps the name to store; a typed name is
    // taken as it is (pseudo-terminals are never listed).
    const PortChoices choices = portChoices(current.name, availableSystemPorts(), byIdFolder);
    auto* portBox = new QComboBox(&dialog);
    portBox->setEditable(true);
    // Without this, pressing Enter in the box would add the typed text to the list as an entry of
    // its own, one with no stored name behind it.
    portBox->setInsertPolicy(QComboBox::NoInsert);
    for (const PortChoice& c : choices.list) {
        portBox->addItem(c.label, c.name);
        // The tool tip gives the name that will be stored, as the label may read differently.
        portBox->setItemData(portBox->count() - 1, c.name, Qt::ToolTipRole);
    }
    // Searches the stored names, not the labels. A name that is not in the list gives -1 and goes
    // into the edit field as if it had been typed.
    const int preselected = portBox->findData(choices.preselected);
    if (preselected >= 0)
        portBox->setCurrentIndex(preselected);
    else
        portBox->setEditText(choices.preselected);
    dialog.portLabel = new QLabel(&dialog);
    dialog.portLabel->setBuddy(portBox);
    form->addRow(dialog.portLabel, portBox);
    dialog.hint = new QLabel(&dialog);
    dialog.hint->setWordWrap(true);
    form->addRow(dialog.hint);

    // Tests whether a value was given, not whether it is true: a given `false` still shows the
    // box, unchecked.
    if (autoReconnect) {
        dialog.reconnectBox = new QCheckBox(&dialog);
        dialog.reconnectBox->setChecked(*autoReconnect);
        form->addRow(dialog.reconnectBox);
    }
    QCheckBox* reconnectBox = dialog.reconnectBox;

    // The mark only makes the caption known to the translation tools; the translation itself
    // happens in retranslate.
    auto* baudBox = dialog.addChoice(QT_TRANSLATE_NOOP("PortSetupDialog", "Baud rate"),
                                     {{"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600},
                                      {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}},
                                     current.baudRate);
    auto* dataBox = dialog.addChoice(QT_TRANSLATE_NOOP("PortSetupDialog", "Data bits"),
                                     {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, current.dataBits);
    // The values are Qt's enumerators and need not equal the number shown: "1.5" stands for
    // OneAndHalfStop, whose value is 3.
    auto* stopBox = dialog.addChoice(QT_TRANSLATE_NOOP("PortSetupDialog", "Stop bits"),
                                     {{"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop},
                                      {"2", QSerialPort::TwoStop}},
                                     current.stopBits);
    auto* parityBox = dialog.addChoice(QT_TRANSLATE_NOOP("PortSetupDialog", "Parity"),
                                       {{QT_TRANSLATE_NOOP("PortSetupDialog", "None"), QSerialPort::NoParity, true},
                                        {QT_TRANSLATE_NOOP("PortSetupDialog", "Odd"), QSerialPort::OddParity, true},
                                        {QT_TRANSLATE_NOOP("PortSetupDialog", "Even"), QSerialPort::EvenParity, true},
                                        {QT_TRANSLATE_NOOP("PortSetupDialog", "Mark"), QSerialPort::MarkParity, true},
                                        {QT_TRANSLATE_NOOP("PortSetupDialog", "Space"), QSerialPort::SpaceParity, true}},
                                       current.parity);
    auto* flowBox = dialog.addChoice(
        QT_TRANSLATE_NOOP("PortSetupDialog", "Flow control"),
        {{QT_TRANSLATE_NOOP("PortSetupDialog", "None"), QSerialPort::NoFlowControl, true},
         {QT_TRANSLATE_NOOP("PortSetupDialog", "Hardware"), QSerialPort::HardwareControl, true},
         {QT_TRANSLATE_NOOP("PortSetupDialog", "Software"), QSerialPort::SoftwareControl, true}},
        current.flowControl);
    // Has to follow the last addChoice and the creation of the check box; whatever is added later
    // would stay without text until the next language change.
    dialog.retranslate();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Cancel, Esc and closing the window all end here, and nothing that was edited is handed back.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    PortSetupChoice chosen;
    SerialPort::Setup& s = chosen.setup;
    // The field holds either the label of a picked line or a typed name, so the list goes along to
    // tell which name is meant.
    s.name = chosenPortName(portBox->currentText(), choices.list);
    // These boxes are not editable, so the data is one of the values given to addChoice and the
    // cast back yields a listed setting.
    s.baudRate = static_cast<QSerialPort::BaudRate>(baudBox->currentData().toInt());
    s.dataBits = static_cast<QSerialPort::DataBits>(dataBox->currentData().toInt());
    s.stopBits = static_cast<QSerialPort::StopBits>(stopBox->currentData().toInt());
    s.parity = static_cast<QSerialPort::Parity>(parityBox->currentData().toInt());
    s.flowControl = static_cast<QSerialPort::FlowControl>(flowBox->currentData().toInt());
    if (reconnectBox)
        chosen.autoReconnect = reconnectBox->isChecked();
    return chosen;
}
