#include "reports/aprs_output.h"

#include "config/settings.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "reports/aprs_file.h"

Output::When AprsFileOutput::when() const
{
    When w;
    w.minuteTick = true;
    w.whileActive = true;
    return w;
}

bool AprsFileOutput::atActivation(const Settings& s) const { return s.AutoAprs; }

void AprsFileOutput::WriteAprsFile()
{
    const Settings& s = context_.settings;
    const QStringList lines = buildAprsLines(context_.readings, s.AprsUsePcTime, s.NormalRainGauge,
                                             context_.clock.now(), context_.regional);
    makeDefaultFolderIfMissing(s.AprsFolder, context_.places);
    if (!TextFile::replaceWith(joinPath(s.AprsFolder, AprsFileName), lines))
        context_.prompter.message(tr("Fehler beim Erstellen der APRS-Datei"), tr("APRS"));
}
