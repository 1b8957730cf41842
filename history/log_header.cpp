/*
 * Returns the heading as one constant, joined from two adjacent literals.
 */
#include "history/log_header.h"

QString logHeaderLine()
{
    return QStringLiteral("   Datum    Uhrzeit  FeuchtO  FeuchtI  TempI  TempO  TaupI  TaupO  BaroL   BaroS  "
                          "Trend           Vorher      Regen  WindS  WindR  Chill");
}
