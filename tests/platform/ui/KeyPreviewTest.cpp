/*
 * Checks KeyPreview, which watches a window's key events and emits keyDown and keyUp. It holds
 * back a spontaneous release, withholding it from the target too, in case a press with the same
 * time stamp follows; such a pair becomes one repeat keyDown. A held-back release goes on when the
 * event loop runs, when another key or a press at another time arrives, or when the application
 * turns inactive. A release sent by the program goes on at once. Each table case is a list of
 * steps, and what each step emits or clicks is collected in seen and compared.
 */
#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Key events as the window system delivers them to a button of the window: X11 repeats a held
// key as a release and a press with one time stamp, which Qt does not always mark as a repeat.

namespace {

class KeyPreviewOfAWindow : public ::testing::Test {
public:
    void SetUp() override
    {
        button->setFocus();
        window.show();
        QObject::connect(
            &preview, &platform::KeyPreview::keyDown, [this](const platform::KeyStroke& key) {
                // A repeat keyDown is marked so the table can tell a repeat pair from a fresh
                // press.
                seen << QStringLiteral("down ") + name(key) + (key.repeat ? " repeat" : "");
            });
        QObject::connect(&preview, &platform::KeyPreview::keyUp,
            [this](const platform::KeyStroke& key) { seen << QStringLiteral("up ") + name(key); });
        // A click appears only once the button itself receives the Space release, so it shows when
        // a held-back release reached its target.
        QObject::connect(button, &QPushButton::clicked, [this] { seen << "clicked"; });
    }

    static QString name(const platform::KeyStroke& key)
    {
        return key.qtKey == Qt::Key_Space ? QStringLiteral("Space")
                                          : QKeySequence(key.qtKey).toString();
    }

    // `time` 0: sent by the program, not the window system.
    void key(QWidget* target, QEvent::Type type, Qt::Key key, ulong time, bool marked = false)
    {
        // marked sets Qt's autorepeat flag on the event.
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "", marked);
        event.setTimestamp(time);
        if (time == 0) {
            QApplication::sendEvent(target, &event);
            return;
        }
        // As QTest does: sendEvent() would clear the spontaneous mark.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    }

    QWidget window;
    // Owned by window and deleted with it.
    QPushButton* button = new QPushButton(QStringLiteral("P.T.T."), &window);
    // Declared after window so it is built once window exists and destroyed before it.
    platform::KeyPreview preview {&window};
    QStringList seen;
};

struct Step {
    const char* what;
    std::function<void(KeyPreviewOfAWindow&)> act;
    QStringList seen;
};

struct PairCase {
    const char* name;
    std::vector<Step> steps;
};

// press and release return actions on the button's Space key, so table steps can hold them.
const auto press = [](ulong time, bool marked = false) {
    return [=](KeyPreviewOfAWindow& t) {
        t.key(t.button, QEvent::KeyPress, Qt::Key_Space, time, marked);
    };
};
const auto release = [](ulong time, bool marked = false) {
    return [=](KeyPreviewOfAWindow& t) {
        t.key(t.button, QEvent::KeyRelease, Qt::Key_Space, time, marked);
    };
};
// A release and a press with one time stamp, as X11 sends for a held key; marked says whether Qt's
// repeat flag is also set.
const auto repeatPair = [](ulong time, bool marked) {
    return [=](KeyPreviewOfAWindow& t) {
        release(time, marked)(t);
        press(time, marked)(t);
    };
};
// Lets the event loop run until the held back release has gone on.
const auto windowPasses = [](KeyPreviewOfAWindow& t) {
    // Waits up to 5000 ms for the first signal that the held release produces.
    EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.seen.isEmpty(); }, 5000));
};
// A press of another key, which sends any held Space release on before its own keyDown.
const auto otherKey
    = [](KeyPreviewOfAWindow& t) { t.key(t.button, QEvent::KeyPress, Qt::Key_A, 950); };

// What a held Space release yields once it goes on: the keyUp signal, then the button's click.
const QStringList letGo {"up Space", "clicked"};

class RepeatPairs : public KeyPreviewOfAWindow, public ::testing::WithParamInterface<PairCase> { };

TEST_P(RepeatPairs, ReleaseTheKeyOnlyWhenItIsLetGo)
{
    // seen is compared and cleared after every step, so each step's expectation holds only what
    // that step caused.
    for (const Step& step : GetParam().steps) {
        step.act(*this);
        EXPECT_EQ(seen, step.seen) << step.what;
        seen.clear();
    }
}

// Trace: the press at 100 gives "down Space". Each pair gives only "down Space repeat", with no
// up. The release at 900 shows nothing until the loop runs.
INSTANTIATE_TEST_SUITE_P(Table, RepeatPairs,
    ::testing::Values(
        PairCase {"UnmarkedPairs",
            {{"press", press(100), {"down Space"}},
                {"pair", repeatPair(700, false), {"down Space repeat"}},
                {"pair", repeatPair(740, false), {"down Space repeat"}},
                {"let go", release(900), {}}, {"window passes", windowPasses, letGo}}},
        PairCase {"MarkedPairs",
            {{"press", press(100), {"down Space"}},
                {"pair", repeatPair(700, true), {"down Space repeat"}},
                {"let go", release(900), {}}, {"window passes", windowPasses, letGo}}},
        PairCase {"ReleaseGoesOnBeforeAnotherKey",
            {{"press", press(100), {"down Space"}}, {"let go", release(900), {}},
                {"other key at the same time", otherKey, letGo + QStringList {"down A"}}}},
        PairCase {"PressAtAnotherTimeIsANewPress",
            {{"press", press(100), {"down Space"}}, {"let go", release(900), {}},
                {"press again", press(950), letGo + QStringList {"down Space"}}}},
        PairCase {"ProgramLosesTheKeyboard",
            {{"press", press(100), {"down Space"}}, {"let go", release(900), {}},
                {"inactive",
                    [](KeyPreviewOfAWindow&) {
                        // Turning inactive sends the held release on at once and leaves nothing
                        // held for the next key.
                        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
                        QApplication::sendEvent(qApp, &inactive);
                    },
                    letGo},
                {"nothing left held back", otherKey, {"down A"}}}},
        PairCase {"ReleaseTheProgramSendsGoesOnAtOnce",
            {{"press", press(100), {"down Space"}}, {"let go", release(0), letGo}}},
        PairCase {"ControlGoneMeanwhile",
            {{"press in a line edit",
                 [](KeyPreviewOfAWindow& t) {
                     // The line edit is deleted while its release is held back; keyUp still comes
                     // later, with no click, since no button was involved.
                     auto* edit = new QLineEdit(&t.window);
                     t.key(edit, QEvent::KeyPress, Qt::Key_A, 100);
                     t.key(edit, QEvent::KeyRelease, Qt::Key_A, 900);
                     delete edit;
                 },
                 {"down A"}},
                {"window passes", windowPasses, {"up A"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
