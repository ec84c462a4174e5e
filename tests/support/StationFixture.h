#pragma once

#include "EventLog.h"
#include "FakeDialogs.h"
#include "VirtualClock.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh temporary current directory, the virtual clock and every fake installed.
class StationFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString workDir() const { return dir_.path(); }
    // Writes a file in the working directory.
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    EventLog log;
    VirtualClock clock;
    FakeMessageBoxes boxes{log};
    FakeFileDialogs fileDialogs{log};

private:
    QTemporaryDir dir_;
    QString previousDir_;
};
