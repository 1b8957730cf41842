#include "platform/print_action.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStringList>
#endif

void SystemPrintAction::print(const QString& path)
{
    if (path.isEmpty())
        return;
    // An absolute name can never be taken for an option of the print command.
    const QString file = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    ShellExecuteW(nullptr, L"print", reinterpret_cast<LPCWSTR>(file.utf16()), nullptr, nullptr, SW_HIDE);
#else
    // No shell: the name goes to lp as one argument, blanks and all.
    QProcess::startDetached(QStringLiteral("lp"), QStringList{file});
#endif
}
