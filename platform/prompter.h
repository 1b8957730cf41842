#pragma once

#include <QString>

class QWidget;

// Message boxes. Real: QMessageBox. Tests: tests/support RecordingPrompter.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A modal message with OK and Cancel whose answer is not used.
    virtual void message(const QString& text, const QString& caption) = 0;
    // A yes/no question; true for yes.
    virtual bool confirm(const QString& text, const QString& caption) = 0;
};

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption) override;

private:
    QWidget* parent_;
};
