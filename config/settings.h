#pragma once

#include "config/program_places.h"

#include <QString>
#include <array>
#include <cstdint>

// One mail profile. TextBefore/TextAfter hold comma text (config/comma_text.h).
struct MailProfile {
    QString Name;
    QString Recipient;
    QString Sender;
    QString Subject;
    QString TextBefore;
    QString TextAfter;
    uint8_t IntervalMode = 0;  // 0: like the WinGT import; 1: once a day at DailyHour
    uint8_t DailyHour = 0;

    bool operator==(const MailProfile&) const = default;
};

constexpr int MaxProfiles = 100;

// The in-memory settings, one instance for the whole program. Empty until
// LoadSettings fills them from "wolke.ini" (or the defaults).
struct Settings {
    QString ImportFolder;
    QString ReadFolder;
    QString LogFolder;
    QString AprsFolder;
    uint8_t ProfileCount = 0;
    bool NormalRainGauge = false;
    bool AprsUsePcTime = false;
    bool AutoImport = false;
    bool AutoRead = false;
    bool AutoLog = false;
    bool AutoAprs = false;
    uint8_t LogFilePeriod = 0;  // 0 daily, 1 weekly, 2 monthly
    // A lost or silent line is opened again by itself, the link staying on
    // ("AutoReconnect"); off: the link goes off with its message.
    bool AutoReconnect = true;
    std::array<MailProfile, MaxProfiles> Profiles{};  // profile number i is slot i - 1

    bool operator==(const Settings&) const = default;
};

// The WinGT folders a new installation writes to; on Linux the same folders
// under the user's home.
QString defaultImportFolder();
QString defaultReadFolder();

// Makes `folder` (with its parents) when it is one of the program's own Linux
// default folders and is missing, so a new installation writes its files
// without setting up folders first: the WinGT defaults, and the user's data
// folder that an installed program takes for its log and APRS files. A folder
// the user chose is never made: a missing one is reported where it is
// written to.
void makeDefaultFolderIfMissing(const QString& folder, const ProgramPlaces& places);
