#include "ui/dialogs/folder_chooser.h"

#include "ui/component/button_row.h"

#include "platform/prompter.h"
#include "ui/window_placement.h"
#include "ui/display_fonts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPerLevel = 8;

// Each line stands indented by its depth, so the path reads as a tree.
class IndentedLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(index.data(DepthRole).toInt() * IndentPerLevel, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(index.data(DepthRole).toInt() * IndentPerLevel, 0);
    }
};

bool isOpenableFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && QDir(path).isReadable();
}

}  // namespace

QString chosenFolderPath(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QList<FolderListLine> folderListLines(const QString& folder, const QStringList& subfolders)
{
    QList<FolderListLine> lines;
    QString path;  // the line's folder without its trailing "/"
    QString below = folder;
#ifdef Q_OS_WIN
    // "C:/wingt/read": the drive's root is the first line.
    if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':')) {
        path = folder.left(2);
        below = folder.mid(2);
    }
#endif
    lines.push_back({QDir::toNativeSeparators(path + QLatin1Char('/')), path + QLatin1Char('/'), 0});
    for (const QString& part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        lines.push_back({part, path, int(lines.size())});
    }
    const int depth = int(lines.size());
    const QString prefix = path + QLatin1Char('/');  // "/" for the root
    for (const QString& sub : subfolders)
        lines.push_back({sub, prefix + sub, depth});
    return lines;
}

Tordner::Tordner(QWidget* parent) : QDialog(parent)
{
    setFont(DisplayFonts::standard());

    folderList = new QListWidget(this);
    folderList->setObjectName(QStringLiteral("folderList"));
    folderList->setGeometry(8, 8, 257, 97);
    folderList->setItemDelegate(new IndentedLines(folderList));
    folderList->setIconSize(QSize(14, 14));
    folderList->installEventFilter(this);
    // Opening rebuilds the list, so it waits until the view has finished
    // with the click that asked for it.
    connect(folderList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) {
                const QString path = item->data(PathRole).toString();
                QMetaObject::invokeMethod(this, [this, path] { openLine(path); }, Qt::QueuedConnection);
            });

    driveList = new QComboBox(this);
    driveList->setObjectName(QStringLiteral("driveList"));
    driveList->setGeometry(8, 112, 257, 19);
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives())
        driveList->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon),
                           QDir::toNativeSeparators(drive.absolutePath()), drive.absolutePath());
    connect(driveList, &QComboBox::activated, this, [this](int index) {
        const QString root = driveList->itemData(index).toString();
        // A drive without a disk: the list stays on the folder it shows.
        if (!openFolder(root) && !folder_.isEmpty())
            fillList();
    });
#else
    driveList->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("/"));
#endif

    buttons_ = ButtonRow::add(*this, QSize(272, 177),
                              {QPoint(190, 142), QPoint(110, 142), ButtonRow::Tab::CancelFirst,
                               ButtonRow::Enter::AlwaysOk});
    okButton = buttons_.ok;
    cancelButton = buttons_.cancel;
    retranslate();
}

void Tordner::retranslate()
{
    setWindowTitle(tr("Ordner wählen..."));
    buttons_.retranslate();
}

void Tordner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool Tordner::openFolder(const QString& path)
{
    const QString folder = chosenFolderPath(path);
    if (!isOpenableFolder(folder))
        return false;
    folder_ = folder;
    fillList();
    return true;
}

void Tordner::fillList()
{
    const QStringList subfolders =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QList<FolderListLine> lines = folderListLines(folder_, subfolders);
    const int openLine = int(lines.size() - subfolders.size()) - 1;

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    folderList->clear();
    for (int i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(i <= openLine ? openIcon : closedIcon, lines[i].name, folderList);
        item->setData(PathRole, lines[i].path);
        item->setData(DepthRole, lines[i].depth);
    }
    folderList->setCurrentRow(openLine);
    folderList->scrollToItem(folderList->currentItem());
#ifdef Q_OS_WIN
    const int drive = driveList->findData(lines.first().path, Qt::UserRole, Qt::MatchFixedString);
    if (drive >= 0)
        driveList->setCurrentIndex(drive);
#endif
}

void Tordner::openLine(const QString& path)
{
    if (!openFolder(path))
        fillList();
}

bool Tordner::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the folder list opens the selected line; it must not reach
    // the default button and close the dialog.
    if (watched == folderList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && folderList->currentItem()) {
            openLine(folderList->currentItem()->data(PathRole).toString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tordner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(*this);
}

QString folderToOpen(const QString& folder)
{
    // A relative text (an old Windows path such as c:\wingt\read\ from the
    // settings file) names no place here; walking up from it would end in
    // whatever folder the program was started in.
    if (!QDir::isAbsolutePath(folder))
        return {};
    QString path = chosenFolderPath(folder);
    // Something that is there stops the walk, also a link pointing nowhere
    // (exists() follows links): what is there is the folder or fails as one.
    for (QFileInfo info(path); !info.exists() && !info.isSymLink(); info.setFile(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return {};
        path = parent;
    }
    return isOpenableFolder(path) ? path : QString();
}

void browseForFolder(QLabel& folderLabel, Tordner& chooser, Prompter& prompter)
{
    const QString folder = folderToOpen(folderLabel.text());
    if (folder.isEmpty() || !chooser.openFolder(folder)) {
        prompter.message(Tordner::tr("Ordner %1 kann nicht geöffnet werden").arg(folderLabel.text()),
                         Tordner::tr("Ordner wählen"));
        return;
    }
    // Windows' own separators there ("C:\wingt\read"), as "wolke.ini" has them.
    if (chooser.exec() == QDialog::Accepted)
        folderLabel.setText(QDir::toNativeSeparators(chooser.folder()));
}
