#pragma once

#include "ui/component/button_row.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class Prompter;

// A folder as the chooser hands it back: absolute, no trailing separator,
// except the root, which is "/". Empty for an empty text.
QString chosenFolderPath(const QString& folder);

// One line of the folder list: the folders from the root down to the open
// folder, then the open folder's subfolders one level deeper.
struct FolderListLine {
    QString name;  // what the line shows ("/" for the root)
    QString path;  // the folder it opens
    int depth = 0;
    bool operator==(const FolderListLine&) const = default;
};
// `folder` as given by chosenFolderPath; `subfolders` by name.
QList<FolderListLine> folderListLines(const QString& folder, const QStringList& subfolders);

// The folder chooser: a folder list and a drive list. Created once and reused
// by every "Durchsuchen..." button.
//
// Linux has no drive letters, so the drive list holds the root "/" only; it
// is shown all the same, so the dialog looks the same on every system.
class Tordner : public QDialog {
    Q_OBJECT
public:
    explicit Tordner(QWidget* parent = nullptr);

    QListWidget* folderList = nullptr;
    QComboBox* driveList = nullptr;
    QPushButton* cancelButton = nullptr;  // "Abbrechen", also Esc
    QPushButton* okButton = nullptr;      // "OK", the default button

    // Opens `path` (with or without a trailing separator) in the folder list.
    // False, and nothing changes, when it is not a folder that can be read.
    bool openFolder(const QString& path);
    // The open folder as handed back on "OK".
    QString folder() const { return folder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ButtonRow buttons_;
    void retranslate();
    void fillList();
    // A line of the list asked to be opened; one that is gone meanwhile
    // leaves the open folder as it is and the list shows what is there now.
    void openLine(const QString& path);

    QString folder_;
};

// The folder the chooser opens for a label's folder: the folder itself, or,
// when nothing is there yet, the nearest parent folder that exists (a fresh
// set-up's output folders appear only with the first file written). Empty
// when there is nothing to open: an empty or relative text, or something
// there that is no folder or cannot be read (a file, a broken link).
QString folderToOpen(const QString& folder);

// The "Durchsuchen..." button beside a folder label: opens the chooser on
// folderToOpen(the label's folder) and puts the chosen folder into the label
// on "OK". When there is none to open this is reported and the chooser not
// shown; the label keeps its text unless the chooser is left with "OK".
void browseForFolder(QLabel& folderLabel, Tordner& chooser, Prompter& prompter);
