#pragma once

#include "config/settings.h"

#include <QObject>

// The program's settings (what "wolke.ini" holds in memory), one instance,
// and the word that they changed. Everyone reads them by reference through
// values(); whoever changes them does so through an Edit, so that what
// depends on them (the MQTT publisher, the language, the units on screen,
// the history's folder) follows once the change is complete.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(QObject* parent = nullptr) : QObject(parent) {}

    const Settings& values() const { return settings_; }

    // The settings to change in place; changed() is emitted once, when the
    // last open Edit ends. Reading values() meanwhile sees the change so far.
    class Edit {
    public:
        explicit Edit(SettingsStore& store) : store_(&store) { ++store.openEdits_; }
        Edit(Edit&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        Edit& operator=(Edit&&) = delete;
        ~Edit()
        {
            if (store_ && --store_->openEdits_ == 0)
                emit store_->changed();
        }
        Settings& operator*() const { return store_->settings_; }
        Settings* operator->() const { return &store_->settings_; }

    private:
        SettingsStore* store_;
    };
    [[nodiscard]] Edit edit() { return Edit(*this); }

signals:
    void changed();

private:
    Settings settings_;
    int openEdits_ = 0;
};
