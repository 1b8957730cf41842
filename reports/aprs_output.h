#pragma once

#include "reports/output.h"

#include <QCoreApplication>

// The APRS weather file "wxaprs.txt" (reports/aprs_file.h) in "APRSFolder":
// at each minute tick while active, once at activation when "autoAPRS" is
// on, and for "JETZT APRS erstellen!" and the "APRS..." dialog.
class AprsFileOutput : public Output {
    Q_DECLARE_TR_FUNCTIONS(ReportWriter)

public:
    explicit AprsFileOutput(const OutputContext& context) : context_(context) {}
    When when() const override;
    bool atActivation(const Settings& s) const override;
    void run() override { WriteAprsFile(); }
    // Replaces the file in one step; a failure is said, the old file stays.
    void WriteAprsFile();

private:
    OutputContext context_;
};
