#pragma once

#include <QString>

// Hands a text document to the system's printing. Not waited for; a request
// the system cannot carry out is dropped without a word.
class PrintAction {
public:
    virtual ~PrintAction() = default;
    virtual void print(const QString& path) = 0;
};

// Linux: CUPS "lp", started detached with the file as its one argument.
// Windows: the shell's "print" verb, its window hidden.
class SystemPrintAction : public PrintAction {
public:
    void print(const QString& path) override;
};
