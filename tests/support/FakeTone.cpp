/*
 * Logs a beep as, for example, "tone 1000 200" and makes no sound.
 */
#include "FakeTone.h"

void FakeTone::beep(int frequencyHz, int durationMs)
{
    log_.add(QStringLiteral("tone %1 %2").arg(frequencyHz).arg(durationMs));
}
