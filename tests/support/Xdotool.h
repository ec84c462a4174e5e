#pragma once

#include <QStringList>

// Runs xdotool against the test's X server; a failure to run it fails the test.
void xdotool(const QStringList& arguments);
